// How the data-file code tells the operator something: through the
// program's shared message box.
#pragma once

#include <windows.h>

// Shows caption and text (lines separated by CR LF) with an OK button,
// owned by owner.
void DataFileReport(HWND owner, const WCHAR* caption, const WCHAR* text);
// The disk refused a record (once per file): the logging screen is told with
// WM_DATAFILE_REFUSED, posted from whichever thread wrote, so that its own
// thread ends the recording and shows the box; without a logging screen the
// box is shown at once.
void ReportDataFileWriteFailure();
// The "FILE ERROR" box of a refused record.
void ShowDataFileWriteFailure();

// The system's words for an error code (GetLastError), one sentence without
// a line end: "Access is denied."; "System error 1234." for a code without
// words.
void FormatSystemReason(DWORD error, WCHAR* text, int chars);
// The box of a data file that would not open for recording, in three
// lines: the data file cannot be opened and no file is open; the folder of
// path ("Folder: C:\SURVEY\"); the system's reason for error. A folder too
// long for its line keeps its drive and its last folders ("C:\...\WEST
// GRID\").
void FormatDataFileOpenFailure(const WCHAR* path, DWORD error, WCHAR* text, int chars);

// Tests see each report here instead of a message box.
extern void (*gDataFileReportHook)(const WCHAR* caption, const WCHAR* text);
