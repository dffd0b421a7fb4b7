// Invalidation, erasing and WM_PAINT, on the owner's thread.
#include <atomic>

#include "internal/window_target.h"
#include "user/gdi_calls.h"
#include "user_test_support.h"

using namespace usertest;

namespace {

HBRUSH SysBrush(int index) { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(index + 1)); }

class Painting : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClass(L"TestWnd", SysBrush(15));
    top = TopLevel();
    a = Child(top, 1, {0, 0, 50, 50});
    b = Child(top, 2, {60, 0, 110, 50});
    hidden = Child(top, 3, {0, 60, 50, 90}, WS_CHILD);
    Pump();
    ClearLog();
  }
  void TearDown() override { gHandler = nullptr; }
  HWND top, a, b, hidden;
};

}  // namespace

// No window clips its children: invalidating the parent repaints (and
// erases) them after it.
TEST_F(Painting, InvalidatingAParentRepaintsItsVisibleChildrenAfterIt) {
  InvalidateRect(top, nullptr, TRUE);
  Pump();
  std::vector<HWND> painted;
  for (auto& s : Seen({WM_PAINT})) painted.push_back(s.hwnd);
  ASSERT_EQ(painted.size(), 3u);
  EXPECT_EQ(painted[0], top);
  EXPECT_EQ(std::count(painted.begin(), painted.end(), a), 1);
  EXPECT_EQ(std::count(painted.begin(), painted.end(), b), 1);
  EXPECT_EQ(Seen({WM_ERASEBKGND}).size(), 3u);
  // A rectangle of the parent touches only the children under it.
  ClearLog();
  RECT left{0, 0, 20, 20};
  InvalidateRect(top, &left, FALSE);
  Pump();
  painted.clear();
  for (auto& s : Seen({WM_PAINT})) painted.push_back(s.hwnd);
  EXPECT_EQ(painted, (std::vector<HWND>{top, a}));
  EXPECT_TRUE(Seen({WM_ERASEBKGND}).empty());
}

TEST_F(Painting, EraseFillsTheClientWithTheClassBrush) {
  plat::WindowTarget t;
  ASSERT_TRUE(plat::GetWindowTarget(a, &t));
  EXPECT_EQ(t.origin.y, 29);
  {
    std::lock_guard<std::recursive_mutex> g(t.surface->lock);
    t.surface->pixels[static_cast<size_t>(t.origin.y + 5) * t.surface->width + 5] = 0x123456;
  }
  InvalidateRect(a, nullptr, TRUE);
  UpdateWindow(a);
  std::lock_guard<std::recursive_mutex> g(t.surface->lock);
  EXPECT_NE(t.surface->pixels[static_cast<size_t>(t.origin.y + 5) * t.surface->width + 5], 0x123456u);
}

TEST_F(Painting, BeginPaintValidatesAndDoesNotClipToTheUpdateRegion) {
  RECT small{0, 0, 5, 5};
  InvalidateRect(a, &small, FALSE);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(a, &ps);
  EXPECT_TRUE(dc);
  EXPECT_EQ(ps.rcPaint.right, 5);
  RECT all{0, 0, 50, 50};
  EXPECT_TRUE(FillRect(dc, &all, SysBrush(0)));
  EndPaint(a, &ps);
  MSG m;
  EXPECT_FALSE(PeekMessageW(&m, a, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(Painting, UpdateWindowFromAnotherThreadPaintsOnTheOwner) {
  std::atomic<bool> updated{false};
  std::thread worker([&] {
    InvalidateRect(b, nullptr, TRUE);
    UpdateWindow(b);
    updated = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return updated.load(); }));
  worker.join();
  auto paints = Seen({WM_PAINT});
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].hwnd, b);
  EXPECT_EQ(paints[0].thread, std::this_thread::get_id());
}

TEST_F(Painting, HiddenWindowsGetNoPaintUntilShown) {
  InvalidateRect(hidden, nullptr, TRUE);
  Pump();
  EXPECT_TRUE(Seen({WM_PAINT}).empty());
  ShowWindow(hidden, SW_SHOW);
  Pump();
  EXPECT_EQ(Seen({WM_PAINT}).size(), 1u);
}

TEST_F(Painting, ScreenShowsVisibleTopLevelWindowsAtTheirPlace) {
  MoveWindow(top, 40, 30, 400, 300, TRUE);
  UpdateWindow(top);
  plat::WindowTarget t;
  ASSERT_TRUE(plat::GetWindowTarget(top, &t));
  {
    std::lock_guard<std::recursive_mutex> g(t.surface->lock);
    t.surface->pixels[static_cast<size_t>(t.origin.y) * t.surface->width + 0] = 0xABCDEF;
  }
  plat::Surface screen;
  ASSERT_TRUE(plat::ComposeScreen(&screen));
  EXPECT_EQ(screen.width, GetSystemMetrics(SM_CXSCREEN));
  auto at = [&](int x, int y) { return screen.pixels[static_cast<size_t>(y) * screen.width + x]; };
  EXPECT_EQ(at(40, 30 + 29), 0xABCDEFu);
  ShowWindow(top, SW_HIDE);
  ASSERT_TRUE(plat::ComposeScreen(&screen));
  EXPECT_NE(at(40, 30 + 29), 0xABCDEFu);
}
