// Boxes, rounded boxes and ellipses drawn from the spans kept per size give
// exactly the pixels of the same shapes rasterised in place: every size up to
// a few dozen pixels and some larger, every kind of pen, with and without a
// brush, at places near the origin, partly off the bitmap, and far away
// (brought into view by the window origin), under rectangle and elliptic clips.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/objects.h"
#include "gdi/shape_cache.h"
#include "gdi_fixture.h"

namespace {

enum class Kind { Ellipse, Rectangle, RoundRect };

struct PenCase {
  int style;
  int width;
};

struct Place {
  long long x, y;  // logical position of the grid's top-left corner
  const char* name;
};

enum class Clip { None, Rect, Elliptic };

const std::vector<uint32_t>& Pixels(HBITMAP bitmap) {
  return plat::gdi::FindObject(bitmap, plat::gdi::ObjKind::Bitmap)->surface->pixels;
}

// Every size in a grid of cells on one bitmap, drawn at `place`.
void DrawGrid(MemCanvas& m, Kind kind, const std::vector<int>& sizes, const Place& place, Clip clip) {
  m.Clear(RGB(255, 255, 255));
  // The window origin brings a far-away place into view.
  SetWindowOrgEx(m.dc, static_cast<int>(place.x), static_cast<int>(place.y), nullptr);
  HRGN region = nullptr;
  if (clip == Clip::Rect) region = CreateRectRgn(7, 5, m.width - 9, m.height - 4);
  if (clip == Clip::Elliptic) region = CreateEllipticRgn(40, 15, m.width - 240, m.height - 70);
  SelectClipRgn(m.dc, region);
  int cellX = 0, cellY = 0, rowHeight = 0;
  for (int w : sizes) {
    for (int h : sizes) {
      if (cellX + w + 8 > m.width) {
        cellX = 0;
        cellY += rowHeight + 8;
        rowHeight = 0;
      }
      // A cell partly off the left or top edge first, so that the grid also
      // shows shapes cut by the bitmap's own edges.
      const int left = static_cast<int>(place.x) + cellX - 3, top = static_cast<int>(place.y) + cellY - 2;
      switch (kind) {
        case Kind::Ellipse: Ellipse(m.dc, left, top, left + w, top + h); break;
        case Kind::Rectangle: Rectangle(m.dc, left + w, top + h, left, top); break;  // corners swapped
        case Kind::RoundRect: RoundRect(m.dc, left, top, left + w, top + h, w / 2 + 1, h / 3 + 2); break;
      }
      cellX += w + 8;
      rowHeight = std::max(rowHeight, h);
    }
  }
  SelectClipRgn(m.dc, nullptr);
  if (region) DeleteObject(region);
  SetWindowOrgEx(m.dc, 0, 0, nullptr);
}

TEST(GdiKeptShapes, GiveTheSamePixelsAsShapesRasterisedInPlace) {
  std::vector<int> sizes;
  for (int s = 0; s <= 14; ++s) sizes.push_back(s);
  for (int s : {17, 23, 40}) sizes.push_back(s);
  const PenCase pens[] = {{PS_NULL, 1}, {PS_SOLID, 1}, {PS_SOLID, 2}, {PS_SOLID, 3}, {PS_SOLID, 6}, {PS_INSIDEFRAME, 3}};
  const Place places[] = {
      {0, 0, "origin"},
      {-5, 3, "partly off the edges"},
      {100000000, -100000000, "far away"},
      {(1LL << 28) - 200, (1LL << 28) - 200, "at the edge of the kept shapes' reach"},
      {(1LL << 28) + 1, -(1LL << 28) - 1, "beyond their reach"},
  };
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  MemCanvas inPlace(1000, 400), kept(1000, 400);
  for (Kind kind : {Kind::Ellipse, Kind::Rectangle, Kind::RoundRect}) {
    for (const PenCase& p : pens) {
      HPEN pen = CreatePen(p.style, p.width, RGB(0, 0, 255));
      for (bool filled : {true, false}) {
        for (MemCanvas* m : {&inPlace, &kept}) {
          SelectObject(m->dc, pen);
          SelectObject(m->dc, filled ? static_cast<HGDIOBJ>(red) : GetStockObject(NULL_BRUSH));
        }
        for (const Place& place : places) {
          for (Clip clip : {Clip::None, Clip::Rect, Clip::Elliptic}) {
            plat::gdi::UseShapeCache(false);
            DrawGrid(inPlace, kind, sizes, place, clip);
            plat::gdi::UseShapeCache(true);
            DrawGrid(kept, kind, sizes, place, clip);
            ASSERT_TRUE(Pixels(inPlace.bitmap) == Pixels(kept.bitmap))
                << "shape " << static_cast<int>(kind) << " pen " << p.style << "/" << p.width << " filled " << filled
                << " at " << place.name << " clip " << static_cast<int>(clip);
          }
        }
      }
      for (MemCanvas* m : {&inPlace, &kept}) SelectObject(m->dc, GetStockObject(BLACK_PEN));
      DeleteObject(pen);
    }
  }
  for (MemCanvas* m : {&inPlace, &kept}) SelectObject(m->dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

}  // namespace
