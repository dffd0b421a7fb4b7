// Rasterisation on small memory bitmaps, checked pixel by pixel against the
// Windows rules the program's drawings rely on.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gdi_fixture.h"

namespace {

// A plain pixel position used by the case tables below.
struct Pt {
  int x, y;
};

TEST(GdiLines, EndPixelLeftOutAndZeroLengthIsADot) {
  struct Case {
    Pt from, to;
    std::vector<Pt> on, off;
  };
  // A line paints its start pixel but not its end: (1,1) to (5,1) paints x = 1..4. Drawn
  // backwards, (5,1) is painted and (1,1) left out. A zero-length line paints its one pixel and
  // none of its neighbours.
  const Case cases[] = {
      {{1, 1}, {5, 1}, {{1, 1}, {4, 1}}, {{5, 1}, {0, 1}}},
      {{5, 1}, {1, 1}, {{5, 1}, {2, 1}}, {{1, 1}}},
      {{2, 1}, {2, 6}, {{2, 1}, {2, 5}}, {{2, 6}}},
      {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}, {{4, 4}}},
      {{3, 3}, {3, 3}, {{3, 3}}, {{2, 3}, {4, 3}, {3, 2}, {3, 4}}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh canvas, so ink from an earlier case cannot satisfy a later one.
    MemCanvas m(10, 8);
    MoveToEx(m.dc, c.from.x, c.from.y, nullptr);
    LineTo(m.dc, c.to.x, c.to.y);
    for (const Pt& p : c.on) EXPECT_TRUE(m.Painted(p.x, p.y)) << p.x << "," << p.y << m.Dump();
    for (const Pt& p : c.off) EXPECT_FALSE(m.Painted(p.x, p.y)) << p.x << "," << p.y << m.Dump();
    POINT pos;
    // LineTo leaves the current position at the end point, even though that pixel is not painted.
    GetCurrentPositionEx(m.dc, &pos);
    EXPECT_EQ(pos.x, c.to.x);
  }
}

TEST(GdiLines, PolylineOfOnePointTwiceShowsADot) {
  MemCanvas m(8, 8);
  POINT pts[2] = {{4, 4}, {4, 4}};
  EXPECT_TRUE(Polyline(m.dc, pts, 2));
  // Ink's right and bottom are exclusive, so 5 means the single pixel (4,4).
  EXPECT_EQ(m.Ink().left, 4);
  EXPECT_EQ(m.Ink().right, 5);
  EXPECT_EQ(m.Ink().bottom, 5);
}

TEST(GdiLines, WidePensHaveTheirWidthAndRoundEnds) {
  struct Case {
    int width;
    int rows;  // rows covered across a horizontal line
  };
  // The line lies along y = 15; the number of rows it covers must equal the pen width.
  for (const Case& c : {Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{6, 6}, Case{8, 8}}) {
    MemCanvas m(40, 30);
    HPEN pen = CreatePen(PS_SOLID, c.width, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(m.dc, pen);
    MoveToEx(m.dc, 10, 15, nullptr);
    LineTo(m.dc, 30, 15);
    RECT ink = m.Ink();
    EXPECT_EQ(ink.bottom - ink.top, c.rows) << c.width << m.Dump();
    // Round ends reach past both end points by about half the width, and
    // the corners of the end are not square.
    EXPECT_LT(ink.left, 10) << c.width;
    // Ink's right edge is exclusive, so 31 means column 30, the end point that a one-pixel pen
    // leaves out, is painted.
    EXPECT_GE(ink.right, 31) << c.width;
    // From width 4 upward, the corner of the ink's box stays blank, showing the ends are rounded;
    // widths 2 and 3 are not checked for this.
    if (c.width >= 4) {
      EXPECT_FALSE(m.Painted(ink.left, ink.top)) << c.width << m.Dump();
    }
    SelectObject(m.dc, old);
    DeleteObject(pen);
  }
}

TEST(GdiLines, WideZeroLengthLineIsARoundDot) {
  MemCanvas m(20, 20);
  HPEN pen = CreatePen(PS_SOLID, 8, RGB(0, 0, 0));
  SelectObject(m.dc, pen);
  MoveToEx(m.dc, 10, 10, nullptr);
  LineTo(m.dc, 10, 10);
  RECT ink = m.Ink();
  // An 8-wide pen makes a dot 8 by 8 whose corner stays blank.
  EXPECT_EQ(ink.right - ink.left, 8) << m.Dump();
  EXPECT_EQ(ink.bottom - ink.top, 8);
  EXPECT_FALSE(m.Painted(ink.left, ink.top));
  // The pen is deselected first, because a pen still selected cannot be deleted.
  SelectObject(m.dc, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(pen));
}

TEST(GdiLines, FarAwayEndsDrawTheVisiblePartQuickly) {
  MemCanvas m(16, 8);
  // Every visible column of row 3 must be painted, even though both ends lie about two billion
  // pixels off the bitmap.
  MoveToEx(m.dc, -2000000000, 3, nullptr);
  LineTo(m.dc, 2000000000, 3);
  for (int x = 0; x < 16; ++x) EXPECT_TRUE(m.Painted(x, 3)) << x;
  MoveToEx(m.dc, -2000000000, -2000000000, nullptr);
  LineTo(m.dc, 2000000000, 2000000000);  // the diagonal through (0, 0)
  EXPECT_TRUE(m.Painted(5, 5));
  HPEN pen = CreatePen(PS_SOLID, 6, RGB(0, 0, 0));
  SelectObject(m.dc, pen);
  // The wide line, ellipse and triangle have no pixel checks; they pass if they return without
  // crashing.
  LineTo(m.dc, -2000000000, 2000000000);
  Ellipse(m.dc, -2000000000, -2000000000, 2000000000, 2000000000);
  POINT tri[3] = {{-2000000000, -5}, {2000000000, -5}, {0, 2000000000}};
  Polygon(m.dc, tri, 3);
  SelectObject(m.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  // Extreme origins, clips and single pixels neither wrap nor crash.
  EXPECT_EQ(SetPixel(m.dc, 2147483647, 2147483647, 0), CLR_INVALID);
  // A logical x maps to x - window origin + viewport origin; for x = 0 that is 0 + 2147483647 +
  // 2147483647, which does not fit in 32 bits.
  SetViewportOrgEx(m.dc, 2147483647, -2147483647, nullptr);
  SetWindowOrgEx(m.dc, -2147483647, 2147483647, nullptr);
  IntersectClipRect(m.dc, -2147483647, -2147483647, 2147483647, 2147483647);
  PatBlt(m.dc, 0, 0, 2147483647, 2147483647, BLACKNESS);
  HRGN far = CreateEllipticRgn(-2147483647, -2147483647, 2147483647, 2147483647);
  // Moving the region by the largest int pushes its corners past the int range.
  OffsetRgn(far, 2147483647, 2147483647);
  SelectClipRgn(m.dc, far);
  TextOutW(m.dc, 2147483600, 2147483600, L"far", 3);
  RECT huge{-2147483647, -2147483647, 2147483647, 2147483647};
  DrawTextW(m.dc, L"&far", -1, &huge, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The corner ellipse sizes are the smallest and largest int.
  RoundRect(m.dc, 0, 0, 10, 10, -2147483647 - 1, 2147483647);
  SelectClipRgn(m.dc, nullptr);
  DeleteObject(far);
}

TEST(GdiShapes, RectangleLeavesOutRightAndBottom) {
  MemCanvas m(12, 10);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(m.dc, red);
  // With the pen, the outline takes columns 2..7 and rows 2..5; 8 and 6 are left out, and the red
  // fill lies inside the outline.
  Rectangle(m.dc, 2, 2, 8, 6);
  EXPECT_EQ(m.At(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(m.At(7, 5), RGB(0, 0, 0));
  EXPECT_EQ(m.At(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(m.At(6, 4), RGB(255, 0, 0));
  EXPECT_FALSE(m.Painted(8, 3));
  EXPECT_FALSE(m.Painted(4, 6));
  // Corners given the other way round draw the same rectangle.
  MemCanvas n(12, 10);
  SelectObject(n.dc, GetStockObject(BLACK_BRUSH));
  Rectangle(n.dc, 8, 6, 2, 2);
  EXPECT_EQ(n.Ink().left, 2);
  EXPECT_EQ(n.Ink().right, 8);
  // Without a pen the fill is one pixel smaller each way.
  SelectObject(m.dc, GetStockObject(NULL_PEN));
  m.Clear(RGB(255, 255, 255));
  Rectangle(m.dc, 2, 2, 8, 6);
  EXPECT_EQ(m.Ink().right, 7);
  EXPECT_EQ(m.Ink().bottom, 5);
  // The red brush is replaced before it is deleted, because a selected object cannot be deleted.
  SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(GdiShapes, HollowBrushDrawsOnlyTheOutline) {
  MemCanvas m(12, 10);
  // The blue background shows through inside, so only the outline is drawn over it.
  m.Clear(RGB(0, 0, 255));
  SelectObject(m.dc, GetStockObject(HOLLOW_BRUSH));
  Rectangle(m.dc, 1, 1, 9, 9);
  EXPECT_EQ(m.At(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(m.At(4, 4), RGB(0, 0, 255));
}

TEST(GdiShapes, EllipseEdgesAndSymmetry) {
  struct Case {
    int l, t, r, b;
  };
  for (const Case& c : {Case{2, 2, 12, 10}, Case{7, 7, 13, 13}, Case{1, 3, 20, 8}}) {
    MemCanvas m(24, 16);
    SelectObject(m.dc, GetStockObject(BLACK_BRUSH));
    Ellipse(m.dc, c.l, c.t, c.r, c.b);
    RECT ink = m.Ink();
    // The ink fills exactly the given box, with right and bottom exclusive as for rectangles.
    EXPECT_EQ(ink.left, c.l) << m.Dump();
    EXPECT_EQ(ink.top, c.t);
    EXPECT_EQ(ink.right, c.r);
    EXPECT_EQ(ink.bottom, c.b);
    EXPECT_FALSE(m.Painted(c.l, c.t)) << m.Dump();
    for (int y = c.t; y < c.b; ++y) {
      for (int x = c.l; x < c.r; ++x) {
        // The shape mirrors across both axes: in the box 2,2,12,10, column 2 mirrors to 11 and row
        // 2 mirrors to 9.
        EXPECT_EQ(m.Painted(x, y), m.Painted(c.r - 1 - (x - c.l), y)) << x << "," << y << m.Dump();
        EXPECT_EQ(m.Painted(x, y), m.Painted(x, c.b - 1 - (y - c.t))) << x << "," << y << m.Dump();
      }
    }
  }
}

TEST(GdiShapes, EllipseOutlineIsClosedAndFilledInside) {
  MemCanvas m(30, 30);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(m.dc, red);
  Ellipse(m.dc, 3, 3, 27, 23);
  EXPECT_EQ(m.At(15, 13), RGB(255, 0, 0));
  // No inside pixel touches the outside: the outline is closed.
  for (int y = 1; y < 29; ++y) {
    for (int x = 1; x < 29; ++x) {
      if (m.At(x, y) != RGB(255, 0, 0)) continue;
      for (Pt n : {Pt{x - 1, y}, Pt{x + 1, y}, Pt{x, y - 1}, Pt{x, y + 1}}) {
        // Every red pixel's four neighbours are red or outline, never white background, so no gap
        // in the outline lets the fill touch the outside.
        EXPECT_NE(m.At(n.x, n.y), RGB(255, 255, 255)) << x << "," << y << m.Dump();
      }
    }
  }
  SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(GdiShapes, RoundRectCornersAndEdges) {
  MemCanvas m(24, 18);
  SelectObject(m.dc, GetStockObject(LTGRAY_BRUSH));
  // The last two arguments give the width and height of the ellipse that rounds each corner.
  RoundRect(m.dc, 2, 2, 20, 14, 10, 10);
  RECT ink = m.Ink();
  EXPECT_EQ(ink.left, 2);
  EXPECT_EQ(ink.top, 2);
  EXPECT_EQ(ink.right, 20);
  EXPECT_EQ(ink.bottom, 14);
  // Columns 19 and 13 are the last ones inside, because right and bottom are exclusive.
  for (Pt corner : {Pt{2, 2}, Pt{19, 2}, Pt{2, 13}, Pt{19, 13}}) {
    EXPECT_FALSE(m.Painted(corner.x, corner.y)) << corner.x << "," << corner.y << m.Dump();
  }
  for (Pt edge : {Pt{11, 2}, Pt{2, 8}, Pt{19, 8}, Pt{11, 13}}) {
    EXPECT_EQ(m.At(edge.x, edge.y), RGB(0, 0, 0)) << edge.x << "," << edge.y << m.Dump();
  }
  // LTGRAY_BRUSH fills with RGB(192, 192, 192).
  EXPECT_EQ(m.At(11, 8), RGB(192, 192, 192));
}

TEST(GdiShapes, PolygonFillsAlternateOrWinding) {
  // A five-pointed star drawn in one stroke: its centre is inside twice.
  POINT star[5];
  for (int k = 0; k < 5; ++k) {
    // Each step turns 4π/5, so every vertex skips one point of the pentagon and the outline
    // crosses itself; k = 0 gives the top point (20, 2).
    double a = -M_PI / 2 + k * 4 * M_PI / 5;
    star[k] = POINT{static_cast<LONG>(std::lround(20 + 18 * std::cos(a))),
                    static_cast<LONG>(std::lround(20 + 18 * std::sin(a)))};
  }
  MemCanvas m(40, 40);
  SelectObject(m.dc, GetStockObject(NULL_PEN));
  SelectObject(m.dc, GetStockObject(BLACK_BRUSH));
  Polygon(m.dc, star, 5);
  // The default mode is alternate: the centre is enclosed twice and stays empty, while the top
  // tip, enclosed once, is filled.
  EXPECT_FALSE(m.Painted(20, 20)) << m.Dump();
  EXPECT_TRUE(m.Painted(20, 6)) << m.Dump();
  // Winding mode fills any point with a non-zero winding count, so the centre is filled too.
  SetPolyFillMode(m.dc, WINDING);
  Polygon(m.dc, star, 5);
  EXPECT_TRUE(m.Painted(20, 20));
}

TEST(GdiShapes, PolygonFillLeavesOutRightAndBottomButOutlineDoesNot) {
  POINT sq[4] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
  MemCanvas m(12, 12);
  SelectObject(m.dc, GetStockObject(NULL_PEN));
  SelectObject(m.dc, GetStockObject(BLACK_BRUSH));
  Polygon(m.dc, sq, 4);
  RECT ink = m.Ink();
  EXPECT_EQ(ink.left, 2);
  // Without a pen, the fill covers columns and rows 2..7, leaving out the polygon's right and
  // bottom edges at 8.
  EXPECT_EQ(ink.right, 8);
  EXPECT_EQ(ink.bottom, 8);
  SelectObject(m.dc, GetStockObject(BLACK_PEN));
  Polygon(m.dc, sq, 4);
  // The outline paints column and row 8, which the fill left out.
  EXPECT_EQ(m.Ink().right, 9);
  EXPECT_EQ(m.Ink().bottom, 9);
}

TEST(GdiFills, FillRectPatBltFrameAndFocus) {
  MemCanvas m(10, 10);
  RECT r{2, 3, 6, 7};
  // A system colour index plus one, passed as a brush, fills with that system colour.
  FillRect(m.dc, &r, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(m.At(2, 3), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(m.At(5, 6), GetSysColor(COLOR_BTNFACE));
  // FillRect leaves out the right column and bottom row of r.
  EXPECT_FALSE(m.Painted(6, 6));
  EXPECT_FALSE(m.Painted(5, 7));
  FillRect(m.dc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
  EXPECT_EQ(m.At(3, 4), GetSysColor(COLOR_3DDKSHADOW));

  PatBlt(m.dc, 0, 0, 10, 10, BLACKNESS);
  EXPECT_EQ(m.At(9, 9), RGB(0, 0, 0));
  PatBlt(m.dc, 1, 1, 3, 3, WHITENESS);
  // Measured against black, the white square covers columns 1..3, so Ink gives left 1 and right 4.
  EXPECT_EQ(m.Ink(RGB(0, 0, 0)).left, 1);
  EXPECT_EQ(m.Ink(RGB(0, 0, 0)).right, 4);
  SelectObject(m.dc, GetStockObject(GRAY_BRUSH));
  // The negative size covers columns and rows 3..4; (5,5) stays black.
  PatBlt(m.dc, 5, 5, -2, -2, PATCOPY);  // negative sizes reach back
  EXPECT_EQ(m.At(3, 3), RGB(128, 128, 128));
  EXPECT_EQ(m.At(4, 4), RGB(128, 128, 128));
  EXPECT_EQ(m.At(5, 5), RGB(0, 0, 0));

  m.Clear(RGB(255, 255, 255));
  RECT f{1, 1, 7, 5};
  // FrameRect paints a one-pixel border inside f, so its last column is 6 and the inside stays
  // white.
  FrameRect(m.dc, &f, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(m.Ink().right, 7);
  EXPECT_FALSE(m.Painted(3, 3));
  m.Clear(RGB(255, 255, 255));
  // A focus rectangle is dotted, so (1,1) is painted and (2,1) is not.
  DrawFocusRect(m.dc, &f);
  EXPECT_TRUE(m.Painted(1, 1));
  EXPECT_FALSE(m.Painted(2, 1));
  // The focus rectangle inverts its pixels, so a second draw restores white; with no ink, Ink
  // keeps right at 0.
  DrawFocusRect(m.dc, &f);
  EXPECT_EQ(m.Ink().right, 0) << m.Dump();
}

TEST(GdiPixels, SetAndGetPixelInsideAndOutside) {
  MemCanvas m(4, 4);
  // SetPixel returns the colour it set; x = 4 is one past the last column, so it returns
  // CLR_INVALID.
  EXPECT_EQ(SetPixel(m.dc, 1, 2, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(m.dc, 1, 2), RGB(1, 2, 3));
  EXPECT_EQ(SetPixel(m.dc, 4, 0, RGB(1, 2, 3)), CLR_INVALID);
  EXPECT_EQ(GetPixel(m.dc, -1, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(m.dc, 0, 2000000000), CLR_INVALID);
}

// Columns of distinct colours, to see where each came from after a copy.
void Stripes(MemCanvas& m) {
  // Red is 10·x and green is 10·y, so each pixel of these small bitmaps has its own colour and
  // shows where it came from.
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) SetPixel(m.dc, x, y, RGB(x * 10, y * 10, 7));
  }
}

TEST(GdiBlit, OverlappingScrollsByTwoPixels) {
  struct Case {
    int dx, dy;  // direction of the scroll
  };
  const int W = 12, H = 9;
  for (const Case& c : {Case{-2, 0}, Case{2, 0}, Case{0, -2}, Case{0, 2}}) {
    MemCanvas m(W, H);
    Stripes(m);
    // The source starts 2 pixels in for a negative shift, so source and destination overlap: for
    // dx = -2, columns 2..11 move to 0..9, and 10 and 11 keep their own pixels.
    int srcX = c.dx < 0 ? 2 : 0, srcY = c.dy < 0 ? 2 : 0;
    BitBlt(m.dc, srcX + c.dx, srcY + c.dy, W - std::abs(c.dx), H - std::abs(c.dy), m.dc, srcX, srcY, SRCCOPY);
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        // A pixel must hold the colour from x - dx when that lies inside the bitmap, and its own
        // colour otherwise.
        int fx = x - c.dx, fy = y - c.dy;
        bool moved = fx >= 0 && fx < W && fy >= 0 && fy < H;
        COLORREF want = moved ? RGB(fx * 10, fy * 10, 7) : RGB(x * 10, y * 10, 7);
        ASSERT_EQ(m.At(x, y), want) << "scroll " << c.dx << "," << c.dy << " at " << x << "," << y;
      }
    }
  }
}

// A scroll within one surface whose clip leaves a hole in the middle of the
// rows (a window partly covered): every visible pixel gets what a copy from
// an untouched duplicate gives, in all eight directions, and the hole keeps
// its pixels.
TEST(GdiBlit, ScrollsUnderAHoleInTheClipMatchACopyFromADuplicate) {
  const int W = 14, H = 10;
  for (int dx : {-3, 0, 3})
    for (int dy : {-2, 0, 2}) {
      if (dx == 0 && dy == 0) continue;
      MemCanvas scrolled(W, H), original(W, H), expected(W, H);
      Stripes(scrolled);
      Stripes(original);
      Stripes(expected);
      for (MemCanvas* m : {&scrolled, &expected}) ExcludeClipRect(m->dc, 5, 3, 7, 6);  // narrower than the shift
      const int srcX = dx < 0 ? -dx : 0, srcY = dy < 0 ? -dy : 0;
      const int w = W - std::abs(dx), h = H - std::abs(dy);
      // The scroll copies within one surface, while the expected result copies from an untouched
      // duplicate, so overlap cannot affect it.
      BitBlt(scrolled.dc, srcX + dx, srcY + dy, w, h, scrolled.dc, srcX, srcY, SRCCOPY);
      BitBlt(expected.dc, srcX + dx, srcY + dy, w, h, original.dc, srcX, srcY, SRCCOPY);
      // The clips are removed before reading, since reading is clipped as well.
      for (MemCanvas* m : {&scrolled, &expected}) SelectClipRgn(m->dc, nullptr);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
          ASSERT_EQ(scrolled.At(x, y), expected.At(x, y)) << "scroll " << dx << "," << dy << " at " << x << "," << y;
      // (6,4) lies in the hole and keeps its Stripes colour: red 60, green 40, blue 7.
      EXPECT_EQ(scrolled.At(6, 4), RGB(60, 40, 7));  // under the hole: untouched
    }
}

TEST(GdiBlit, SrcAndWithWhiteKeepsTheBackground) {
  MemCanvas bg(6, 1), track(6, 1);
  const COLORREF under[6] = {RGB(10, 20, 30), RGB(200, 100, 50), RGB(255, 255, 255), RGB(0, 0, 0), RGB(1, 2, 3),
                             RGB(90, 90, 90)};
  const COLORREF over[6] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0),
                            RGB(255, 255, 255)};
  for (int x = 0; x < 6; ++x) {
    SetPixel(bg.dc, x, 0, under[x]);
    SetPixel(track.dc, x, 0, over[x]);
  }
  // SRCAND ANDs each channel, so white keeps the background, black clears it, and red keeps only
  // the red channel.
  BitBlt(bg.dc, 0, 0, 6, 1, track.dc, 0, 0, SRCAND);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(bg.At(x, 0), under[x] & over[x]) << x;
  EXPECT_EQ(bg.At(0, 0), under[0]);
  EXPECT_EQ(bg.At(2, 0), RGB(255, 0, 0));
  // SRCPAINT ORs instead, so white over any background gives white.
  BitBlt(bg.dc, 0, 0, 6, 1, track.dc, 0, 0, SRCPAINT);
  EXPECT_EQ(bg.At(0, 0), RGB(255, 255, 255));
}

TEST(GdiBlit, NegativeAndFarAwayOriginsClip) {
  MemCanvas tile(8, 8), map(10, 10);
  tile.Clear(RGB(0, 0, 255));
  SetPixel(tile.dc, 7, 7, RGB(255, 0, 0));
  // Placed at -7,-7, only the tile's pixel (7,7) lands on the map, at (0,0).
  EXPECT_TRUE(BitBlt(map.dc, -7, -7, 8, 8, tile.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(map.At(0, 0), RGB(255, 0, 0));
  EXPECT_FALSE(map.Painted(1, 0));
  EXPECT_TRUE(BitBlt(map.dc, 2000000000, -2000000000, 8, 8, tile.dc, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(map.dc, 0, 0, 8, 8, tile.dc, -2000000000, 2000000000, SRCCOPY));
  // A huge size is cut to both bitmaps, so only the 8 by 8 tile is copied and (8,8) stays white.
  EXPECT_TRUE(BitBlt(map.dc, 0, 0, 2000000000, 2000000000, tile.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(map.At(7, 7), RGB(255, 0, 0));
  EXPECT_FALSE(map.Painted(8, 8));
  // A source partly outside its bitmap copies only what exists.
  map.Clear(RGB(255, 255, 255));
  // Source offset -2 copies nothing into map columns and rows 0..1; the tile's (0,0) lands at
  // (2,2).
  BitBlt(map.dc, 0, 0, 10, 10, tile.dc, -2, -2, SRCCOPY);
  EXPECT_FALSE(map.Painted(1, 1));
  EXPECT_EQ(map.At(2, 2), RGB(0, 0, 255));
}

TEST(GdiBlit, StretchScales) {
  MemCanvas src(2, 1), dst(4, 2);
  SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(src.dc, 1, 0, RGB(0, 0, 255));
  // Scaling 2 by 1 up to 4 by 2 turns each source pixel into a 2 by 2 block.
  StretchBlt(dst.dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dst.At(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(dst.At(2, 0), RGB(0, 0, 255));
  EXPECT_EQ(dst.At(3, 1), RGB(0, 0, 255));
}

TEST(GdiClip, EllipticRegionClipsUntilRemoved) {
  MemCanvas m(20, 20);
  HRGN rgn = CreateEllipticRgn(0, 0, 20, 20);
  EXPECT_EQ(SelectClipRgn(m.dc, rgn), COMPLEXREGION);
  SelectObject(m.dc, GetStockObject(BLACK_BRUSH));
  // The polygon covers far more than the bitmap; only the part inside the elliptic clip is
  // painted.
  POINT all[4] = {{-5, -5}, {30, -5}, {30, 30}, {-5, 30}};
  Polygon(m.dc, all, 4);
  EXPECT_EQ(GetPixel(m.dc, 0, 0), CLR_INVALID);  // reading is clipped too
  EXPECT_EQ(SelectClipRgn(m.dc, nullptr), SIMPLEREGION);
  EXPECT_TRUE(m.Painted(10, 10));
  EXPECT_TRUE(m.Painted(0, 10));
  EXPECT_TRUE(m.Painted(10, 19));
  // (0,10) and (10,19) lie on the ellipse's edge and are inside; the corners and (2,2) are outside
  // it.
  EXPECT_FALSE(m.Painted(0, 0));
  EXPECT_FALSE(m.Painted(19, 19));
  EXPECT_FALSE(m.Painted(2, 2));
  RECT r{0, 0, 20, 20};
  FillRect(m.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // With the clip removed, the fill reaches the corner as well.
  EXPECT_TRUE(m.Painted(0, 0));
  EXPECT_TRUE(DeleteObject(rgn));
}

TEST(GdiClip, RegionCombinationsAndRectClips) {
  // d starts empty and receives each combination; a and b overlap in the square from 5 to 9.
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode, result;
    Pt in, out;
  };
  // AND leaves the single overlap square, a simple region; COPY takes a and ignores b.
  for (const Case& c : {Case{RGN_AND, SIMPLEREGION, {6, 6}, {2, 2}}, Case{RGN_OR, COMPLEXREGION, {12, 12}, {12, 2}},
                        Case{RGN_XOR, COMPLEXREGION, {2, 2}, {6, 6}}, Case{RGN_DIFF, COMPLEXREGION, {2, 2}, {6, 6}},
                        Case{RGN_COPY, SIMPLEREGION, {2, 2}, {12, 12}}}) {
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.result) << c.mode;
    EXPECT_TRUE(PtInRegion(d, c.in.x, c.in.y)) << c.mode;
    EXPECT_FALSE(PtInRegion(d, c.out.x, c.out.y)) << c.mode;
  }
  MemCanvas m(12, 12);
  // The clip is the square 2..5 with 3..4 cut out, a one-pixel ring.
  IntersectClipRect(m.dc, 2, 2, 6, 6);
  ExcludeClipRect(m.dc, 3, 3, 5, 5);
  PatBlt(m.dc, 0, 0, 12, 12, BLACKNESS);
  SelectClipRgn(m.dc, nullptr);
  EXPECT_TRUE(m.Painted(2, 2));
  EXPECT_FALSE(m.Painted(3, 3));
  // (6,6) is outside, because the right and bottom edges of the clip rectangle are exclusive.
  EXPECT_FALSE(m.Painted(6, 6));
  for (HRGN h : {a, b, d}) DeleteObject(h);
}

TEST(GdiObjects, SelectionAndDeletionRules) {
  MemCanvas m(4, 4);
  HDC other = CreateCompatibleDC(m.dc);
  // A bitmap is in one DC at a time.
  EXPECT_EQ(SelectObject(other, m.bitmap), nullptr);
  // The bitmap is still selected into m.dc, so it cannot be deleted.
  EXPECT_FALSE(DeleteObject(m.bitmap));
  // A selected pen cannot be deleted; once deselected it can.
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
  HGDIOBJ oldPen = SelectObject(m.dc, pen);
  // A new DC starts with the stock black pen.
  EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(SelectObject(m.dc, oldPen), pen);
  EXPECT_TRUE(DeleteObject(pen));
  // A deleted pen cannot be deleted again or selected.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(SelectObject(m.dc, pen), nullptr);
  // Stock objects are shared and never deleted.
  EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(GetStockObject(NULL_BRUSH), GetStockObject(HOLLOW_BRUSH));
  EXPECT_NE(GetStockObject(SYSTEM_FONT), nullptr);
  EXPECT_EQ(GetDeviceCaps(m.dc, LOGPIXELSY), 96);
  // For a memory DC, HORZRES is the selected bitmap's width.
  EXPECT_EQ(GetDeviceCaps(m.dc, HORZRES), 4);
  BITMAP bm{};
  EXPECT_EQ(GetObjectW(m.bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  LOGPEN lp{};
  EXPECT_EQ(GetObjectW(GetStockObject(BLACK_PEN), sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnWidth.x, 1);
  // Released from the first DC, the bitmap may go into the other.
  SelectObject(m.dc, m.oldBitmap);
  // Once m.dc holds its old bitmap again, the bitmap can go into the other DC.
  EXPECT_NE(SelectObject(other, m.bitmap), nullptr);
  EXPECT_TRUE(DeleteDC(other));
  // The bitmap goes back into m.dc, so the destructor's SelectObject and DeleteObject find it
  // there.
  EXPECT_NE(SelectObject(m.dc, m.bitmap), nullptr);
}

// A DIB section's bits are the pixels drawing writes and reads, row by row
// from the top; other layouts are refused rather than drawn upside down.
TEST(GdiObjects, ADibSectionSharesItsPixelsWithDrawing) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 5;
  // A negative height asks for rows stored from the top.
  info.bmiHeader.biHeight = -3;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  ASSERT_NE(bits, nullptr);
  uint32_t* pixels = static_cast<uint32_t*>(bits);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  SetPixel(dc, 3, 2, RGB(0x11, 0x22, 0x33));
  // GdiFlush makes sure the drawing has reached the bits before they are read.
  GdiFlush();
  // Row 2, column 3 of a 5-wide bitmap is index 13.
  EXPECT_EQ(pixels[2 * 5 + 3], 0x112233u);  // 0x00RRGGBB
  // Writing the bits directly is seen by GetPixel without any call.
  pixels[1 * 5 + 4] = 0x445566;
  EXPECT_EQ(GetPixel(dc, 4, 1), RGB(0x44, 0x55, 0x66));
  BITMAP bm{};
  ASSERT_EQ(GetObjectW(section, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBits, bits);
  // The height is reported as positive although it was given as negative.
  EXPECT_EQ(bm.bmHeight, 3);
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(section));

  // Each change gives a layout that must be refused: rows from the bottom, 24 bits per pixel,
  // compression value 3, or zero width.
  for (auto change : {+[](BITMAPINFOHEADER& h) { h.biHeight = 3; }, +[](BITMAPINFOHEADER& h) { h.biBitCount = 24; },
                      +[](BITMAPINFOHEADER& h) { h.biCompression = 3; }, +[](BITMAPINFOHEADER& h) { h.biWidth = 0; }}) {
    BITMAPINFO other = info;
    change(other.bmiHeader);
    // bits is made non-null beforehand, so the test shows that a refusal clears it.
    bits = &other;
    EXPECT_EQ(CreateDIBSection(nullptr, &other, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
  }
}

TEST(GdiObjects, SaveAndRestoreBringBackObjectsAndModes) {
  MemCanvas m(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  int level = SaveDC(m.dc);
  // The first save returns level 1, the second level 2.
  EXPECT_EQ(level, 1);
  SelectObject(m.dc, pen);
  SetTextColor(m.dc, RGB(0, 0, 255));
  SetBkMode(m.dc, TRANSPARENT);
  HRGN rgn = CreateEllipticRgn(0, 0, 4, 4);
  SelectClipRgn(m.dc, rgn);
  EXPECT_EQ(SaveDC(m.dc), 2);
  SetTextColor(m.dc, RGB(9, 9, 9));
  // -1 restores the most recent save, bringing back the blue text colour.
  EXPECT_TRUE(RestoreDC(m.dc, -1));
  EXPECT_EQ(GetTextColor(m.dc), RGB(0, 0, 255));
  // Restoring level 1 brings back the state before any save: black text, opaque background, the
  // stock pen and no clip. It also drops level 2, so restoring 1 again fails.
  EXPECT_TRUE(RestoreDC(m.dc, level));
  EXPECT_EQ(GetTextColor(m.dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(m.dc), OPAQUE);
  EXPECT_EQ(GetCurrentObject(m.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_FALSE(RestoreDC(m.dc, 1));
  // The pen can be deleted because the restore deselected it.
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(rgn));
  PatBlt(m.dc, 0, 0, 4, 4, BLACKNESS);
  EXPECT_TRUE(m.Painted(0, 0));  // the clip went with the restore
}

TEST(GdiObjects, ViewportAndWindowOriginsShiftDrawing) {
  MemCanvas m(10, 10);
  SetViewportOrgEx(m.dc, 3, 2, nullptr);
  // With the viewport origin at (3,2), logical (0,0) is painted at pixel (3,2).
  SetPixel(m.dc, 0, 0, RGB(0, 0, 0));
  SetWindowOrgEx(m.dc, 3, 2, nullptr);  // cancels the viewport's shift
  // With both origins at (3,2), logical coordinates equal pixel coordinates again, so (3,2) reads
  // the pixel painted before.
  EXPECT_EQ(GetPixel(m.dc, 3, 2), RGB(0, 0, 0));
  EXPECT_EQ(m.Ink().left, 3);
}

}  // namespace
