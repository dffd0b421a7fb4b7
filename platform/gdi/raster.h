// Shape rasterisers. Each turns a shape into horizontal spans [x0, x1) of
// one row, in whatever coordinates it was given; the caller clips and paints.
// `limit` bounds the work: nothing outside it is produced, so a shape with
// far-away coordinates costs no more than the area it can touch.
// The rules are those of Windows: lines leave out their end pixel, boxes
// leave out their right and bottom edges, polygons fill alternate.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace plat::gdi {

using SpanFn = std::function<void(int y, int x0, int x1)>;

// A box [left, right) x [top, bottom) with elliptic corners of radii rx, ry
// (an ellipse when the radii are half the box).
void RoundBoxSpans(double left, double top, double right, double bottom, double rx, double ry, const RECT& limit,
                   const SpanFn& out);

// The ring between a rounded box and the same box inset by `inset` pixels
// (radii shrunk alike): the outline of a rectangle, round rectangle or
// ellipse drawn with a pen `inset` pixels wide.
void RoundRingSpans(double left, double top, double right, double bottom, double rx, double ry, double inset,
                    const RECT& limit, const SpanFn& out);

// A rounded box (inset 0) or ring (inset > 0) as above, with its top-left
// corner at (0, 0), for drawing the same shape at many places: moved by whole
// pixels up to kShapeMoveLimit in either direction it covers exactly the
// pixels the functions above give there. False (and no spans to use) when a
// pixel centre lies too close to the shape's edge, or the sizes are not in
// half pixels, for that to hold: draw it in place.
struct RowSpan {
  int y, x0, x1;
};
constexpr int kShapeMoveLimit = 1 << 28;
bool RoundShapeSpans(double width, double height, double rx, double ry, double inset, std::vector<RowSpan>* out);

// A one-pixel line from (x0, y0) to (x1, y1); the end pixel is left out, a
// zero-length line gives its one pixel.
void ThinLinePixels(int x0, int y0, int x1, int y1, const RECT& limit, const std::function<void(int x, int y)>& out);
// The same for a drawing call that writes each pixel itself.
template <typename Out>
void ForThinLinePixels(int x0, int y0, int x1, int y1, const RECT& limit, Out&& out) {
  auto emit = [&](long long x, long long y) {
    if (x >= limit.left && x < limit.right && y >= limit.top && y < limit.bottom) {
      out(static_cast<int>(x), static_cast<int>(y));
    }
  };
  long long dx = std::llabs(static_cast<long long>(x1) - x0);
  long long dy = std::llabs(static_cast<long long>(y1) - y0);
  if (dx == 0 && dy == 0) {
    emit(x0, y0);
    return;
  }
  // Walk the major axis; only the steps whose major coordinate lies within
  // the limit are visited, the minor coordinate at a step is computed
  // directly from the step number (the same as stepping one by one).
  bool xMajor = dx >= dy;
  long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  long long a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  int sa = (xMajor ? x1 >= x0 : y1 >= y0) ? 1 : -1;
  int sb = (xMajor ? y1 >= y0 : x1 >= x0) ? 1 : -1;
  long long lo = xMajor ? limit.left : limit.top, hi = xMajor ? limit.right : limit.bottom;
  long long first = 0, last = major;  // steps [first, last)
  if (sa > 0) {
    first = std::max(first, lo - a0);
    last = std::min(last, hi - a0);
  } else {
    first = std::max(first, a0 - (hi - 1));
    last = std::min(last, a0 - lo + 1);
  }
  for (long long i = first; i < last; ++i) {
    long long t = i * minor - major / 2;
    long long k = t > 0 ? (t + major - 1) / major : 0;
    long long a = a0 + sa * i, b = b0 + sb * k;
    if (xMajor) {
      emit(a, b);
    } else {
      emit(b, a);
    }
  }
}

// A line of the given width with round ends.
void WideLineSpans(int x0, int y0, int x1, int y1, int width, const RECT& limit, const SpanFn& out);

// The inside of a polygon, alternate (even-odd) or winding rule.
void PolygonSpans(const POINT* pts, int n, bool winding, const RECT& limit, const SpanFn& out);

}  // namespace plat::gdi
