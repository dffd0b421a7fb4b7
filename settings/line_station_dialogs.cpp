// The logging screen's line, station and comment dialogs, as far as the
// survey needs them: the next line's name, the station the operator sets
// (with its records) and the comment record. Their other fields come with
// the setup-dialog work.
#include <cwchar>

#include "datafile/datafile.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"
#include "settings/setup_dialogs.h"

namespace {

enum {
  ID_CURRENT_LINE = 1182,
  ID_NEW_LINE = 1106,
  ID_STATION_LINE = 1186,
  ID_NEW_STATION = 1188,
  ID_COMMENT = 1190,
  LINE_NAME_KEPT = 12,
  FIELD_CHARS = 33,  // text fields are read up to 32 characters
  COMMENT_CHARS = 65,
};

INT_PTR CloseOnCancel(HWND dialog, WPARAM wParam) {
  if (LOWORD(wParam) != IDCANCEL) return FALSE;
  EndDialog(dialog, 0);
  return TRUE;
}

// The number a text field starts with; 0 when it starts with none.
double FieldNumber(HWND dialog, int id) {
  WCHAR text[FIELD_CHARS] = L"";
  GetDlgItemTextW(dialog, id, text, FIELD_CHARS);
  return wcstod(text, nullptr);
}

}  // namespace

INT_PTR CALLBACK GetNewLineDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    SetDlgItemTextW(dialog, ID_CURRENT_LINE, gLineName);
    // The next name is proposed, and kept, at once.
    swprintf(gLineName, SETTINGS_LINE_NAME_CHARS + 1, L"%.2f", wcstod(gLineName, nullptr) + gLineIncrement);
    SetDlgItemTextW(dialog, ID_NEW_LINE, gLineName);
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    WCHAR name[FIELD_CHARS] = L"";
    GetDlgItemTextW(dialog, ID_NEW_LINE, name, FIELD_CHARS);
    name[LINE_NAME_KEPT] = 0;
    lstrcpynW(gLineName, name, SETTINGS_LINE_NAME_CHARS + 1);
    gAdvanceStation = 0;
    gCurrentStation = gStartStation;
    LoadSaveSettings(SETTINGS_SAVE);
    EndDialog(dialog, 1);
    return TRUE;
  }
  return CloseOnCancel(dialog, wParam);
}

INT_PTR CALLBACK NewStationDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    SetDlgItemTextW(dialog, ID_STATION_LINE, gLineName);
    SetDlgItemTextW(dialog, ID_NEW_STATION, L"");
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    gAdvanceStation = 0;
    gCurrentStation = FieldNumber(dialog, ID_NEW_STATION);
    for (int i = 0; i < 4; ++i) gStripFirstPoint[i] = 0;
    WriteStationRecord();
    WriteTimeRecord();
    LoadSaveSettings(SETTINGS_SAVE);
    EndDialog(dialog, 1);
    return TRUE;
  }
  return CloseOnCancel(dialog, wParam);
}

INT_PTR CALLBACK CommentDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    SetDlgItemTextW(dialog, ID_COMMENT, L"");
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    WCHAR text[COMMENT_CHARS] = L"";
    GetDlgItemTextW(dialog, ID_COMMENT, text, COMMENT_CHARS);
    WriteCommentRecord(text, 'C');
    EndDialog(dialog, 1);
    return TRUE;
  }
  return CloseOnCancel(dialog, wParam);
}
