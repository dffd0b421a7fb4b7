// Lines and shapes drawn with the selected pen and brush.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "gdi/canvas.h"
#include "gdi/raster.h"
#include "gdi/shape_cache.h"

using namespace plat::gdi;

namespace {

struct Pen {
  bool visible;
  int width;
  bool insideFrame;
  uint32_t pixel;
};

Pen PenOf(Canvas& c) {
  const Obj* p = c.state().pen.get();
  if (!p || p->style == PS_NULL) return Pen{false, 1, false, 0};
  return Pen{true, std::clamp(p->width, 1, 1000), p->style == PS_INSIDEFRAME, ToPixel(p->color)};
}

// True with the brush's pixel when the brush fills.
bool BrushOf(Canvas& c, uint32_t* pixel) {
  const Obj* b = c.state().brush.get();
  if (!b || b->style == BS_NULL) return false;
  *pixel = ToPixel(b->color);
  return true;
}

void Stroke(Canvas& c, int x0, int y0, int x1, int y1, const Pen& pen) {
  if (!pen.visible) return;
  if (pen.width <= 1 && y0 == y1 && x0 != x1) {
    // A thin level line is one span (its end pixel left out): grid lines
    // are drawn at every reading.
    const RECT& limit = c.limit();
    if (y0 < limit.top || y0 >= limit.bottom) return;
    const long long from = x1 > x0 ? x0 : static_cast<long long>(x1) + 1;
    const long long to = x1 > x0 ? x1 : static_cast<long long>(x0) + 1;
    const long long left = std::max<long long>(from, limit.left), right = std::min<long long>(to, limit.right);
    if (left < right) c.FillSpan(y0, static_cast<int>(left), static_cast<int>(right), pen.pixel);
  } else if (pen.width <= 1) {
    // A line inside one clip rectangle (a profile's trace) is written pixel
    // by pixel straight onto the surface.
    const RECT& limit = c.limit();
    const RECT box{static_cast<LONG>(std::max<long long>(std::min(x0, x1), limit.left)),
                   static_cast<LONG>(std::max<long long>(std::min(y0, y1), limit.top)),
                   static_cast<LONG>(std::min<long long>(std::max(x0, x1) + 1LL, limit.right)),
                   static_cast<LONG>(std::min<long long>(std::max(y0, y1) + 1LL, limit.bottom))};
    if (uint32_t* corner = c.Unclipped(box)) {
      const size_t stride = static_cast<size_t>(c.stride());
      ForThinLinePixels(x0, y0, x1, y1, limit, [&](int x, int y) {
        corner[static_cast<size_t>(y - box.top) * stride + static_cast<size_t>(x - box.left)] = pen.pixel;
      });
    } else {
      ThinLinePixels(x0, y0, x1, y1, limit, [&](int x, int y) { c.FillSpan(y, x, x + 1, pen.pixel); });
    }
  } else {
    WideLineSpans(x0, y0, x1, y1, pen.width, c.limit(), [&](int y, int a, int b) { c.FillSpan(y, a, b, pen.pixel); });
  }
}

enum class Shape { Rect, Round, Ellipse };

// A rounded box or ring drawn from the spans kept for its size, moved to its
// place; false when none are kept for it and it must be drawn in place.
// The box's corners are whole pixels, as DrawBox makes them.
bool DrawKeptShape(Canvas& c, double l, double t, double r, double b, double rx, double ry, double inset,
                   uint32_t pixel) {
  for (double v : {l, t, r, b})
    if (v < -kShapeMoveLimit || v > kShapeMoveLimit) return false;
  const KeptShape* shape = CachedShapeSpans(r - l, b - t, rx, ry, inset);
  if (!shape) return false;
  const int left = static_cast<int>(l), top = static_cast<int>(t);
  // Most symbols lie wholly inside the clip: their spans are written straight.
  if (uint32_t* corner = c.Unclipped(RECT{left, top, left + shape->right, top + shape->bottom})) {
    const size_t stride = static_cast<size_t>(c.stride());
    for (const RowSpan& s : shape->spans)
      std::fill(corner + s.y * stride + s.x0, corner + s.y * stride + s.x1, pixel);
    return true;
  }
  const RECT& limit = c.limit();
  for (const RowSpan& s : shape->spans) {
    const int y = top + s.y;
    if (y < limit.top || y >= limit.bottom) continue;
    const int x0 = std::max<int>(left + s.x0, limit.left), x1 = std::min<int>(left + s.x1, limit.right);
    if (x0 < x1) c.FillSpan(y, x0, x1, pixel);
  }
  return true;
}

// A box with square corners on whole pixels (a Rectangle with no pen, a pen
// of odd width or an inside-frame pen) covers the pixels [l, r) x [t, b), and
// its outline those less the box inset by the pen's width, as the rounded
// shapes' rows come out for it: a bar whose length changes at every reading
// is filled as boxes instead of row by row. False when the box is not such
// a box; coordinates stay where rounding them holds no surprise.
bool DrawSquareBox(Canvas& c, double l, double t, double r, double b, double w, bool filled, uint32_t fill,
                   const Pen& pen) {
  if (!DrawingShortcuts()) return false;
  for (double v : {l, t, r, b, w})
    if (v != std::floor(v) || std::fabs(v) > 1e9) return false;
  const long long L = static_cast<long long>(l), T = static_cast<long long>(t);
  const long long R = static_cast<long long>(r), B = static_cast<long long>(b), W = static_cast<long long>(w);
  if (filled) {
    if (L + W < R - W && T + W < B - W) FillBox(c, L + W, T + W, R - W, B - W, fill);
    c.Covered(L + W, T + W, R - W, B - W);
  }
  if (!pen.visible || L >= R || T >= B) return true;
  if (!(L + W < R - W && T + W < B - W)) {
    FillBox(c, L, T, R, B, pen.pixel);  // no inside left: all outline
    return true;
  }
  FillBox(c, L, T, R, T + W, pen.pixel);
  FillBox(c, L, T + W, L + W, B - W, pen.pixel);
  FillBox(c, R - W, T + W, R, B - W, pen.pixel);
  FillBox(c, L, B - W, R, B, pen.pixel);
  return true;
}

// Rectangle, RoundRect and Ellipse: the box leaves out its right and bottom
// edges; the pen's outline lies inside a one-pixel pen's box and is centred
// on it for wider pens (inside it for an inside-frame pen). Without a pen
// the filled box is one pixel smaller, as on Windows.
BOOL DrawBox(HDC hdc, int left, int top, int right, int bottom, Shape shape, int cw, int ch) {
  Canvas c;
  if (!c.Open(hdc)) return FALSE;
  double l = std::min(left, right), r = std::max(left, right);
  double t = std::min(top, bottom), b = std::max(top, bottom);
  Pen pen = PenOf(c);
  uint32_t fill = 0;
  bool filled = BrushOf(c, &fill);
  double rx = 0, ry = 0;
  if (shape == Shape::Round) {
    rx = std::abs(static_cast<double>(cw)) / 2;
    ry = std::abs(static_cast<double>(ch)) / 2;
  }
  if (!pen.visible) {
    r -= 1;
    b -= 1;
  } else if (pen.width > 1 && !pen.insideFrame) {
    double grow = pen.width - 1, before = (pen.width - 1) / 2;
    l -= before;
    t -= before;
    r += grow - before;
    b += grow - before;
    if (shape == Shape::Round) {
      rx += before;
      ry += before;
    }
  }
  if (shape == Shape::Ellipse) {
    rx = (r - l) / 2;
    ry = (b - t) / 2;
  }
  double w = pen.visible ? pen.width : 0;
  if (shape == Shape::Rect && DrawSquareBox(c, l, t, r, b, w, filled, fill, pen)) return TRUE;
  if (filled) {
    if (!DrawKeptShape(c, l + w, t + w, r - w, b - w, rx - w, ry - w, 0, fill)) {
      RoundBoxSpans(l + w, t + w, r - w, b - w, rx - w, ry - w, c.limit(),
                    [&](int y, int x0, int x1) { c.FillSpan(y, x0, x1, fill); });
    }
    c.Covered(static_cast<long long>(l + w), static_cast<long long>(t + w), static_cast<long long>(r - w),
              static_cast<long long>(b - w));
  }
  if (pen.visible && !DrawKeptShape(c, l, t, r, b, rx, ry, w, pen.pixel)) {
    RoundRingSpans(l, t, r, b, rx, ry, w, c.limit(), [&](int y, int x0, int x1) { c.FillSpan(y, x0, x1, pen.pixel); });
  }
  return TRUE;
}

}  // namespace

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  Canvas c;
  if (!c.Open(hdc)) {
    // The position moves even where nothing can be drawn.
    MoveToEx(hdc, x, y, nullptr);
    return FALSE;
  }
  POINT from = c.state().pos;
  Stroke(c, from.x, from.y, x, y, PenOf(c));
  c.state().pos = POINT{x, y};
  return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt) {
  if (!apt || cpt < 2) return FALSE;
  Canvas c;
  if (!c.Open(hdc)) return FALSE;
  Pen pen = PenOf(c);
  for (int i = 0; i + 1 < cpt; ++i) Stroke(c, apt[i].x, apt[i].y, apt[i + 1].x, apt[i + 1].y, pen);
  return TRUE;
}

