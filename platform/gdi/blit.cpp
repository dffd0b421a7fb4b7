// Bitmap transfers. A copy within one surface reads its source before it
// writes, so overlapping scrolls come out right in either direction.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/canvas.h"
#include "gdi/rop.h"

using namespace plat::gdi;

namespace {

// A block of source pixels. When source and destination share a surface the
// block is a copy read before any write; otherwise it points straight into
// the source, which the transfer never writes (a map redraw copies whole
// tiles every second: no allocation or copy for them).
struct Block {
  long long x0 = 0, y0 = 0;  // surface coordinates of the block's first pixel
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  const uint32_t* data = nullptr;  // the block's first pixel
  size_t stride = 0;               // pixels from one row of the block to the next
  bool Empty() const { return w == 0 || h == 0; }
  bool Has(long long x, long long y) const { return x >= x0 && x < x0 + w && y >= y0 && y < y0 + h; }
  const uint32_t* Pixel(long long x, long long y) const { return data + static_cast<size_t>(y - y0) * stride + (x - x0); }
};

// The part of [x, x + w) x [y, y + h) (source surface coordinates) that lies
// within the source's bounds; copied when `copy` is set.
Block ReadBlock(Canvas& src, long long x, long long y, long long w, long long h, bool copy) {
  const RECT& b = src.bounds();
  long long l = std::max<long long>(x, b.left), t = std::max<long long>(y, b.top);
  long long r = std::min<long long>(x + w, b.right), btm = std::min<long long>(y + h, b.bottom);
  Block blk;
  if (l >= r || t >= btm) return blk;
  blk.x0 = l;
  blk.y0 = t;
  blk.w = static_cast<int>(r - l);
  blk.h = static_cast<int>(btm - t);
  const plat::Surface& s = src.surface();
  if (!copy) {
    blk.data = s.pixels.data() + static_cast<size_t>(t) * s.width + l;
    blk.stride = static_cast<size_t>(s.width);
    return blk;
  }
  blk.px.resize(static_cast<size_t>(blk.w) * blk.h);
  blk.data = blk.px.data();
  blk.stride = static_cast<size_t>(blk.w);
  for (int row = 0; row < blk.h; ++row) {
    const uint32_t* from = s.pixels.data() + static_cast<size_t>(t + row) * s.width + l;
    std::memcpy(blk.px.data() + static_cast<size_t>(row) * blk.w, from, sizeof(uint32_t) * blk.w);
  }
  return blk;
}

uint32_t PatternOf(Canvas& c) {
  const Obj* brush = c.state().brush.get();
  return brush && brush->style != BS_NULL ? ToPixel(brush->color) : 0;
}

// Writes `count` pixels at p from source row pointer s under a raster code.
void Combine(uint8_t code, uint32_t pattern, uint32_t* p, const uint32_t* s, int count) {
  switch (code) {
    case 0xCC: std::memcpy(p, s, sizeof(uint32_t) * count); return;
    case 0x88:
      for (int i = 0; i < count; ++i) p[i] &= s[i];
      return;
    case 0xEE:
      for (int i = 0; i < count; ++i) p[i] |= s[i];
      return;
    default:
      for (int i = 0; i < count; ++i) p[i] = ApplyRop(code, pattern, s[i], p[i]);
  }
}

// A plain copy within one surface moves the pixels in place, visiting the
// rows (and, within a row, the pixels) in the order that reads each source
// pixel before anything overwrites it: a strip chart scrolled at every
// reading needs no copy of the whole window.
void CopyWithinSurface(Canvas& c, long long x, long long y, int cx, int cy, long long sx, long long sy) {
  const RECT& b = c.bounds();
  const long long l = std::max<long long>(sx, b.left), t = std::max<long long>(sy, b.top);
  const long long r = std::min<long long>(sx + cx, b.right), btm = std::min<long long>(sy + cy, b.bottom);
  if (l >= r || t >= btm) return;
  const long long shiftX = sx - x, shiftY = sy - y;  // destination logical -> source surface
  const long long rowFirst = std::max<long long>({y, t - shiftY, c.limit().top});
  const long long rowEnd = std::min<long long>({y + cy, btm - shiftY, c.limit().bottom});
  const long long colFirst = std::max<long long>({x, l - shiftX, c.limit().left});
  const long long colEnd = std::min<long long>({x + cx, r - shiftX, c.limit().right});
  if (colFirst >= colEnd) return;
  plat::Surface& surface = c.surface();
  // Within one row the visible spans come left to right: a copy to the right
  // reads from a copy of the row's source taken first.
  std::vector<uint32_t> staged;
  const long long firstSource = colFirst + shiftX;  // surface x of the first source pixel of a row
  auto copyRow = [&](long long ly) {
    const uint32_t* from = surface.pixels.data() + static_cast<size_t>(ly + shiftY) * surface.width + firstSource;
    if (shiftY == 0 && shiftX < 0) {
      staged.assign(from, from + (colEnd - colFirst));
      from = staged.data();
    }
    c.ForSpan(static_cast<int>(ly), static_cast<int>(colFirst), static_cast<int>(colEnd),
              [&](uint32_t* p, int n, int surfX) {
                std::memmove(p, from + (surfX - c.ox() - colFirst), sizeof(uint32_t) * n);
              });
  };
  if (shiftY >= 0) {
    for (long long ly = rowFirst; ly < rowEnd; ++ly) copyRow(ly);
  } else {
    for (long long ly = rowEnd - 1; ly >= rowFirst; --ly) copyRow(ly);
  }
  c.Covered(colFirst, rowFirst, colEnd, rowEnd);
}

}  // namespace

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  uint8_t code = RopCode(rop);
  if (!RopUsesSource(code)) {
    Canvas c;
    if (!c.Open(hdc)) return FALSE;
    PatternBlt(c, x, y, cx, cy, rop);
    return TRUE;
  }
  Canvas cd, cs;
  if (!Canvas::OpenPair(hdc, hdcSrc, &cd, &cs)) return FALSE;
  Canvas& src = hdc == hdcSrc ? cd : cs;
  if (cx <= 0 || cy <= 0) return TRUE;
  long long sx = static_cast<long long>(x1) + src.ox(), sy = static_cast<long long>(y1) + src.oy();
  if (hdc == hdcSrc && code == 0xCC) {
    CopyWithinSurface(cd, x, y, cx, cy, sx, sy);
    return TRUE;
  }
  Block blk = ReadBlock(src, sx, sy, cx, cy, &src.surface() == &cd.surface());
  if (blk.Empty()) return TRUE;
  uint32_t pattern = PatternOf(cd);
  // Only the destination pixels whose source lies in the block are written.
  long long shiftX = sx - x, shiftY = sy - y;  // destination logical -> source surface
  long long rowFirst = std::max<long long>(y, blk.y0 - shiftY), rowEnd = std::min<long long>(y + cy, blk.y0 + blk.h - shiftY);
  long long colFirst = std::max<long long>(x, blk.x0 - shiftX), colEnd = std::min<long long>(x + cx, blk.x0 + blk.w - shiftX);
  rowFirst = std::max<long long>(rowFirst, cd.limit().top);
  rowEnd = std::min<long long>(rowEnd, cd.limit().bottom);
  colFirst = std::max<long long>(colFirst, cd.limit().left);
  colEnd = std::min<long long>(colEnd, cd.limit().right);
  if (colFirst >= colEnd) return TRUE;
  for (long long ly = rowFirst; ly < rowEnd; ++ly) {
    cd.ForSpan(static_cast<int>(ly), static_cast<int>(colFirst), static_cast<int>(colEnd),
               [&](uint32_t* p, int n, int surfX) {
                 long long lx = surfX - cd.ox();
                 Combine(code, pattern, p, blk.Pixel(lx + shiftX, ly + shiftY), n);
               });
  }
  if (code == 0xCC || code == 0x33) cd.Covered(colFirst, rowFirst, colEnd, rowEnd);
  return TRUE;
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
                       int wSrc, int hSrc, DWORD rop) {
  if (wDest == wSrc && hDest == hSrc) return BitBlt(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, rop);
  uint8_t code = RopCode(rop);
  if (!RopUsesSource(code)) {
    Canvas c;
    if (!c.Open(hdcDest)) return FALSE;
    PatternBlt(c, xDest, yDest, wDest, hDest, rop);
    return TRUE;
  }
  if (wDest == 0 || hDest == 0 || wSrc == 0 || hSrc == 0) return FALSE;
  Canvas cd, cs;
  if (!Canvas::OpenPair(hdcDest, hdcSrc, &cd, &cs)) return FALSE;
  Canvas& src = hdcDest == hdcSrc ? cd : cs;
  // Nearest pixel sampling; negative sizes mirror.
  long long sl = std::min<long long>(xSrc, static_cast<long long>(xSrc) + wSrc);
  long long st = std::min<long long>(ySrc, static_cast<long long>(ySrc) + hSrc);
  Block blk = ReadBlock(src, sl + src.ox(), st + src.oy(), std::abs(static_cast<long long>(wSrc)),
                        std::abs(static_cast<long long>(hSrc)), &src.surface() == &cd.surface());
  if (blk.Empty()) return TRUE;
  uint32_t pattern = PatternOf(cd);
  long long dl = std::min<long long>(xDest, static_cast<long long>(xDest) + wDest);
  long long dt = std::min<long long>(yDest, static_cast<long long>(yDest) + hDest);
  long long dw = std::abs(static_cast<long long>(wDest)), dh = std::abs(static_cast<long long>(hDest));
  bool flipX = (wDest < 0) != (wSrc < 0), flipY = (hDest < 0) != (hSrc < 0);
  long long aw = std::abs(static_cast<long long>(wSrc)), ah = std::abs(static_cast<long long>(hSrc));
  long long rowFirst = std::max<long long>(dt, cd.limit().top), rowEnd = std::min<long long>(dt + dh, cd.limit().bottom);
  long long colFirst = std::max<long long>(dl, cd.limit().left), colEnd = std::min<long long>(dl + dw, cd.limit().right);
  if (colFirst >= colEnd) return TRUE;
  for (long long ly = rowFirst; ly < rowEnd; ++ly) {
    long long fy = (ly - dt) * ah / dh;
    if (flipY) fy = ah - 1 - fy;
    long long srcY = st + src.oy() + fy;
    cd.ForSpan(static_cast<int>(ly), static_cast<int>(colFirst), static_cast<int>(colEnd),
               [&](uint32_t* p, int n, int surfX) {
                 for (int i = 0; i < n; ++i) {
                   long long fx = (surfX - cd.ox() + i - dl) * aw / dw;
                   if (flipX) fx = aw - 1 - fx;
                   long long srcX = sl + src.ox() + fx;
                   if (blk.Has(srcX, srcY)) Combine(code, pattern, p + i, blk.Pixel(srcX, srcY), 1);
                 }
               });
  }
  return TRUE;
}
