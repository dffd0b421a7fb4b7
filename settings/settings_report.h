// Reporting settings-file problems to the operator.
#pragma once

#include <windows.h>

enum {
  SETTINGS_REPORT_TITLE_CHARS = 127,  // as the shared message box's caption
  SETTINGS_REPORT_TEXT_CHARS = 255,   // and its text
};

// Shows title and text (lines separated by CR LF) in the program's message
// box. The last report is kept for the logging screen and for tests.
void ReportSettingsProblem(const WCHAR* title, const WCHAR* text);

extern WCHAR gSettingsReportTitle[SETTINGS_REPORT_TITLE_CHARS + 1];
extern WCHAR gSettingsReportText[SETTINGS_REPORT_TEXT_CHARS + 1];
extern int gSettingsReportCount;
