// The colour indexes of the readings collected since the last GPS fix: two
// rows, one filled by the reading handlers while the painter reads the other.
#include "map_services.h"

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
