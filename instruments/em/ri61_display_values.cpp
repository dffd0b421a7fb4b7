// Display forms of the four channels: optional square-root compression and
// the pixel rows of the profile and the bars.
#include <cmath>

#include "ri61.h"
#include "ri61_externals.h"

void ApplyAmplitudeCompression(const double in[4], double out[4]) {
  for (int i = 0; i < 4; ++i) {
    if (gAmplitudeMode == 1)
      out[i] = in[i] < 0.0 ? -std::sqrt(-in[i]) : std::sqrt(in[i]);
    else
      out[i] = in[i];
  }
}

int32_t PixelRowOnScale(double scaleMax, double value, double pixelsPerUnit) {
  double y = (scaleMax - value) * pixelsPerUnit;
  if (std::isnan(y)) return 0;
  if (y > 1.0e6) return 1000000;
  if (y < -1.0e6) return -1000000;
  return static_cast<int32_t>(y);
}

namespace {

int32_t PixelRow(double value, double pixelsPerUnit) { return PixelRowOnScale(gScaleMax1, value, pixelsPerUnit); }

}  // namespace

void MapFourChannelsToPixels(const double values[4], int32_t profileY[4], int32_t barY[4]) {
  for (int i = 0; i < 4; ++i) {
    profileY[i] = PixelRow(values[i], gProfilePixelsPerUnit1);
    barY[i] = PixelRow(values[i], gBarPixelsPerUnit1);
  }
}
