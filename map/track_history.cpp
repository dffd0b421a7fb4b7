// The kept fixes of the travelled path, with the distance travelled to each,
// from which a sensor towed behind the antenna is placed where the antenna
// was. At most 41 fixes are kept: the oldest are dropped as the path grows.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "map_services.h"
#include "track_painter.h"

int gTrackHistoryCount = 0;
double gTrackDistance = 0.0;
double gTrackHistoryX[TRACK_HISTORY_SIZE];
double gTrackHistoryY[TRACK_HISTORY_SIZE];
double gTrackHistoryDistance[TRACK_HISTORY_SIZE];
double gTrackHistoryAlong[TRACK_HISTORY_SIZE];
double gTrackHistoryCross[TRACK_HISTORY_SIZE];

namespace {

// Drops the entries before `first` and measures distances from the new first.
void DropOldest(int first) {
  if (first <= 0 || first >= gTrackHistoryCount) return;
  int kept = gTrackHistoryCount - first;
  double base = gTrackHistoryDistance[first];
  for (double* a : {gTrackHistoryX, gTrackHistoryY, gTrackHistoryDistance, gTrackHistoryAlong, gTrackHistoryCross})
    std::memmove(a, a + first, sizeof(double) * kept);
  for (int i = 0; i < kept; ++i) gTrackHistoryDistance[i] -= base;
  gTrackHistoryCount = kept;
  gTrackDistance -= base;
}

struct Point {
  double x, y;
};

// Entry i moved by its tilt corrections: the first across the direction of
// travel (to the right), the second along it.
Point Corrected(int i, double ux, double uy) {
  return {gTrackHistoryX[i] + gTrackHistoryAlong[i] * uy + gTrackHistoryCross[i] * ux,
          gTrackHistoryY[i] - gTrackHistoryAlong[i] * ux + gTrackHistoryCross[i] * uy};
}

// The segment from entry i - 1 to entry i, tilt-corrected; false when it has
// no length.
bool Segment(int i, Point* a, Point* b, double* length) {
  double dx = gTrackHistoryX[i] - gTrackHistoryX[i - 1], dy = gTrackHistoryY[i] - gTrackHistoryY[i - 1];
  double s = std::hypot(dx, dy);
  if (!(s > 0.0) || !std::isfinite(s)) return false;
  *a = Corrected(i - 1, dx / s, dy / s);
  *b = Corrected(i, dx / s, dy / s);
  *length = s;
  return true;
}

bool UnitBetween(const Point& a, const Point& b, double* ux, double* uy) {
  double s = std::hypot(b.x - a.x, b.y - a.y);
  if (!(s > 0.0) || !std::isfinite(s)) return false;
  *ux = (b.x - a.x) / s;
  *uy = (b.y - a.y) / s;
  return true;
}

}  // namespace

bool AppendToTrackHistory(double x, double y, double tiltX, double tiltY) {
  int n = gTrackHistoryCount;
  if (n < 0 || n >= TRACK_HISTORY_SIZE) n = gTrackHistoryCount = 0;
  double distance = 0.0;
  if (n > 0) distance = gTrackHistoryDistance[n - 1] + std::hypot(x - gTrackHistoryX[n - 1], y - gTrackHistoryY[n - 1]);
  gTrackHistoryX[n] = x;
  gTrackHistoryY[n] = y;
  gTrackHistoryDistance[n] = distance;
  gTrackHistoryAlong[n] = tiltX;
  gTrackHistoryCross[n] = tiltY;
  gTrackHistoryCount = n + 1;
  gTrackDistance = distance;
  if (gTrackHistoryCount > TRACK_HISTORY_MAX) DropOldest(TRACK_HISTORY_DROP);
  return gTrackHistoryCount > 1;
}

bool SensorOnTravelledPath(double behind, double* cx, double* cy, double* ux, double* uy) {
  if (gTrackHistoryCount < 2) return false;
  Point a, b;
  double s;
  if (behind > gTrackDistance) {
    // Still behind the first kept fix: back along the first step.
    if (!Segment(1, &a, &b, &s) || !UnitBetween(a, b, ux, uy)) return false;
    *cx = a.x - (behind - gTrackDistance) * *ux;
    *cy = a.y - (behind - gTrackDistance) * *uy;
    return true;
  }
  int k = 1;
  while (k < gTrackHistoryCount - 1 && gTrackDistance - gTrackHistoryDistance[k] > behind) ++k;
  if (!Segment(k, &a, &b, &s)) return false;
  double rest = behind - (gTrackDistance - gTrackHistoryDistance[k]);
  double f = (s - rest) / s;
  *cx = a.x + f * (b.x - a.x);
  *cy = a.y + f * (b.y - a.y);
  if (!UnitBetween(a, b, ux, uy)) return false;
  if (k > TRACK_HISTORY_DROP) DropOldest(k - 1);
  return true;
}
