// The spans of the small boxes, rounded boxes and ellipses a thread draws
// over and over (map symbols, markers), worked out once per size and moved
// to each place they are drawn.
#pragma once

#include <vector>

#include "gdi/raster.h"

namespace plat::gdi {

// The spans of one shape with its top-left corner at (0, 0), and the box
// [0, right) x [0, bottom) they lie in.
struct KeptShape {
  std::vector<RowSpan> spans;
  int right = 0, bottom = 0;
};

// RoundShapeSpans for these sizes, from this thread's cache; nullptr when the
// shape is too big to keep or has to be drawn in place.
const KeptShape* CachedShapeSpans(double width, double height, double rx, double ry, double inset);

}  // namespace plat::gdi
