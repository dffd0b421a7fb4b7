// Weak stand-ins for what the RI38-4 displays use of the live displays still
// being built: each is replaced by the displays' own definition once linked,
// and this file goes then.
#include <cmath>

#include "displays/displays.h"
#include "instruments_other.h"

#define PENDING __attribute__((weak))

PENDING double gChannelValues[16];
PENDING int gChannelValid[16];

PENDING int32_t DisplayRow(double value, double max, double factor) {
  double row = std::trunc((max - value) * factor);
  if (!(row == row)) return 0;
  if (row > 1e6) return 1000000;
  if (row < -1e6) return -1000000;
  return static_cast<int32_t>(row);
}

PENDING void DrawGridLines(HDC, const int*, double, double) {}
