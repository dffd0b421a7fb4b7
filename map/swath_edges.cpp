// The swath's edges either side of the sensor line, and coordinates as the
// position records keep them.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "io/length_units.h"
#include "map_internal.h"
#include "map_services.h"
#include "settings/settings.h"

// Turns the sensor layout into the swath's two edge distances from the sensor line, in metres and
// in map units. Edge 1 is half the width plus gGPSOffsetX and edge 2 is the rest, so a width of 2
// with an offset of 0.3 gives 1.3 and 0.7. RecordedCoordinate rounds a value to three decimals
// through text, as a %.3f record would.
double gSwathBar = 0.5;
double gSwathEdge1 = 0.0;
double gSwathEdge2 = 0.0;
double gSwathEdge1M = 0.0;
double gSwathEdge2M = 0.0;
int gCursorBandPixels = 76;

void SetSwathEdgesFromWidth(double widthMetres) {
  gSwathEdge1M = widthMetres / 2.0 + gGPSOffsetX;
  gSwathEdge2M = widthMetres - gSwathEdge1M;
  gSwathEdge1 = MetresToMapUnits(gSwathEdge1M, gMapUnits);
  gSwathEdge2 = MetresToMapUnits(gSwathEdge2M, gMapUnits);
}

void SetTrackSwathWidths() {
  // gSwathIndex 1 gives a 0.5 bar; when there are sensors, the width comes from their separation
  // instead.
  gSwathBar = (gSwathIndex + 1) * 0.25;
  double width = gSwathBar;
  if (gSensorCount != 0) width = gSensorCount == 1 ? 2.0 * gSensorSeparation : gSensorSeparation;
  SetSwathEdgesFromWidth(width);
}

double RecordedCoordinate(double value) {
  if (!std::isfinite(value)) return value;
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return std::strtod(text, nullptr);
}