BOOL WINAPI Polygon(HDC hdc, const POINT* apt, int cpt) {
  if (!apt || cpt < 2) return FALSE;
  Canvas c;
  if (!c.Open(hdc)) return FALSE;
  uint32_t fill = 0;
  if (BrushOf(c, &fill)) {
    PolygonSpans(apt, cpt, c.state().polyFillMode == WINDING, c.limit(),
                 [&](int y, int x0, int x1) { c.FillSpan(y, x0, x1, fill); });
  }
  Pen pen = PenOf(c);
  for (int i = 0; i < cpt; ++i) {
    const POINT& a = apt[i];
    const POINT& b = apt[(i + 1) % cpt];
    Stroke(c, a.x, a.y, b.x, b.y, pen);
  }
  return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return DrawBox(hdc, left, top, right, bottom, Shape::Rect, 0, 0);
}

BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  return DrawBox(hdc, left, top, right, bottom, Shape::Round, width, height);
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return DrawBox(hdc, left, top, right, bottom, Shape::Ellipse, 0, 0);
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
  Canvas c;
  if (x == INT32_MAX || !c.Open(hdc)) return CLR_INVALID;
  bool hit = false;
  uint32_t px = ToPixel(color);
  c.ForSpan(y, x, x + 1, [&](uint32_t* p, int, int) {
    *p = px;
    hit = true;
  });
  return hit ? (color & 0xFFFFFF) : CLR_INVALID;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  Canvas c;
  if (!c.Open(hdc)) return CLR_INVALID;
  long long sx = static_cast<long long>(x) + c.ox(), sy = static_cast<long long>(y) + c.oy();
  const RECT& b = c.bounds();
  if (sx < b.left || sx >= b.right || sy < b.top || sy >= b.bottom) return CLR_INVALID;
  if (!c.clip().Contains(static_cast<int>(sx), static_cast<int>(sy))) return CLR_INVALID;
  return ToColorRef(c.surface().pixels[static_cast<size_t>(sy) * c.surface().width + static_cast<size_t>(sx)]);
}
