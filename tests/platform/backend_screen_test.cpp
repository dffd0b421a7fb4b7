// The virtual screen on a real display: its size is the display's usable
// area, so the host window shows it pixel for pixel; a screen asked larger
// than the display is scaled with filtering, never by dropping pixels. The
// display tests run a real X server (Xvfb) and read its screen back (xwd);
// they are skipped where either is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "automation.h"
#include "automation_draw.h"
#include "backend/screen_choice.h"
#include "internal/window_target.h"
#include "user_test_support.h"
#include "tests/support/param_names.h"
#include "tests/support/xvfb.h"

namespace {

using plat::backend::ChooseScreen;

TEST(ScreenChoice, TakesTheDisplayAndScalesOnlyWhatDoesNotFit) {
  struct Case {
    const char* what;
    SIZE available;  // {0, 0}: headless
    const char* requested;
    SIZE screen, window;
    bool scaled, complains;
  };
  const Case cases[] = {
      {"headless keeps the default", {0, 0}, nullptr, {1280, 800}, {1280, 800}, false, false},
      {"headless takes a request", {0, 0}, "600x1024", {600, 1024}, {600, 1024}, false, false},
      {"a display without a request gives its own size", {1024, 741}, nullptr, {1024, 741}, {1024, 741}, false, false},
      {"an empty request counts as none", {1920, 1050}, "", {1920, 1050}, {1920, 1050}, false, false},
      {"a request that fits is shown as it is", {1920, 1050}, "1280x800", {1280, 800}, {1280, 800}, false, false},
      {"a request exactly the display's size fits", {1280, 800}, "1280x800", {1280, 800}, {1280, 800}, false, false},
      {"a wider request is scaled to the width", {1024, 741}, "1280x800", {1280, 800}, {1024, 640}, true, false},
      {"a taller request is scaled to the height", {1280, 994}, "800x1280", {800, 1280}, {621, 994}, true, false},
      {"a bad request complains and takes the display", {1024, 741}, "big", {1024, 741}, {1024, 741}, false, true},
      {"a request with a tail complains", {0, 0}, "800x600x24", {1280, 800}, {1280, 800}, false, true},
      {"a request below the least complains", {0, 0}, "100x100", {1280, 800}, {1280, 800}, false, true},
      {"a display too small to use is given the default, scaled", {150, 100}, nullptr, {1280, 800}, {150, 94}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string complaint;
    auto choice = ChooseScreen(c.available, c.requested, &complaint);
    EXPECT_EQ(choice.screen.cx, c.screen.cx);
    EXPECT_EQ(choice.screen.cy, c.screen.cy);
    EXPECT_EQ(choice.window.cx, c.window.cx);
    EXPECT_EQ(choice.window.cy, c.window.cy);
    EXPECT_EQ(choice.scaled, c.scaled);
    EXPECT_EQ(!complaint.empty(), c.complains) << complaint;
  }
}

// The X server's whole screen as 0x00RRGGBB pixels (xwd's file read back).
bool ReadXScreen(int display, plat::Surface* out) {
  std::string file = testing::TempDir() + "screen" + std::to_string(getpid()) + ".xwd";
  std::string cmd = "xwd -root -silent -display :" + std::to_string(display) + " -out " + file;
  if (std::system(cmd.c_str()) != 0) return false;
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(file.c_str());
  auto field = [&](int i) {
    size_t o = static_cast<size_t>(i) * 4;
    return o + 4 <= b.size() ? (uint32_t{b[o]} << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3] : 0u;
  };
  const uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
  const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
  const size_t start = headerSize + size_t{colours} * 12;
  const uint32_t bytesPerPixel = bitsPerPixel / 8;  // 4, or 3 where the server packs 24-bit pixels
  if ((bytesPerPixel != 3 && bytesPerPixel != 4) || bytesPerLine < width * bytesPerPixel ||
      start + size_t{bytesPerLine} * height > b.size())
    return false;
  out->Resize(static_cast<int>(width), static_cast<int>(height));
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = &b[start + size_t{y} * bytesPerLine + x * bytesPerPixel];
      uint32_t v = 0;
      for (uint32_t i = 0; i < bytesPerPixel; ++i) v |= uint32_t{p[byteOrder ? bytesPerPixel - 1 - i : i]} << (8 * i);
      out->pixels[size_t{y} * width + x] = v & 0xFFFFFF;
    }
  return true;
}

void SavePng(plat::Surface& s, const std::string& name) {
  const char* build = std::getenv("ZOZOZ_BUILD_DIR");
  std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "display_png";
  std::filesystem::create_directories(dir);
  plat::SaveSurfacePng(s, nullptr, (dir / name).string().c_str());
}

// What dropped pixels would show first: one-pixel columns and rows of black
// and white, and small text.
void PaintFinePattern(HDC dc, RECT r) {
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT band{20, 60, 420, 100};
  for (int x = band.left; x < band.right; x += 2) {
    RECT col{x, band.top, x + 1, band.bottom};
    FillRect(dc, &col, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  for (int y = 120; y < 160; y += 2) {
    RECT row{20, y, 420, y + 1};
    FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  TextOutW(dc, 20, 20, L"Instrument State", 16);
}

struct Display {
  int width, height;
  const char* requested;  // ZOZOZ_SCREEN, or null
};

void PrintTo(const Display& d, std::ostream* os) {
  *os << d.width << "x" << d.height << (d.requested ? std::string(" showing ") + d.requested : std::string());
}

class RealDisplay : public ::testing::TestWithParam<Display> {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xwd")) GTEST_SKIP() << "Xvfb or xwd is not installed";
    // The host window opens at the screen's first use in a process and stays
    // for the rest of it: this test needs a process of its own (as CTest
    // runs it), and other tests cannot share its host.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() != 1)
      GTEST_SKIP() << "needs a process of its own: run it alone";
    display_ = StartXvfb(GetParam().width, GetParam().height);
    ASSERT_GE(display_, 0) << "Xvfb did not start";
    std::string name = ":";
    name += std::to_string(display_);
    setenv("DISPLAY", name.c_str(), 1);
    setenv("ZOZOZ_HEADLESS", "0", 1);
    if (GetParam().requested) setenv("ZOZOZ_SCREEN", GetParam().requested, 1);
    else unsetenv("ZOZOZ_SCREEN");
    usertest::RegisterTestClass();
    usertest::gHandler = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* result) {
      if (msg != WM_PAINT) return false;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT r;
      GetClientRect(h, &r);
      PaintFinePattern(dc, r);
      EndPaint(h, &ps);
      *result = 0;
      return true;
    };
  }
  void TearDown() override { usertest::gHandler = nullptr; }

  usertest::SavedEnvironment environment_{"DISPLAY", "ZOZOZ_HEADLESS", "ZOZOZ_SCREEN"};

  // Shows the pattern over the whole virtual screen; waits until the X
  // screen passes check.
  bool ShowAndCheck(const std::function<bool(plat::Surface& x, plat::Surface& composed)>& check, const char* png) {
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    top_ = CreateWindowExW(0, L"TestWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr, nullptr, nullptr);
    UpdateWindow(top_);
    return WaitAndCheck(check, png);
  }

  // Waits until the X screen passes check.
  bool WaitAndCheck(const std::function<bool(plat::Surface& x, plat::Surface& composed)>& check, const char* png) {
    plat::Surface x, composed;
    bool passed = AutomationWaitUntil(
        [&] {
          usertest::Pump();
          return plat::ComposeScreen(&composed) && ReadXScreen(display_, &x) && check(x, composed);
        },
        10000);
    SavePng(x, png);
    return passed;
  }

  int display_ = -1;
  HWND top_ = nullptr;
};

bool Same(plat::Surface& x, plat::Surface& composed) { return x.pixels == composed.pixels; }

TEST_P(RealDisplay, TheScreenTakesTheDisplaySizeAndShowsEveryPixel) {
  const Display d = GetParam();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), d.width);  // Xvfb has no window manager: no decorations
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), d.height);
  std::string png = "real_" + std::to_string(d.width) + "x" + std::to_string(d.height) + ".png";
  EXPECT_TRUE(ShowAndCheck(Same, png.c_str()))
      << "the X screen differs from the virtual screen; see build/display_png/" << png;
}

