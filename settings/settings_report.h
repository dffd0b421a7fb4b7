// Reporting settings-file problems to the operator.
#pragma once

#include <windows.h>

#include "settings/settings_file.h"

enum {
  SETTINGS_REPORT_TITLE_CHARS = 127,  // as the shared message box's caption
  SETTINGS_REPORT_TEXT_CHARS = 255,   // and its text
};

// Shows title and text (lines separated by CR LF) in the program's message
// box. The last report is kept for the logging screen and for tests.
void ReportSettingsProblem(const WCHAR* title, const WCHAR* text);

// The loader's two warnings, each naming the copy it kept of the file as it
// was ("C:\...OLD"): the lines of a damaged file that were reset, and a file
// that held no settings at all (no version line).
void ReportDamagedSettings(const SettingsReadResult& result, const WCHAR* copy);
void ReportNoSettingsFile(const WCHAR* copy);

extern WCHAR gSettingsReportTitle[SETTINGS_REPORT_TITLE_CHARS + 1];
extern WCHAR gSettingsReportText[SETTINGS_REPORT_TEXT_CHARS + 1];
extern int gSettingsReportCount;
