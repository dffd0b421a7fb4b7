// Display forms of the four channels: optional square-root compression and
// the pixel rows of the profile and the bars.
#include <cmath>

#include "ri61.h"
#include "ri61_externals.h"
#include "ri61_re2.h"

// The sign is kept around the root: with gAmplitudeMode 1, -9 gives -3 and 16 gives 4; any other
// mode copies the values unchanged.
void ApplyAmplitudeCompression(const double in[4], double out[4]) {
  for (int i = 0; i < 4; ++i) {
    if (gAmplitudeMode == 1)
      out[i] = in[i] < 0.0 ? -std::sqrt(-in[i]) : std::sqrt(in[i]);
    else
      out[i] = in[i];
  }
}

namespace {

// The profile and the bars share the gScaleMax1 scale and differ only in pixels per unit.
int32_t PixelRow(double value, double pixelsPerUnit) { return DisplayRow(value, gScaleMax1, pixelsPerUnit); }

// Each value gets one row per display at the same index, so profileY and barY must each hold count
// entries.
void MapValuesToPixels(const double* values, int count, int32_t* profileY, int32_t* barY) {
  for (int i = 0; i < count; ++i) {
    profileY[i] = PixelRow(values[i], gProfilePixelsPerUnit1);
    barY[i] = PixelRow(values[i], gBarPixelsPerUnit1);
  }
}

}  // namespace

void MapFourChannelsToPixels(const double values[4], int32_t profileY[4], int32_t barY[4]) {
  MapValuesToPixels(values, 4, profileY, barY);
}

void MapThreeValuesToPixels(double early, double late, double filtered, int32_t profileY[3], int32_t barY[3]) {
  const double values[3] = {early, late, filtered};
  MapValuesToPixels(values, 3, profileY, barY);
}

// Each coil is mapped on its own, in the order early, late, filtered, with the same scales for
// both.
void MapSixValuesToPixels(double leftEarly, double leftLate, double rightEarly, double rightLate,
                          double leftFiltered, double rightFiltered, int32_t leftProfileY[3], int32_t leftBarY[3],
                          int32_t rightProfileY[3], int32_t rightBarY[3]) {
  const double left[3] = {leftEarly, leftLate, leftFiltered};
  const double right[3] = {rightEarly, rightLate, rightFiltered};
  MapValuesToPixels(left, 3, leftProfileY, leftBarY);
  MapValuesToPixels(right, 3, rightProfileY, rightBarY);
}
