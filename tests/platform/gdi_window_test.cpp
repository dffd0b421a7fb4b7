// Window device contexts, the record of texts drawn in windows, pixel probes
// and screenshots, on real windows of the window system.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "automation_draw.h"
#include "internal/window_target.h"
#include "internal/surface.h"

namespace {

// A borderless top-level window 120 x 80 with a child window at (20, 10),
// 60 x 30, both white.
struct TestWindows {
  HWND top = nullptr;
  HWND child = nullptr;
  // Stays null when GetWindowTarget finds no target for the top window; At and every test that
  // reads pixels go through it.
  plat::Surface* surface = nullptr;
  // Offset of the top window's client area within the surface, added by At to each window
  // coordinate.
  POINT base{};
  TestWindows() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"GdiTestWnd";
    // The result is not checked, so construction goes on whether or not an earlier test already
    // registered the class.
    RegisterClassW(&wc);
    top = CreateWindowExW(0, L"GdiTestWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr, nullptr,
                          nullptr);
    child = CreateWindowExW(0, L"GdiTestWnd", L"", WS_CHILD | WS_VISIBLE, 20, 10, 60, 30, top, nullptr, nullptr,
                            nullptr);
    plat::WindowTarget target;
    if (plat::GetWindowTarget(top, &target)) {
      surface = target.surface;
      base = target.origin;
      // The surface's own recursive mutex guards the pixels against drawing on other threads while
      // they are set to white (0xFFFFFF), the colour the tests compare against.
      std::lock_guard<std::recursive_mutex> g(surface->lock);
      std::fill(surface->pixels.begin(), surface->pixels.end(), 0xFFFFFFu);
    }
  }
  ~TestWindows() {
    // Destroying the top window also takes its child with it, and forgetting all texts keeps one
    // test's record from showing in the next.
    DestroyWindow(top);
    plat::ForgetAllTexts();
  }
  uint32_t At(int x, int y) {
    // Pixels are stored row by row, so with base (0, 0) and width 120, At(20, 10) reads index 10 *
    // 120 + 20 = 1220.
    return surface->pixels[static_cast<size_t>(y + base.y) * surface->width + x + base.x];
  }
};

TEST(GdiWindow, ChildDrawsAtItsOffsetClippedToItsClientArea) {
  TestWindows w;
  HDC dc = GetDC(w.child);
  ASSERT_NE(dc, nullptr);
  uint64_t before = w.surface->generation;
  // The fill starts at (-5, -5) in child coordinates and is 200 x 200, far past the child, so only
  // the child's 60 x 30 area changes: top-window columns 20 to 79 and rows 10 to 39.
  PatBlt(dc, -5, -5, 200, 200, BLACKNESS);
  // The next four checks sit on the child's corners and one pixel past them on each side.
  EXPECT_EQ(w.At(20, 10), 0u);
  EXPECT_EQ(w.At(79, 39), 0u);
  EXPECT_EQ(w.At(80, 39), 0xFFFFFFu);
  EXPECT_EQ(w.At(19, 10), 0xFFFFFFu);
  // The surface's generation counter rises with each drawing.
  EXPECT_GT(w.surface->generation, before);
  EXPECT_EQ(plat::ProbeWindowPixel(w.child, 0, 0), RGB(0, 0, 0));
  // Column 60 is one past the child's width of 60, so the probe falls outside and gives
  // CLR_INVALID.
  EXPECT_EQ(plat::ProbeWindowPixel(w.child, 60, 0), CLR_INVALID);
  EXPECT_EQ(ReleaseDC(w.child, dc), 1);
  // A value that names no window gives no DC.
  EXPECT_EQ(GetDC(reinterpret_cast<HWND>(0x7999)), nullptr);
}

