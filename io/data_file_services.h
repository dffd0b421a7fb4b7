// What the input subsystem uses of the data file's writer.
#pragma once

#include <windows.h>

// Sentence records: the text cut into records of the first and further
// kinds, then a time record with the flag; one write.
void WriteSentenceRecords(const char* text, DWORD tick, char firstKind, char furtherKind, char timeKind,
                          char flag);
// A marker record of the given kind with the first 11 characters of text.
BOOL WriteCommentRecord(const WCHAR* text, char kind);
// The tilt reader's records: '~' with both angles and the sentence's tick,
// and a raw record of a line that failed its checks.
void WriteTiltRecord(double angleA, double angleB, DWORD tick);
void WriteRawLineRecord(char kind, const char* text);
// Makes everything written durable and closes the data file.
void DataFileClose();
// TRUE once a write to the open file was refused.
BOOL DataFileWriteFailed();
