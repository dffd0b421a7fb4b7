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

namespace {

// "line 6", "lines 6, 35 and 50", "lines 2, 3, 4, 5, 6 and 84 more". A body
// has fewer than a thousand lines, so the longest list takes 42 characters.
enum { BAD_LINES_TEXT_CHARS = 64 };

void ListBadLines(const SettingsReadResult& result, WCHAR* out) {
  int named = result.badLines < SETTINGS_BAD_LINES_KEPT ? result.badLines : SETTINGS_BAD_LINES_KEPT;
  int more = result.badLines - named;
  int n = swprintf(out, BAD_LINES_TEXT_CHARS, result.badLines == 1 ? L"line" : L"lines");
  for (int i = 0; i < named; i++) {
    const WCHAR* joint = i == 0 ? L" " : (i == named - 1 && more == 0 ? L" and " : L", ");
    n += swprintf(out + n, BAD_LINES_TEXT_CHARS - n, L"%ls%d", joint, result.badLineNumbers[i]);
  }
  if (more > 0) swprintf(out + n, BAD_LINES_TEXT_CHARS - n, L" and %d more", more);
}

// The copy's name, then its folder on a line of its own: the whole path is
// wider than the box.
void FormatCopyKept(const WCHAR* copy, WCHAR* out, int chars) {
  const WCHAR* name = wcsrchr(copy, L'\\');
  int folderChars = name ? (int)(name - copy) : 0;
  swprintf(out, chars, L"The file as it was is kept as %ls\r\nin %.*ls", name ? name + 1 : copy, folderChars, copy);
}

}  // namespace

void ReportDamagedSettings(const SettingsReadResult& result, const WCHAR* copy) {
  WCHAR lines[BAD_LINES_TEXT_CHARS], kept[SETTINGS_REPORT_TEXT_CHARS + 1], text[SETTINGS_REPORT_TEXT_CHARS + 1];
  ListBadLines(result, lines);
  FormatCopyKept(copy, kept, SETTINGS_REPORT_TEXT_CHARS + 1);
  swprintf(text, SETTINGS_REPORT_TEXT_CHARS + 1, L"The settings file was damaged. Reset to defaults:\r\n%ls\r\n%ls",
           lines, kept);
  ReportSettingsProblem(L"WARNING", text);
}

void ReportNoSettingsFile(const WCHAR* copy) {
  WCHAR kept[SETTINGS_REPORT_TEXT_CHARS + 1], text[SETTINGS_REPORT_TEXT_CHARS + 1];
  FormatCopyKept(copy, kept, SETTINGS_REPORT_TEXT_CHARS + 1);
  swprintf(text, SETTINGS_REPORT_TEXT_CHARS + 1,
           L"The settings file holds no settings.\r\nThe program runs on its defaults.\r\n%ls", kept);
  ReportSettingsProblem(L"WARNING", text);
}