TEST(GdiWindow, EveryGetDCStartsWithDefaultState) {
  TestWindows w;
  HDC dc = GetDC(w.top);
  SetTextColor(dc, RGB(0, 0, 255));
  SetBkMode(dc, TRANSPARENT);
  HFONT font = CreateFontW(28, 0, 0, 0, 600, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
  SelectObject(dc, font);
  ReleaseDC(w.top, dc);
  EXPECT_TRUE(DeleteObject(font));  // released with the DC
  // A second GetDC on the same window gets none of the colours, mode or font set before the
  // release.
  dc = GetDC(w.top);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  ReleaseDC(w.top, dc);
  HDC paint = plat::CreatePaintDC(w.top);
  EXPECT_EQ(GetTextColor(paint), RGB(0, 0, 0));
  plat::ReleasePaintDC(paint);
  // Once released, the paint DC no longer answers and its queries give CLR_INVALID.
  EXPECT_EQ(GetTextColor(paint), CLR_INVALID);
}

TEST(GdiWindow, TextRecordFollowsDrawingAndErasing) {
  TestWindows w;
  HDC dc = GetDC(w.child);
  HFONT font = CreateFontW(14, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 255));
  TextOutW(dc, 2, 3, L"Sat:", 4);
  TextOutW(dc, 2, 18, L"12", 2);
  std::vector<plat::DrawnText> texts = plat::GetWindowTexts(w.child);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, L"Sat:");
  EXPECT_EQ(texts[0].rect.left, 2);
  EXPECT_EQ(texts[0].rect.top, 3);
  // The text box is as tall as the font's height of 14.
  EXPECT_EQ(texts[0].rect.bottom, 3 + 14);
  EXPECT_EQ(texts[0].face, L"Microsoft Sans Serif");
  EXPECT_EQ(texts[0].height, 14);
  EXPECT_EQ(texts[0].weight, 700);
  EXPECT_EQ(texts[0].color, RGB(0, 0, 255));
  // A new value at the same place replaces the old one.
  TextOutW(dc, 2, 18, L"13", 2);
  plat::DrawnText found;
  // Searching for "1" finds the newer "13", so the older "12" at that place is gone.
  ASSERT_TRUE(plat::FindWindowText(w.child, L"1", &found));
  EXPECT_EQ(found.text, L"13");
  EXPECT_EQ(plat::GetWindowTexts(w.child).size(), 2u);
  // A fill over a text's box drops it, also when the fill comes from the
  // parent window painting over the child.
  RECT field{0, 16, 40, 34};
  // The field covers rows 16 to 33, the whole box of "13" at rows 18 to 31; the brush is the
  // system colour index plus one, as the window system expects.
  FillRect(dc, &field, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  EXPECT_FALSE(plat::FindWindowText(w.child, L"13", nullptr));
  HDC parent = GetDC(w.top);
  RECT all{0, 0, 120, 80};
  // The parent's fill covers the child's area, so both of the child's texts are dropped even
  // though the child's own DC did not draw.
  FillRect(parent, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_TRUE(plat::GetWindowTexts(w.child).empty());
  // Drawn and then forgotten at once, to show ForgetWindowTexts clears what was just recorded.
  TextOutW(dc, 0, 0, L"again", 5);
  plat::ForgetWindowTexts(w.child);
  EXPECT_TRUE(plat::GetWindowTexts(w.child).empty());
  ReleaseDC(w.top, parent);
  ReleaseDC(w.child, dc);
  DeleteObject(font);
}

// The program's own process turns the record off: drawing is the same, and
// nothing is kept.
TEST(GdiWindow, TextRecordTurnedOffKeepsNothingAndDrawsTheSame) {
  TestWindows w;
  HDC dc = GetDC(w.child);
  SetBkMode(dc, TRANSPARENT);
  // Recorded while the record is on, so the check below shows that turning it off clears old
  // entries too.
  TextOutW(dc, 34, 3, L"kept", 4);
  plat::RecordTexts(false);
  EXPECT_TRUE(plat::GetWindowTexts(w.child).empty()) << "turning the record off clears it";
  TextOutW(dc, 2, 18, L"Sat:", 4);
  EXPECT_TRUE(plat::GetWindowTexts(w.child).empty());
  bool inked = false;
  // Any non-white pixel in the box where "Sat:" was drawn counts as ink.
  for (int x = 2; x < 30 && !inked; ++x)
    for (int y = 18; y < 30 && !inked; ++y) inked = plat::ProbeWindowPixel(w.child, x, y) != RGB(255, 255, 255);
  EXPECT_TRUE(inked) << "the text is drawn all the same";
  // Turning the record back on keeps new drawing again.
  plat::RecordTexts(true);
  TextOutW(dc, 2, 18, L"Sat:", 4);
  EXPECT_TRUE(plat::FindWindowText(w.child, L"Sat:", nullptr));
  ReleaseDC(w.child, dc);
}

// A text keeps the whole box it was laid out in and the field it was cut
// to, so a reader can tell a text that did not fit its field.
TEST(GdiWindow, TextRecordKeepsTheFieldATextWasClippedTo) {
  TestWindows w;
  HDC dc = GetDC(w.child);
  HFONT font = CreateFontW(14, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SIZE size{};
  // The text's full width, used to make a field half as wide.
  GetTextExtentPoint32W(dc, L"1.20 m/s", 8, &size);
  RECT narrow{4, 2, 4 + size.cx / 2, 16};  // half the text's width
  DrawTextW(dc, L"1.20 m/s", -1, &narrow, DT_SINGLELINE | DT_LEFT);
  RECT right{0, 16, 20, 30};  // right-aligned: cut on the left
  DrawTextW(dc, L"9.9 m", -1, &right, DT_SINGLELINE | DT_RIGHT | DT_NOCLIP);
  ExtTextOutW(dc, 40, 2, 0, &narrow, L"ok", 2, nullptr);  // a rectangle, but unclipped
  plat::DrawnText cut, unclipped, plain;
  ASSERT_TRUE(plat::FindWindowText(w.child, L"m/s", &cut));
  EXPECT_EQ(cut.cell.left, 4);
  // The cell keeps the full laid-out width, while the field and the shown rect stop at the narrow
  // field's right edge.
  EXPECT_EQ(cut.cell.right, 4 + size.cx);
  EXPECT_EQ(cut.cell.bottom - cut.cell.top, 14);
  EXPECT_EQ(cut.field.left, narrow.left);
  EXPECT_EQ(cut.field.right, narrow.right);
  EXPECT_EQ(cut.field.top, narrow.top);
  EXPECT_EQ(cut.rect.right, narrow.right) << "the shown part ends at the field";
  ASSERT_TRUE(plat::FindWindowText(w.child, L"9.9", &unclipped));
  // Right-aligned in a field 20 wide, a text wider than 20 starts left of 0.
  EXPECT_LT(unclipped.cell.left, 0);
  EXPECT_EQ(unclipped.cell.right, 20);
  // Unclipped, a text is bounded by its window alone.
  EXPECT_EQ(unclipped.field.left, 0) << "DT_NOCLIP";
  // The child is 60 x 30, so an unclipped text's field is the child's whole client area.
  EXPECT_EQ(unclipped.field.right, 60);
  EXPECT_EQ(unclipped.field.bottom, 30);
  ASSERT_TRUE(plat::FindWindowText(w.child, L"ok", &plain));
  // ExtTextOutW is passed options 0, so its rectangle does not clip the text.
  EXPECT_EQ(plain.field.left, 0) << "a rectangle without ETO_CLIPPED";
  EXPECT_EQ(plain.field.right, 60);
  // Read from the parent, every box moves by the child's offset.
  const std::vector<plat::DrawnText> around = plat::GetTextsAround(w.top);
  const auto seen =
      std::find_if(around.begin(), around.end(), [](const plat::DrawnText& t) { return t.text == L"1.20 m/s"; });
  ASSERT_NE(seen, around.end());
  EXPECT_EQ(seen->cell.left, cut.cell.left + 20);
  EXPECT_EQ(seen->cell.top, cut.cell.top + 10);
  EXPECT_EQ(seen->field.right, cut.field.right + 20);
  EXPECT_EQ(seen->rect.right, cut.rect.right + 20);
  ReleaseDC(w.child, dc);
  DeleteObject(font);
}

TEST(GdiWindow, ReadersDrawWhileTheUserInterfaceThreadDraws) {
  TestWindows w;
  // Each painter fills a 40-wide band, draws text over it and releases its DC, 300 times.
  auto painter = [&](HWND hwnd, COLORREF colour, int rows) {
    for (int i = 0; i < 300; ++i) {
      HDC dc = GetDC(hwnd);
      HBRUSH b = CreateSolidBrush(colour);
      RECT r{0, 0, 40, rows};
      FillRect(dc, &r, b);
      SetBkMode(dc, TRANSPARENT);
      TextOutW(dc, 0, 0, L"123.45", 6);
      DeleteObject(b);
      ReleaseDC(hwnd, dc);
    }
  };
  std::thread reader(painter, w.child, RGB(255, 0, 0), 20);
  painter(w.top, RGB(0, 255, 0), 80);
  reader.join();
  // (10, 70) lies below the child (rows 10 to 39), so only the top painter reaches it, whatever
  // order the threads ran in; (100, 70) lies right of the 40-wide band and stays white.
  EXPECT_EQ(w.At(10, 70), 0x00FF00u);
  EXPECT_EQ(w.At(100, 70), 0xFFFFFFu);
}

TEST(GdiScreenshot, SavedPngReadsBackWithTheSamePixels) {
  TestWindows w;
  HDC dc = GetDC(w.top);
  RECT r{0, 0, 120, 80};
  // Fills the whole window with the button-face colour, which pixel 0 is checked against below.
  FillRect(dc, &r, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(dc, red);
  Ellipse(dc, 10, 10, 30, 30);
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, 40, 40, L"Logging (Auto)", 14);
  // Uses ZOZOZ_BUILD_DIR when set, otherwise /tmp.
  std::string path = std::string(std::getenv("ZOZOZ_BUILD_DIR") ? std::getenv("ZOZOZ_BUILD_DIR") : "/tmp") +
                     "/gdi_screenshot_test.png";
  ASSERT_TRUE(plat::SaveWindowPng(w.top, path.c_str()));
  plat::Surface back;
  ASSERT_TRUE(plat::LoadPng(path.c_str(), &back));
  ASSERT_EQ(back.width, 120);
  ASSERT_EQ(back.height, 80);
  // The saved image must match every pixel of the surface, not just the spots checked next.
  EXPECT_EQ(back.pixels, w.surface->pixels);
  // (20, 20) is the centre of the ellipse spanning 10 to 30, so it is red.
  EXPECT_EQ(back.pixels[20 * 120 + 20], 0xFF0000u);
  EXPECT_EQ(back.pixels[0], 0xF0F0F0u);
  // The child's screenshot is its client area only.
  ASSERT_TRUE(plat::SaveWindowPng(w.child, path.c_str()));
  ASSERT_TRUE(plat::LoadPng(path.c_str(), &back));
  EXPECT_EQ(back.width, 60);
  // The child's first pixel is the top window's pixel at the child's offset (20, 10).
  EXPECT_EQ(back.pixels[0], w.At(20, 10));
  std::remove(path.c_str());
  // A folder that does not exist makes saving fail.
  EXPECT_FALSE(plat::SaveWindowPng(w.top, "/nonexistent-dir/x.png"));
  // Red is deselected before it is deleted.
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
  ReleaseDC(w.top, dc);
}

}  // namespace
