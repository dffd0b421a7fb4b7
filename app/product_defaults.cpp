// Per-product defaults, written before the settings file is read so that the
// file overrides each of them, and the values a product forces after it.
#include "app/frame.h"
#include "common/product.h"
#include "settings/settings.h"

// Holds exactly 12 letters with no terminating null, filled by InitRecordLetterTable.
WCHAR gReadingLetters[12];

namespace {

// Only connection timeout and profile curve count are checked against this. Every other field of a
// matching row is always written.
const int kKeep = -1000;  // leaves the static value

// The thickness and colour counts say how many leading array entries are copied. A count of 0, as
// in the RE2 and DI2 rows, leaves every channel colour as it was.
struct ProductDefaults {
  int product;
  int instrumentBaudIndex;
  int connTimeoutMs;
  int colorMapView;
  int normalizationDone;
  int profileCurveCount;
  double gpsOffsetX;
  int swathIndex;
  int thicknessCount;
  int thickness[8];
  int colorCount;
  COLORREF colors[8];
};

// A product with no row here keeps all these values as they stand; only the switch below and the
// overrides touch it.
const ProductDefaults kDefaults[] = {
    {PRODUCT_MG601, 0, 1000, 1, 1, kKeep, 0.0, 1, 2, {2, 3}, 2, {0xFF0000, 0x00FF00}},
    {PRODUCT_RI61RE2, 0, kKeep, 2, 0, kKeep, 0.0, 5, 8, {2, 3, 4, 2, 2, 3, 4, 1}, 0, {}},
    {PRODUCT_RI61DI2, 0, kKeep, 3, 0, kKeep, 0.0, 5, 8, {2, 3, 4, 2, 2, 3, 4, 1}, 0, {}},
    {PRODUCT_RA31, 0, kKeep, 1, 1, 4, -0.3, 2, 8, {3, 2, 3, 2, 2, 2, 2, 2}, 0, {}},
    {PRODUCT_RI38, 0, kKeep, 1, 1, 4, -0.3, 1, 8, {3, 2, 3, 2, 2, 2, 2, 2}, 0, {}},
    {PRODUCT_DI34, 0, kKeep, 1, 1, 6, 0.0, 2, 6, {3, 3, 3, 2, 2, 2},
     6, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x4080FF, 0xFF00FF}},
    {PRODUCT_RI38VI2, 1, 500, 1, 1, 8, -0.3, 1, 8, {3, 3, 3, 3, 2, 2, 2, 2},
     8, {0xFF0000, 0x00FF00, 0x0000FF, 0x4080FF, 0xFF0000, 0x00FF00, 0x0000FF, 0x4080FF}},
    {PRODUCT_RI384, 1, 500, 1, 1, 8, -0.3, 1, 8, {1, 2, 3, 4, 1, 2, 3, 4},
     8, {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0xFFE000, 0x15B535, 0x00A0FF, 0xFF00A4}},
    {PRODUCT_CS21, 0, 1000, 1, 1, 8, -0.3, 1, 8, {1, 2, 3, 4, 1, 2, 3, 4},
     8, {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0xFFE000, 0x15B535, 0x00A0FF, 0xFF00A4}},
};

const double kRE2FilterFactor = 310.0;

}  // namespace

// Must run before the settings file is read; the final ApplyProductOverrides call reapplies the
// forced values.
void ApplyProductDefaults() {
  for (const ProductDefaults& d : kDefaults) {
    if (d.product != gProduct) continue;
    gInstrumentBaudIndex = d.instrumentBaudIndex;
    if (d.connTimeoutMs != kKeep) gConnTimeoutMs = d.connTimeoutMs;
    gColorMapView = d.colorMapView;
    gNormalizationDone = d.normalizationDone;
    if (d.profileCurveCount != kKeep) gProfileCurveCount = d.profileCurveCount;
    gGPSOffsetX = d.gpsOffsetX;
    gGPSOffsetY = 0.0;
    gSwathIndex = d.swathIndex;
    for (int i = 0; i < d.thicknessCount; i++) gChannelThickness[i] = d.thickness[i];
    for (int i = 0; i < d.colorCount; i++) gChannelColor[i] = d.colors[i];
  }
  switch (gProduct) {
    case PRODUCT_MG601:
      gSensorCount = 1;
      // For example, swath index 1 gives a bar of (1 + 1) * 0.25 = 0.5.
      gSwathBar = (gSwathIndex + 1) * 0.25;
      break;
    case PRODUCT_RI61RE2:
      gFilterFactorLeft = gFilterFactorRight = kRE2FilterFactor;
      gFilterFactorLeftPrev = gFilterFactorRightPrev = kRE2FilterFactor;
      gFilterTermLeft = gFilterTermRight = kRE2FilterFactor;
      gFilterCoefLeft = gFilterCoefRight = ConvertFilterFactor(kRE2FilterFactor, 1);
      break;
    case PRODUCT_RI61DI2:
      gGPSAntennaHeight = 1.65;
      gTiltBaudIndex = 5;  // 115200 baud
      gTiltRateIndex = 2;
      gTiltEnabled = 0;
      break;
    default:
      break;
  }
  ApplyProductOverrides();
}

// Runs at the end of ApplyProductDefaults. Its rules win over both the defaults and the file.
void ApplyProductOverrides() {
  if (gNavEdition) gColorMapView = 0;
  if (gProduct == PRODUCT_MG601) gGeometryUnits = 0;
}

void InitRecordLetterTable() {
  static const WCHAR kLetters[12] = {L'D', L'E', L'F', L'M', L'N', L'P', L'Q', L'T', L'S', L'Z', L'O', L'X'};
  for (int i = 0; i < 12; i++) gReadingLetters[i] = kLetters[i];
}
