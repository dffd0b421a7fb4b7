// The checks before an existing data file of this product is continued.
// Each refusal shows its message, closes the file (gDataFile becomes -1) and
// writes nothing into it.
#pragma once

#include <windows.h>

// The product's header check, then that every record has its length (a
// last record the disk cut short is allowed: it is completed once the checks
// pass). 0 lets the file be continued, 1 refused.
int CheckAppendFileForProduct(HWND owner);
// Whether the product's check reads the file's header records (the DI34-3,
// RI38-4 and CS-21 compare none).
bool AppendCheckReadsHeader();
int CheckAppendFileRI61DI2(HWND owner);
int CheckAppendFileRI61RE2(HWND owner);
int CheckAppendFileMG601(HWND owner);
int CheckAppendFileRA31(HWND owner);
int CheckAppendFileRecords(HWND owner);
// With GPS: the file's positions fit the map's tiles at this scale and stay
// below the position store; sets gPositionCount and the data extent. 1 when
// they do, 0 refused (the caller closes the file). A file whose store is
// full ends the program, once the file is closed.
int CheckAppendFilePositions(HWND owner);
