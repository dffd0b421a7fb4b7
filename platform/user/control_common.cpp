// Registration of the standard control classes and what they share.
#include "user/control_common.h"

#include <algorithm>
#include <cwctype>
#include <mutex>

#include "user/state.h"

namespace plat::ctl {

namespace {

// Characters are compared through towlower; the strings match only when both end together, so a
// prefix never matches.
bool SameNoCase(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towlower(static_cast<wint_t>(*a)) != std::towlower(static_cast<wint_t>(*b))) return false;
  return !*a && !*b;
}

// Classes get no instance, cursor or icon; the extra bytes must hold at least the state pointer at
// offset 0.
void Register(const wchar_t* name, WNDPROC proc, UINT style, int extra, HBRUSH brush) {
  WNDCLASSW wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extra;
  wc.hbrBackground = brush;
  wc.lpszClassName = name;
  RegisterClassW(&wc);
  user::KeepClass(name);
}

}  // namespace

void RegisterSystemClasses() {
  static std::once_flag once;
  // std::call_once makes repeated or concurrent calls register the classes once.
  std::call_once(once, [] {
    const int ptr = static_cast<int>(sizeof(LONG_PTR));
    Register(L"Button", ButtonProc, CS_DBLCLKS | CS_PARENTDC, ptr, nullptr);
    Register(L"Static", StaticProc, CS_DBLCLKS | CS_PARENTDC, ptr, nullptr);
    Register(L"Edit", EditProc, CS_DBLCLKS | CS_PARENTDC, ptr, nullptr);
    Register(L"ListBox", ListBoxProc, CS_DBLCLKS | CS_PARENTDC, ptr, nullptr);
    Register(L"ComboBox", ComboBoxProc, CS_DBLCLKS | CS_PARENTDC, ptr, nullptr);
    // The popup list shares ListBoxProc; popups use CS_SAVEBITS, and the dialog class reserves
    // DLGWINDOWEXTRA and more bytes besides.
    Register(kComboListClass, ListBoxProc, CS_DBLCLKS | CS_SAVEBITS, ptr, nullptr);
    Register(kDialogClass, DialogClassProc, CS_SAVEBITS | CS_DBLCLKS, DLGWINDOWEXTRA + 2 + ptr, nullptr);
    Register(kMenuClass, PopupMenuProc, CS_SAVEBITS, ptr, nullptr);
  });
}

// The virtual destructor runs, so a Combo closes its popup; zeroing the slot makes later State
// calls return null.
void Detach(HWND h) {
  delete reinterpret_cast<ControlBase*>(GetWindowLongPtrW(h, 0));
  SetWindowLongPtrW(h, 0, 0);
}

// These messages never reach DefWindowProcW. WM_ERASEBKGND returns 1 so the background counts as
// erased, since painting covers it; WM_SETFONT without state is still reported as handled.
bool HandleCommon(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, void (*draw)(HWND h, HDC dc, const RECT& rc),
                  LRESULT* result) {
  *result = 0;
  switch (msg) {
    case WM_NCDESTROY:
      Detach(h);
      return true;
    case WM_ERASEBKGND:
      *result = 1;
      return true;
    case WM_PAINT:
      PaintControl(h, draw);
      return true;
  }
  auto* s = State<ControlBase>(h);
  if (msg == WM_GETFONT) {
    *result = s ? reinterpret_cast<LRESULT>(s->font) : 0;
    return true;
  }
  if (msg == WM_SETFONT) {
    if (s) s->font = reinterpret_cast<HFONT>(wParam);
    // Repaints with erase only when LOWORD(lParam) asks.
    if (LOWORD(lParam)) InvalidateRect(h, nullptr, TRUE);
    *result = 0;
    return true;
  }
  return false;
}

HFONT FontOf(HWND h) {
  auto* s = State<ControlBase>(h);
  if (s && s->font) return s->font;
  // Without a font of its own the control uses the stock SYSTEM_FONT.
  return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

void PaintControl(HWND h, void (*draw)(HWND h, HDC dc, const RECT& rc)) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  // If BeginPaint fails, nothing is drawn and EndPaint is skipped.
  if (!dc) return;
  RECT rc;
  GetClientRect(h, &rc);
  HGDIOBJ old = SelectObject(dc, FontOf(h));
  draw(h, dc, rc);
  SelectObject(dc, old);
  EndPaint(h, &ps);
}

void NotifyParent(HWND h, UINT code) {
  HWND parent = GetParent(h);
  if (!parent) return;
  // wParam carries the control id low and the code high; lParam is the control's handle. Without a
  // parent nothing is sent.
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), code), reinterpret_cast<LPARAM>(h));
}

HBRUSH ControlColors(HWND h, HDC dc, UINT msg) {
  HWND parent = GetParent(h);
  // A zero result means the parent did not handle it, so DefWindowProcW supplies the default brush
  // and colours.
  LRESULT r = parent ? SendMessageW(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)) : 0;
  if (!r) r = DefWindowProcW(h, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h));
  return reinterpret_cast<HBRUSH>(r);
}

bool ClassIs(HWND h, const wchar_t* name) {
  // Class names longer than 31 characters are truncated before the comparison.
  wchar_t cls[32] = {};
  GetClassNameW(h, cls, 32);
  return SameNoCase(cls, name);
}

bool ClickThrough(const wchar_t* className, DWORD style) {
  if (SameNoCase(className, L"Button")) return (style & BS_TYPEMASK) == BS_GROUPBOX;
  if (SameNoCase(className, L"Static")) return !(style & SS_NOTIFY);
  return false;
}

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }

std::wstring TextOf(HWND h) {
  // The buffer is one longer for the terminator, then cut to the count copied, with a negative
  // result taken as 0.
  int n = GetWindowTextLengthW(h);
  std::wstring t(static_cast<size_t>(n) + 1, L'\0');
  int got = GetWindowTextW(h, t.data(), n + 1);
  t.resize(static_cast<size_t>(got < 0 ? 0 : got));
  return t;
}

void FillSolid(HDC dc, const RECT& r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void FrameSolid(HDC dc, const RECT& r, COLORREF c) { FrameEdges(dc, r, c, c); }

void FrameEdges(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  // An empty rectangle draws nothing; each edge is a 1-pixel line inside r.
  if (r.right <= r.left || r.bottom <= r.top) return;
  FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

int LineHeight(HDC dc) {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // Falls back to 16 when the metrics give no positive height.
  return tm.tmHeight > 0 ? tm.tmHeight : 16;
}

int TextWidth(HDC dc, const std::wstring& text, size_t count) {
  if (count == 0) return 0;
  SIZE sz{};
  // count is capped at the string's length.
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(std::min(count, text.size())), &sz);
  return sz.cx;
}

}  // namespace plat::ctl
