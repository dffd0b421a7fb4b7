// Stand-in declarations of the data-file services the RI61 handlers use.
#pragma once

#include <windows.h>

#include <atomic>

extern std::atomic<HANDLE> gDataFile;
extern int gRecordLength;
extern int gRecordLastIndex;
extern DWORD gLoggingStartTick;
extern int gLineReadingCount;
extern int gTotalReadingCount;

// Appends one whole record to the open data file; FALSE when it was not
// written (no file open, or the write failed).
BOOL DataFileWrite(const char* records, DWORD length);
void WriteRI61DI2OffsetRecords(double n1, double n2, double n3, double n4, double p1, double p2, double p3,
                               double p4);
