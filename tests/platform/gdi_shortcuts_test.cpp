// Drawing's shortcuts give exactly the pixels of the general paths. Boxes
// (square ones filled as boxes),
// rounded boxes and ellipses drawn from the spans kept per size: every size up
// to a few dozen pixels and some larger, every kind of pen, with and without a
// brush, at places near the origin, partly off the bitmap, and far away
// (brought into view by the window origin), under rectangle and elliptic
// clips. Thin lines written straight: every direction, zero length, ends far
// off the bitmap. Boxes filled straight: FillRect, FrameRect and PatBlt
// boxes inside, across and outside the clip. Texts blended straight onto the surface: the program's fonts, opaque
// and transparent, clipped by a rectangle, a region and the bitmap's edges.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "gdi/canvas.h"
#include "gdi/objects.h"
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

TEST(GdiShortcuts, KeptShapesGiveTheSamePixelsAsShapesRasterisedInPlace) {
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
            plat::gdi::UseDrawingShortcuts(false);
            DrawGrid(inPlace, kind, sizes, place, clip);
            plat::gdi::UseDrawingShortcuts(true);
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

void DrawTexts(MemCanvas& m, Clip clip) {
  m.Clear(RGB(250, 250, 240));
  HRGN region = nullptr;
  if (clip == Clip::Rect) region = CreateRectRgn(3, 4, m.width - 17, m.height - 9);
  if (clip == Clip::Elliptic) region = CreateEllipticRgn(20, 10, m.width - 60, m.height - 20);
  SelectClipRgn(m.dc, region);
  const struct {
    int height, weight;
    bool italic;
  } fonts[] = {{14, 400, false}, {16, 700, false}, {18, 400, true}, {28, 600, false}, {48, 800, false}};
  const wchar_t* texts[] = {L"Lat: 45 12.3456 N", L"-12.5 nT", L"WgjyQ|@#%&", L"\u00e9\u00fc\u00df"};
  int y = -6;  // the first line cut by the top edge
  for (const auto& f : fonts) {
    HFONT font = CreateFontW(f.height, 0, 0, 0, f.weight, f.italic, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
    HGDIOBJ old = SelectObject(m.dc, font);
    int x = -4;  // and the first text of each line by the left edge
    for (int i = 0; i < 4; ++i) {
      SetBkMode(m.dc, i % 2 ? OPAQUE : TRANSPARENT);
      SetBkColor(m.dc, RGB(200, 220, 255));
      SetTextColor(m.dc, i % 3 ? RGB(180, 0, 30) : RGB(0, 0, 0));
      const wchar_t* text = texts[(i + f.height) % 4];
      const int n = static_cast<int>(wcslen(text));
      if (i == 3) {
        RECT field{x + 5, y + 3, x + 60, y + f.height - 2};
        ExtTextOutW(m.dc, x, y, ETO_CLIPPED, &field, text, static_cast<UINT>(n), nullptr);
      } else {
        TextOutW(m.dc, x, y, text, n);
      }
      x += 40 * f.height / 4;
    }
    y += f.height + 3;
    SelectObject(m.dc, old);
    DeleteObject(font);
  }
  SelectClipRgn(m.dc, nullptr);
  if (region) DeleteObject(region);
}

void DrawLines(MemCanvas& m, Clip clip) {
  m.Clear(RGB(255, 255, 255));
  HRGN region = nullptr;
  if (clip == Clip::Rect) region = CreateRectRgn(9, 6, m.width - 11, m.height - 7);
  if (clip == Clip::Elliptic) region = CreateEllipticRgn(5, 5, m.width - 30, m.height - 5);
  SelectClipRgn(m.dc, region);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 90, 0));
  HGDIOBJ old = SelectObject(m.dc, pen);
  const POINT centres[] = {{30, 30}, {2, 50}, {m.width - 3, m.height - 2}, {120, 70}};
  for (const POINT& c : centres) {
    for (int dx = -37; dx <= 37; dx += 9) {
      for (int dy = -29; dy <= 29; dy += 7) {
        MoveToEx(m.dc, c.x, c.y, nullptr);
        LineTo(m.dc, c.x + dx, c.y + dy);
      }
    }
    MoveToEx(m.dc, c.x, c.y, nullptr);
    LineTo(m.dc, c.x, c.y);  // zero length: one pixel
  }
  // Far-away ends, and a trace across the whole bitmap.
  MoveToEx(m.dc, -2000000000, 40, nullptr);
  LineTo(m.dc, 2000000000, 45);
  MoveToEx(m.dc, 100, -2000000000, nullptr);
  LineTo(m.dc, 90, 2000000000);
  POINT trace[40];
  for (int i = 0; i < 40; ++i) trace[i] = POINT{i * 5 - 3, 60 + ((i * 37) % 23) - 11};
  Polyline(m.dc, trace, 40);
  SelectObject(m.dc, old);
  DeleteObject(pen);
  SelectClipRgn(m.dc, nullptr);
  if (region) DeleteObject(region);
}

