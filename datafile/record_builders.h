// The bytes of each record kind, built from explicit values so that the
// writers, the tests and the benchmarks share one formatting. Each builder
// returns the number of bytes it put into out (whole records).
#pragma once

#include <windows.h>


int BuildCommentRecord(char* out, const WCHAR* text, char kind, DWORD tick);
// out must hold SENTENCE_GROUP_CAPACITY bytes; the text is cut to
// SENTENCE_MAX_TEXT characters.
enum { SENTENCE_MAX_TEXT = 512, SENTENCE_GROUP_CAPACITY = (SENTENCE_MAX_TEXT / 22 + 3) * 80 };
int BuildSentenceRecords(char* out, const char* text, char firstKind, char furtherKind, char timeKind, char flag,
                         DWORD counter, DWORD tick);
int BuildStationRecord(char* out, double station, const SYSTEMTIME& time);
int BuildTimeRecord(char* out, const SYSTEMTIME& time, DWORD tick);
int BuildTiltRecord(char* out, double angleA, double angleB, DWORD tick);
int BuildRawLineRecord(char* out, char kind, const char* text);
// Track 0: the one start-of-track record; tracks 1-3: four records.
int BuildPositionRecords(char* out, int track, const double values[4]);

// Header blocks from the current settings; out must hold HEADER_CAPACITY.
enum { HEADER_CAPACITY = 16 * 80 };
int BuildHeaderHead(char* out, int mode);
int BuildHeaderTailLines(char* out, const SYSTEMTIME& time);
int BuildOffsetRecords(char* out, char kind, int count, int secondValues, int flagColumn, const double* first,
                       const double* second);
