/*
 * Turns a swath width and the GPS antenna's X offset into the two swath edge globals. It keeps
 * metre copies of both edges. For the RI61 family, when map units are set, it converts the working
 * pair to international or US survey feet. The coil width functions supply the width.
 */
#include "settings/swath_edges.h"

#include "settings/settings.h"
#include "settings/settings_neighbours.h"

namespace {

const double kMetresPerFoot = 0.3048;
const double kMetresPerUSFoot = 1200.0 / 3937.0;

void SetSwathEdges(double width, int inMapUnits) {
  // Width 1.0 with offset 0.2 gives edges 0.7 and 0.3, and the M copies keep those values in
  // metres.
  gSwathEdge1 = 0.5 * width + gGPSOffsetX;
  gSwathEdge2 = width - gSwathEdge1;
  gSwathEdge1M = gSwathEdge1;
  gSwathEdge2M = gSwathEdge2;
  if (!inMapUnits || gMapUnits < 1) return;
  double metresPerUnit = gMapUnits == 2 ? kMetresPerUSFoot : kMetresPerFoot;
  gSwathEdge1 /= metresPerUnit;
  gSwathEdge2 /= metresPerUnit;
}

}  // namespace

// The hand-held coil is the smallest of the five, narrower than the 0.5 m
// frames beside it in the sensor list.
double RI61DI2CoilWidth(int sensorSize) {
  switch (sensorSize) {
    case 1:
    case 3: return 0.5;
    case 4: return 0.2;
    default: return 1.0;
  }
}

double RI61RE2CoilWidth(int sensorCount) { return sensorCount == 1 ? 2.06 : 1.03; }

void SetRI61SwathEdges(double coilWidth) {
  // Index 0 gives 0.5, index 5 gives 1.0 and index 10 gives 1.5 times the coil.
  double factor = gSwathIndex == 11 ? 2.0 : gSwathIndex * 0.1 + 0.5;
  SetSwathEdges(factor * coilWidth, 1);
}

void SetTableSwathEdges() {
  static const double kWidths[8] = {0.25, 0.5, 1.0, 2.0, 3.0, 4.0, 5.0, 10.0};
  SetSwathEdges(gSwathIndex >= 0 && gSwathIndex < 8 ? kWidths[gSwathIndex] : 1.0, 0);
}
