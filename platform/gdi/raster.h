// Shape rasterisers. Each turns a shape into horizontal spans [x0, x1) of
// one row, in whatever coordinates it was given; the caller clips and paints.
// `limit` bounds the work: nothing outside it is produced, so a shape with
// far-away coordinates costs no more than the area it can touch.
// The rules are those of Windows: lines leave out their end pixel, boxes
// leave out their right and bottom edges, polygons fill alternate.
#pragma once

#include <windows.h>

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

// A line of the given width with round ends.
void WideLineSpans(int x0, int y0, int x1, int y1, int width, const RECT& limit, const SpanFn& out);

// The inside of a polygon, alternate (even-odd) or winding rule.
void PolygonSpans(const POINT* pts, int n, bool winding, const RECT& limit, const SpanFn& out);

}  // namespace plat::gdi
