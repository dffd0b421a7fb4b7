// BUTTON: push and default push buttons, check boxes, radio buttons, group
// boxes and owner-drawn buttons, with the notifications Windows sends: one
// BN_CLICKED per click; BN_DOUBLECLICKED for a second click only from radio,
// user and owner-drawn buttons or with BS_NOTIFY (others take it as a second
// click); nothing for a state set by a message.
#include "user/control_common.h"

#include <algorithm>

namespace plat::ctl {

namespace {

// Per-window state of every BUTTON, created at WM_NCCREATE and reached through State<Button>. The
// check field holds BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE as BM_SETCHECK stores it.
struct Button : ControlBase {
  UINT check = BST_UNCHECKED;
  bool pushed = false;     // drawn pressed
  bool tracking = false;   // mouse button held since a press on it
  // Set only by a first space key-down, not an auto-repeat, so that only a key-up matching that
  // press counts as a click.
  bool spaceDown = false;
  // Mirrors WM_SETFOCUS and WM_KILLFOCUS; it drives the focus rectangle, ODS_FOCUS and BST_FOCUS.
  bool focused = false;
};

// The button type from the low style bits; flags such as BS_PUSHLIKE, BS_NOTIFY and BS_LEFTTEXT
// lie outside BS_TYPEMASK and are tested separately.
UINT Kind(HWND h) { return StyleOf(h) & BS_TYPEMASK; }

bool IsRadio(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsCheck(UINT kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

// Asked at WM_LBUTTONDBLCLK: when false, the double click is handled as one more press.
bool NotifiesDoubleClick(HWND h) {
  UINT kind = Kind(h);
  return kind == BS_RADIOBUTTON || kind == BS_USERBUTTON || kind == BS_OWNERDRAW || (StyleOf(h) & BS_NOTIFY);
}

// The other automatic radio buttons of h's group lose their check.
void UncheckGroup(HWND h) {
  // A button without a parent has no group, so nothing is unchecked.
  HWND parent = GetParent(h);
  if (!parent) return;
  HWND first = h;
  // The walk back stops at the nearest sibling carrying WS_GROUP, or at the first sibling when
  // none does; if h itself has WS_GROUP, the group starts at h.
  for (HWND w = h; w && !(StyleOf(w) & WS_GROUP);) {
    HWND prev = GetWindow(w, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
    w = prev;
  }
  // The walk forward ends before the next WS_GROUP sibling. Only automatic radio buttons of class
  // Button are unchecked, through BM_SETCHECK so each one repaints.
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w != first && (StyleOf(w) & WS_GROUP)) break;
    if (w == h) continue;
    if (ClassIs(w, L"Button") && Kind(w) == BS_AUTORADIOBUTTON)
      SendMessageW(w, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// The automatic state change happens before BN_CLICKED, so a parent reading BM_GETCHECK in its
// handler sees the new state. BS_AUTO3STATE cycles through (check + 1) % 3: unchecked, checked,
// indeterminate, unchecked. Every other type only notifies.
void Clicked(HWND h) {
  UINT kind = Kind(h);
  auto* s = State<Button>(h);
  if (s) {
    if (kind == BS_AUTOCHECKBOX) SendMessageW(h, BM_SETCHECK, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    if (kind == BS_AUTO3STATE) SendMessageW(h, BM_SETCHECK, (s->check + 1) % 3, 0);
    if (kind == BS_AUTORADIOBUTTON) {
      // h is checked before its siblings are cleared; UncheckGroup skips h itself.
      SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
      UncheckGroup(h);
    }
  }
  NotifyParent(h, BN_CLICKED);
}

// Repaints only on a real change, so a stream of WM_MOUSEMOVE messages while tracking causes no
// redraw.
void SetPushed(HWND h, bool pushed) {
  auto* s = State<Button>(h);
  if (!s || s->pushed == pushed) return;
  s->pushed = pushed;
  InvalidateRect(h, nullptr, FALSE);
}

// lParam is in client coordinates. The signed GET_X/GET_Y macros make points left of or above the
// button, which arrive while the mouse is captured, count as outside.
bool Inside(HWND h, LPARAM lParam) {
  RECT r;
  GetClientRect(h, &r);
  int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Multiline text wraps from the top; single-line text is centred vertically. The two-bit BS_CENTER
// field picks BS_LEFT, BS_RIGHT or both bits for centre; zero adds no alignment flag, leaving
// DrawText's left default.
UINT TextFormat(DWORD style, bool multiline) {
  UINT f = multiline ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER);
  DWORD h = style & BS_CENTER;
  if (h == BS_LEFT) f |= DT_LEFT;
  else if (h == BS_RIGHT) f |= DT_RIGHT;
  else if (h == BS_CENTER) f |= DT_CENTER;
  return f;
}

// Text inside r, vertically centred also when it wraps.
RECT DrawLabel(HDC dc, const std::wstring& text, RECT r, UINT format, bool multiline) {
  // Returns the rectangle the text actually covers, which the caller uses for the focus rectangle.
  RECT box = r;
  if (multiline) {
    RECT calc = r;
    // Wrapped text is measured first so it can be centred: r 40 high with two lines of 16 gives a
    // top offset of (40 - 32) / 2 = 4; text taller than r gets offset 0.
    DrawTextW(dc, text.c_str(), -1, &calc, format | DT_CALCRECT);
    int h = calc.bottom - calc.top;
    box.top = r.top + std::max<LONG>(0, (r.bottom - r.top - h) / 2);
    box.bottom = box.top + h;
  }
  DrawTextW(dc, text.c_str(), -1, &box, format);
  // A second measure of the final box gives the text's width and height. DT_CALCRECT keeps the
  // left edge, so the horizontal position is recomputed from the alignment flags.
  RECT calc = box;
  DrawTextW(dc, text.c_str(), -1, &calc, format | DT_CALCRECT);
  int w = calc.right - calc.left, hh = calc.bottom - calc.top;
  if (format & DT_CENTER) calc.left = box.left + (box.right - box.left - w) / 2;
  else if (format & DT_RIGHT) calc.left = box.right - w;
  else calc.left = box.left;
  calc.right = calc.left + w;
  if (!multiline) calc.top = box.top + (box.bottom - box.top - hh) / 2;
  calc.bottom = calc.top + hh;
  return calc;
}

// BS_PUSHLIKE check boxes and radio buttons are also drawn here and look pressed while checked.
// Layers: a dark outer frame, a second one for the default push button, then a sunken or raised
// edge.
void PaintPush(HWND h, HDC dc, const RECT& rc, Button* s, bool enabled) {
  DWORD style = StyleOf(h);
  bool pushed = s->pushed || ((style & BS_PUSHLIKE) && s->check == BST_CHECKED);
  FillSolid(dc, rc, GetSysColor(COLOR_BTNFACE));
  RECT r = rc;
  FrameSolid(dc, r, GetSysColor(COLOR_3DDKSHADOW));
  InflateRectBy(&r, -1);
  if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
    FrameSolid(dc, r, GetSysColor(COLOR_3DDKSHADOW));
    InflateRectBy(&r, -1);
  }
  if (pushed)
    FrameSolid(dc, r, GetSysColor(COLOR_BTNSHADOW));
  else
    FrameEdges(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  // The label is inset 4 pixels left and right, 2 top and bottom, and moves 1 pixel right and down
  // while pressed.
  RECT text{rc.left + 4, rc.top + 2, rc.right - 4, rc.bottom - 2};
  if (pushed) OffsetRectBy(&text, 1, 1);
  // Push buttons with no horizontal alignment bits get their label centred.
  if (!(style & BS_CENTER)) style |= BS_CENTER;
  DrawLabel(dc, TextOf(h), text, TextFormat(style, style & BS_MULTILINE), style & BS_MULTILINE);
  if (s->focused) {
    RECT f{rc.left + 3, rc.top + 3, rc.right - 3, rc.bottom - 3};
    DrawFocusRect(dc, &f);
  }
}

// The mark's face turns to button face while pressed or disabled; ink turns grey when disabled.
void PaintMark(HDC dc, const RECT& box, UINT kind, UINT check, bool enabled, bool pushed) {
  COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  COLORREF face = GetSysColor(pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
  if (IsRadio(kind)) {
    HBRUSH b = CreateSolidBrush(face);
    HPEN p = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    HGDIOBJ ob = SelectObject(dc, b), op = SelectObject(dc, p);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    // The dot is inset 4 pixels; in the 13-pixel box that leaves a 5-pixel dot. Each created brush
    // and pen is selected out again before it is deleted.
    if (check == BST_CHECKED) {
      HBRUSH dot = CreateSolidBrush(ink);
      HPEN dp = CreatePen(PS_SOLID, 1, ink);
      SelectObject(dc, dot);
      SelectObject(dc, dp);
      Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
      SelectObject(dc, b);
      SelectObject(dc, p);
      DeleteObject(dot);
      DeleteObject(dp);
    }
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(b);
    DeleteObject(p);
    return;
  }
  // An indeterminate box gets a button-face background and a grey tick.
  FillSolid(dc, box, check == BST_INDETERMINATE ? GetSysColor(COLOR_BTNFACE) : face);
  FrameSolid(dc, box, GetSysColor(COLOR_3DDKSHADOW));
  if (check != BST_UNCHECKED) {
    // A tick, two pixels thick.
    HPEN p = CreatePen(PS_SOLID, 2, check == BST_INDETERMINATE ? GetSysColor(COLOR_GRAYTEXT) : ink);
    HGDIOBJ op = SelectObject(dc, p);
    // The tick uses the width for both axes, taking the box as square; for w = 13 it runs from (3,
    // 6) to (5, 9) to (10, 3) relative to the box.
    int l = box.left, t = box.top, w = box.right - box.left;
    MoveToEx(dc, l + 3, t + w / 2, nullptr);
    LineTo(dc, l + w / 2 - 1, t + w - 4);
    LineTo(dc, l + w - 3, t + 3);
    SelectObject(dc, op);
    DeleteObject(p);
  }
}

void PaintCheckOrRadio(HWND h, HDC dc, const RECT& rc, Button* s, bool enabled) {
  DWORD style = StyleOf(h);
  if (style & BS_PUSHLIKE) {
    PaintPush(h, dc, rc, s, enabled);
    return;
  }
  // The parent may set text colours on dc through WM_CTLCOLORSTATIC; only a disabled button
  // overrides them with grey.
  HBRUSH bg = ControlColors(h, dc, WM_CTLCOLORSTATIC);
  if (bg) FillRect(dc, &rc, bg);
  // The mark is a 13-pixel square centred vertically; BS_LEFTTEXT moves it to the right edge and
  // the text to its left, with a 4-pixel gap.
  int size = 13;
  int top = rc.top + (rc.bottom - rc.top - size) / 2;
  bool left = style & BS_LEFTTEXT;
  RECT box = left ? RECT{rc.right - size, top, rc.right, top + size} : RECT{rc.left, top, rc.left + size, top + size};
  PaintMark(dc, box, style & BS_TYPEMASK, s->check, enabled, s->pushed);
  SetBkMode(dc, TRANSPARENT);
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  RECT text = left ? RECT{rc.left, rc.top, rc.right - size - 4, rc.bottom} : RECT{rc.left + size + 4, rc.top, rc.right, rc.bottom};
  bool multi = style & BS_MULTILINE;
  UINT format = TextFormat(style, multi);
  std::wstring label = TextOf(h);
  // An empty label draws neither text nor focus rectangle.
  if (label.empty()) return;
  RECT drawn = DrawLabel(dc, label, text, format, multi);
  if (s->focused) {
    // The focus rectangle spans the drawn text plus 1 pixel on each side.
    RECT f{drawn.left - 1, drawn.top, drawn.right + 1, drawn.bottom};
    DrawFocusRect(dc, &f);
  }
}

// The frame's top edge lies half a line down so the title sits across it; a shadow frame with a
// highlight frame inside it gives the etched look.
void PaintGroup(HWND h, HDC dc, const RECT& rc, bool enabled) {
  HBRUSH bg = ControlColors(h, dc, WM_CTLCOLORSTATIC);
  std::wstring title = TextOf(h);
  int lh = LineHeight(dc);
  int mid = rc.top + lh / 2;
  RECT frame{rc.left, mid, rc.right, rc.bottom};
  FrameSolid(dc, frame, GetSysColor(COLOR_BTNSHADOW));
  InflateRectBy(&frame, -1);
  FrameEdges(dc, frame, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT));
  if (title.empty()) return;
  RECT calc{0, 0, 0, 0};
  DrawTextW(dc, title.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT);
  // The title's background runs from 8 pixels in to the text width plus 12, capped 4 pixels short
  // of the right edge, and hides the frame line behind the title; the text itself starts 10 pixels
  // in.
  RECT t{rc.left + 8, rc.top, std::min<LONG>(rc.left + 12 + calc.right, rc.right - 4), rc.top + lh};
  if (bg) FillRect(dc, &t, bg);
  SetBkMode(dc, TRANSPARENT);
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  t.left += 2;
  DrawTextW(dc, title.c_str(), -1, &t, DT_SINGLELINE | DT_LEFT | DT_TOP);
}

// Painting is left wholly to the parent through WM_DRAWITEM; the control draws nothing itself.
// itemState carries the pressed, focused and disabled states.
void PaintOwnerDraw(HWND h, HDC dc, const RECT& rc, Button* s, bool enabled) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = (s->pushed ? ODS_SELECTED : 0) | (s->focused ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
  dis.hwndItem = h;
  dis.hDC = dc;
  dis.rcItem = rc;
  SendMessageW(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// A button whose state was never attached draws nothing. Owner-drawn, group box, check and radio
// types have their own painters; any other type is painted as a push button.
void Draw(HWND h, HDC dc, const RECT& rc) {
  auto* s = State<Button>(h);
  bool enabled = IsWindowEnabled(h);
  UINT kind = Kind(h);
  if (s) {
    if (kind == BS_OWNERDRAW)
      PaintOwnerDraw(h, dc, rc, s, enabled);
    else if (kind == BS_GROUPBOX)
      PaintGroup(h, dc, rc, enabled);
    else if (IsCheck(kind) || IsRadio(kind))
      PaintCheckOrRadio(h, dc, rc, s, enabled);
    else
      PaintPush(h, dc, rc, s, enabled);
  }
}

// Tells the dialog manager what the control is: group boxes are static, push buttons say whether
// they are the default so the default can move, and radio buttons take part in arrow-key
// navigation.
LRESULT DlgCode(HWND h) {
  UINT kind = Kind(h);
  if (kind == BS_GROUPBOX) return DLGC_STATIC;
  if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (kind == BS_PUSHBUTTON || kind == BS_PUSHBOX) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (IsRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  return DLGC_BUTTON;
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT common;
  // Painting, fonts, erasing and WM_NCDESTROY are handled before the switch, with Draw as the
  // painter.
  if (HandleCommon(h, msg, wParam, lParam, Draw, &common)) return common;
  auto* s = State<Button>(h);
  switch (msg) {
    case WM_NCCREATE:
      Attach<Button>(h);
      return DefWindowProcW(h, msg, wParam, lParam);
    case WM_GETDLGCODE:
      return DlgCode(h);
    case WM_SETTEXT:
    // The default handler stores the text or enabled state first; the repaint follows it.
    case WM_ENABLE: {
      LRESULT r = DefWindowProcW(h, msg, wParam, lParam);
      InvalidateRect(h, nullptr, FALSE);
      return r;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (s) s->focused = msg == WM_SETFOCUS;
      // Losing focus in the middle of a press drops the capture and the pressed look, so the later
      // button release clicks nothing.
      if (msg == WM_KILLFOCUS && s && s->tracking) {
        s->tracking = false;
        ReleaseCapture();
      }
      if (msg == WM_KILLFOCUS) SetPushed(h, false);
      InvalidateRect(h, nullptr, FALSE);
      if (StyleOf(h) & BS_NOTIFY) NotifyParent(h, msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      return 0;
    // A group box ignores double clicks; on a button that does not notify them, the double click
    // falls through as a new press.
    case WM_LBUTTONDBLCLK:
      if (Kind(h) == BS_GROUPBOX) return 0;
      if (NotifiesDoubleClick(h)) {
        NotifyParent(h, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (!s || Kind(h) == BS_GROUPBOX) return 0;
      // Capture keeps WM_MOUSEMOVE and WM_LBUTTONUP coming while the mouse is outside, so the
      // pressed look can follow the pointer.
      SetCapture(h);
      s->tracking = true;
      if (GetFocus() != h) SetFocus(h);
      SetPushed(h, true);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->tracking) SetPushed(h, Inside(h, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (!s || !s->tracking) return 0;
      s->tracking = false;
      ReleaseCapture();
      // A click counts only when the release happens while the button looks pressed, that is, with
      // the pointer inside.
      if (s->pushed) {
        SetPushed(h, false);
        Clicked(h);
      }
      return 0;
    // Capture taken by another window ends the press without a click. The ReleaseCapture calls
    // above clear tracking first, so their own WM_CAPTURECHANGED does nothing here.
    case WM_CAPTURECHANGED:
      if (s && s->tracking) {
        s->tracking = false;
        SetPushed(h, false);
      }
      return 0;
    case WM_KEYDOWN:
      // Bit 30 of lParam is set on auto-repeat key-downs, which are ignored.
      if (s && wParam == VK_SPACE && !(lParam & (1L << 30))) {
        s->spaceDown = true;
        SetPushed(h, true);
      }
      return 0;
    case WM_KEYUP:
      if (s && wParam == VK_SPACE && s->spaceDown) {
        s->spaceDown = false;
        SetPushed(h, false);
        Clicked(h);
      }
      return 0;
    // Characters are consumed and never reach DefWindowProcW.
    case WM_CHAR:
      return 0;
    case BM_CLICK:
      // BM_CLICK skips mouse tracking and does nothing on a disabled button or a group box.
      if (IsWindowEnabled(h) && Kind(h) != BS_GROUPBOX) Clicked(h);
      return 0;
    case BM_GETCHECK:
      return s && (IsCheck(Kind(h)) || IsRadio(Kind(h))) ? s->check : BST_UNCHECKED;
    case BM_SETCHECK:
      if (s && (IsCheck(Kind(h)) || IsRadio(Kind(h)))) {
        // Values above BST_INDETERMINATE count as checked, and only 3-state types keep
        // BST_INDETERMINATE: wParam 2 on a BS_CHECKBOX stores BST_CHECKED. No notification is
        // sent; the control repaints only on change.
        UINT v = wParam > BST_INDETERMINATE ? BST_CHECKED : static_cast<UINT>(wParam);
        if (v == BST_INDETERMINATE && Kind(h) != BS_3STATE && Kind(h) != BS_AUTO3STATE) v = BST_CHECKED;
        if (v != s->check) {
          s->check = v;
          InvalidateRect(h, nullptr, FALSE);
        }
      }
      return 0;
    case BM_GETSTATE:
      // The check value is combined with the BST_PUSHED and BST_FOCUS bits.
      return s ? (s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0)) : 0;
    case BM_SETSTATE:
      SetPushed(h, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      DWORD style = StyleOf(h);
      // Only the low 16 bits, the button type and BS_ flags, are replaced; the high window-style
      // bits stay. A nonzero LOWORD(lParam) repaints.
      SetWindowLongW(h, GWL_STYLE, static_cast<LONG>((style & 0xFFFF0000u) | (wParam & 0xFFFF)));
      if (LOWORD(lParam)) InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
  }
  return DefWindowProcW(h, msg, wParam, lParam);
}

}  // namespace plat::ctl
