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

// Tests see each report here instead of a message box.
extern void (*gDataFileReportHook)(const WCHAR* caption, const WCHAR* text);
