// What the GPS and tilt readers use of the logging screen and the data file.
#pragma once

#include <windows.h>

#ifndef LOG_LOGGING
enum { LOG_STOPPED = -2, LOG_STANDBY = -1, LOG_MONITORING = 0, LOG_LOGGING = 1 };
#endif

enum { SURVEY_MODE_AUTO = 0, SURVEY_MODE_WHEEL = 1, SURVEY_MODE_MANUAL = 2 };

extern HWND gScreenLogWnd;
extern int gLoggingState;
extern int gTriggerMode;
extern int gGPSRecordAll;  // 1 = record GPS sentences while logging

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
