#include "gdi/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace plat::gdi {

namespace {

constexpr double kEps = 1e-9;

// Pixel coordinates from real ones, held within a range no surface reaches
// so that far-away shapes convert safely.
int Pixel(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

// How far v lies from the nearest whole number.
double FromWhole(double v) { return std::fabs(v - std::nearbyint(v)); }

// Pixel centres in [a, b] (both ends included). With `margin`, also keeps
// the least distance any rounded value had from a whole number.
bool CentresWithin(double a, double b, int* x0, int* x1, double* margin = nullptr) {
  const double first = a - 0.5 - kEps, last = b - 0.5 + kEps;
  *x0 = Pixel(std::ceil(first));
  *x1 = Pixel(std::floor(last)) + 1;
  if (margin) *margin = std::min({*margin, FromWhole(first), FromWhole(last)});
  return *x0 < *x1;
}

// The x extent [a, b] of a rounded box at height yc, false when yc misses it.
bool RoundBoxRow(double left, double top, double right, double bottom, double rx, double ry, double yc, double* a,
                 double* b) {
  if (right <= left || bottom <= top || yc < top || yc > bottom) return false;
  rx = std::clamp(rx, 0.0, (right - left) / 2);
  ry = std::clamp(ry, 0.0, (bottom - top) / 2);
  double inset = 0;
  if (rx > 0 && ry > 0) {
    double dy = 0;
    if (yc < top + ry) dy = top + ry - yc;
    if (yc > bottom - ry) dy = yc - (bottom - ry);
    if (dy > 0) {
      double t = dy / ry;
      if (t >= 1) return false;
      inset = rx - rx * std::sqrt(1 - t * t);
    }
  }
  *a = left + inset;
  *b = right - inset;
  return true;
}

// Rows [*y0, *y1) of [top, bottom) that lie within the limit.
void LimitRows(double top, double bottom, const RECT& limit, int* y0, int* y1) {
  *y0 = Pixel(std::max<double>(std::floor(top), limit.top));
  *y1 = Pixel(std::min<double>(std::ceil(bottom), limit.bottom));
}

// Clamps a span to the limit's columns; false when nothing is left.
bool LimitSpan(const RECT& limit, int* x0, int* x1) {
  *x0 = std::max<int>(*x0, limit.left);
  *x1 = std::min<int>(*x1, limit.right);
  return *x0 < *x1;
}

}  // namespace

namespace {

template <typename Out>
void BoxSpans(double left, double top, double right, double bottom, double rx, double ry, const RECT& limit,
              double* margin, Out&& out) {
  int y0, y1;
  LimitRows(top, bottom, limit, &y0, &y1);
  for (int y = y0; y < y1; ++y) {
    double a, b;
    int x0, x1;
    if (RoundBoxRow(left, top, right, bottom, rx, ry, y + 0.5, &a, &b) && CentresWithin(a, b, &x0, &x1, margin) &&
        LimitSpan(limit, &x0, &x1)) {
      out(y, x0, x1);
    }
  }
}

template <typename Out>
void RingSpans(double left, double top, double right, double bottom, double rx, double ry, double inset,
               const RECT& limit, double* margin, Out&& out) {
  int y0, y1;
  LimitRows(top, bottom, limit, &y0, &y1);
  auto emit = [&](int y, int x0, int x1) {
    if (LimitSpan(limit, &x0, &x1)) out(y, x0, x1);
  };
  for (int y = y0; y < y1; ++y) {
    double a, b, c, d;
    int o0, o1, i0, i1;
    double yc = y + 0.5;
    if (!RoundBoxRow(left, top, right, bottom, rx, ry, yc, &a, &b) || !CentresWithin(a, b, &o0, &o1, margin))
      continue;
    bool inner = RoundBoxRow(left + inset, top + inset, right - inset, bottom - inset, rx - inset, ry - inset, yc, &c,
                             &d) &&
                 CentresWithin(c, d, &i0, &i1, margin);
    if (!inner) {
      emit(y, o0, o1);
      continue;
    }
    if (o0 < i0) emit(y, o0, std::min(i0, o1));
    if (i1 < o1) emit(y, std::max(i1, o0), o1);
  }
}

// Everything a shape at the origin can reach.
const RECT kEverywhere{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

// Rounded values this far from a whole number round alike wherever the
// shape is moved within kShapeMoveLimit: moving adds at most three roundings
// of 2^-24 each to the values that are rounded to pixel centres.
constexpr double kMovableMargin = 1e-6;

bool HalfSteps(double v) { return v * 2 == std::floor(v * 2) && std::fabs(v) <= 1e6; }

}  // namespace

void RoundBoxSpans(double left, double top, double right, double bottom, double rx, double ry, const RECT& limit,
                   const SpanFn& out) {
  BoxSpans(left, top, right, bottom, rx, ry, limit, nullptr, out);
}

void RoundRingSpans(double left, double top, double right, double bottom, double rx, double ry, double inset,
                    const RECT& limit, const SpanFn& out) {
  RingSpans(left, top, right, bottom, rx, ry, inset, limit, nullptr, out);
}

bool RoundShapeSpans(double width, double height, double rx, double ry, double inset, std::vector<RowSpan>* out) {
  out->clear();
  // In half steps every row's rounding inset is computed from exact values,
  // so it is the same wherever the box lies; only the final rounding to
  // pixel centres moves with it, which the margin covers.
  for (double v : {width, height, rx, ry, inset})
    if (!HalfSteps(v)) return false;
  double margin = 1;
  auto keep = [out](int y, int x0, int x1) { out->push_back(RowSpan{y, x0, x1}); };
  if (inset > 0) {
    RingSpans(0, 0, width, height, rx, ry, inset, kEverywhere, &margin, keep);
  } else {
    BoxSpans(0, 0, width, height, rx, ry, kEverywhere, &margin, keep);
  }
  return margin > kMovableMargin;
}

void ThinLinePixels(int x0, int y0, int x1, int y1, const RECT& limit, const std::function<void(int, int)>& out) {
  ForThinLinePixels(x0, y0, x1, y1, limit, out);
}

void WideLineSpans(int ix0, int iy0, int ix1, int iy1, int width, const RECT& limit, const SpanFn& out) {
  // Odd widths centre on the pixel, even widths on its top-left corner, so
  // that a width-w line covers exactly w rows or columns.
  double c = (width % 2) ? 0.5 : 0.0;
  double x0 = ix0 + c, y0 = iy0 + c, x1 = ix1 + c, y1 = iy1 + c;
  double r = width / 2.0;
  double len = std::hypot(x1 - x0, y1 - y0);
  double nx = 0, ny = 0;
  if (len > 0) {
    nx = -(y1 - y0) / len * r;
    ny = (x1 - x0) / len * r;
  }
  const double qx[4] = {x0 + nx, x1 + nx, x1 - nx, x0 - nx};
  const double qy[4] = {y0 + ny, y1 + ny, y1 - ny, y0 - ny};
  int rowFirst, rowEnd;
  LimitRows(std::min(y0, y1) - r, std::max(y0, y1) + r + 1, limit, &rowFirst, &rowEnd);
  for (int y = rowFirst; y < rowEnd; ++y) {
    double yc = y + 0.5;
    double lo = 1e300, hi = -1e300;
    for (int e = 0; e < 2; ++e) {
      double cx = e ? x1 : x0, cy = e ? y1 : y0;
      double dy = yc - cy;
      double h2 = r * r - dy * dy;
      if (h2 <= 0) continue;
      double h = std::sqrt(h2);
      lo = std::min(lo, cx - h);
      hi = std::max(hi, cx + h);
    }
    if (len > 0) {
      for (int k = 0; k < 4; ++k) {
        double ax = qx[k], ay = qy[k], bx = qx[(k + 1) % 4], by = qy[(k + 1) % 4];
        if (ay == by || (ay - yc) * (by - yc) > 0) continue;
        double x = ax + (yc - ay) * (bx - ax) / (by - ay);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
    if (lo >= hi) continue;
    // Centres strictly inside: a round end of width w is w pixels across.
    int a = Pixel(std::floor(lo - 0.5 + kEps)) + 1;
    int b = Pixel(std::ceil(hi - 0.5 - kEps));
    if (a < b && LimitSpan(limit, &a, &b)) out(y, a, b);
  }
}

void PolygonSpans(const POINT* pts, int n, bool winding, const RECT& limit, const SpanFn& out) {
  if (n < 3) return;
  long minY = pts[0].y, maxY = pts[0].y;
  for (int i = 1; i < n; ++i) {
    minY = std::min<long>(minY, pts[i].y);
    maxY = std::max<long>(maxY, pts[i].y);
  }
  struct Cross {
    double x;
    int dir;
  };
  std::vector<Cross> xs;
  minY = std::max<long>(minY, limit.top);
  maxY = std::min<long>(maxY, limit.bottom);
  for (long y = minY; y < maxY; ++y) {
    double yc = y + 0.5;
    xs.clear();
    for (int i = 0; i < n; ++i) {
      const POINT& a = pts[i];
      const POINT& b = pts[(i + 1) % n];
      if ((a.y <= yc) == (b.y <= yc)) continue;
      double x = a.x + (yc - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
      xs.push_back(Cross{x, b.y > a.y ? 1 : -1});
    }
    std::sort(xs.begin(), xs.end(), [](const Cross& p, const Cross& q) { return p.x < q.x; });
    int count = 0;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
      count += winding ? xs[k].dir : 1;
      bool inside = winding ? count != 0 : (count % 2) == 1;
      if (!inside) continue;
      int x0 = Pixel(std::ceil(xs[k].x - 0.5));
      int x1 = Pixel(std::ceil(xs[k + 1].x - 0.5));
      if (x0 < x1 && LimitSpan(limit, &x0, &x1)) out(static_cast<int>(y), x0, x1);
    }
  }
}

}  // namespace plat::gdi
