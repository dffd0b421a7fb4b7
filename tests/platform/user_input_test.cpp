// Mouse and keyboard input reach the window a user would expect.
#include "user/input.h"
#include "user_test_support.h"

using namespace usertest;
using plat::input::Button;

namespace {

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClass();
    top = TopLevel(L"Top", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {100, 100, 500, 400});
    panel = Child(top, 1, {0, 0, 200, 200});
    button = Child(panel, 2, {10, 10, 60, 40});
    Pump();
    ClearLog();
  }
  // A test's handler refers to its own locals: it goes with the test.
  void TearDown() override { gHandler = nullptr; }
  void Click(int x, int y) {
    plat::input::MouseButton(x, y, Button::Left, true);
    plat::input::MouseButton(x, y, Button::Left, false);
    Pump();
  }
  HWND top, panel, button;
};

}  // namespace

TEST_F(Input, ClickGoesToTheDeepestEnabledWindowInClientCoordinates) {
  struct Case {
    const char* what;
    bool buttonEnabled;
    bool topEnabled;
    int x, y;
    int expect;  // 0 none, 1 panel, 2 button
    LPARAM at;
  };
  // Screen: the top-level's client starts at (100, 129).
  const Case cases[] = {
      {"on the button", true, true, 125, 149, 2, MAKELPARAM(15, 10)},
      {"on the panel", true, true, 180, 180, 1, MAKELPARAM(80, 51)},
      {"on a disabled button: its parent", false, true, 125, 149, 1, MAKELPARAM(25, 20)},
      {"in a disabled top-level window", true, false, 125, 149, 0, 0},
  };
  for (const Case& c : cases) {
    EnableWindow(button, c.buttonEnabled);
    EnableWindow(top, c.topEnabled);
    ClearLog();
    Click(c.x, c.y);
    auto downs = Seen({WM_LBUTTONDOWN});
    if (c.expect == 0) {
      EXPECT_TRUE(downs.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(downs.size(), 1u) << c.what;
    EXPECT_EQ(downs[0].hwnd, c.expect == 2 ? button : panel) << c.what;
    EXPECT_EQ(Seen({WM_LBUTTONUP}).size(), 1u) << c.what;
  }
}

// A button going down on a child is told to each ancestor, at the point in
// the ancestor's own client coordinates.
TEST_F(Input, AClickOnAChildIsToldToItsAncestors) {
  std::vector<std::pair<HWND, LPARAM>> told;
  gHandler = [&](HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT*) {
    if (msg == WM_PARENTNOTIFY && LOWORD(wp) == WM_LBUTTONDOWN) told.emplace_back(h, lp);
    return false;
  };
  Click(125, 149);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], std::make_pair(panel, MAKELPARAM(25, 20)));
  EXPECT_EQ(told[1], std::make_pair(top, MAKELPARAM(25, 20)));
  told.clear();
  Click(180, 180);  // on the panel: only the top-level window hears of it
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, top);
}

TEST_F(Input, ClickPositionIsInTheTargetsClientCoordinates) {
  LPARAM got = 0;
  gHandler = [&](HWND h, UINT msg, WPARAM, LPARAM lp, LRESULT*) {
    if (msg == WM_LBUTTONDOWN && h == button) got = lp;
    return false;
  };
  Click(125, 149);
  EXPECT_EQ(GET_X_LPARAM(got), 15);
  EXPECT_EQ(GET_Y_LPARAM(got), 10);
  gHandler = nullptr;
}

TEST_F(Input, CaptionCloseBoxClosesTheWindow) {
  Click(500 - 15, 100 + 14);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_EQ(Seen({WM_CLOSE}).size(), 1u);
}

// Keys go to the focus window with Windows codes; a held key repeats with
// bit 30 set; TranslateMessage makes the characters; a dead key gives
// WM_DEADCHAR.
TEST_F(Input, KeyboardReachesTheFocusWindow) {
  SetFocus(button);
  ClearLog();
  plat::input::Key('G', true, false, L'g');
  plat::input::Key('G', true, true, L'g');
  plat::input::Key('G', false, false, 0);
  plat::input::Key(VK_OEM_7, true, false, L'^', true);
  plat::input::Key(VK_F1, true, false, 0);
  Pump();
  auto downs = Seen({WM_KEYDOWN});
  ASSERT_EQ(downs.size(), 4u);
  for (auto& d : downs) EXPECT_EQ(d.hwnd, button);
  EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>('G'));
  EXPECT_EQ(downs[3].wParam, static_cast<WPARAM>(VK_F1));
  EXPECT_EQ(Seen({WM_KEYUP}).size(), 1u);
  auto chars = Seen({WM_CHAR});
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(L'g'));
  auto dead = Seen({WM_DEADCHAR});
  ASSERT_EQ(dead.size(), 1u);
  EXPECT_EQ(dead[0].wParam, static_cast<WPARAM>(L'^'));
}

TEST_F(Input, RepeatFlagMarksAutoRepeat) {
  std::vector<LPARAM> flags;
  gHandler = [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT*) {
    if (msg == WM_KEYDOWN) flags.push_back(lp);
    return false;
  };
  SetFocus(panel);
  plat::input::Key(VK_RETURN, true, false, L'\r');
  plat::input::Key(VK_RETURN, true, true, L'\r');
  Pump();
  ASSERT_EQ(flags.size(), 2u);
  EXPECT_EQ(flags[0] & (1L << 30), 0);
  EXPECT_NE(flags[1] & (1L << 30), 0);
  gHandler = nullptr;
}

TEST_F(Input, DisabledFocusWindowGetsNoKeys) {
  SetFocus(button);
  EnableWindow(button, FALSE);
  ClearLog();
  plat::input::Key('A', true, false, L'a');
  Pump();
  for (auto& s : Seen({WM_KEYDOWN})) EXPECT_NE(s.hwnd, button);
}
