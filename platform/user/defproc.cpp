// Default handling of window messages.
#include <algorithm>

#include "internal/window_target.h"
#include "user/gdi_calls.h"
#include "user/state.h"

using namespace plat::user;

namespace {

// Stores the text under the state lock, with null stored as an empty string, and returns FALSE for
// an unknown window. The caption is redrawn only after the lock is released, so drawing never runs
// while the window table is held.
LRESULT SetText(HWND hwnd, LPCWSTR text) {
  bool caption;
  {
    Lock lk(Mutex());
    Wnd* w = Find(hwnd);
    if (!w) return FALSE;
    w->text = text ? text : L"";
    caption = HasCaption(w);
  }
  if (caption) DrawNonClient(hwnd);
  return TRUE;
}

// Copies at most max - 1 characters and always ends the copy with a terminator, so "Hello" with
// max 4 gives "Hel" and returns 3. An unknown window, a null buffer or a max of 0 returns 0 and
// writes nothing.
LRESULT GetText(HWND hwnd, WPARAM max, LPWSTR out) {
  Lock lk(Mutex());
  Wnd* w = Find(hwnd);
  if (!w || !out || max == 0) return 0;
  size_t n = std::min(w->text.size(), static_cast<size_t>(max - 1));
  std::copy_n(w->text.data(), n, out);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

LRESULT Erase(HWND hwnd, HDC hdc) {
  HBRUSH brush;
  {
    Lock lk(Mutex());
    Wnd* w = Find(hwnd);
    if (!w) return 0;
    brush = w->cls->wc.hbrBackground;
  }
  // A class without a background brush returns 0, which reports the background as not erased.
  if (!brush) return 0;
  // The DC's clip (the update region, for BeginPaint's) limits the fill.
  RECT r;
  GetClientRect(hwnd, &r);
  FillRect(hdc, &r, brush);
  return 1;
}

// SetWindowPos has moved or sized the window: it hears of it as WM_MOVE
// (its client area's place: in the parent's client area for a child, on the
// screen for a top-level window) and WM_SIZE.
LRESULT PositionChanged(HWND hwnd, const WINDOWPOS* pos) {
  if (!pos) return 0;
  if (!(pos->flags & SWP_NOMOVE)) {
    POINT o{pos->x, pos->y};
    // A top-level window reports its client origin on the screen, found by mapping (0, 0) through
    // ClientToScreen. A child reports pos's x and y as they stand.
    if (GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow()) {
      o = POINT{0, 0};
      ClientToScreen(hwnd, &o);
    }
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
  }
  if (!(pos->flags & SWP_NOSIZE)) {
    RECT c;
    // GetClientRect's left and top are 0, so right and bottom are the client width and height that
    // WM_SIZE carries.
    GetClientRect(hwnd, &c);
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
  }
  return 0;
}

}  // namespace

LRESULT WINAPI DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // Only a string name becomes the text; an ordinal name is skipped. TRUE lets the creation go
      // on.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) SetText(hwnd, cs->lpszName);
      return TRUE;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are masked off, so SC_CLOSE still matches when any
      // of them is set.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 on a child closes its root window through SC_CLOSE, then WM_CLOSE, then
      // DestroyWindow.
      if (wParam == VK_F4) SendMessageW(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_ERASEBKGND:
      return Erase(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_WINDOWPOSCHANGED:
      return PositionChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_CANCELMODE:
      // A window being disabled, or losing the user's attention, lets the
      // mouse go.
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The BeginPaint and EndPaint pair validates the update region, so WM_PAINT does not keep
      // arriving for a window that draws nothing.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT:
      return SetText(hwnd, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
      return GetText(hwnd, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH: {
      Lock lk(Mutex());
      Wnd* w = Find(hwnd);
      // The length leaves out the terminator.
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        HWND focus = GetFocus();
        // An activated window takes the focus unless the focus is already on it or on one of its
        // descendants.
        if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) SetFocus(hwnd);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      return 1;  // activate
    case WM_NCHITTEST:
      // Every point of the window counts as client area.
      return HTCLIENT;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // Static-like controls and buttons get window-text colour on the button face, and the
      // returned brush fills their background. Edits and list boxes below use the window colour
      // instead.
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
  }
  return 0;
}
