// Fonts and text: the program's fonts keep the cell heights it asks for,
// measuring agrees with drawing, and odd characters never break drawing.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>

#include "gdi_fixture.h"

namespace {

// One font description: the cell height in pixels, the weight and the italic flag, which
// ProgramFont passes on to CreateFontW.
struct FontCase {
  int height, weight;
  bool italic;
};

// The program's fonts: face "Microsoft Sans Serif", character set 0, every
// other field 0.
const FontCase kProgramFonts[] = {{20, 200, false}, {28, 600, false}, {24, 600, false}, {48, 800, false},
                                  {14, 400, false}, {16, 400, false}, {14, 600, false}, {14, 700, false},
                                  {16, 700, false}, {18, 600, false}, {16, 400, false}, {18, 400, true}};

// A positive height asks for the cell height, so tmHeight should equal f.height; the caller owns
// the returned handle and must deselect it before DeleteObject.
HFONT ProgramFont(const FontCase& f) {
  return CreateFontW(f.height, 0, 0, 0, f.weight, f.italic, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
}

// The 17 characters are measured and drawn by several tests; wcslen gives the count, so the
// terminator is never drawn.
const wchar_t kPanelText[] = L"Lat: 45 12.3456 N";

// The old font is selected again before both handles are deleted, so no deleted font stays
// selected in the DC.
TEST(GdiFonts, ProgramFontsHaveTheAskedCellHeight) {
  MemCanvas m(8, 8);
  for (const FontCase& f : kProgramFonts) {
    HFONT font = ProgramFont(f);
    HGDIOBJ old = SelectObject(m.dc, font);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(m.dc, &tm));
    EXPECT_EQ(tm.tmHeight, f.height) << f.height << "/" << f.weight;
    // Ascent and descent together must cover the whole cell, with nothing left over.
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(tm.tmWeight, f.weight);
    EXPECT_EQ(tm.tmItalic != 0, f.italic);
    SIZE s1{}, s2{};
    GetTextExtentPoint32W(m.dc, kPanelText, static_cast<int>(wcslen(kPanelText)), &s1);
    // A second font object with the same description measures the same.
    HFONT again = ProgramFont(f);
    SelectObject(m.dc, again);
    GetTextExtentPoint32W(m.dc, kPanelText, static_cast<int>(wcslen(kPanelText)), &s2);
    EXPECT_EQ(s1.cx, s2.cx);
    // A one-line extent is exactly one cell high.
    EXPECT_EQ(s1.cy, f.height);
    EXPECT_GT(s1.cx, f.height);
    SelectObject(m.dc, old);
    DeleteObject(font);
    DeleteObject(again);
  }
}

TEST(GdiFonts, BoldIsWiderAndNegativeHeightIsCharacterHeight) {
  MemCanvas m(8, 8);
  SIZE regular{}, bold{};
  HFONT r = ProgramFont({16, 400, false}), b = ProgramFont({16, 700, false});
  SelectObject(m.dc, r);
  GetTextExtentPoint32W(m.dc, L"rtrtrtrt", 8, &regular);
  SelectObject(m.dc, b);
  GetTextExtentPoint32W(m.dc, L"rtrtrtrt", 8, &bold);
  EXPECT_GT(bold.cx, regular.cx);
  // A negative height asks for the character height, so internal leading comes on top: tmHeight
  // minus tmInternalLeading gives 16, and tmHeight itself is more than 16.
  HFONT n = CreateFontW(-16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
  SelectObject(m.dc, n);
  TEXTMETRICW tm{};
  GetTextMetricsW(m.dc, &tm);
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16);
  EXPECT_GT(tm.tmHeight, 16);
  // The stock font goes in first, so that none of r, b or n is selected and each DeleteObject can
  // succeed.
  SelectObject(m.dc, GetStockObject(SYSTEM_FONT));
  for (HFONT f : {r, b, n}) EXPECT_TRUE(DeleteObject(f));
}

TEST(GdiFonts, DefaultFontIsFixedAndMeasures) {
  // A fresh DC holds the system font: the same face and size every time.
  MemCanvas m(8, 8);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(m.dc, &tm));
  // A memory DC and the screen DC must both report the same 16-pixel system font.
  EXPECT_EQ(tm.tmHeight, 16);
  HDC screen = GetDC(nullptr);
  TEXTMETRICW tm2{};
  ASSERT_TRUE(GetTextMetricsW(screen, &tm2));
  EXPECT_EQ(tm2.tmHeight, tm.tmHeight);
  SIZE s{};
  EXPECT_TRUE(GetTextExtentPoint32W(screen, L"Sat:", 4, &s));
  EXPECT_GT(s.cx, 0);
  ReleaseDC(nullptr, screen);
}

