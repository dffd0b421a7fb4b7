// Area fills: FillRect, FrameRect, DrawFocusRect, PatBlt, FillRgn, and the
// clip box.
#include <algorithm>

#include "gdi/canvas.h"
#include "gdi/rop.h"

using namespace plat::gdi;

namespace {

// A half-open box [l, r) × [t, b) in logical coordinates. It is wide so that r + 1, x + w and
// similar sums of int edges cannot overflow.
struct Box {
  long long l, t, r, b;
};

// Orders the corners so that negative extents still cover an area: x = 10 and w = -4 give l = 6, r
// = 10.
Box Normal(long long l, long long t, long long r, long long b) {
  return Box{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// Rows [t, b) of a logical box, limited to what the canvas can touch.
template <typename F>
void ForRows(Canvas& c, const Box& box, F&& f) {
  // Rows run only within the canvas limit, and the columns are clamped into it. An empty or fully
  // outside span calls `f` for no row.
  const RECT& lim = c.limit();
  long long t = std::max<long long>(box.t, lim.top), b = std::min<long long>(box.b, lim.bottom);
  int l = static_cast<int>(std::clamp<long long>(box.l, lim.left, lim.right));
  int r = static_cast<int>(std::clamp<long long>(box.r, lim.left, lim.right));
  if (l >= r) return;
  for (long long y = t; y < b; ++y) f(static_cast<int>(y), l, r);
}

void PaintBox(Canvas& c, const Box& box, uint32_t pixel) {
  // A box inside one clip rectangle (a panel field) is filled row by row
  // straight.
  const RECT& lim = c.limit();
  // The box is clamped edge by edge to the limit before the direct path is asked for.
  const RECT inside{static_cast<LONG>(std::clamp<long long>(box.l, lim.left, lim.right)),
                    static_cast<LONG>(std::clamp<long long>(box.t, lim.top, lim.bottom)),
                    static_cast<LONG>(std::clamp<long long>(box.r, lim.left, lim.right)),
                    static_cast<LONG>(std::clamp<long long>(box.b, lim.top, lim.bottom))};
  // When `Unclipped` gives a pointer for this rectangle, each row is filled with fill_n at stride
  // steps from that corner. Otherwise the fill falls back to FillSpan row by row.
  if (uint32_t* corner = c.Unclipped(inside)) {
    const size_t stride = static_cast<size_t>(c.stride()), width = static_cast<size_t>(inside.right - inside.left);
    for (LONG y = inside.top; y < inside.bottom; ++y) std::fill_n(corner + (y - inside.top) * stride, width, pixel);
    return;
  }
  ForRows(c, box, [&](int y, int l, int r) { c.FillSpan(y, l, r, pixel); });
}

}  // namespace

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  COLORREF colour;
  bool hollow;
  // An invalid rectangle or brush fails before the DC is opened. A hollow brush succeeds without
  // drawing.
  if (!lprc || !BrushColour(hbr, &colour, &hollow)) return 0;
  Canvas c;
  if (!c.Open(hDC)) return 0;
  if (hollow) return 1;
  // FillRect does not reorder its rectangle: an inverted one fills nothing.
  Box box{lprc->left, lprc->top, lprc->right, lprc->bottom};
  // An empty rectangle is still a success (1), with nothing painted.
  if (box.l >= box.r || box.t >= box.b) return 1;
  PaintBox(c, box, ToPixel(colour));
  c.Covered(box.l, box.t, box.r, box.b);
  return 1;
}

int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  COLORREF colour;
  bool hollow;
  if (!lprc || !BrushColour(hbr, &colour, &hollow)) return 0;
  Canvas c;
  if (!c.Open(hDC)) return 0;
  Box b{lprc->left, lprc->top, lprc->right, lprc->bottom};
  if (hollow || b.l >= b.r || b.t >= b.b) return 1;
  uint32_t px = ToPixel(colour);
  // The frame is one pixel wide: top row, bottom row, left column, right column. Corners are
  // painted twice in the same colour, and for a rectangle one pixel high the top and bottom boxes
  // coincide.
  PaintBox(c, Box{b.l, b.t, b.r, b.t + 1}, px);
  PaintBox(c, Box{b.l, b.b - 1, b.r, b.b}, px);
  PaintBox(c, Box{b.l, b.t, b.l + 1, b.b}, px);
  PaintBox(c, Box{b.r - 1, b.t, b.r, b.b}, px);
  return 1;
}

BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc) {
  if (!lprc) return FALSE;
  Canvas c;
  if (!c.Open(hDC)) return FALSE;
  Box b{lprc->left, lprc->top, lprc->right, lprc->bottom};
  // An empty rectangle succeeds without drawing.
  if (b.l >= b.r || b.t >= b.b) return TRUE;
  // Every other pixel of the border is inverted, so drawing it twice
  // removes it.
  auto dotted = [&](const Box& edge) {
    ForRows(c, edge, [&](int y, int l, int r) {
      c.ForSpan(y, l, r, [&](uint32_t* p, int n, int sx) {
        // Parity is taken on logical x (screen x minus the origin) plus y, so the dot pattern
        // keeps its phase wherever the DC's origin lies.
        int lx = sx - c.ox();
        for (int i = 0; i < n; ++i) {
          if (((lx + i + y) & 1) == 0) p[i] ^= 0xFFFFFF;
        }
      });
    });
  };
  dotted(Box{b.l, b.t, b.r, b.t + 1});
  // The edges are split so that no pixel lies in two of them; a pixel inverted twice would cancel
  // out. The bottom row is drawn only for height above 1, the sides only for height above 2, and
  // the right side only if it is a different column from the left.
  if (b.b - 1 > b.t) dotted(Box{b.l, b.b - 1, b.r, b.b});
  if (b.b - 1 > b.t + 1) {
    dotted(Box{b.l, b.t + 1, b.l + 1, b.b - 1});
    if (b.r - 1 > b.l) dotted(Box{b.r - 1, b.t + 1, b.r, b.b - 1});
  }
  return TRUE;
}

// A raster operation without a source over a logical box.
static void PatternBox(Canvas& c, const Box& box, DWORD rop) {
  // The selected brush's colour is the pattern; with no brush or a null brush it is 0.
  uint8_t code = RopCode(rop);
  uint32_t pattern = 0;
  const Obj* brush = c.state().brush.get();
  if (brush && brush->style != BS_NULL) pattern = ToPixel(brush->color);
  // PATCOPY (0xF0) with no paint to copy draws nothing at all.
  bool hollowCopy = code == 0xF0 && (!brush || brush->style == BS_NULL);
  if (hollowCopy) return;
  // PATCOPY, BLACKNESS (0x00) and WHITENESS (0xFF) do not depend on the destination, so they go
  // through the plain fill and report the covered box.
  if (code == 0xF0 || code == 0x00 || code == 0xFF) {
    PaintBox(c, box, code == 0xF0 ? pattern : (code == 0xFF ? 0xFFFFFF : 0));
    c.Covered(box.l, box.t, box.r, box.b);
    return;
  }
  // Every other code is applied pixel by pixel with the pattern, a source of 0 and the current
  // destination.
  ForRows(c, box, [&](int y, int l, int r) {
    c.ForSpan(y, l, r, [&](uint32_t* p, int n, int) {
      for (int i = 0; i < n; ++i) p[i] = ApplyRop(code, pattern, 0, p[i]);
    });
  });
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  Canvas c;
  if (!c.Open(hdc)) return FALSE;
  // x + w and y + h are summed wide, and the box is normalised, so negative sizes work.
  PatternBox(c, Normal(x, y, static_cast<long long>(x) + w, static_cast<long long>(y) + h), rop);
  return TRUE;
}

BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
  ObjPtr r = FindObject(hrgn, ObjKind::Region);
  COLORREF colour;
  bool hollow;
  if (!r || !BrushColour(hbr, &colour, &hollow)) return FALSE;
  Canvas c;
  if (!c.Open(hdc)) return FALSE;
  // A hollow brush succeeds without drawing; an unknown region or brush fails.
  if (hollow) return TRUE;
  // Region coordinates are logical here, as for the other fills.
  uint32_t px = ToPixel(colour);
  for (const Band& band : r->region.Bands()) {
    // Each band's rows are clamped to the canvas limit, and each of its intervals is filled on
    // every such row.
    for (int y = std::max<int>(band.y0, c.limit().top); y < std::min<int>(band.y1, c.limit().bottom); ++y) {
      for (const Interval& i : band.xs) c.FillSpan(y, i.x0, i.x1, px);
    }
  }
  return TRUE;
}

// An unknown DC gives 0. HORZRES and VERTRES are the size of the DC's surface, and indices not
// listed also give 0.
int WINAPI GetDeviceCaps(HDC hdc, int index) {
  if (!FindDc(hdc)) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;  // the standard display resolution
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;  // more than a palette holds
    case HORZRES:
    case VERTRES: {
      Canvas c;
      if (!c.Open(hdc)) return 0;
      return index == HORZRES ? c.surface().width : c.surface().height;
    }
    default: return 0;
  }
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect) {
  if (!lprect) return ERROR;
  Canvas c;
  // A DC that cannot be opened yields an empty box and ERROR. Otherwise the box is the canvas
  // limit and the result is the clip region's complexity.
  if (!c.Open(hdc)) {
    *lprect = RECT{0, 0, 0, 0};
    return ERROR;
  }
  *lprect = c.limit();
  return c.clip().Complexity();
}

namespace plat::gdi {

// Unlike PatternBlt, this does not order the corners, so a box with l >= r or t >= b paints
// nothing.
void FillBox(Canvas& c, long long left, long long top, long long right, long long bottom, uint32_t pixel) {
  PaintBox(c, Box{left, top, right, bottom}, pixel);
}

void PatternBlt(Canvas& c, long long x, long long y, long long w, long long h, DWORD rop) {
  PatternBox(c, Normal(x, y, x + w, y + h), rop);
}

}  // namespace plat::gdi