// What changes later reaches the display as only the rectangles that
// changed: a drawing, and a child shown and moved over it.
TEST_P(RealDisplay, LaterChangesShowAsTheyAreDrawn) {
  ASSERT_TRUE(ShowAndCheck(Same, "real_changes_before.png"));
  HDC dc = GetDC(top_);
  RECT block{600, 400, 640, 430};
  FillRect(dc, &block, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(top_, dc);
  HWND child = usertest::Child(top_, 1, {500, 300, 700, 420});
  UpdateWindow(child);
  MoveWindow(child, 560, 340, 200, 120, TRUE);
  EXPECT_TRUE(WaitAndCheck(Same, "real_changes_after.png"))
      << "the X screen differs from the virtual screen; see build/display_png/real_changes_after.png";
}

INSTANTIATE_TEST_SUITE_P(Sizes, RealDisplay, ::testing::Values(Display{1280, 1024, nullptr}, Display{1024, 768, nullptr}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class RealDisplayTooSmall : public RealDisplay {};

// 1280 x 800 on 1024 x 768: shown at 1024 x 640, centred. Filtering turns
// the one-pixel stripes into greys; dropping pixels would leave pure black
// and white with some stripes gone.
TEST_P(RealDisplayTooSmall, ALargerScreenIsScaledWithFiltering) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
  EXPECT_TRUE(ShowAndCheck(
      [](plat::Surface& x, plat::Surface&) {
        // The stripes from virtual (20..420, 60..100) at scale 0.8, the window at (0, 64).
        int greys = 0, total = 0;
        for (int vx = 30; vx < 410; ++vx) {
          uint32_t p = x.pixels[size_t{64 + 64} * x.width + vx * 8 / 10];
          int level = p & 0xFF;
          ++total;
          if (level > 24 && level < 232) ++greys;
        }
        return greys * 2 > total;
      },
      "real_1280x800_on_1024x768.png"));
}

INSTANTIATE_TEST_SUITE_P(Scaled, RealDisplayTooSmall, ::testing::Values(Display{1024, 768, "1280x800"}),
                         PrintedParamName());

}  // namespace
