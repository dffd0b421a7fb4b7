// The map's dialogs, as far as the logging screen's commands need them: the
// map size dialog with its size, guide-line interval and cursor band, and the
// map display options with the grid, map size and colour-map view. OK reports
// what changed in gMapChangeFlags; Cancel restores what the dialog opened
// with.
#include <cmath>
#include <cwchar>

#include "app/app_globals.h"
#include "map_services.h"
#include "settings/settings.h"

double gSavedGridInterval = 2.0;
int gSavedCursorBandIndex = 1;
int gSavedCursorBandPixels = 76;

namespace {

enum {
  ID_SCALE_SIZE = 1204,
  ID_SCALE_INTERVAL = 1205,
  ID_SCALE_BAND = 1245,
  ID_BASIC_GRID = 1008,
  ID_PARALLEL_LINES = 1009,
  ID_GRID_INTERVAL = 1010,
  ID_LINES_ANGLE = 1012,
  ID_OPTIONS_SIZE = 1014,
  ID_COLOUR_VIEW = 1016,
  TEXT_CHARS = 64,
  CURSOR_BANDS = 7,
};

const double kMinGridInterval = 0.5;

double ReadNumber(HWND dialog, int id) {
  WCHAR text[TEXT_CHARS] = L"";
  GetDlgItemTextW(dialog, id, text, TEXT_CHARS);
  return wcstod(text, nullptr);
}

void ShowNumber(HWND dialog, int id, const WCHAR* format, double value) {
  WCHAR text[TEXT_CHARS];
  swprintf(text, TEXT_CHARS, format, value);
  SetDlgItemTextW(dialog, id, text);
}

// A typed map size as a whole number of map units, at least 1.
LONG ReadMapSize(HWND dialog, int id) {
  const double size = ReadNumber(dialog, id);
  return size >= 1.0 && size < 1e9 ? static_cast<LONG>(size) : 1;
}

void SetScaleForSize() {
  if (gMapSize > 0) gPixelsPerUnit = static_cast<double>(gTileWidth) / static_cast<double>(gMapSize);
}

int CursorBandPixels(int index) { return static_cast<int>((index * 5.0 + 10.0) * 0.01 * gMapWindowWidth); }

// ---- Map size ----

void OpenMapScale(HWND dialog) {
  gMapSizePrev = gMapSize;
  gMapScaleSaved = gPixelsPerUnit;
  gSavedGridInterval = gGridInterval;
  gSavedCursorBandIndex = gCursorBandIndex;
  gSavedCursorBandPixels = gCursorBandPixels;
  ShowNumber(dialog, ID_SCALE_SIZE, L"%.0f", static_cast<double>(gMapSize));
  ShowNumber(dialog, ID_SCALE_INTERVAL, L"%.2f", gGridInterval);
  static const WCHAR* const kBands[CURSOR_BANDS] = {L"10", L"15", L"20", L"25", L"30", L"35", L"40"};
  for (const WCHAR* band : kBands) SendDlgItemMessageW(dialog, ID_SCALE_BAND, CB_ADDSTRING, 0, (LPARAM)band);
  SendDlgItemMessageW(dialog, ID_SCALE_BAND, CB_SETCURSEL, gCursorBandIndex, 0);
}

void TakeMapScale(HWND dialog) {
  gMapSize = ReadMapSize(dialog, ID_SCALE_SIZE);
  SetScaleForSize();
  gGridInterval = ReadNumber(dialog, ID_SCALE_INTERVAL);
  const LRESULT band = SendDlgItemMessageW(dialog, ID_SCALE_BAND, CB_GETCURSEL, 0, 0);
  if (band >= 0 && band < CURSOR_BANDS) gCursorBandIndex = static_cast<int>(band);
  gCursorBandPixels = CursorBandPixels(gCursorBandIndex);
  gMapChangeFlags = 0;
  if (gMapSize != gMapSizePrev) gMapChangeFlags |= MAP_CHANGE_MAP_SIZE;
  if (gGridInterval != gSavedGridInterval) gMapChangeFlags |= MAP_CHANGE_GRID_INTERVAL;
}

void RestoreMapScale() {
  gMapChangeFlags = 0;
  gMapSize = gMapSizePrev;
  gPixelsPerUnit = gMapScaleSaved;
  gGridInterval = gSavedGridInterval;
  gCursorBandIndex = gSavedCursorBandIndex;
  gCursorBandPixels = gSavedCursorBandPixels;
}

// ---- Map display options ----

struct OptionsCopy {
  LONG mapSize;
  double gridInterval;
  int gridType;
  double linesAngle;
  int colourView;
};
OptionsCopy gOptionsCopy;

// The colour-map items of the product; none for the DI34-3 and the CS-21.
int ColourViewItems(const WCHAR* const** items) {
  static const WCHAR* const kRI61DI2[] = {L"Sensor Positions, No Color Image", L"Colour Map View of Channel 1",
                                          L"Colour Map View of Channel 2", L"Colour Map View of Channel 3",
                                          L"Colour Map View of Channel 4/T"};
  static const WCHAR* const kRI61RE2[] = {L"Sensor Positions, No Color Image", L"Colour Map View of Early Channel E",
                                          L"Colour Map View of Late Channel L",
                                          L"Colour Map View of Filtered Channel F"};
  static const WCHAR* const kMG601[] = {L"Sensors Positions, No Color Image", L"Color Map View of Sensors Readings"};
  static const WCHAR* const kRA31[] = {L"Sensor Positions, No Color Image", L"Conductivity Color Map",
                                       L"Inphase Color Map"};
  static const WCHAR* const kRI38[] = {L"Sensor Positions, No Color Image", L"Map of Selected Component/Dipole"};
  static const WCHAR* const kRI38VI2[] = {L"Sensor Positions, No Color Image", L"Conductivity 1.0m Color Map",
                                          L"Inphase 1.0m Color Map", L"Conductivity 0.5 m Color Map",
                                          L"Inphase 0.5m Color Map"};
  static const WCHAR* const kRI384[] = {
      L"Sensor Positions, No Color Image", L"Coil #1 Conductivity Color Map", L"Coil #1 Inphase Color Map",
      L"Coil #2 Conductivity Color Map",   L"Coil #2 Inphase Color Map",      L"Coil #3 Conductivity Color Map",
      L"Coil #3 Inphase Color Map",        L"Coil #4 Conductivity Color Map", L"Coil #4 Inphase Color Map"};
  switch (gProduct) {
    case PRODUCT_RI61DI2: *items = kRI61DI2; return 5;
    case PRODUCT_RI61RE2: *items = kRI61RE2; return 4;
    case PRODUCT_MG601: *items = kMG601; return 2;
    case PRODUCT_RA31: *items = kRA31; return 3;
    case PRODUCT_RI38: *items = kRI38; return 2;
    case PRODUCT_RI38VI2: *items = kRI38VI2; return 5;
    case PRODUCT_RI384: *items = kRI384; return 9;
    default: *items = nullptr; return 0;
  }
}

// Angles fold into -90..90; beyond a half turn either way they mean nothing.
double FoldAngle(double angle) {
  if (angle > 90.0 && angle <= 180.0) return angle - 180.0;
  if (angle >= -180.0 && angle <= -90.0) return angle + 180.0;
  if (angle < -180.0 || angle > 180.0 || std::isnan(angle)) return 0.0;
  return angle;
}

void OpenDisplayOptions(HWND dialog) {
  gOptionsCopy = {gMapSize, gGridInterval, gGridType, gLinesAngle, gColorMapView};
  gMapSizePrev = gMapSize;
  CheckRadioButton(dialog, ID_BASIC_GRID, ID_PARALLEL_LINES, gGridType == 1 ? ID_PARALLEL_LINES : ID_BASIC_GRID);
  ShowNumber(dialog, ID_GRID_INTERVAL, L"%.2f", gGridInterval);
  ShowNumber(dialog, ID_LINES_ANGLE, L"%.2f", gLinesAngle);
  ShowNumber(dialog, ID_OPTIONS_SIZE, L"%.0f", static_cast<double>(gMapSize));
  const WCHAR* const* items = nullptr;
  const int count = ColourViewItems(&items);
  for (int i = 0; i < count; ++i)
    SendDlgItemMessageW(dialog, ID_COLOUR_VIEW, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
  if (gColorMapView >= 0 && gColorMapView < count)
    SendDlgItemMessageW(dialog, ID_COLOUR_VIEW, CB_SETCURSEL, gColorMapView, 0);
}

void TakeDisplayOptions(HWND dialog) {
  const LRESULT view = SendDlgItemMessageW(dialog, ID_COLOUR_VIEW, CB_GETCURSEL, 0, 0);
  if (view >= 0) gColorMapView = static_cast<int>(view);
  if (!gInstrumentEnabled || gNavEdition) gColorMapView = 0;
  gColorStep = ColourStepForView(gColorMapView);
  gMapSize = ReadMapSize(dialog, ID_OPTIONS_SIZE);
  SetScaleForSize();
  gGridType = IsDlgButtonChecked(dialog, ID_PARALLEL_LINES) == BST_CHECKED ? 1 : 0;
  gGridInterval = ReadNumber(dialog, ID_GRID_INTERVAL);
  if (!(gGridInterval >= kMinGridInterval)) gGridInterval = kMinGridInterval;
  gLinesAngle = FoldAngle(ReadNumber(dialog, ID_LINES_ANGLE));
  LoadSaveSettings(SETTINGS_SAVE);
  gMapChangeFlags = 0;
  if (gColorMapView != gOptionsCopy.colourView) gMapChangeFlags |= MAP_CHANGE_COLOUR_VIEW;
  if (gGridType != gOptionsCopy.gridType) gMapChangeFlags |= MAP_CHANGE_GRID_TYPE;
  if (gGridInterval != gOptionsCopy.gridInterval) gMapChangeFlags |= MAP_CHANGE_GRID_INTERVAL;
  if (gLinesAngle != gOptionsCopy.linesAngle) gMapChangeFlags |= MAP_CHANGE_LINES_ANGLE;
  if (gMapSize != gOptionsCopy.mapSize) gMapChangeFlags |= MAP_CHANGE_MAP_SIZE;
}

void RestoreDisplayOptions() {
  gLinesAngle = gOptionsCopy.linesAngle;
  gGridType = gOptionsCopy.gridType;
  gColorMapView = gOptionsCopy.colourView;
}

}  // namespace

INT_PTR CALLBACK MapScaleDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    OpenMapScale(dialog);
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      TakeMapScale(dialog);
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL:
      RestoreMapScale();
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK DisplayOptionsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    OpenDisplayOptions(dialog);
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      TakeDisplayOptions(dialog);
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL:
      RestoreDisplayOptions();
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
