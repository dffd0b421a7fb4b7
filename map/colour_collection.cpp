// The colour indexes of the readings collected since the last GPS fix: two
// rows, one filled by the reading handlers while the painter reads the other.
#include "common/product.h"
#include "map_services.h"
#include "settings/settings.h"

double gColorStep = 1.0;
int gLastColorIndex = 49;
int gCollectColors = 0;
int gReadingColors[2][MAP_READINGS_PER_FIX];
int gCollectRow = 0;
int gReadingsSinceFix = 0;
int gColourCollectStarted = 0;
int gSwathRow = 0;
int gSwathRowsWithData = 0;
int gSwathLastIndex = 0;
int gSwathActive = 0;

int ReadingColorIndex(double value, double minimum) {
  double step = (value - minimum) / gColorStep;
  if (!(step >= 0.0)) return 0;  // below the scale, or no usable step
  if (step >= gLastColorIndex) return gLastColorIndex;
  return static_cast<int>(step);
}

// The second range (in-phase) colours the views of the second quantity of
// the RA31 family and the RI38-4 and CS-21; every other view uses the first.
double ColourStepForView(int view) {
  bool second = false;
  switch (gProduct) {
    case PRODUCT_RA31:
    case PRODUCT_RI38:
      second = view == 2;
      break;
    case PRODUCT_RI38VI2:
    case PRODUCT_RI384:
    case PRODUCT_CS21:
      second = view >= 2 && view % 2 == 0;
      break;
    default:
      break;
  }
  const double range = second ? gScaleMax2 - gScaleMin2 : gScaleMax1 - gScaleMin1;
  const double step = range / (gLastColorIndex + 1);
  return gLastColorIndex >= 0 && step > 0.0 ? step : 1.0;
}
