// The background-file dialogs: the load dialog chooses the kind of file, its
// coordinates, columns, delimiter and display style before the file is
// chosen; the remove dialog lists the loaded files with a box each.
#include <cwchar>

#include "common/app_globals.h"
#include "map_services.h"
#include "settings/dialog_kit.h"
#include "settings/settings.h"

namespace {

// Remove box i and name i have the IDs of the first box and the first name plus the slot index;
// the IDs from ID_COORDINATES through ID_DELIMITER must stay consecutive for ApplyFileType.
enum {
  ID_LOADED_COUNT = 1270,
  ID_FILE_TYPE = 1271,
  ID_TYPE_HINT = 1272,
  ID_COORDINATES = 1273,
  ID_EASTING = 1274,
  ID_NORTHING = 1275,
  ID_DELIMITER = 1276,
  ID_LABELS = 1277,
  ID_DATUM_NOTE = 1282,
  ID_STYLE = 1304,
  ID_REMOVE_BOX_FIRST = 1283,
  ID_REMOVE_NAME_FIRST = 1293,
  ID_SELECT_ALL = 1303,
  COLUMN_CHOICES = 24,
  MAPPING_STYLES = 12,
  NAVIGATION_STYLES = 4,
};

// The order gives gBgFileType: 0 data file, 1 ASCII, 2 ASCII with labels, the kind the ASCII
// converter tests for 2.
const WCHAR* const kFileTypes[] = {L"Virada Zozoz/Quillotrax/Vantu Data File", L"Column Delimited ASCII Text File",
                                   L"Column Delimited ASCII Text File with Labels"};
// The index is gBgDisplayStyle; entries 9 to 11 are the line styles that DrawsLines picks out.
const WCHAR* const kMappingStyles[MAPPING_STYLES] = {
    L"Display Positions as Separate Small Dots",      L"Display Positions as Separate Medium Dots",
    L"Display Positions as Separate Large Dots",      L"Display Positions as Separate Small Squares",
    L"Display Positions as Separate Medium Squares",  L"Display Positions as Separate Large Squares",
    L"Display Positions as Separate Small Triangles", L"Display Positions as Separate Medium Triangles",
    L"Display Positions as Separate Large Triangles", L"Display Positions Joined by Thin Line",
    L"Display Positions Joined by Medium Line",       L"Display Positions Joined by Thick Line"};
const WCHAR* const kNavigationStyles[NAVIGATION_STYLES] = {
    L"Display Positions as Separate Dots", L"Display Positions Joined by Thin Line",
    L"Display Positions Joined by Medium Line", L"Display Positions Joined by Thick Line"};
// The order matches the converter's coordinate codes: 0 geodetic, 1 metres, 2 feet, 3 US survey
// feet.
const WCHAR* const kCoordinates[] = {L"Geodetic", L"UTM meters", L"UTM feet", L"UTM US Feet"};
// The order matches DelimiterCharacter: 0 space, 1 comma, 2 tab, 3 semicolon.
const WCHAR* const kDelimiters[] = {L"  Space", L", Comma", L"  Tab", L"; Semicolon"};

// Entry i stands for the zero-based column i and is shown as "Column i+1"; the converter adds the
// 1 back when it reads fields. The names are static, so the pointers given to FillList remain
// valid after the call.
void FillColumns(HWND dialog, int id, int column) {
  static WCHAR names[COLUMN_CHOICES][12];
  static const WCHAR* items[COLUMN_CHOICES];
  for (int i = 0; i < COLUMN_CHOICES; ++i) {
    swprintf(names[i], 12, L"Column %d", i + 1);
    items[i] = names[i];
  }
  FillList(dialog, id, items, COLUMN_CHOICES, column);
}

// An ASCII type enables its column choices (labels only for the type with
// labels) and shows the datum note; the data-file type needs none of them.
void ApplyFileType(HWND dialog, int type) {
  // The loop enables coordinates, easting, northing and delimiter together.
  const bool ascii = type != 0;
  for (int id = ID_COORDINATES; id <= ID_DELIMITER; ++id) EnableControl(dialog, id, ascii);
  EnableControl(dialog, ID_LABELS, type == 2);
  SetLabel(dialog, ID_TYPE_HINT, ascii ? L"(files ASC, TXT, DAT, and XYZ)"
                                       : L"(files H31, T31, H61, P61, GXY, etc., V2.0 & later)");
  ShowWindow(GetDlgItem(dialog, ID_DATUM_NOTE), ascii ? SW_SHOW : SW_HIDE);
}

void OpenLoadDialog(HWND dialog) {
  WCHAR count[16];
  swprintf(count, 16, L"%d", gBackgroundFileCount);
  SetLabel(dialog, ID_LOADED_COUNT, count);
  // The navigation edition lists only the first two types, leaving out labels.
  FillList(dialog, ID_FILE_TYPE, kFileTypes, gNavEdition ? 2 : 3, gBgFileType);
  if (gNavEdition)
    FillList(dialog, ID_STYLE, kNavigationStyles, NAVIGATION_STYLES, gBgDisplayStyle);
  else
    FillList(dialog, ID_STYLE, kMappingStyles, MAPPING_STYLES, gBgDisplayStyle);
  FillList(dialog, ID_COORDINATES, kCoordinates, 4, gBgCoordType);
  FillColumns(dialog, ID_EASTING, gBgEastingColumn);
  FillColumns(dialog, ID_NORTHING, gBgNorthingColumn);
  FillList(dialog, ID_DELIMITER, kDelimiters, 4, gBgDelimiter);
  if (!gNavEdition) FillColumns(dialog, ID_LABELS, gBgLabelColumn);
  // Uses the list's actual selection, which falls back to 0 when needed, rather than the stored
  // gBgFileType.
  ApplyFileType(dialog, ChosenItem(dialog, ID_FILE_TYPE, 0));
}

// Every list holds a choice; one from a settings file of the other edition
// that the list lacks falls back to the first item.
int Chosen(HWND dialog, int id) { return ChosenItem(dialog, id, 0); }

// Reacts only to a changed selection in the file-type list.
void FileTypeChanged(HWND dialog, int id, int code) {
  if (id == ID_FILE_TYPE && code == CBN_SELCHANGE) ApplyFileType(dialog, Chosen(dialog, ID_FILE_TYPE));
}

// Always accepts; in the navigation edition the label column keeps its earlier value.
bool TakeLoadDialog(HWND dialog) {
  gBgFileType = Chosen(dialog, ID_FILE_TYPE);
  gBgDisplayStyle = Chosen(dialog, ID_STYLE);
  gBgCoordType = Chosen(dialog, ID_COORDINATES);
  gBgEastingColumn = Chosen(dialog, ID_EASTING);
  gBgNorthingColumn = Chosen(dialog, ID_NORTHING);
  gBgDelimiter = Chosen(dialog, ID_DELIMITER);
  if (!gNavEdition) gBgLabelColumn = Chosen(dialog, ID_LABELS);
  return true;
}

// Placed as the setup dialogs are; the C key cancels; OK saves the settings.
const SetupDialogBehaviour kLoad = {10, true, true, OpenLoadDialog, TakeLoadDialog, FileTypeChanged, nullptr};

// ---- Remove dialog ----

void OpenRemoveList(HWND dialog) {
  PlaceSetupDialog(dialog, 10);
  // Every flag is cleared, including those of unused slots, so no flag from an earlier run
  // remains.
  for (int i = 0; i < MAX_BACKGROUND_FILES; ++i) {
    gBackgroundRemoveFlags[i] = 0;
    if (i >= gBackgroundFileCount) continue;
    ShowWindow(GetDlgItem(dialog, ID_REMOVE_BOX_FIRST + i), SW_SHOW);
    SetDlgItemTextW(dialog, ID_REMOVE_NAME_FIRST + i, gBackgroundFileNames[i]);
    ShowWindow(GetDlgItem(dialog, ID_REMOVE_NAME_FIRST + i), SW_SHOW);
  }
}

// The dialog's result is nonzero only when a box is checked, so cancelling and checking nothing
// both give 0.
int TakeRemoveList(HWND dialog) {
  int any = 0;
  for (int i = 0; i < gBackgroundFileCount && i < MAX_BACKGROUND_FILES; ++i) {
    gBackgroundRemoveFlags[i] = IsDlgButtonChecked(dialog, ID_REMOVE_BOX_FIRST + i) == BST_CHECKED ? 1 : 0;
    any |= gBackgroundRemoveFlags[i];
  }
  return any;
}

// Either case of the C key closes the remove dialog like Cancel.
bool IsCancelKey(UINT msg, WPARAM wParam) { return msg == WM_KEYDOWN && (wParam == 'C' || wParam == 'c'); }

}  // namespace

// All load-dialog handling goes through the shared setup-dialog runner with kLoad.
INT_PTR CALLBACK BackgroundFileLoadDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kLoad, dialog, msg, wParam, lParam);
}

INT_PTR CALLBACK BackgroundFileRemoveDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    OpenRemoveList(dialog);
    return TRUE;
  }
  // Checked before WM_COMMAND, so the key works while any control has focus.
  if (IsCancelKey(msg, wParam)) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    // Checks the box of every listed file; unchecking again is left to the operator.
    case ID_SELECT_ALL:
      for (int i = 0; i < gBackgroundFileCount && i < MAX_BACKGROUND_FILES; ++i)
        CheckDlgButton(dialog, ID_REMOVE_BOX_FIRST + i, BST_CHECKED);
      return TRUE;
    case IDOK:
      EndDialog(dialog, TakeRemoveList(dialog));
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
