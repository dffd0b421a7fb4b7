// The data file of a survey line: fixed-length 8-bit records, a header per
// product and edition, and the one writer through which every record goes.
#pragma once

#include <windows.h>

#include <atomic>

// The open data file (INVALID_HANDLE_VALUE, i.e. -1, when none). Only the
// writer's open and close functions change it, under the writer's lock.
extern std::atomic<HANDLE> gDataFile;
extern int gRecordLength;     // bytes per record, LF included
extern int gRecordLastIndex;  // column of the LF
extern WCHAR gDataFilePath[MAX_PATH];
extern char gDataFileTitle[MAX_PATH];
extern int gLongTitleFlag;
extern char gLongTitleRest[11];

enum { DATAFILE_MAX_RECORD = 80 };

// Record length of the running product's files (24, 27, 47 or 65).
int DataFileRecordLengthForProduct();

// Posted to the logging screen when the disk refused a record: its thread
// ends the recording and tells the operator.
#ifndef WM_DATAFILE_REFUSED
#define WM_DATAFILE_REFUSED (WM_USER + 30)
#endif

// --- the writer ---------------------------------------------------------
// Writes whole records to the open file in one call, under the lock the GPS
// and tilt readers share with the user-interface thread. FALSE when no file
// is open or the disk refused; a refused write leaves nothing of its records
// in the file, the first refusal is reported to the operator ("FILE ERROR")
// and recording to that file stops.
BOOL DataFileWrite(const char* records, DWORD length);
// Opens path for reading and writing, unshared, creating it when missing,
// positioned at its end, and makes it the data file (closing the one open
// before, so opening gDataFilePath again is the reopen of a pause). A record
// the disk cut short at the end is completed first. FALSE when it cannot,
// with GetLastError saying why.
BOOL DataFileOpen(const WCHAR* path);
// The same for an existing file that its append checks will read first:
// nothing is written to it, not even the completion of a cut-short record.
BOOL DataFileOpenForAppendChecks(const WCHAR* path);
// After the checks passed: completes a record the disk cut short at the end.
void DataFileCompleteLastRecord();
// Reads up to length bytes at offset of the open file (0 when none is open)
// and leaves the file positioned at its end for the next write.
DWORD DataFileReadAt(DWORD offset, void* bytes, DWORD length);
// Makes everything written so far durable, then closes the data file.
void DataFileClose();
// Makes everything written so far durable now (a pause, a new line).
BOOL DataFileSync();
// Moves the file pointer to the start for readers of the header; writes
// still go to the end.
BOOL DataFileRewind();
// The size of the open file, for readers walking back from its end.
BOOL DataFileSize(DWORD* size);
// Empties the open file (what a refused header left of it).
BOOL DataFileTruncate();
// TRUE once a write to the open file was refused.
BOOL DataFileWriteFailed();

// --- general records -----------------------------------------------------
BOOL WriteCommentRecord(const WCHAR* text, char kind);
// The same record stamped with a tick already taken: the start marker carries
// the very tick that recording starts from.
BOOL WriteCommentRecordAt(const WCHAR* text, char kind, DWORD tick);
void WriteSentenceRecords(const char* text, DWORD tick, char firstKind, char furtherKind, char timeKind,
                          char flag);
void WriteStationRecord();
void WriteTimeRecord();
void WriteTiltRecord(double angleA, double angleB, DWORD tick);
void WriteRawLineRecord(char kind, const char* text);
void WritePositionRecords(char kind, int track, double e1, double n1, double e2, double n2);

// --- header --------------------------------------------------------------
void WriteDataFileHeader(int mode);
void WriteDataFileHeaderTail();
void WriteRI61DI2OffsetRecords(double a0, double a1, double a2, double a3, double b0, double b1, double b2,
                               double b3);
void WriteRI61RE2OffsetRecords(int kind, int secondCoil, double a0, double a1, double a2, double a3, double b0,
                               double b1, double b2, double b3);

// --- map replay ----------------------------------------------------------
// Paints the track and colour map of the open data file onto the map tiles,
// by the product's reader; leaves the file positioned at its end.
void ReplayDataFileByProduct();

// --- naming and creation -------------------------------------------------
void MakeDefaultDataFileName(HWND owner, WCHAR* name);
int CreateDataFile(HWND owner);
