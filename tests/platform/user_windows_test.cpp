// Classes, creation and destruction, the window tree and its geometry.
#include <automation.h>

#include <optional>

#include "user/state.h"
#include "user_test_support.h"

using namespace usertest;

namespace {

// The fixture registers the test window class and empties the message log before each test.
// TearDown clears gHandler because most handlers capture the test's locals by reference, and a
// handler left installed would reach them after the test has returned.
class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClass();
    ClearLog();
  }
  void TearDown() override { gHandler = nullptr; }
};

// A namespace-scope global, so it keeps its value between tests and each test that reads it must
// reset it first.
HWND gCreated = nullptr;  // what the program stores after CreateWindowExW returns

}  // namespace

TEST_F(Windows, ClassNamesAreComparedIgnoringCase) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"BarQWnd";
  // Class names match without regard to case: a second registration under another casing fails,
  // every casing creates a window, and the class can be unregistered under a lowercase name.
  ASSERT_NE(RegisterClassW(&wc), 0);
  wc.lpszClassName = L"BARQWND";
  EXPECT_EQ(RegisterClassW(&wc), 0) << "a second class of the same name";
  for (const wchar_t* name : {L"BarQWnd", L"barqwnd", L"BARQWND", L"bARqWND"}) {
    HWND w = CreateWindowExW(0, name, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The failure message gives the length of the name that failed.
    EXPECT_TRUE(w) << "class " << std::wstring(name).size();
    DestroyWindow(w);
  }
  EXPECT_FALSE(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
  EXPECT_TRUE(UnregisterClassW(L"barqwnd", nullptr));
}

TEST_F(Windows, CreateRunsNcCreateAndCreateInsideTheCall) {
  gCreated = nullptr;
  // Starts at a non-null marker, so a null value afterwards proves the WM_CREATE branch ran and
  // saw gCreated still unset, meaning creation messages arrive before CreateWindowExW returns.
  HWND seenInCreate = reinterpret_cast<HWND>(1);
  gHandler = [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT*) {
    if (msg == WM_CREATE) {
      seenInCreate = gCreated;
      EXPECT_STREQ(reinterpret_cast<CREATESTRUCTW*>(lp)->lpszName, L"Frame");
    }
    return false;
  };
  gCreated = TopLevel(L"Frame");
  ASSERT_TRUE(gCreated);
  EXPECT_EQ(seenInCreate, nullptr);
  std::vector<UINT> order;
  // Seen keeps only the listed messages, in the order they arrived.
  for (auto& s : Seen({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_SHOWWINDOW})) order.push_back(s.msg);
  EXPECT_EQ(order, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_SHOWWINDOW}));
  wchar_t title[16];
  // The count excludes the terminating null: "Frame" is 5.
  EXPECT_EQ(GetWindowTextW(gCreated, title, 16), 5);
  EXPECT_STREQ(title, L"Frame");
}

TEST_F(Windows, CreationFailsWhenTheWindowRefusesOrDestroysItself) {
  struct Case {
    UINT refuseIn;
    LRESULT answer;
    bool destroySelf;
  };
  // There are three ways creation can fail: WM_NCCREATE answers FALSE, WM_CREATE answers -1, or
  // the window destroys itself inside WM_CREATE while answering 0. Each must return null, leave no
  // window and send exactly one WM_NCDESTROY.
  for (Case c : {Case{WM_NCCREATE, FALSE, false}, Case{WM_CREATE, -1, false}, Case{WM_CREATE, 0, true}}) {
    // The log is cleared per case, so the WM_NCDESTROY count belongs to this case alone.
    ClearLog();
    HWND self = nullptr;
    gHandler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
      // Returning false leaves every other message to default processing.
      if (msg != c.refuseIn) return false;
      self = h;
      if (c.destroySelf) DestroyWindow(h);
      *r = c.answer;
      return true;
    };
    EXPECT_EQ(TopLevel(), nullptr) << c.refuseIn;
    EXPECT_FALSE(IsWindow(self));
    EXPECT_EQ(Seen({WM_NCDESTROY}).size(), 1u);
  }
}