void DrawFills(MemCanvas& m, Clip clip) {
  m.Clear(RGB(255, 255, 255));
  HRGN region = nullptr;
  if (clip == Clip::Rect) region = CreateRectRgn(9, 6, m.width - 11, m.height - 7);
  if (clip == Clip::Elliptic) region = CreateEllipticRgn(5, 5, m.width - 30, m.height - 5);
  SelectClipRgn(m.dc, region);
  HBRUSH brushes[] = {CreateSolidBrush(RGB(200, 30, 30)), CreateSolidBrush(RGB(30, 30, 200))};
  SelectObject(m.dc, brushes[1]);
  int k = 0;
  for (int x = -7; x < m.width; x += 23) {
    for (int y = -5; y < m.height; y += 17) {
      const RECT r{x, y, x + 3 + (k * 7) % 29, y + 2 + (k * 5) % 19};
      switch (k++ % 3) {
        case 0: FillRect(m.dc, &r, brushes[0]); break;
        case 1: FrameRect(m.dc, &r, brushes[1]); break;
        case 2: PatBlt(m.dc, r.left, r.top, r.right - r.left, r.bottom - r.top, k % 2 ? PATCOPY : BLACKNESS); break;
      }
    }
  }
  const RECT all{-10, -10, m.width + 10, m.height / 3};
  FillRect(m.dc, &all, brushes[0]);
  SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
  for (HBRUSH b : brushes) DeleteObject(b);
  SelectClipRgn(m.dc, nullptr);
  if (region) DeleteObject(region);
}

TEST(GdiShortcuts, BoxesFilledStraightGiveTheSamePixels) {
  MemCanvas general(190, 110), shortcut(190, 110);
  for (Clip clip : {Clip::None, Clip::Rect, Clip::Elliptic}) {
    plat::gdi::UseDrawingShortcuts(false);
    DrawFills(general, clip);
    plat::gdi::UseDrawingShortcuts(true);
    DrawFills(shortcut, clip);
    ASSERT_TRUE(Pixels(general.bitmap) == Pixels(shortcut.bitmap)) << "clip " << static_cast<int>(clip);
  }
}

TEST(GdiShortcuts, ThinLinesWrittenStraightGiveTheSamePixels) {
  MemCanvas general(190, 110), shortcut(190, 110);
  for (Clip clip : {Clip::None, Clip::Rect, Clip::Elliptic}) {
    plat::gdi::UseDrawingShortcuts(false);
    DrawLines(general, clip);
    plat::gdi::UseDrawingShortcuts(true);
    DrawLines(shortcut, clip);
    ASSERT_TRUE(Pixels(general.bitmap) == Pixels(shortcut.bitmap)) << "clip " << static_cast<int>(clip);
  }
}

TEST(GdiShortcuts, TextsBlendedStraightGiveTheSamePixels) {
  MemCanvas general(560, 140), shortcut(560, 140);
  for (Clip clip : {Clip::None, Clip::Rect, Clip::Elliptic}) {
    plat::gdi::UseDrawingShortcuts(false);
    DrawTexts(general, clip);
    plat::gdi::UseDrawingShortcuts(true);
    DrawTexts(shortcut, clip);
    ASSERT_TRUE(Pixels(general.bitmap) == Pixels(shortcut.bitmap)) << "clip " << static_cast<int>(clip);
  }
}

}  // namespace
