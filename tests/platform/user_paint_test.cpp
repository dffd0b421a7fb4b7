// Invalidation, erasing and WM_PAINT, on the owner's thread: update regions,
// what BeginPaint lets a window draw, and what a child leaves or takes.
#include <atomic>
#include <map>

#include "automation_draw.h"
#include "internal/window_target.h"
#include "user/gdi_calls.h"
#include "user_test_support.h"

using namespace usertest;

namespace {

HBRUSH SysBrush(int index) { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(index + 1)); }

const COLORREF kGrey = GetSysColor(COLOR_BTNFACE);  // the test class's brush
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 160, 0);
const COLORREF kYellow = RGB(255, 255, 0);

void FillWith(HDC dc, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT all{-1000, -1000, 1000, 1000};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
}

// Draws over a window's whole client area outside any paint.
void Mark(HWND h, COLORREF colour) {
  HDC dc = GetDC(h);
  FillWith(dc, colour);
  ReleaseDC(h, dc);
}

COLORREF At(HWND h, int x, int y) { return plat::ProbeWindowPixel(h, x, y); }

// Windows that paint their whole client area in a colour of their own at
// WM_PAINT (the DC's clip decides what lands), noting what BeginPaint gave
// them; the others paint as DefWindowProcW does (an erase).
struct Painter {
  std::map<HWND, COLORREF> colour;
  std::map<HWND, RECT> painted;
  std::vector<HWND> order;
  Painter() {
    gHandler = [this](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
      if (msg != WM_PAINT) return false;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      if (colour.count(h)) FillWith(dc, colour[h]);
      EndPaint(h, &ps);
      painted[h] = ps.rcPaint;
      order.push_back(h);
      *r = 0;
      return true;
    };
  }
  ~Painter() { gHandler = nullptr; }
  void Clear() {
    painted.clear();
    order.clear();
  }
};

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Str(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class Painting : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClass(L"TestWnd", SysBrush(COLOR_BTNFACE));
    top = TopLevel();
    a = Child(top, 1, {0, 0, 50, 50});
    b = Child(top, 2, {60, 0, 110, 50});
    hidden = Child(top, 3, {0, 60, 50, 90}, WS_CHILD);
    Pump();
    ClearLog();
  }
  void TearDown() override {
    gHandler = nullptr;
    DestroyWindow(top);
    plat::ForgetAllTexts();
  }
  HWND top, a, b, hidden;
};

}  // namespace

// No window of the test clips its children: invalidating the parent repaints
// (and erases) them after it. A parent with WS_CLIPCHILDREN repaints alone,
// and neither its paint nor its GetDC drawing covers them.
TEST_F(Painting, InvalidatingAParentReachesTheChildrenItDoesNotClip) {
  for (DWORD clip : {0ul, static_cast<unsigned long>(WS_CLIPCHILDREN)}) {
    SetWindowLongW(top, GWL_STYLE, static_cast<LONG>((GetWindowLongW(top, GWL_STYLE) & ~WS_CLIPCHILDREN) | clip));
    Painter p;
    p.colour = {{top, kYellow}};
    Mark(a, kGreen);
    InvalidateRect(top, nullptr, TRUE);
    Pump();
    if (clip) {
      EXPECT_EQ(p.order, (std::vector<HWND>{top}));
      EXPECT_EQ(At(a, 5, 5), kGreen) << "a parent clipping its children paints around them";
    } else {
      ASSERT_EQ(p.order.size(), 3u);
      EXPECT_EQ(p.order[0], top) << "the parent paints first";
      EXPECT_EQ(At(a, 5, 5), kGrey) << "the child erased itself after the parent's paint";
    }
    // A rectangle of the parent touches only the children under it.
    p.Clear();
    RECT left{0, 0, 20, 20};
    InvalidateRect(top, &left, FALSE);
    Pump();
    EXPECT_EQ(p.order, clip ? std::vector<HWND>({top}) : std::vector<HWND>({top, a}));
    // Drawing through GetDC covers children only when the parent does not clip them.
    Mark(a, kGreen);
    Mark(top, kRed);
    EXPECT_EQ(At(a, 5, 5), clip ? kGreen : kRed);
  }
}

