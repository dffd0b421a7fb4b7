// Frames of top-level windows: dialogs and message boxes get the dialog
// frame Windows draws (a raised edge and a line of face colour), and their
// client area lies inside it; the program's main window, an overlapped one,
// keeps no frame. AdjustWindowRectEx and GetSystemMetrics tell the same.
#include "automation_draw.h"
#include "dialog_test_helpers.h"
#include "user/input.h"

using namespace usertest;
using plat::input::Button;

namespace {

constexpr RECT kAt{100, 100, 500, 400};

struct Insets {
  LONG left, top, right, bottom;
};

// Where the client area of a window of that style lies inside its window.
Insets ClientInsets(HWND h) {
  RECT w, c;
  GetWindowRect(h, &w);
  GetClientRect(h, &c);
  POINT o{0, 0};
  ClientToScreen(h, &o);
  return Insets{o.x - w.left, o.y - w.top, w.right - (o.x + c.right), w.bottom - (o.y + c.bottom)};
}

TEST(WindowFrames, ClientAreaAndAdjustWindowRectAgreeForEachStyle) {
  const int f = GetSystemMetrics(SM_CXDLGFRAME), cap = GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ(f, 3);
  EXPECT_EQ(GetSystemMetrics(SM_CYDLGFRAME), f);
  EXPECT_EQ(GetSystemMetrics(SM_CXFIXEDFRAME), f);
  struct Case {
    const char* what;
    DWORD style, exStyle;
    Insets want;
  };
  const Case cases[] = {
      {"the main window: caption only", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, {0, cap, 0, 0}},
      {"a dialog: frame around caption and client", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, {f, f + cap, f, f}},
      {"a modal frame without a caption", WS_POPUP, WS_EX_DLGMODALFRAME, {f, f, f, f}},
      {"a dialog frame alone", WS_POPUP | WS_DLGFRAME, 0, {f, f, f, f}},
      {"a line for a border alone", WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
      {"a bare pop-up (menus, lists)", WS_POPUP, 0, {0, 0, 0, 0}},
      {"a sizing frame", WS_POPUP | WS_THICKFRAME, 0, {4, 4, 4, 4}},
  };
  RegisterTestClass();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND h = CreateWindowExW(c.exStyle, L"TestWnd", L"", c.style, kAt.left, kAt.top, kAt.right - kAt.left,
                             kAt.bottom - kAt.top, nullptr, nullptr, nullptr, nullptr);
    Insets got = ClientInsets(h);
    EXPECT_EQ(got.left, c.want.left);
    EXPECT_EQ(got.top, c.want.top);
    EXPECT_EQ(got.right, c.want.right);
    EXPECT_EQ(got.bottom, c.want.bottom);
    RECT r{0, 0, 200, 100};
    AdjustWindowRectEx(&r, c.style, FALSE, c.exStyle);
    EXPECT_EQ(r.left, -c.want.left);
    EXPECT_EQ(r.top, -c.want.top);
    EXPECT_EQ(r.right, 200 + c.want.right);
    EXPECT_EQ(r.bottom, 100 + c.want.bottom);
    DestroyWindow(h);
  }
}

// A message box from its template: the template sizes the client area, the
// frame is drawn around the caption and client, lit from the top left.
TEST(WindowFrames, DialogsAreFramedAsWindowsDrawsThem) {
  HWND dlg = CreateDialogParamW(nullptr, L"MESSAGEOK", nullptr, nullptr, 0);
  ASSERT_NE(dlg, nullptr);
  ShowWindow(dlg, SW_SHOW);
  UpdateWindow(dlg);
  Pump();
  const int f = GetSystemMetrics(SM_CXDLGFRAME), cap = GetSystemMetrics(SM_CYCAPTION);
  Insets in = ClientInsets(dlg);
  EXPECT_EQ(in.left, f);
  EXPECT_EQ(in.top, f + cap);
  EXPECT_EQ(in.bottom, f);
  RECT w;
  GetWindowRect(dlg, &w);
  auto at = [](int x, int y) { return plat::ProbeScreenPixel(x, y); };
  const int midX = (w.left + w.right) / 2, midY = (w.top + w.bottom) / 2;
  struct Probe {
    const char* what;
    COLORREF got, want;
  };
  const Probe probes[] = {
      {"outer top", at(midX, w.top), GetSysColor(COLOR_3DLIGHT)},
      {"outer left", at(w.left, midY), GetSysColor(COLOR_3DLIGHT)},
      {"outer bottom", at(midX, w.bottom - 1), GetSysColor(COLOR_3DDKSHADOW)},
      {"outer right", at(w.right - 1, midY), GetSysColor(COLOR_3DDKSHADOW)},
      {"inner top", at(midX, w.top + 1), GetSysColor(COLOR_BTNHIGHLIGHT)},
      {"inner bottom", at(midX, w.bottom - 2), GetSysColor(COLOR_BTNSHADOW)},
      {"inner right", at(w.right - 2, midY), GetSysColor(COLOR_BTNSHADOW)},
      {"face", at(w.left + 2, midY), GetSysColor(COLOR_BTNFACE)},
      {"caption inside the frame", at(w.left + f, w.top + f), GetSysColor(COLOR_ACTIVECAPTION)},
  };
  for (const Probe& p : probes) EXPECT_EQ(p.got, p.want) << p.what;
  DestroyWindow(dlg);
}

// The frame is the window system's own: a click on it reaches no client,
// and the close box keeps its place inside the frame.
TEST(WindowFrames, FrameTakesNoClicksAndTheCloseBoxStillCloses) {
  RegisterTestClass();
  HWND dlg = TopLevel(L"Box", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, kAt);
  Pump();
  ClearLog();
  const int f = GetSystemMetrics(SM_CXDLGFRAME);
  for (POINT p : {POINT{kAt.left + 1, 250}, POINT{300, kAt.bottom - 2}, POINT{kAt.right - 1, 250}}) {
    plat::input::MouseButton(p.x, p.y, Button::Left, true);
    plat::input::MouseButton(p.x, p.y, Button::Left, false);
  }
  Pump();
  EXPECT_TRUE(Seen({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
  plat::input::MouseButton(kAt.right - f - 15, kAt.top + f + 14, Button::Left, true);
  plat::input::MouseButton(kAt.right - f - 15, kAt.top + f + 14, Button::Left, false);
  Pump();
  EXPECT_FALSE(IsWindow(dlg));
}

}  // namespace
