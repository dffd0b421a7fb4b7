// The host composes and presents only what changed: drawing marks the boxes
// it wrote, and windows shown, hidden, moved or restacked mark their places.
// Whatever happens, the screen kept that way must equal the screen composed
// whole, pixel for pixel.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "internal/window_target.h"
#include "user_test_support.h"

namespace {

using usertest::Pump;

class ComposeChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ZOZOZ_HEADLESS", "1", 1);  // no host of its own takes the marks
    usertest::RegisterTestClass();
    usertest::gHandler = [this](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* result) {
      if (msg != WM_PAINT) return false;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      HBRUSH brush = CreateSolidBrush(colours_[h]);
      FillRect(dc, &ps.rcPaint, brush);
      DeleteObject(brush);
      TextOutW(dc, 4, 4, L"Compose", 7);
      EndPaint(h, &ps);
      *result = 0;
      return true;
    };
    a_ = Window(usertest::TopLevel(L"A", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {0, 0, 640, 420}),
                RGB(220, 230, 240));
    b_ = Window(usertest::TopLevel(L"B", WS_POPUP | WS_BORDER | WS_VISIBLE, {380, 240, 780, 560}), RGB(250, 240, 200));
    c_ = Window(usertest::Child(a_, 1, {20, 40, 240, 160}), RGB(200, 250, 200));
    d_ = Window(usertest::Child(a_, 2, {300, 60, 420, 200}), RGB(250, 200, 200));
    for (HWND h : {a_, b_}) UpdateWindow(h);
    Pump();
  }
  void TearDown() override {
    usertest::gHandler = nullptr;
    for (HWND h : {b_, a_}) DestroyWindow(h);
  }
  HWND Window(HWND h, COLORREF colour) {
    colours_[h] = colour;
    return h;
  }

  // Takes the changes into the kept screen and compares it with the screen
  // composed whole; the area composed again goes to *area.
  ::testing::AssertionResult KeptEqualsWhole(long long* area = nullptr) {
    Pump();
    std::vector<plat::PixelBox> changed;
    plat::ComposeScreenChanges(&kept_, &changed);
    if (area) {
      *area = 0;
      for (const plat::PixelBox& b : changed) *area += static_cast<long long>(b.right - b.left) * (b.bottom - b.top);
    }
    plat::Surface whole;
    if (!plat::ComposeScreen(&whole)) return ::testing::AssertionFailure() << "no screen";
    const plat::Surface& k = kept_.screen;
    if (k.width != whole.width || k.height != whole.height) return ::testing::AssertionFailure() << "sizes differ";
    for (size_t i = 0; i < whole.pixels.size(); ++i)
      if (k.pixels[i] != whole.pixels[i])
        return ::testing::AssertionFailure() << "pixel (" << i % whole.width << ", " << i / whole.width << ") is "
                                             << std::hex << k.pixels[i] << ", composed whole " << whole.pixels[i];
    return ::testing::AssertionSuccess();
  }

  std::map<HWND, COLORREF> colours_;
  HWND a_ = nullptr, b_ = nullptr, c_ = nullptr, d_ = nullptr;
  plat::ScreenComposition kept_;
};

TEST_F(ComposeChanges, TheKeptScreenEqualsTheWholeScreenThroughEveryKindOfChange) {
  ASSERT_TRUE(KeptEqualsWhole());  // the first time: all of it

  // Drawing outside WM_PAINT, on a child: only about its box is composed.
  HDC dc = GetDC(c_);
  RECT small{10, 10, 40, 30};
  FillRect(dc, &small, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(c_, dc);
  long long area = 0;
  ASSERT_TRUE(KeptEqualsWhole(&area));
  EXPECT_GT(area, 0);
  EXPECT_LE(area, 30 * 20 * 4) << "more than the drawing was composed again";
  EXPECT_TRUE(KeptEqualsWhole(&area));
  EXPECT_EQ(area, 0) << "nothing changed, nothing to compose";

  // A part of the parent repainted, over a child: the child repaints too.
  RECT part{100, 80, 360, 260};
  InvalidateRect(a_, &part, TRUE);
  colours_[a_] = RGB(180, 190, 255);
  UpdateWindow(a_);
  ASSERT_TRUE(KeptEqualsWhole());

  // A child moved, hidden and shown again.
  MoveWindow(d_, 250, 200, 120, 140, TRUE);
  ASSERT_TRUE(KeptEqualsWhole());
  ShowWindow(d_, SW_HIDE);
  ASSERT_TRUE(KeptEqualsWhole());
  ShowWindow(d_, SW_SHOW);
  ASSERT_TRUE(KeptEqualsWhole());

  // Overlapping top-level windows moved and restacked (the first time
  // without repainting: only the order shows what is on top).
  MoveWindow(b_, 200, 300, 400, 320, TRUE);
  ASSERT_TRUE(KeptEqualsWhole());
  SetWindowPos(a_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);
  ASSERT_TRUE(KeptEqualsWhole());
  SetWindowPos(b_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_TRUE(KeptEqualsWhole());

  // A dialog over the screen, drawn on, then gone.
  HWND dialog = CreateDialogParamW(nullptr, L"MESSAGEOK", a_, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  UpdateWindow(dialog);
  ASSERT_TRUE(KeptEqualsWhole());
  HDC dialogDC = GetDC(dialog);
  TextOutW(dialogDC, 8, 8, L"Lost Connection", 15);
  ReleaseDC(dialog, dialogDC);
  ASSERT_TRUE(KeptEqualsWhole());
  DestroyWindow(dialog);
  ASSERT_TRUE(KeptEqualsWhole());

  // A top-level window hidden.
  ShowWindow(b_, SW_HIDE);
  ASSERT_TRUE(KeptEqualsWhole());
}

// A change that does not say where it is (here the pixels written behind
// the drawing calls' back) still reaches the screen: the whole surface is
// composed again.
TEST_F(ComposeChanges, AChangeThatNamesNoBoxTakesTheWholeSurface) {
  ASSERT_TRUE(KeptEqualsWhole());
  plat::WindowTarget t;
  ASSERT_TRUE(plat::GetWindowTarget(c_, &t));
  {
    std::lock_guard<std::recursive_mutex> g(t.surface->lock);
    t.surface->pixels[static_cast<size_t>(t.origin.y + 5) * t.surface->width + t.origin.x + 5] = 0x123456;
    ++t.surface->generation;
  }
  // Drawing named after it does not hide it.
  HDC dc = GetDC(d_);
  SetPixel(dc, 1, 1, RGB(1, 2, 3));
  ReleaseDC(d_, dc);
  EXPECT_TRUE(KeptEqualsWhole());
}

}  // namespace