// BeginPaint's DC draws only inside the update region, and the default erase
// fills only that region: what is not invalid keeps its pixels and texts.
TEST_F(Painting, EraseAndDrawingStayInsideTheUpdateRegion) {
  struct Probe {
    int x, y;
    COLORREF expect;
  };
  struct Case {
    const char* what;
    std::vector<RECT> invalid;
    bool erase;
    bool byRegion;  // InvalidateRgn/ValidateRgn instead of the rectangle calls
    RECT validate;  // empty: none
    bool draws;     // the window paints red over its whole client area
    RECT rcPaint;   // what BeginPaint gives; empty: no WM_PAINT at all
    std::vector<Probe> probes;
  };
  const RECT none{0, 0, 0, 0};
  const Case cases[] = {
      {"the erase fills only the update region", {{0, 0, 10, 10}}, true, false, none, false, {0, 0, 10, 10},
       {{5, 5, kGrey}, {20, 20, kGreen}, {5, 20, kGreen}}},
      {"drawing lands only inside it", {{0, 0, 10, 10}}, false, false, none, true, {0, 0, 10, 10},
       {{5, 5, kRed}, {20, 20, kGreen}}},
      {"two rectangles stay two, not their bounding box", {{0, 0, 10, 10}, {30, 30, 40, 40}}, false, false, none,
       true, {0, 0, 40, 40}, {{5, 5, kRed}, {35, 35, kRed}, {20, 20, kGreen}, {5, 35, kGreen}}},
      {"a partial ValidateRect takes away only its rectangle", {{0, 0, 40, 40}}, true, false, {0, 0, 40, 20}, true,
       {0, 20, 40, 40}, {{5, 5, kGreen}, {5, 30, kRed}, {45, 45, kGreen}}},
      {"a ValidateRect over all of it leaves nothing to paint", {{0, 0, 10, 10}}, true, false, {0, 0, 50, 50}, true,
       none, {{5, 5, kGreen}}},
      {"regions invalidate and validate the same way", {{0, 0, 40, 40}}, false, true, {0, 0, 20, 40}, true,
       {20, 0, 40, 40}, {{10, 10, kGreen}, {30, 10, kRed}}},
  };
  for (const Case& c : cases) {
    Painter p;
    if (c.draws) p.colour = {{a, kRed}};
    Mark(a, kGreen);
    HDC dc = GetDC(a);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 2, 41, L"kept", 4);  // below every update region of the cases

    ReleaseDC(a, dc);
    for (const RECT& r : c.invalid) {
      if (c.byRegion) {
        HRGN rgn = CreateRectRgnIndirect(&r);
        InvalidateRgn(a, rgn, c.erase);
        DeleteObject(rgn);
      } else {
        InvalidateRect(a, &r, c.erase);
      }
    }
    if (c.validate.right > c.validate.left) {
      if (c.byRegion) {
        HRGN rgn = CreateRectRgnIndirect(&c.validate);
        ValidateRgn(a, rgn);
        DeleteObject(rgn);
      } else {
        ValidateRect(a, &c.validate);
      }
    }
    RECT pending;
    EXPECT_EQ(GetUpdateRect(a, &pending, FALSE) != FALSE, c.rcPaint.right > c.rcPaint.left) << c.what;
    Pump();
    if (c.rcPaint.right > c.rcPaint.left) {
      ASSERT_EQ(p.painted.count(a), 1u) << c.what;
      EXPECT_TRUE(p.painted[a] == c.rcPaint) << c.what << ": " << Str(p.painted[a]);
    } else {
      EXPECT_EQ(p.painted.count(a), 0u) << c.what;
    }
    for (const Probe& pr : c.probes) EXPECT_EQ(At(a, pr.x, pr.y), pr.expect) << c.what << " at " << pr.x << "," << pr.y;
    EXPECT_TRUE(plat::FindWindowText(a, L"kept", nullptr)) << c.what;
  }
}

// What a child leaves shows its parent and the siblings under it again, and
// nothing else repaints; a child shown or moved paints itself whole.
TEST_F(Painting, AChildLeavingOrTakingItsPlaceRepaintsOnlyThatArea) {
  enum Action { kHide, kDestroy, kMove, kShow };
  struct Case {
    const char* what;
    Action action;
    std::map<int, RECT> painted;  // 0 parent, 1 the child acted on, 2 the sibling under it, 3 a far sibling
    std::vector<std::pair<POINT, COLORREF>> probes;  // parent's client coordinates
  };
  const Case cases[] = {
      {"hidden", kHide, {{0, {50, 50, 150, 150}}, {2, {50, 50, 100, 100}}},
       {{{75, 75}, kBlue}, {{120, 120}, kGrey}, {{20, 20}, kBlue}}},
      {"destroyed", kDestroy, {{0, {50, 50, 150, 150}}, {2, {50, 50, 100, 100}}},
       {{{75, 75}, kBlue}, {{120, 120}, kGrey}}},
      {"moved down and right by 20", kMove, {{0, {50, 50, 150, 150}}, {1, {0, 0, 100, 100}}, {2, {50, 50, 100, 100}}},
       {{{60, 60}, kBlue}, {{120, 60}, kGrey}, {{120, 120}, kRed}, {{160, 160}, kRed}}},
      {"shown", kShow, {{1, {0, 0, 100, 100}}}, {{{75, 75}, kRed}, {{20, 20}, kBlue}}},
  };
  for (const Case& c : cases) {
    Painter p;
    // The child is above the sibling (created first, so first in z-order).
    HWND child = Child(top, 10, {50, 50, 150, 150}, WS_CHILD | (c.action == kShow ? 0 : WS_VISIBLE));
    HWND under = Child(top, 11, {0, 0, 100, 100});
    HWND far = Child(top, 12, {300, 0, 350, 50});
    p.colour = {{child, kRed}, {under, kBlue}, {far, kGreen}};
    Pump();
    p.Clear();
    switch (c.action) {
      case kHide: ShowWindow(child, SW_HIDE); break;
      case kDestroy: DestroyWindow(child); break;
      case kMove: MoveWindow(child, 70, 70, 100, 100, TRUE); break;
      case kShow: ShowWindow(child, SW_SHOW); break;
    }
    Pump();
    const HWND windows[] = {top, child, under, far};
    for (int i = 0; i < 4; ++i) {
      auto want = c.painted.find(i);
      auto got = p.painted.find(windows[i]);
      if (want == c.painted.end()) {
        EXPECT_TRUE(got == p.painted.end()) << c.what << ": window " << i << " repainted " << Str(got->second);
      } else {
        ASSERT_TRUE(got != p.painted.end()) << c.what << ": window " << i << " not repainted";
        EXPECT_TRUE(got->second == want->second) << c.what << ": window " << i << " " << Str(got->second);
      }
    }
    for (const auto& [pt, colour] : c.probes) EXPECT_EQ(At(top, pt.x, pt.y), colour) << c.what << " at " << pt.x << "," << pt.y;
    DestroyWindow(child);
    DestroyWindow(under);
    DestroyWindow(far);
    Pump();
  }
}

