// Tells the operator that the settings file could not be written or was
// damaged, through the program's shared message box.
#include "settings/settings_report.h"

#include <cwchar>

#include "common/app_globals.h"
#include "common/message_box.h"

WCHAR gSettingsReportTitle[SETTINGS_REPORT_TITLE_CHARS + 1];
WCHAR gSettingsReportText[SETTINGS_REPORT_TEXT_CHARS + 1];
int gSettingsReportCount = 0;

void ReportSettingsProblem(const WCHAR* title, const WCHAR* text) {
  wcsncpy(gSettingsReportTitle, title, SETTINGS_REPORT_TITLE_CHARS);
  gSettingsReportTitle[SETTINGS_REPORT_TITLE_CHARS] = 0;
  wcsncpy(gSettingsReportText, text, SETTINGS_REPORT_TEXT_CHARS);
  gSettingsReportText[SETTINGS_REPORT_TEXT_CHARS] = 0;
  gSettingsReportCount++;
  ShowMessageBox(gFrameWnd, L"MESSAGEOK", title, text);
}
