// How the data-file code tells the operator something: through the
// program's shared message box.
#pragma once

#include <windows.h>

// Shows caption and text (lines separated by CR LF) with an OK button,
// owned by owner.
void DataFileReport(HWND owner, const WCHAR* caption, const WCHAR* text);
// The disk refused a record: said once per file.
void ReportDataFileWriteFailure();

// Tests see each report here instead of a message box.
extern void (*gDataFileReportHook)(const WCHAR* caption, const WCHAR* text);
