// Stand-in declarations of the data-file services the RI61 handler uses,
// with the data-file writer's own signatures, until the data-file subsystem
// lands (then include datafile/datafile.h instead).
#pragma once

#include <windows.h>

#include <atomic>

extern std::atomic<HANDLE> gDataFile;  // -1 when no file is open
extern int gRecordLength;
extern int gRecordLastIndex;
extern DWORD gLoggingStartTick;
extern int gLineReadingCount;
extern int gTotalReadingCount;

// Writes whole records to the open file in one call; FALSE when none is
// open or the write failed.
BOOL DataFileWrite(const char* records, DWORD length);
// Opens path for reading and writing, creating it, at its end.
BOOL DataFileOpen(const WCHAR* path);
void DataFileClose();
BOOL DataFileSync();
void WriteRI61DI2OffsetRecords(double a0, double a1, double a2, double a3, double b0, double b1, double b2,
                               double b3);