// The window gets WM_DESTROY while its children still exist; children are
// gone before its own WM_NCDESTROY. Handles are never reused.
TEST_F(Windows, DestroyWindowOrderAndHandlesNotReused) {
  HWND top = TopLevel();
  HWND a = Child(top, 1, {0, 0, 50, 50});
  HWND b = Child(top, 2, {60, 0, 110, 50});
  HWND a1 = Child(a, 3, {0, 0, 10, 10});
  bool childrenAliveInDestroy = false;
  gHandler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_DESTROY && h == top) childrenAliveInDestroy = IsWindow(a) && IsWindow(a1) && IsWindow(b);
    return false;
  };
  ClearLog();
  EXPECT_TRUE(DestroyWindow(top));
  EXPECT_TRUE(childrenAliveInDestroy);
  std::vector<std::pair<HWND, UINT>> order;
  for (auto& s : Seen({WM_DESTROY, WM_NCDESTROY})) order.push_back({s.hwnd, s.msg});
  // Destruction is depth first. Each window gets WM_DESTROY before its children and WM_NCDESTROY
  // after them, with siblings in creation order (a with a1 before b).
  std::vector<std::pair<HWND, UINT>> expected = {{top, WM_DESTROY},  {a, WM_DESTROY},   {a1, WM_DESTROY},
                                                 {a1, WM_NCDESTROY}, {a, WM_NCDESTROY}, {b, WM_DESTROY},
                                                 {b, WM_NCDESTROY},  {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  for (HWND h : {top, a, b, a1}) EXPECT_FALSE(IsWindow(h));
  HWND again = TopLevel();
  // The new window's handle must differ from every destroyed one.
  for (HWND h : {top, a, b, a1}) EXPECT_NE(again, h);
}

TEST_F(Windows, CloseBoxMessageDestroysThroughDefWindowProc) {
  HWND top = TopLevel();
  // The default handling of SC_CLOSE sends exactly one WM_CLOSE, whose default destroys the
  // window.
  SendMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_EQ(Seen({WM_CLOSE}).size(), 1u);
}

// Top-level windows have a 29-pixel caption and no border; a bordered child
// loses one pixel a side.
TEST_F(Windows, ClientAreasAndCoordinates) {
  HWND top = TopLevel(L"Top", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, {0, 0, 1280, 762});
  RECT r;
  GetClientRect(top, &r);
  EXPECT_EQ(r.right, 1280);
  // The client height is 762 minus the 29-pixel caption, which gives 733.
  EXPECT_EQ(r.bottom, 733);
  HWND child = Child(top, 4, {10, 20, 110, 70}, WS_CHILD | WS_BORDER);
  GetClientRect(child, &r);
  // The child is 100x50 at (10,20). Its border takes one pixel on each side, leaving 98x48.
  EXPECT_EQ(r.right, 98);
  EXPECT_EQ(r.bottom, 48);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 11);
  // The client origin lies at child left 10 plus border 1 across, and at caption 29 plus child top
  // 20 plus border 1 down.
  EXPECT_EQ(p.y, 29 + 21);
  ScreenToClient(child, &p);
  EXPECT_EQ(p.x, 0);
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 10);
  // The window rectangle starts at the border's outer edge: 29 + 20 gives 49, with no border pixel
  // added.
  EXPECT_EQ(r.top, 49);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetDlgCtrlID(child), 4);
  EXPECT_EQ(GetAncestor(child, GA_ROOT), top);
  MoveWindow(child, 0, 0, 30, 40, TRUE);
  GetClientRect(child, &r);
  // The new height of 40, less two border pixels, gives 38.
  EXPECT_EQ(r.bottom, 38);
  // Expects at least one WM_SIZE for creating the top window, one for the child and one for the
  // move.
  EXPECT_GE(Seen({WM_SIZE}).size(), 3u);
}

TEST_F(Windows, VisibilityAndEnabledFollowTheTree) {
  HWND top = TopLevel(L"Top", WS_OVERLAPPED | WS_CAPTION);
  HWND child = Child(top, 1, {0, 0, 10, 10});
  EXPECT_FALSE(IsWindowVisible(child)) << "a visible child of a hidden window is not visible";
  // ShowWindow returns the previous visibility, which is false because the top window was created
  // hidden.
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  // EnableWindow returns whether the window was disabled before, so it returns false the first
  // time and true on re-enabling; each change sends one WM_ENABLE.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_EQ(Seen({WM_ENABLE}).size(), 2u);
}

