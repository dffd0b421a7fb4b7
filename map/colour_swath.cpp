// The colour swath of one fix interval: strokes across the swath from the
// previous sensor line to the current one, each coloured by the reading that
// falls at its place in the interval.
#include <algorithm>
#include <cmath>

#include "map_internal.h"
#include "map_services.h"

namespace {

const long long kLongestPaintedStepTiles = 32;
// No sensor line is wider than a few map windows; a wider one comes from a
// corrupt position record or a wrong setting, and painting it would draw
// every stroke of the interval across thousands of tiles.
const long long kWidestPaintedLineTiles = 8;

struct SwathSteps {
  long long strokes = 0;  // N
  double step1x = 0, step1y = 0, step2x = 0, step2y = 0;
};

// Strokes along the longer of the two edges, one per pixel of its length;
// lengths in 64 bits, so a wild jump between fixes cannot wrap.
bool SwathGeometry(int c1x, int c1y, int c2x, int c2y, int p1x, int p1y, int p2x, int p2y, SwathSteps* out) {
  auto length = [](long long dx, long long dy) {
    return static_cast<long long>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  };
  long long l1 = length(static_cast<long long>(c1x) - p1x, static_cast<long long>(c1y) - p1y);
  long long l2 = length(static_cast<long long>(c2x) - p2x, static_cast<long long>(c2y) - p2y);
  long long n = std::max(l1, l2);
  if (n <= 0) return false;
  // A step across more tiles than a survey moves between two fixes is a
  // jump (a GPS glitch, a wrong setting, a long outage): painting it would
  // make every tile along it for a band of guessed colours, so the map
  // leaves a gap there, live and when redrawn from the file alike. So does
  // a sensor line too wide to be one.
  const long long tile = std::max(std::min(gTileWidth, gTileHeight), 1);
  if (n > kLongestPaintedStepTiles * tile) return false;
  const long long widest = std::max(length(static_cast<long long>(c1x) - c2x, static_cast<long long>(c1y) - c2y),
                                    length(static_cast<long long>(p1x) - p2x, static_cast<long long>(p1y) - p2y));
  if (widest > kWidestPaintedLineTiles * tile) return false;
  out->strokes = n;
  out->step1x = (static_cast<double>(c1x) - p1x) / n;
  out->step1y = (static_cast<double>(c1y) - p1y) / n;
  out->step2x = (static_cast<double>(c2x) - p2x) / n;
  out->step2y = (static_cast<double>(c2y) - p2y) / n;
  return true;
}

int PaletteEntry(int e) { return std::clamp(e, 0, MAP_PALETTE_ENTRIES - 1); }

// Readings in the finished row; none when the interval had none.
int SwathCount() {
  if (gSwathActive != 1) return 0;
  return std::clamp(gSwathLastIndex + 1, 0, static_cast<int>(MAP_READINGS_PER_FIX));
}

// Calls stroke(k, A, B, entry) for k = 0..N-1; the entry of stroke k is
// reading trunc(k x count / N), so every reading of the interval gets its
// band, the last one included.
template <typename Stroke>
void ForEachStroke(int c1x, int c1y, int c2x, int c2y, int p1x, int p1y, int p2x, int p2y, Stroke stroke) {
  int count = SwathCount();
  SwathSteps s;
  if (count == 0 || !SwathGeometry(c1x, c1y, c2x, c2y, p1x, p1y, p2x, p2y, &s)) return;
  const int* row = gReadingColors[gSwathRow == 1 ? 1 : 0];
  // trunc(k x count / N), counted up stroke by stroke instead of divided.
  long long reading = 0, rest = 0;
  for (long long k = 0; k < s.strokes; ++k) {
    int ax = static_cast<int>(p1x + k * s.step1x), ay = static_cast<int>(p1y + k * s.step1y);
    int bx = static_cast<int>(p2x + k * s.step2x), by = static_cast<int>(p2y + k * s.step2y);
    stroke(ax, ay, bx, by, row[reading]);
    for (rest += count; rest >= s.strokes; rest -= s.strokes) ++reading;
  }
}

}  // namespace

void DrawColorSwath(HDC dc, int c1x, int c1y, int c2x, int c2y, int p1x, int p1y, int p2x, int p2y) {
  ForEachStroke(c1x, c1y, c2x, c2y, p1x, p1y, p2x, p2y, [&](int ax, int ay, int bx, int by, int entry) {
    DrawSwathStroke(dc, ax, ay, bx, by, gPalettePens[PaletteEntry(entry)]);
  });
}

void DrawTwoSensorColorSwath(HDC dc, int c1x, int c1y, int c2x, int c2y, int p1x, int p1y, int p2x, int p2y) {
  ForEachStroke(c1x, c1y, c2x, c2y, p1x, p1y, p2x, p2y, [&](int ax, int ay, int bx, int by, int entry) {
    int a = entry / 64, b = entry - 64 * a;
    int mx = (ax + bx) / 2, my = (ay + by) / 2;
    DrawSwathStroke(dc, ax, ay, mx, my, gPalettePens[PaletteEntry(b)]);
    DrawSwathStroke(dc, mx, my, bx, by, gPalettePens[PaletteEntry(a)]);
  });
}
