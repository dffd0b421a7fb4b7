// The background-file commands: loading one more file under the map (the
// load dialog, the column checks, the conversion into its temporary file and
// the drawing) and removing loaded ones; and the end of a run, which deletes
// every temporary file.
#include <cwchar>

#include "app/logscreen/commands_internal.h"
#include "app/logscreen/neighbours.h"
#include "common/message_box.h"
#include "io/gps_fix_projection.h"

namespace {

// The three file types are 0 to 2. BG_GEODETIC also equals 0, but it is compared against
// gBgCoordType, not gBgFileType.
enum { BG_DATA_FILE = 0, BG_ASCII_POINTS = 1, BG_ASCII_LABELS = 2, BG_GEODETIC = 0 };

// Returns false so that a failed check can return this call's result directly.
bool ShowColumnError(const WCHAR* text) {
  ShowMessageBox(gScreenLogWnd, L"MESSAGEOK", L"COORDINATES ERROR", text);
  return false;
}

// The columns of an ASCII file must differ: two quantities in one column
// cannot both be right.
bool ColumnsUsable() {
  // A data file has no user-chosen columns, so there is nothing to compare.
  if (gBgFileType == BG_DATA_FILE) return true;
  if (gBgEastingColumn == gBgNorthingColumn)
    return ShowColumnError(gBgCoordType == BG_GEODETIC
                               ? L"Same column selected for Longitude and Latitude. Please correct."
                               : L"Same column selected for UTM coordinates. Please correct.");
  // The label column is checked only for labelled ASCII files, and not in the nav edition.
  if (gBgFileType != BG_ASCII_LABELS || gNavEdition) return true;
  if (gBgEastingColumn == gBgLabelColumn)
    return ShowColumnError(L"Same column selected for Longitude and Label. Please correct.");
  if (gBgNorthingColumn == gBgLabelColumn)
    return ShowColumnError(L"Same column selected for Latitude and Label. Please correct.");
  return true;
}

void LoadBackgroundFile() {
  if (!NeedsMap()) return;
  // While GPS is enabled, a fix must have arrived before a file can be loaded.
  if (gGPSEnabled && !gGPSFixReceived) {
    ShowMessageBox(gScreenLogWnd, L"MESSAGEOK", L"WARNING",
                   L"Valid GPS position must be \r\nreceived to use this option.");
    return;
  }
  if (gBackgroundFileCount >= gMaxBackgroundFiles) {
    ShowMessageBox(gScreenLogWnd, L"MESSAGEOK", L"INFORMATION", L"Maximum 10 background files already loaded");
    return;
  }
  const WCHAR* dialog = gNavEdition ? L"BACKGROUNDFILELOAD" : L"BACKGROUNDFILELOADKV";
  // The dialog must return 1 and the columns must pass their checks. Otherwise nothing is opened.
  if (OpenScreenLogDialog(dialog, BackgroundFileLoadDlgProc) != 1 || !ColumnsUsable()) return;
  const int opened = gBgFileType == BG_DATA_FILE ? OpenDataBackgroundFile(gScreenLogWnd)
                                                 : OpenAsciiBackgroundFile(gScreenLogWnd);
  // A negative result only repaints the screen. Zero means the format is not supported.
  if (opened < 0) {
    RepaintScreenLog();
    return;
  }
  if (opened == 0) {
    ShowMessageBox(gScreenLogWnd, L"MESSAGEOK", L"FILE ERROR", L"Format not supported");
    return;
  }
  // The new file takes the first free slot. The count only grows once drawing succeeds, so every
  // failure path leaves the count as it was.
  const int slot = gBackgroundFileCount;
  LoadSaveSettings(SETTINGS_SAVE);
  if (!CreateBackgroundTempFile(slot)) {
    ShowMessageBox(gScreenLogWnd, L"MESSAGEOK", L"FILE ERROR", L"The background file could not be converted");
    ClearBackgroundSlot(slot);
    return;
  }
  if (gBgFileType == BG_DATA_FILE)
    ConvertDataBackgroundFile();
  else
    ConvertAsciiBackgroundFile(gBgFileType);
  const int style = gBgDisplayStyle;
  gBackgroundLinePen = BackgroundStylePen(style);
  const int loaded = BackgroundStyleDrawsLines(style) ? LoadBackgroundLines(gScreenLogWnd)
                                                      : LoadBackgroundPoints(gScreenLogWnd);
  // The temporary file is closed whether or not anything was drawn.
  CloseBackgroundTempFile();
  // If nothing could be drawn, the temporary file is deleted and the slot is cleared. The count is
  // not changed.
  if (loaded < 1) {
    DeleteBackgroundTempFile(slot);
    ClearBackgroundSlot(slot);
    InvalidateRect(gMapWnd, nullptr, FALSE);
    return;
  }
  gBackgroundFileStyles[slot] = style;
  gBackgroundFileKinds[slot] = gBgFileType;
  ++gBackgroundFileCount;
  InvalidateRect(gMapWnd, nullptr, FALSE);
}

// The files left close up in their order, with their styles and kinds.
void CloseUpSlots() {
  // Compacts the kept slots in place. Example: with four files and slot 1 flagged, slot 2 moves to
  // 1 and slot 3 moves to 2. Slot 3 is then cleared and the count becomes 3.
  int kept = 0;
  for (int i = 0; i < gBackgroundFileCount; ++i) {
    if (gBackgroundRemoveFlags[i]) continue;
    if (kept != i) {
      // lstrcpynW stops at BACKGROUND_NAME_CHARS, including the terminator.
      lstrcpynW(gBackgroundFileNames[kept], gBackgroundFileNames[i], BACKGROUND_NAME_CHARS);
      lstrcpynW(gBackgroundTempNames[kept], gBackgroundTempNames[i], BACKGROUND_NAME_CHARS);
      gBackgroundFileStyles[kept] = gBackgroundFileStyles[i];
      gBackgroundFileKinds[kept] = gBackgroundFileKinds[i];
    }
    ++kept;
  }
  // Slots past the kept ones are cleared so that no stale names remain.
  for (int i = kept; i < gBackgroundFileCount; ++i) ClearBackgroundSlot(i);
  gBackgroundFileCount = kept;
}

void RemoveBackgroundFiles() {
  if (gBackgroundFileCount <= 0) {
    ShowMessageBox(gScreenLogWnd, L"MESSAGEOK", L"WARNING", L"No background files to remove");
    return;
  }
  if (OpenScreenLogDialog(L"BACKGROUNDFILEREMOVE", BackgroundFileRemoveDlgProc) != 1) return;
  // Temporary files are deleted before compaction, while the flags still match their original
  // slots.
  for (int i = 0; i < gBackgroundFileCount; ++i)
    if (gBackgroundRemoveFlags[i]) DeleteBackgroundTempFile(i);
  CloseUpSlots();
  // The map is wiped and its tiles rebuilt before the remaining files are drawn again.
  ClearMapArea(gMapWnd);
  RebuildMapTiles(0);
  RedrawBackgroundFiles();
  InvalidateRect(gMapWnd, nullptr, FALSE);
}

}  // namespace

void RedrawBackgroundFiles() {
  if (gBackgroundFileCount > 0) DrawBackgroundFiles();
}

// Any code other than these two is ignored.
void RunBackgroundFilesCommand(int code) {
  if (code == CMD_BACKGROUND_FILES)
    LoadBackgroundFile();
  else if (code == CMD_REMOVE_BACKGROUND)
    RemoveBackgroundFiles();
}
