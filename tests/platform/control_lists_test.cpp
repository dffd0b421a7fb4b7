// List boxes and drop-down combo boxes: selections made by the user notify,
// selections set by the program do not; no selection reads -1.
#include <vector>

#include "user/input.h"
#include "dialog_test_helpers.h"

using namespace usertest;
using plat::input::Button;

namespace {

// Records only the notification code of each command the parent receives. TearDown clears gHandler
// so the lambda, which captures this fixture, is not called after the fixture is gone.
class Lists : public ::testing::Test {
 protected:
  void SetUp() override {
    top = dlgtest::CommandParent([this](WPARAM wParam) { codes.push_back(HIWORD(wParam)); });
  }
  void TearDown() override { gHandler = nullptr; }
  // Every control gets id 7. The rectangle is turned into a position and a size in the parent's
  // client area.
  HWND Make(const wchar_t* cls, DWORD style, RECT r) {
    HWND h = CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, top, reinterpret_cast<HMENU>(static_cast<intptr_t>(7)), nullptr, nullptr);
    Pump();
    return h;
  }
  // Clicks the centre of the item's rectangle. The rectangle is in list client coordinates and is
  // converted to screen coordinates for the input path. An index with no rectangle fails the test.
  void ClickItem(HWND list, int index) {
    RECT item;
    ASSERT_NE(SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)), LB_ERR);
    POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &p);
    plat::input::MouseButton(p.x, p.y, Button::Left, true);
    plat::input::MouseButton(p.x, p.y, Button::Left, false);
    Pump();
  }
  // The key stays down for all of fn, so clicks made inside it arrive with that modifier held.
  void WithKey(UINT vk, const std::function<void()>& fn) {
    plat::input::Key(vk, true, false, 0);
    fn();
    plat::input::Key(vk, false, false, 0);
    Pump();
  }
  // For a single-selection list, LB_GETSELCOUNT gives LB_ERR (-1). Clamping it to 0 returns an
  // empty vector instead of asking for a negative size.
  std::vector<int> Selected(HWND list) {
    int n = static_cast<int>(SendMessageW(list, LB_GETSELCOUNT, 0, 0));
    std::vector<int> items(static_cast<size_t>(std::max(n, 0)));
    SendMessageW(list, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
    return items;
  }
  HWND top = nullptr;
  std::vector<int> codes;
};

TEST_F(Lists, ComboWithNoSelectionReadsMinusOne) {
  HWND combo = Make(L"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, {10, 10, 200, 150});
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  for (const wchar_t* t : {L"Geodetic", L"UTM meters", L"UTM feet"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 1, 0), 1);
  // An index past the end returns CB_ERR and also drops the earlier selection of 1, as the next
  // check shows.
  EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 7, 0), CB_ERR);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  SendMessageW(combo, CB_SETCURSEL, 2, 0);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_TRUE(codes.empty());  // nothing the program did notifies
  // The box is as high as one line; the template's height is the list's.
  RECT r;
  GetWindowRect(combo, &r);
  // The rectangle asks for 140 pixels, but the closed box keeps a single line's height.
  EXPECT_LT(r.bottom - r.top, 40);
}

TEST_F(Lists, ComboDropsDownAndTheUsersChoiceNotifies) {
  HWND combo = Make(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, {10, 10, 200, 150});
  for (const wchar_t* t : {L"Column 1", L"Column 2", L"Column 3"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  RECT r;
  GetWindowRect(combo, &r);
  // Presses 20 pixels in from the left at the box's vertical middle, away from the arrow, which
  // still drops the list.
  plat::input::MouseButton(r.left + 20, (r.top + r.bottom) / 2, Button::Left, true);
  plat::input::MouseButton(r.left + 20, (r.top + r.bottom) / 2, Button::Left, false);
  Pump();
  ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  HWND list = FindWindowW(L"ComboLBox", nullptr);
  ASSERT_NE(list, nullptr);
  // Choosing an item closes the list and destroys its window. The choice becomes the selection and
  // the box's text.
  ClickItem(list, 2);
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
  wchar_t text[32];
  GetWindowTextW(combo, text, 32);
  EXPECT_STREQ(text, L"Column 3");
  ASSERT_FALSE(codes.empty());
  // Clicking gave the box focus first, so CBN_SETFOCUS leads. The drop, the choice and the close
  // each notify once.
  EXPECT_EQ(codes.front(), CBN_SETFOCUS);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_SELCHANGE), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_DROPDOWN), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_CLOSEUP), 1);
  // The arrow keys change a closed list's selection.
  codes.clear();
  // The combo box still has focus, so Up moves the selection from 2 to 1 and notifies once.
  plat::input::Key(VK_UP, true, false, 0);
  plat::input::Key(VK_UP, false, false, 0);
  Pump();
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(codes, (std::vector<int>{CBN_SELCHANGE}));
}

TEST_F(Lists, ExtendedSelectionWithShiftAndControl) {
  HWND list = Make(L"ListBox", LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER, {10, 10, 300, 200});
  for (int i = 0; i < 6; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(i).c_str()));
  // Traced: a click selects {1}, Shift+click on 3 extends this to {1, 2, 3}, and Ctrl+click on 2
  // toggles it off, leaving {1, 3}. Each of the three clicks sends one LBN_SELCHANGE.
  ClickItem(list, 1);
  WithKey(VK_SHIFT, [&] { ClickItem(list, 3); });
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3}));
  WithKey(VK_CONTROL, [&] { ClickItem(list, 2); });
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 3);
  codes.clear();
  // Index -1 applies the change to every item. As a program call, it sends no notification.
  SendMessageW(list, LB_SETSEL, TRUE, -1);
  EXPECT_EQ(Selected(list).size(), 6u);
  EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 0, 0), LB_ERR);  // not for a multiple-selection list
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 0);
}

TEST_F(Lists, LongListsScrollWithTheKeyboardTheWheelAndTheTopIndex) {
  HWND list = Make(L"LISTBOX", LBS_NOTIFY | WS_VSCROLL | WS_BORDER, {10, 10, 300, 110});
  // Each new line is made the top index. The list limits how far it can scroll, so the last page
  // shows and the top ends above 80.
  for (int i = 0; i < 100; ++i) {
    int at = static_cast<int>(SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(i).c_str())));
    SendMessageW(list, LB_SETTOPINDEX, at, 0);
  }
  int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  EXPECT_GT(top, 80);  // the newest line shows
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
  // One notch of WHEEL_DELTA towards the user is expected to scroll up three lines.
  SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), top - 3);
  SetFocus(list);
  codes.clear();
  // Home selects the first line and scrolls to it. As a user action in an LBS_NOTIFY list, it
  // sends exactly one LBN_SELCHANGE.
  plat::input::Key(VK_HOME, true, false, 0);
  plat::input::Key(VK_HOME, false, false, 0);
  Pump();
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_EQ(codes, (std::vector<int>{LBN_SELCHANGE}));
  wchar_t text[8];
  // LB_GETTEXT returns the length, 2 for "42", so an 8-character buffer is enough.
  EXPECT_EQ(SendMessageW(list, LB_GETTEXT, 42, reinterpret_cast<LPARAM>(text)), 2);
  EXPECT_STREQ(text, L"42");
}

}  // namespace
