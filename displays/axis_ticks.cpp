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

}  // namespace

void ComputeAxisTicks(int* table, int extent, double min, double max, double factor, int* sign) {
  if (extent < 0) extent = 0;
  if (!(min < 0.0 && max > 0.0)) {
    *sign = min >= 0.0 ? 1 : -1;
    FourEvenTicks(table, extent);
    return;
  }
  *sign = 0;
  const int zero = DisplayRow(0.0, max, factor);
  // A zero line on or beyond an edge leaves one side without pixels: the
  // ratio of the sides has no meaning there, and the even ticks stand in.
  // The bars then stand on that edge, as for a range on one side of zero.
  if (zero <= 0 || zero >= extent) {
    *sign = zero <= 0 ? -1 : 1;
    FourEvenTicks(table, extent);
    return;
  }
  table[1] = zero;
  const int below = extent - zero;
  int k;
  double shortSide, longSide;
  if (zero < extent / 2) {
    k = static_cast<int>(static_cast<double>(below) / zero + 0.5);
    shortSide = std::fabs(max);
    longSide = std::fabs(min);
  } else {
    k = static_cast<int>(static_cast<double>(zero) / below + 0.5);
    shortSide = std::fabs(min);
    longSide = std::fabs(max);
  }
  const double step = k <= 1 ? shortSide / 4.0 : (k <= 4 ? longSide / k : longSide / 5.0);

  int next = 2;
  for (int i = 1; next <= AXIS_TICK_MAX_INDEX; ++i) {
    const int row = DisplayRow(i * step, max, factor);
    if (row <= 0) break;
    table[next++] = row;
  }
  for (int j = 1; next <= AXIS_TICK_MAX_INDEX; ++j) {
    const int row = DisplayRow(-j * step, max, factor);
    if (row >= extent) break;
    table[next++] = row;
  }
  table[0] = next - 1;
}
