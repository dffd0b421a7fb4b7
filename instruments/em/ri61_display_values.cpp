// Display forms of the four channels: optional square-root compression and
// the pixel rows of the profile and the bars.
#include <cmath>

#include "ri61.h"
#include "ri61_externals.h"
#include "ri61_re2.h"

void ApplyAmplitudeCompression(const double in[4], double out[4]) {
  for (int i = 0; i < 4; ++i) {
    if (gAmplitudeMode == 1)
      out[i] = in[i] < 0.0 ? -std::sqrt(-in[i]) : std::sqrt(in[i]);
    else
      out[i] = in[i];
  }
}

namespace {

// A pixel row from a value; far-off or invalid values pin to the plot edge
// instead of overflowing the integer.
int32_t PixelRow(double value, double pixelsPerUnit) {
  double y = (gScaleMax1 - value) * pixelsPerUnit;
  if (std::isnan(y)) return 0;
  if (y > 1.0e6) return 1000000;
  if (y < -1.0e6) return -1000000;
  return static_cast<int32_t>(y);
}

}  // namespace

void MapFourChannelsToPixels(const double values[4], int32_t profileY[4], int32_t barY[4]) {
  for (int i = 0; i < 4; ++i) {
    profileY[i] = PixelRow(values[i], gProfilePixelsPerUnit1);
    barY[i] = PixelRow(values[i], gBarPixelsPerUnit1);
  }
}

void MapThreeValuesToPixels(double early, double late, double filtered, int32_t profileY[3], int32_t barY[3]) {
  const double values[3] = {early, late, filtered};
  for (int i = 0; i < 3; ++i) {
    profileY[i] = PixelRow(values[i], gProfilePixelsPerUnit1);
    barY[i] = PixelRow(values[i], gBarPixelsPerUnit1);
  }
}

void MapSixValuesToPixels(double leftEarly, double leftLate, double rightEarly, double rightLate,
                          double leftFiltered, double rightFiltered, int32_t leftProfileY[3], int32_t leftBarY[3],
                          int32_t rightProfileY[3], int32_t rightBarY[3]) {
  MapThreeValuesToPixels(leftEarly, leftLate, leftFiltered, leftProfileY, leftBarY);
  MapThreeValuesToPixels(rightEarly, rightLate, rightFiltered, rightProfileY, rightBarY);
}