// Overlapping siblings: the lower one draws over the upper one unless it has
// WS_CLIPSIBLINGS, through GetDC and BeginPaint alike.
TEST_F(Painting, ClipSiblingsKeepsALowerSiblingOffTheUpperOne) {
  for (bool clip : {false, true}) {
    for (bool paint : {false, true}) {
      Painter p;
      HWND upper = Child(top, 20, {200, 100, 260, 160});
      HWND lower = Child(top, 21, {230, 130, 290, 190}, WS_CHILD | WS_VISIBLE | (clip ? WS_CLIPSIBLINGS : 0));
      p.colour = {{upper, kRed}, {lower, kBlue}};
      Pump();
      if (paint) {
        InvalidateRect(lower, nullptr, TRUE);
        Pump();
      } else {
        Mark(lower, kBlue);
      }
      const char* how = paint ? "BeginPaint" : "GetDC";
      EXPECT_EQ(At(top, 245, 145), clip ? kRed : kBlue) << how << (clip ? " with" : " without") << " WS_CLIPSIBLINGS";
      EXPECT_EQ(At(top, 275, 175), kBlue) << how;
      DestroyWindow(upper);
      DestroyWindow(lower);
      Pump();
    }
  }
}

// A window DC works out where it may draw again at each call, even when
// nothing it depends on seems to change: a DC kept across calls follows its
// window's moves and size, a sibling shown over it, its own clip and its
// window hidden; a new DC of a window that moved back draws at the old place
// again.
TEST_F(Painting, AWindowDcFollowsItsWindowFromOneCallToTheNext) {
  HWND over = Child(top, 30, {330, 130, 390, 190}, WS_CHILD);  // above c once shown
  HWND c = Child(top, 31, {200, 100, 260, 160}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  Pump();
  HDC dc = GetDC(c);
  FillWith(dc, kRed);
  EXPECT_EQ(At(top, 205, 105), kRed);

  MoveWindow(c, 300, 100, 60, 60, FALSE);
  FillWith(dc, kBlue);
  EXPECT_EQ(At(top, 305, 105), kBlue);
  EXPECT_EQ(At(top, 205, 105), kRed);  // the old place is left as it was
  EXPECT_NE(At(top, 365, 105), kBlue);

  ShowWindow(over, SW_SHOWNA);
  FillWith(dc, kGreen);
  EXPECT_EQ(At(top, 305, 105), kGreen);
  EXPECT_EQ(At(top, 345, 145), kBlue);  // under the sibling now above it

  IntersectClipRect(dc, 0, 0, 10, 10);
  FillWith(dc, kYellow);
  EXPECT_EQ(At(top, 305, 105), kYellow);
  EXPECT_EQ(At(top, 315, 115), kGreen);
  SelectClipRgn(dc, nullptr);

  MoveWindow(c, 300, 100, 20, 20, FALSE);
  FillWith(dc, kRed);
  EXPECT_EQ(At(top, 315, 115), kRed);
  EXPECT_EQ(At(top, 325, 125), kGreen);

  ShowWindow(c, SW_HIDE);
  FillWith(dc, kBlue);
  EXPECT_EQ(At(top, 305, 105), kRed);
  ReleaseDC(c, dc);

  ShowWindow(c, SW_SHOWNA);
  MoveWindow(c, 200, 100, 60, 60, FALSE);
  Mark(c, kYellow);
  EXPECT_EQ(At(top, 255, 155), kYellow);
  EXPECT_EQ(At(top, 305, 105), kRed);
  DestroyWindow(c);
  DestroyWindow(over);
  Pump();
}

TEST_F(Painting, AHiddenWindowsDcDrawsNothing) {
  Mark(top, kGreen);
  Mark(hidden, kRed);
  EXPECT_EQ(At(top, 10, 70), kGreen);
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