TEST_F(Windows, WindowExtraBytesAreBounded) {
  HWND top = TopLevel();
  EXPECT_EQ(SetWindowLongW(top, 0, 1234), 0);
  EXPECT_EQ(GetWindowLongW(top, 0), 1234);
  // A set outside the class's extra bytes stores nothing and returns 0, and a read at that offset
  // also gives 0.
  EXPECT_EQ(SetWindowLongW(top, 4, 99), 0) << "beyond the class's 4 bytes";
  EXPECT_EQ(GetWindowLongW(top, 4), 0);
  // GWLP_USERDATA is a separate slot and does not use the class's extra bytes.
  SetWindowLongPtrW(top, GWLP_USERDATA, 77);
  EXPECT_EQ(GetWindowLongPtrW(top, GWLP_USERDATA), 77);
  EXPECT_EQ(GetWindowLongW(top, GWL_STYLE) & WS_CAPTION, static_cast<LONG>(WS_CAPTION));
}

TEST_F(Windows, FocusMessagesAndFindWindow) {
  HWND top = TopLevel(L"Finder");
  HWND a = Child(top, 1, {0, 0, 10, 10});
  HWND b = Child(top, 2, {20, 0, 30, 10});
  SetFocus(a);
  ClearLog();
  // SetFocus returns the window that lost focus. WM_KILLFOCUS goes to a before WM_SETFOCUS goes to
  // b.
  EXPECT_EQ(SetFocus(b), a);
  auto seen = Seen({WM_KILLFOCUS, WM_SETFOCUS});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].hwnd, a);
  EXPECT_EQ(seen[1].hwnd, b);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(GetActiveWindow(), top);
  // The class name is given in a different case than it was registered under ("TestWnd"), so
  // FindWindowW ignores case as well.
  EXPECT_EQ(FindWindowW(L"testwnd", L"Finder"), top);
  EXPECT_EQ(FindWindowW(nullptr, L"Nobody"), nullptr);
}

