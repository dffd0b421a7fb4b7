// Geometry Setup: where the GPS antenna sits relative to the sensor, in the
// unit the operator chooses, the RI61-DI2 coil, the DI34-3 reference, the
// MG601 sensor separation and the RI38-4 height; OK recomputes the swath.
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "common/product.h"
#include "settings/dialog_kit.h"
#include "settings/entry_limits.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"
#include "settings/swath_edges.h"

namespace {

enum {
  ID_OFFSET_X = 1151,
  ID_OFFSET_Y = 1152,
  ID_THIRD = 1153,  // MG601 separation, RI38-4 height
  ID_METERS = 1155,
  ID_INCHES = 1158,
  ID_LIST = 1162,
};

const double kUnitMetres[4] = {1.0, 0.01, 0.3048, 0.0254};
const WCHAR* const kUnitNames[4] = {L"m", L"cm", L"ft", L"in"};
// The sensors' separation goes into the header in five columns, two decimals.
const double kSeparationMin = 0.01;
const double kSeparationMax = 99.99;
// The RI38-4 above the ground: the height a carried instrument can have.
const double kHeightMaxMetres = 9.99;

// A length field: the metres it stands for while it shows what the dialog
// put there, so a unit change or OK never rounds a value nobody typed.
struct LengthField {
  int id;
  double metres;
  WCHAR shown[32];
};

struct GeometryState {
  int unit;
  LengthField fields[3];
};
GeometryState gState;

bool HasUnits() { return gProduct != PRODUCT_MG601; }
bool HasHeight() { return gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21; }

double UnitFactor() { return HasUnits() && gState.unit >= 0 && gState.unit < 4 ? kUnitMetres[gState.unit] : 1.0; }

void ShowLength(HWND dialog, LengthField* field, double metres, double factor) {
  field->metres = metres;
  char text[32];
  snprintf(text, sizeof text, "%.2f", metres / factor);
  swprintf(field->shown, 32, L"%hs", text);
  SetDlgItemTextW(dialog, field->id, field->shown);
}

bool Untouched(HWND dialog, const LengthField& field) {
  WCHAR text[65] = {};
  GetDlgItemTextW(dialog, field.id, text, 65);
  return wcscmp(text, field.shown) == 0;
}

void ShowLengths(HWND dialog, const double metres[3]) {
  int count = HasHeight() ? 3 : 2;
  for (int i = 0; i < count; i++) ShowLength(dialog, &gState.fields[i], metres[i], UnitFactor());
}

void InitGeometry(HWND dialog) {
  static const WCHAR* const kSizes[] = {L"1 x 0.5 m", L"0.5 x 1.0 m", L"1 x 1 m", L"0.5 x 0.5 m", L"Hand Held"};
  static const WCHAR* const kReferences[] = {L"Leading Coil", L"Trailing Coil", L"DI34-3 Center"};
  gState.unit = gGeometryUnits;
  gState.fields[0].id = ID_OFFSET_X;
  gState.fields[1].id = ID_OFFSET_Y;
  gState.fields[2].id = ID_THIRD;
  if (HasUnits()) CheckRadioButton(dialog, ID_METERS, ID_INCHES, ID_METERS + gState.unit);
  if (gProduct == PRODUCT_RI61DI2) FillList(dialog, ID_LIST, kSizes, 5, gSensorSize);
  if (gProduct == PRODUCT_DI34) FillList(dialog, ID_LIST, kReferences, 3, gDI34Reference);
  const double metres[3] = {gGPSOffsetX, gGPSOffsetYSaved, gRI384Height};
  ShowLengths(dialog, metres);
  if (gProduct == PRODUCT_MG601) ShowNumber(dialog, ID_THIRD, "%.2f", gSensorSeparation);
}

// A unit change converts the lengths on show, so they keep meaning the same
// distance; a typed text that is not a number is left for OK to refuse.
void GeometryUnitChanged(HWND dialog, int id, int code) {
  if (id < ID_METERS || id > ID_INCHES || code != BN_CLICKED) return;
  double before = UnitFactor();
  gState.unit = id - ID_METERS;
  int count = HasHeight() ? 3 : 2;
  for (int i = 0; i < count; i++) {
    LengthField* field = &gState.fields[i];
    double metres = field->metres;
    if (!Untouched(dialog, *field)) {
      WCHAR text[65] = {};
      GetDlgItemTextW(dialog, field->id, text, 65);
      double typed = 0.0;
      if (!ParseNumber(text, &typed)) continue;
      metres = typed * before;
    }
    ShowLength(dialog, field, metres, UnitFactor());
  }
}

bool ReadLength(HWND dialog, const LengthField& field, const WCHAR* name, double minMetres, double maxMetres,
                double* metres) {
  if (Untouched(dialog, field)) {
    *metres = field.metres;
    return true;
  }
  double factor = UnitFactor();
  WCHAR label[64];
  swprintf(label, 64, L"%ls (%ls)", name, kUnitNames[HasUnits() ? gState.unit : 0]);
  // The limits in the unit on show, rounded inward to what the field shows.
  double low = std::ceil(minMetres / factor * 100.0 - 1e-9) / 100.0;
  double high = std::floor(maxMetres / factor * 100.0 + 1e-9) / 100.0;
  NumberField number = {field.id, label, low, high, "%.2f", false};
  double typed = 0.0;
  if (!ReadNumberField(dialog, number, NAN, &typed)) return false;
  *metres = typed * factor;
  return true;
}

struct GeometryEntries {
  double x, y, height, separation;
};

bool ReadGeometryEntries(HWND dialog, GeometryEntries* e) {
  if (!ReadLength(dialog, gState.fields[0], L"GPS X Offset", -kOffsetLimitMetres, kOffsetLimitMetres, &e->x))
    return false;
  if (!ReadLength(dialog, gState.fields[1], L"GPS Y Offset", -kOffsetLimitMetres, kOffsetLimitMetres, &e->y))
    return false;
  e->height = gRI384Height;
  if (HasHeight() && !ReadLength(dialog, gState.fields[2], L"RI38-4 Height", 0.0, kHeightMaxMetres, &e->height))
    return false;
  e->separation = gSensorSeparation;
  const NumberField separation = {ID_THIRD, L"Separation (m)", kSeparationMin, kSeparationMax, "%.2f", false};
  if (gProduct == PRODUCT_MG601 && !ReadNumberField(dialog, separation, gSensorSeparation, &e->separation))
    return false;
  return true;
}

void StoreSwathEdges() {
  switch (gProduct) {
    case PRODUCT_RI61DI2: SetRI61SwathEdges(RI61DI2CoilWidth(gSensorSize)); break;
    case PRODUCT_MG601: SetTrackSwathWidths(); break;
    default: SetTableSwathEdges(); break;
  }
}

bool ApplyGeometry(HWND dialog) {
  GeometryEntries e;
  if (!ReadGeometryEntries(dialog, &e)) return false;
  if (HasUnits()) gGeometryUnits = gState.unit;
  if (gProduct == PRODUCT_DI34) gDI34Reference = ChosenItem(dialog, ID_LIST, gDI34Reference);
  if (gProduct == PRODUCT_RI61DI2) gSensorSize = ChosenItem(dialog, ID_LIST, gSensorSize);
  gSensorSeparation = e.separation;
  gGPSOffsetX = e.x;
  gGPSOffsetY = gGPSOffsetYSaved = e.y;
  gRI384Height = e.height;
  StoreSwathEdges();
  return true;
}

const SetupDialogBehaviour kGeometry = {10, true, true, InitGeometry, ApplyGeometry, GeometryUnitChanged, nullptr};

}  // namespace

INT_PTR CALLBACK ArrayGeometryDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunSetupDialogMessage(kGeometry, dialog, msg, wParam, lParam);
}

const WCHAR* GeometrySetupTemplate(int product, int width) {
  switch (product) {
    case PRODUCT_MG601: return L"ARRAYGEOMETRY601";
    case PRODUCT_RI61RE2: return L"ALARMRE2";
    case PRODUCT_RA31: return L"ARRAYGEOMETRY31";
    case PRODUCT_RI38:
    case PRODUCT_RI38VI2: return L"ARRAYGEOMETRY38";
    case PRODUCT_DI34: return L"ARRAYGEOMETRY34";
    case PRODUCT_RI384:
    case PRODUCT_CS21: return L"ARRAYGEOMETRY384";
    default: return width < 600 ? L"ARRAYGEOMETRYNARROW" : L"ARRAYGEOMETRY";
  }
}

INT_PTR RunGeometrySetupDialog(HWND owner) {
  if (gProduct == PRODUCT_RI61RE2) return RunAlarmSetupDialog(owner);
  const WCHAR* name = SetupLayoutThatFits([](int width) { return GeometrySetupTemplate(gProduct, width); });
  return RunDialogLayout(owner, name, ArrayGeometryDlgProc);
}
