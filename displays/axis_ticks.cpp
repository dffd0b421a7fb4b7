// Tick tables of the plot axes: where the zero line and the grid lines of a
// profile or bar panel fall, in pixel rows from the top of the plot.
#include <cmath>

#include "displays.h"

namespace {

void FourEvenTicks(int* table, int extent) {
  static const double kFractions[4] = {0.2, 0.4, 0.6, 0.8};
  for (int i = 0; i < 4; ++i) table[i + 1] = static_cast<int>(extent - (extent + 1) * kFractions[i]);
  table[0] = 4;
}

// Ratio of the longer to the shorter side of the zero line, rounded; a zero
// line on an edge makes the ratio unbounded, which the caps below absorb.
int SideRatio(int longPixels, int shortPixels) {
  if (shortPixels <= 0) return 1000;
  double k = static_cast<double>(longPixels) / shortPixels + 0.5;
  return k >= 1000.0 ? 1000 : static_cast<int>(k);
}

}  // namespace

void ComputeAxisTicks(int* table, int extent, double min, double max, double factor, int* sign) {
  if (!(min < 0.0 && max > 0.0)) {
    *sign = min >= 0.0 ? 1 : -1;
    FourEvenTicks(table, extent);
    return;
  }
  *sign = 0;
  int zero = static_cast<int>(max * factor);
  table[1] = zero;
  int k;
  double shortSide;
  double longSide;
  if (zero < extent / 2) {
    k = SideRatio(extent - zero, zero);
    shortSide = std::fabs(max);
    longSide = std::fabs(min);
  } else {
    k = SideRatio(zero, extent - zero);
    shortSide = std::fabs(min);
    longSide = std::fabs(max);
  }
  if (k < 1) {
    FourEvenTicks(table, extent);
    return;
  }
  double step = k == 1 ? shortSide / 4.0 : (k <= 4 ? longSide / k : longSide / 5.0);

  int next = 2;
  for (int i = 1; next <= AXIS_TICK_MAX_INDEX; ++i) {
    int row = static_cast<int>((max - i * step) * factor);
    if (row <= 0) break;
    table[next++] = row;
  }
  for (int j = 1; next <= AXIS_TICK_MAX_INDEX; ++j) {
    int row = static_cast<int>((max + j * step) * factor);
    if (row >= extent) break;
    table[next++] = row;
  }
  table[0] = next - 1;
}
