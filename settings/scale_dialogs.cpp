// Readings Scale and the speed bar's scale. A readings range typed in is
// taken at once when it is a usable range, so the colour bar shows it while
// the dialog is open; OK applies it to the profiles, bars and colour map,
// Cancel puts the ranges back.
#include <cwchar>

#include "common/product.h"
#include "settings/dialog_kit.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"

namespace {

enum {
  ID_MIN1 = 1174,
  ID_MAX1 = 1177,
  ID_MIN2 = 1183,
  ID_MAX2 = 1185,
  ID_CURRENT_SPEED = 1191,
  ID_NEW_SPEED = 1192,
  ID_SPEED_UNITS = 1193,
  MAP_FLAG_COLOR_RANGE = 8,
};

// Readings of any instrument stay well inside a million; a range narrower
// than a tenth of a unit draws nothing readable.
const double kRangeLimit = 1000000.0;
const double kRangeMinSpan = 0.1;
// The speed bar's full scale: above its left end (0), in any of its units.
const double kSpeedScaleMin = 0.1;
const double kSpeedScaleMax = 1000.0;

struct RangeBackup {
  double min1, max1, min2, max2;
};
RangeBackup gBackup;

bool HasSecondRange() { return gProduct >= 0 && gProduct != PRODUCT_DI34; }

void ShowColorBar() {
  if (gColorBarWnd) InvalidateRect(gColorBarWnd, nullptr, TRUE);
}

void HideColorBar() {
  if (gColorBarWnd) ShowWindow(gColorBarWnd, SW_HIDE);
}

void InitReadingScale(HWND dialog) {
  PlaceSetupDialog(dialog, 7, gProduct == PRODUCT_RA31 || gProduct == PRODUCT_RI38VI2 ? 50 : 0);
  gBackup = {gScaleMin1, gScaleMax1, gScaleMin2, gScaleMax2};
  ShowNumber(dialog, ID_MIN1, "%.1f", gScaleMin1);
  ShowNumber(dialog, ID_MAX1, "%.1f", gScaleMax1);
  if (HasSecondRange()) {
    ShowNumber(dialog, ID_MIN2, "%.1f", gScaleMin2);
    ShowNumber(dialog, ID_MAX2, "%.1f", gScaleMax2);
  }
}

bool UsableRange(double min, double max) {
  return min >= -kRangeLimit && max <= kRangeLimit && max - min >= kRangeMinSpan;
}

// A limit typed in is taken when it still leaves a usable range; the text
// shown at opening stands for the exact limit the dialog opened with.
void TakeLiveLimit(HWND dialog, int id, double opened, double* min, double* max, bool isMin) {
  WCHAR text[65] = {}, openedText[32];
  GetDlgItemTextW(dialog, id, text, 65);
  swprintf(openedText, 32, L"%.1f", opened);
  double value = opened;
  if (wcscmp(text, openedText) != 0 && !ParseNumber(text, &value)) return;
  double newMin = isMin ? value : *min;
  double newMax = isMin ? *max : value;
  if ((isMin ? *min : *max) == value || !UsableRange(newMin, newMax)) return;
  *min = newMin;
  *max = newMax;
  ShowColorBar();
}

void ReadingScaleEdited(HWND dialog, int id, int code) {
  if (code != EN_CHANGE) return;
  switch (id) {
    case ID_MIN1: TakeLiveLimit(dialog, id, gBackup.min1, &gScaleMin1, &gScaleMax1, true); break;
    case ID_MAX1: TakeLiveLimit(dialog, id, gBackup.max1, &gScaleMin1, &gScaleMax1, false); break;
    case ID_MIN2: TakeLiveLimit(dialog, id, gBackup.min2, &gScaleMin2, &gScaleMax2, true); break;
    case ID_MAX2: TakeLiveLimit(dialog, id, gBackup.max2, &gScaleMin2, &gScaleMax2, false); break;
    default: break;
  }
}

// Reads one range; the limits shown at opening are kept exactly when their
// fields were not changed.
bool ReadRange(HWND dialog, int minId, int maxId, const WCHAR* name, double shownMin, double shownMax, double* min,
               double* max) {
  WCHAR minName[64], maxName[64];
  swprintf(minName, 64, L"%lsMinimum", name);
  swprintf(maxName, 64, L"%lsMaximum", name);
  const NumberField minField = {minId, minName, -kRangeLimit, kRangeLimit, "%.1f", false};
  const NumberField maxField = {maxId, maxName, -kRangeLimit, kRangeLimit, "%.1f", false};
  if (!ReadNumberField(dialog, minField, shownMin, min)) return false;
  if (!ReadNumberField(dialog, maxField, shownMax, max)) return false;
  if (*max - *min >= kRangeMinSpan) return true;
  WCHAR text[MESSAGE_TEXT_CHARS];
  swprintf(text, MESSAGE_TEXT_CHARS, L"%ls must be at least 0.1 above %ls.", maxName, minName);
  RefuseEntry(dialog, maxId, L"WARNING", text);
  return false;
}

// Which range the colour map shows for the product's colour-map view:
// 0 none, 1 the first, 2 the second.
int ColorMapRange() {
  if (gColorMapView == 0) return 0;
  switch (gProduct) {
    case PRODUCT_RA31:
    case PRODUCT_RI38:
    case PRODUCT_RI38VI2:
    case PRODUCT_RI384:
    case PRODUCT_CS21: return gColorMapView % 2 == 1 ? 1 : 2;
    default: return 1;
  }
}

void StoreColorMapChange() {
  int range = ColorMapRange();
  double span = range == 2 ? gScaleMax2 - gScaleMin2 : gScaleMax1 - gScaleMin1;
  gColorStep = span / (gLastColorIndex + 1);
  bool changed1 = gScaleMin1 != gBackup.min1 || gScaleMax1 != gBackup.max1;
  bool changed2 = gScaleMin2 != gBackup.min2 || gScaleMax2 != gBackup.max2;
  gMapChangeFlags = 0;
  if (gProduct < 0) {
    gMapChangeFlags = MAP_FLAG_COLOR_RANGE;
  } else if ((range == 1 && changed1) || (range == 2 && changed2)) {
    gMapChangeFlags = MAP_FLAG_COLOR_RANGE;
  }
}

bool ApplyReadingScale(HWND dialog) {
  double min1, max1, min2 = gScaleMin2, max2 = gScaleMax2;
  const WCHAR* name1 = HasSecondRange() ? L"Conductivity " : L"";
  if (!ReadRange(dialog, ID_MIN1, ID_MAX1, name1, gBackup.min1, gBackup.max1, &min1, &max1)) return false;
  if (HasSecondRange() &&
      !ReadRange(dialog, ID_MIN2, ID_MAX2, L"Inphase ", gBackup.min2, gBackup.max2, &min2, &max2))
    return false;
  HideColorBar();
  gScaleMin1 = min1;
  gScaleMax1 = max1;
  gScaleMin2 = min2;
  gScaleMax2 = max2;
  RecomputeDisplayScales();
  // The RA31 family's profile follows the component chosen for it.
  if (HasSecondRange() && gProfileSecondComponent == 1)
    ComputeAxisTicks(gAxisTicksProfile1, gCurve1PlotHeight, gScaleMin2, gScaleMax2, gProfilePixelsPerUnit2,
                     &gAxisSign[1]);
  StartStripChartsAfresh();
  StoreColorMapChange();
  return true;
}

void CancelReadingScale(HWND) {
  gMapChangeFlags = 0;
  gScaleMin1 = gBackup.min1;
  gScaleMax1 = gBackup.max1;
  gScaleMin2 = gBackup.min2;
  gScaleMax2 = gBackup.max2;
  HideColorBar();
}

void InitSpeedScale(HWND dialog) {
  static const WCHAR* const kUnits[] = {L"m/s", L"ft/s", L"km/h", L"mph"};
  ShowNumber(dialog, ID_CURRENT_SPEED, "%.2f", gSpeedScaleMax);
  ShowNumber(dialog, ID_NEW_SPEED, "%.2f", gSpeedScaleMax);
  FillList(dialog, ID_SPEED_UNITS, kUnits, 4, gSpeedUnits);
}

bool ApplySpeedScale(HWND dialog) {
  const NumberField scale = {ID_NEW_SPEED, L"New Speed Bar Scale", kSpeedScaleMin, kSpeedScaleMax, "%.2f", false};
  double full;
  if (!ReadNumberField(dialog, scale, gSpeedScaleMax, &full)) return false;
  gSpeedScaleMax = full;
  gSpeedUnits = ChosenItem(dialog, ID_SPEED_UNITS, gSpeedUnits);
  gSpeedPixelsPerUnit = gSpeedBarWidth / (gSpeedScaleMax - gSpeedScaleMin);
  return true;
}

const SetupDialogBehaviour kReadingScale = {0, false, true, InitReadingScale, ApplyReadingScale, ReadingScaleEdited,
                                       CancelReadingScale};
const SetupDialogBehaviour kSpeedScale = {7, true, true, InitSpeedScale, ApplySpeedScale, nullptr, nullptr};

}  // namespace

INT_PTR CALLBACK ReadingScaleDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kReadingScale, dialog, msg, wParam, lParam);
}

INT_PTR CALLBACK SpeedScaleDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kSpeedScale, dialog, msg, wParam, lParam);
}

const WCHAR* ReadingScaleTemplate(int product) {
  if (product == PRODUCT_DI34) return L"READINGSCALE34";
  return product >= 0 ? L"READINGSCALE31" : L"READINGSCALE";
}

INT_PTR RunReadingScaleDialog(HWND owner) {
  return RunDialogLayout(owner, ReadingScaleTemplate(gProduct), ReadingScaleDlgProc);
}

INT_PTR RunSpeedScaleDialog(HWND owner) {
  return RunDialogLayout(owner, L"SPEEDSCALE", SpeedScaleDlgProc);
}