TEST(GdiText, DrawnInkLiesWithinTheMeasuredBox) {
  for (const FontCase& f : kProgramFonts) {
    // A fresh canvas for each font means Ink sees only this one text, and the transparent mode
    // leaves only glyph pixels painted.
    MemCanvas m(400, 80);
    HFONT font = ProgramFont(f);
    SelectObject(m.dc, font);
    SetBkMode(m.dc, TRANSPARENT);
    SIZE s{};
    GetTextExtentPoint32W(m.dc, kPanelText, static_cast<int>(wcslen(kPanelText)), &s);
    ExtTextOutW(m.dc, 10, 12, 0, nullptr, kPanelText, static_cast<UINT>(wcslen(kPanelText)), nullptr);
    RECT ink = m.Ink();
    EXPECT_GE(ink.left, 10) << f.height;
    EXPECT_GE(ink.top, 12) << f.height;
    // Italic glyphs may lean a pixel or two past their advance.
    EXPECT_LE(ink.right, 10 + s.cx + (f.italic ? 3 : 0)) << f.height;
    EXPECT_LE(ink.bottom, 12 + s.cy) << f.height;
    // The ink must span most of the measured advance: a 170-pixel extent needs ink wider than 127
    // pixels.
    EXPECT_GT(ink.right - ink.left, s.cx * 3 / 4) << f.height;
    SelectObject(m.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

TEST(GdiText, TransparentLeavesTheBackgroundOpaqueFillsTheCell) {
  MemCanvas m(120, 30);
  m.Clear(RGB(255, 0, 0));
  SetBkMode(m.dc, TRANSPARENT);
  SetTextColor(m.dc, RGB(0, 0, 255));
  TextOutW(m.dc, 2, 2, L"Sat: 7", 6);
  SIZE s{};
  GetTextExtentPoint32W(m.dc, L"Sat: 7", 6, &s);
  int red = 0, blue = 0, other = 0;
  for (int y = 2; y < 2 + s.cy; ++y) {
    for (int x = 2; x < 2 + s.cx; ++x) {
      COLORREF c = m.At(x, y);
      // Every pixel in the cell is the red background, the blue text or a blend of the two, and a
      // red-blue blend has no green.
      if (c == RGB(255, 0, 0)) {
        ++red;
      } else if (c == RGB(0, 0, 255)) {
        ++blue;
      } else {
        ++other;  // antialiased edges: a blend of the two
        EXPECT_EQ(GetGValue(c), 0);
      }
    }
  }
  // Glyphs cover less than half of their cell, so background pixels must outnumber pure text
  // pixels.
  EXPECT_GT(red, blue);
  EXPECT_GT(blue + other, 0);
  // Opaque: the whole cell takes the background colour first.
  m.Clear(RGB(255, 0, 0));
  SetBkMode(m.dc, OPAQUE);
  SetBkColor(m.dc, RGB(0, 255, 0));
  TextOutW(m.dc, 2, 2, L"Sat: 7", 6);
  EXPECT_EQ(m.At(2, 2), RGB(0, 255, 0));
  // The opaque fill covers exactly the measured cell: its last pixel turns green and the pixel
  // just past its right edge stays red.
  EXPECT_EQ(m.At(2 + s.cx - 1, 2 + s.cy - 1), RGB(0, 255, 0));
  EXPECT_EQ(m.At(2 + s.cx, 2), RGB(255, 0, 0));
}

TEST(GdiText, ClippedTextStaysInItsRectangleAndOpaqueFillsIt) {
  MemCanvas m(120, 30);
  SetBkMode(m.dc, TRANSPARENT);
  RECT r{5, 5, 30, 20};
  // The text is far longer than the 25 pixels of r, so ETO_CLIPPED alone keeps its ink inside the
  // rectangle.
  ExtTextOutW(m.dc, 5, 5, ETO_CLIPPED, &r, L"File: LINE0001.T61", 18, nullptr);
  RECT ink = m.Ink();
  EXPECT_GE(ink.left, 5);
  EXPECT_LE(ink.right, 30);
  EXPECT_LE(ink.bottom, 20);
  SetBkColor(m.dc, RGB(0, 0, 0));
  // With an empty string, ETO_OPAQUE only fills r; the right and bottom edges are excluded, so
  // (29,19) is black and (30,19) is untouched.
  ExtTextOutW(m.dc, 0, 0, ETO_OPAQUE, &r, L"", 0, nullptr);
  EXPECT_EQ(m.At(29, 19), RGB(0, 0, 0));
  EXPECT_FALSE(m.Painted(30, 19));
}

TEST(GdiText, AlignmentMovesTheBoxAroundThePoint) {
  struct Case {
    UINT align;
    int dxWidths;   // left edge = x - dxWidths * width / 2
    int dyHeights;  // top edge = y - (dyHeights == 2 ? height : ascent when 1)
  };
  // For example, TA_RIGHT gives left = 100 - 2 * cx / 2 = 100 - cx, and TA_BASELINE gives top = 40
  // - ascent.
  const Case cases[] = {{TA_LEFT | TA_TOP, 0, 0},   {TA_RIGHT | TA_TOP, 2, 0},     {TA_CENTER | TA_TOP, 1, 0},
                        {TA_LEFT | TA_BOTTOM, 0, 2}, {TA_LEFT | TA_BASELINE, 0, 1}};
  for (const Case& c : cases) {
    MemCanvas m(200, 80);
    SetBkColor(m.dc, RGB(0, 0, 0));  // opaque: the ink is the whole box
    SetTextAlign(m.dc, c.align);
    TEXTMETRICW tm{};
    GetTextMetricsW(m.dc, &tm);
    SIZE s{};
    GetTextExtentPoint32W(m.dc, L"Speed:", 6, &s);
    TextOutW(m.dc, 100, 40, L"Speed:", 6);
    RECT ink = m.Ink();
    EXPECT_EQ(ink.left, 100 - c.dxWidths * s.cx / 2) << c.align;
    int top = 40 - (c.dyHeights == 2 ? tm.tmHeight : c.dyHeights == 1 ? tm.tmAscent : 0);
    EXPECT_EQ(ink.top, top) << c.align;
    EXPECT_EQ(ink.bottom - ink.top, tm.tmHeight) << c.align;
  }
}

TEST(GdiText, MissingGlyphsDrawAsBoxesWithoutCrashing) {
  MemCanvas m(200, 30);
  SetBkMode(m.dc, TRANSPARENT);
  // Bytes widened past Latin-1, private use, a surrogate half, a control
  // character and an unassigned code point.
  const wchar_t odd[] = {0xFFB0, 0xE000, 0xD800, 0x0001, 0x10FFFF, 0x7FFFFFFF, L'A', 0};
  SIZE s{};
  ASSERT_TRUE(GetTextExtentPoint32W(m.dc, odd, 7, &s));
  EXPECT_GT(s.cx, 7);
  EXPECT_TRUE(TextOutW(m.dc, 2, 2, odd, 7));
  EXPECT_GT(m.Ink().right - m.Ink().left, s.cx / 2);
  // A zero-length draw succeeds, but a null string with a count of 3 must fail and draw nothing.
  EXPECT_TRUE(TextOutW(m.dc, 2, 2, odd, 0));
  EXPECT_FALSE(TextOutW(m.dc, 2, 2, nullptr, 3));
}

TEST(GdiText, DrawTextCentresAndMeasures) {
  MemCanvas m(200, 60);
  SetBkMode(m.dc, TRANSPARENT);
  RECT calc{0, 0, 0, 0};
  // With DT_CALCRECT, prefix handling drops the '&', so the width matches "OK" alone; the return
  // value is the text height.
  int h = DrawTextW(m.dc, L"&OK", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
  SIZE s{};
  GetTextExtentPoint32W(m.dc, L"OK", 2, &s);
  EXPECT_EQ(calc.right, s.cx);
  EXPECT_EQ(h, s.cy);
  RECT box{0, 0, 200, 60};
  DrawTextW(m.dc, L"OK", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  RECT ink = m.Ink();
  // Centred in the 200 by 60 box, the ink's midpoint should fall near (100, 30).
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 4);
  RECT wrap{0, 0, 60, 0};
  // A 60-pixel width breaks the words over at least two lines, so the returned height is at least
  // two line heights.
  int lines = DrawTextW(m.dc, L"one two three four", -1, &wrap, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GE(lines, 2 * s.cy);
}

}  // namespace