// SetWindowPos asks first (WM_WINDOWPOSCHANGING may change the move), then
// tells (WM_WINDOWPOSCHANGED), whose default handling sends WM_MOVE and
// WM_SIZE for what really changed.
TEST_F(Windows, SetWindowPosAsksThenTellsAndTheDefaultSendsMoveAndSize) {
  HWND top = TopLevel();
  HWND child = Child(top, 1, {0, 0, 40, 40});
  bool eatChanged = false;
  gHandler = [&](HWND h, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
    if (h != child) return false;
    // Every request's x of 10 is replaced here, so the child always lands at 77.
    if (msg == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lp)->x = 77;
    if (msg == WM_WINDOWPOSCHANGED && eatChanged) {
      *r = 0;
      return true;
    }
    return false;
  };
  struct Case {
    const char* what;
    int y, cx;  // x is always asked as 10, and the handler makes it 77
    bool eatChanged;
    std::vector<UINT> expect;
  };
  const Case cases[] = {
      {"moved and sized", 5, 50, false, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
      {"moved only", 9, 50, false, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
      {"nothing changed", 9, 50, false, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
      {"a handler keeping WM_WINDOWPOSCHANGED", 20, 60, true, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
  };
  // The cases run in turn on one child, each starting where the previous one left it. The child
  // starts at (0,0) sized 40. Case one changes x, y and width, so both WM_MOVE and WM_SIZE follow.
  // Case two changes only y. Case three repeats case two. Case four swallows WM_WINDOWPOSCHANGED,
  // so neither follows.
  for (const Case& c : cases) {
    eatChanged = c.eatChanged;
    ClearLog();
    SetWindowPos(child, nullptr, 10, c.y, c.cx, 40, SWP_NOZORDER);
    std::vector<UINT> seen;
    for (auto& m : Seen({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE})) seen.push_back(m.msg);
    EXPECT_EQ(seen, c.expect) << c.what;
  }
  RECT r;
  GetWindowRect(child, &r);
  POINT o{r.left, r.top};
  ScreenToClient(top, &o);
  EXPECT_EQ(o.x, 77) << "the place WM_WINDOWPOSCHANGING chose";
}

// A child tells its parent and every ancestor of its creation and of its
// end, unless it has WS_EX_NOPARENTNOTIFY; a disabled window gives up the
// mouse (WM_CANCELMODE) before it hears WM_ENABLE.
TEST_F(Windows, ParentNotifyAndCancelModeComeWhereWindowsSendsThem) {
  HWND top = TopLevel();
  HWND panel = Child(top, 1, {0, 0, 100, 100});
  ClearLog();
  HWND told = Child(panel, 7, {0, 0, 10, 10});
  HWND silent = CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"TestWnd", L"", WS_CHILD, 0, 0, 5, 5, panel,
                                reinterpret_cast<HMENU>(8), nullptr, nullptr);
  auto notes = Seen({WM_PARENTNOTIFY});
  ASSERT_EQ(notes.size(), 2u);
  // The direct parent is told first, then the ancestor. The wParam packs the event in its low word
  // and the child's id (7) in its high word.
  EXPECT_EQ(notes[0].hwnd, panel);
  EXPECT_EQ(notes[1].hwnd, top);
  EXPECT_EQ(notes[0].wParam, MAKEWPARAM(WM_CREATE, 7));
  ClearLog();
  DestroyWindow(silent);
  EXPECT_TRUE(Seen({WM_PARENTNOTIFY}).empty());
  ClearLog();
  DestroyWindow(told);
  auto ends = Seen({WM_PARENTNOTIFY, WM_DESTROY});
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0].wParam, MAKEWPARAM(WM_DESTROY, 7));
  // Three entries: the note to panel, the note to top, then the child's own WM_DESTROY.
  EXPECT_EQ(ends[2].msg, static_cast<UINT>(WM_DESTROY)) << "told before the child's own end";

  // The capture is set so that disabling the panel has a mode to cancel; GetCapture must be null
  // afterwards.
  SetCapture(panel);
  ClearLog();
  EnableWindow(panel, FALSE);
  auto order = Seen({WM_CANCELMODE, WM_ENABLE});
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].msg, static_cast<UINT>(WM_CANCELMODE));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(SystemMetrics, ScreenSizeComesFromTheEnvironment) {
  setenv("ZOZOZ_SCREEN", "600x1024", 1);
  // The environment is only read when the screen is chosen, so setting it alone would not change
  // the metrics.
  plat::user::ChooseScreenAgain();  // as a start does, also after other tests of this process
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 600);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 29);
}

// Handles nothing; the dialog is only created, measured and destroyed.
INT_PTR CALLBACK ShownOnlyProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The taskbar keeps the bottom 38 pixels of the screen: a centred dialog is
// centred in the rest, the work area, so a tall one does not reach under it.
TEST(SystemMetrics, CentredDialogsKeepToTheWorkArea) {
  // The optional restores the saved variable when reset. The destructor resets it before choosing
  // again, so the screen is chosen from the restored value and not from 640x480.
  struct ScreenOfItsOwn {
    std::optional<usertest::SavedEnvironment> saved{std::in_place, std::initializer_list<const char*>{"ZOZOZ_SCREEN"}};
    ScreenOfItsOwn() {
      setenv("ZOZOZ_SCREEN", "640x480", 1);
      AutomationChooseScreenAgain();  // an earlier test in the process may have chosen another
    }
    ~ScreenOfItsOwn() {
      saved.reset();  // the screen asked for before, chosen again
      AutomationChooseScreenAgain();
    }
  } screen;
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.left, 0);
  EXPECT_EQ(work.top, 0);
  EXPECT_EQ(work.right, 640);
  // The screen height of 480, less the taskbar's 38 pixels, gives 442.
  EXPECT_EQ(work.bottom, 442);
  // The map options' narrow form: the program's tallest dialog a 640x480
  // screen shows.
  HWND tall = CreateDialogParamW(nullptr, L"DISPLAYOPTIONS31NARROW", nullptr, ShownOnlyProc, 0);
  ASSERT_NE(tall, nullptr);
  RECT box{};
  GetWindowRect(tall, &box);
  DestroyWindow(tall);
  // The dialog is centred in the work area with integer halving: top = (442 - height) / 2.
  EXPECT_EQ(box.top, (442 - (box.bottom - box.top)) / 2);
  EXPECT_LE(box.bottom, 442);
}
