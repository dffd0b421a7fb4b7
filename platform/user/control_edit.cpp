// EDIT, single line: typing, deleting, caret movement and selection with
// the keyboard and the mouse, select all, cut, copy and paste through the
// program's clipboard, read-only and digits-only fields, a length limit, and
// EN_UPDATE then EN_CHANGE after every change of the text, the program's own
// SetWindowTextW included.
#include <algorithm>
#include <cwctype>

#include "user/clipboard.h"
#include "user/control_common.h"

namespace plat::ctl {

namespace {

// Per-window state of the field, attached at WM_NCCREATE. selStart and selEnd are character
// indices into text. The selection is the range between them in either order, and selEnd is where
// the caret is drawn. scroll is the index of the first drawn character. limit is applied only to
// changes made with byUser set, so WM_SETTEXT, EM_REPLACESEL and the creation text can go past it.
struct Edit : ControlBase {
  std::wstring text;
  int selStart = 0;  // anchor
  int selEnd = 0;    // caret
  int scroll = 0;    // first visible character
  // This is the default length cap; EM_LIMITTEXT with 0 raises it to 0x7FFFFFFE.
  int limit = 30000;
  bool focused = false;
  bool modified = false;
  bool dragging = false;
};

// The selection ends are ordered here: after Shift+Left from caret 5, selStart is 5 and selEnd is
// 4, so the selected range is [4, 5).
int SelLo(const Edit* s) { return std::min(s->selStart, s->selEnd); }
int SelHi(const Edit* s) { return std::max(s->selStart, s->selEnd); }
int Len(const Edit* s) { return static_cast<int>(s->text.size()); }

// Every user edit and every EM_REPLACESEL ends here: the text is marked modified, the field
// repaints, and the parent gets EN_UPDATE before EN_CHANGE.
void Changed(HWND h, Edit* s) {
  s->modified = true;
  InvalidateRect(h, nullptr, FALSE);
  NotifyParent(h, EN_UPDATE);
  NotifyParent(h, EN_CHANGE);
}

// Keeps the caret inside the visible part.
void ScrollToCaret(HWND h, Edit* s) {
  RECT rc;
  GetClientRect(h, &rc);
  // The usable width leaves the 2-pixel margin that Draw keeps on each side, and never drops below
  // 1.
  int width = std::max<int>(1, rc.right - rc.left - 4);
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, FontOf(h));
  // A caret to the left of the view pulls the view back to the caret.
  s->scroll = std::min(s->scroll, s->selEnd);
  // Otherwise the first visible character advances until the text from it to the caret fits. With
  // 10-pixel characters, width 100 and caret 15, scroll stops at 5.
  while (s->scroll < s->selEnd &&
         TextWidth(dc, s->text.substr(static_cast<size_t>(s->scroll)), static_cast<size_t>(s->selEnd - s->scroll)) > width)
    ++s->scroll;
  SelectObject(dc, old);
  ReleaseDC(h, dc);
}

// Replaces the selection with insert and leaves the caret just after it. For user edits, room is
// the limit minus the length once the selection is gone: with limit 10, length 10, 2 characters
// selected and insert "abcd", room is 2 and only "ab" goes in.
void ReplaceSelection(HWND h, Edit* s, const std::wstring& insert, bool byUser) {
  int lo = SelLo(s), hi = SelHi(s);
  std::wstring add = insert;
  if (byUser) {
    int room = s->limit - (Len(s) - (hi - lo));
    if (room < static_cast<int>(add.size())) {
      add.resize(static_cast<size_t>(std::max(room, 0)));
      // When none of the insert fits, the parent gets EN_MAXTEXT. With no selection the call ends
      // there; otherwise the selection is still removed. An insert that fits in part sends no
      // EN_MAXTEXT.
      if (add.empty() && (hi == lo || !insert.empty())) {
        NotifyParent(h, EN_MAXTEXT);
        if (hi == lo) return;
      }
    }
  }
  // With nothing to remove and nothing to add, nothing changes and nothing is sent.
  if (add.empty() && lo == hi) return;
  s->text.replace(static_cast<size_t>(lo), static_cast<size_t>(hi - lo), add);
  s->selStart = s->selEnd = lo + static_cast<int>(add.size());
  ScrollToCaret(h, s);
  Changed(h, s);
}

// The caret is clamped to the text, so Left at 0 or Right at the end stays put. extend keeps the
// anchor; otherwise the selection collapses. No EN_CHANGE is sent, because the text is unchanged.
void MoveCaret(HWND h, Edit* s, int pos, bool extend) {
  pos = std::clamp(pos, 0, Len(s));
  s->selEnd = pos;
  if (!extend) s->selStart = pos;
  ScrollToCaret(h, s);
  InvalidateRect(h, nullptr, FALSE);
}

// Maps a client x to a caret index. It steps past each visible character while x, less the 2-pixel
// margin, is at or past that character's midpoint. With 10-pixel characters and scroll 0, x 16
// gives 1 and x 18 gives 2.
int CharAt(HWND h, Edit* s, int x) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, FontOf(h));
  std::wstring vis = s->text.substr(static_cast<size_t>(std::min(s->scroll, Len(s))));
  int pos = s->scroll;
  int prev = 0;
  for (size_t i = 1; i <= vis.size(); ++i) {
    int w = TextWidth(dc, vis, i);
    if (x - 2 < (prev + w) / 2) break;
    prev = w;
    pos = s->scroll + static_cast<int>(i);
  }
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return pos;
}

// The style is read on every call, so EM_SETREADONLY takes effect at once.
bool ReadOnly(HWND h) { return StyleOf(h) & ES_READONLY; }

void Draw(HWND h, HDC dc, const RECT& rc) {
  auto* s = State<Edit>(h);
  bool enabled = IsWindowEnabled(h);
  // A read-only or disabled field asks the parent for static colours instead of edit colours.
  HBRUSH bg = ControlColors(h, dc, (ReadOnly(h) || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  if (bg) FillRect(dc, &rc, bg);
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  if (s) {
    std::wstring shown = s->text;
    // Using the same number of asterisks keeps indices and the selection lined up with the real
    // text.
    if (StyleOf(h) & ES_PASSWORD) shown.assign(shown.size(), L'*');
    std::wstring vis = shown.substr(static_cast<size_t>(std::min(s->scroll, Len(s))));
    int lh = LineHeight(dc);
    int y = rc.top + std::max<LONG>(0, (rc.bottom - rc.top - lh) / 2);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, rc.left + 2, y, vis.c_str(), static_cast<int>(vis.size()));
    // The selection ends are made relative to the first visible character. They are clamped at 0,
    // so a selection that starts left of the view is drawn from the left edge.
    int lo = std::max(SelLo(s) - s->scroll, 0), hi = std::max(SelHi(s) - s->scroll, 0);
    // The selection is drawn only while the field has focus. The selected characters are drawn
    // again over the highlight, in the highlight text colour.
    if (s->focused && hi > lo) {
      int x0 = rc.left + 2 + TextWidth(dc, vis, static_cast<size_t>(lo));
      int x1 = rc.left + 2 + TextWidth(dc, vis, static_cast<size_t>(hi));
      RECT sel{x0, y, std::min<LONG>(x1, rc.right), y + lh};
      FillSolid(dc, sel, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      std::wstring part = vis.substr(static_cast<size_t>(lo), static_cast<size_t>(hi - lo));
      TextOutW(dc, x0, y, part.c_str(), static_cast<int>(part.size()));
    }
    if (s->focused) {
      // The caret is a 1-pixel bar drawn at selEnd.
      int cx = rc.left + 2 + TextWidth(dc, vis, static_cast<size_t>(std::max(s->selEnd - s->scroll, 0)));
      FillSolid(dc, RECT{cx, y, cx + 1, y + lh}, GetSysColor(COLOR_WINDOWTEXT));
    }
  }
}

LRESULT SetSel(HWND h, Edit* s, WPARAM wParam, LPARAM lParam) {
  // start becomes the anchor and end the caret, so (5, 2) selects [2, 5) with the caret at 2.
  // Start -1 drops the selection and keeps the caret. End -1 or past the end means the end of the
  // text, so (0, -1) selects everything.
  int start = static_cast<int>(static_cast<INT_PTR>(wParam));
  int end = static_cast<int>(lParam);
  if (start == -1) {
    s->selStart = s->selEnd;  // no selection, caret stays
  } else {
    if (end == -1 || end > Len(s)) end = Len(s);
    s->selStart = std::clamp(start, 0, Len(s));
    s->selEnd = std::clamp(end, 0, Len(s));
  }
  ScrollToCaret(h, s);
  InvalidateRect(h, nullptr, FALSE);
  return 0;
}

// The case the field's style asks for.
wchar_t Cased(HWND h, wchar_t ch) {
  // ES_UPPERCASE is tested first, so it wins when both case styles are set.
  if (StyleOf(h) & ES_UPPERCASE) return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
  if (StyleOf(h) & ES_LOWERCASE) return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
  return ch;
}

std::wstring Selected(const Edit* s) {
  return s->text.substr(static_cast<size_t>(SelLo(s)), static_cast<size_t>(SelHi(s) - SelLo(s)));
}

void Copy(HWND h, Edit* s) {
  // An empty selection leaves the clipboard unchanged.
  if ((StyleOf(h) & ES_PASSWORD) || SelLo(s) == SelHi(s)) return;  // a password never leaves its box
  plat::user::SetClipboardText(Selected(s));
}

void Cut(HWND h, Edit* s) {
  // Every refusal is checked before Copy, so a refused cut neither copies nor deletes.
  if (ReadOnly(h) || (StyleOf(h) & ES_PASSWORD) || SelLo(s) == SelHi(s)) return;
  Copy(h, s);
  ReplaceSelection(h, s, L"", true);
}

// One line of the clipboard's text, as typing it would give; nothing when a
// digits-only field would refuse a character of it.
void Paste(HWND h, Edit* s) {
  if (ReadOnly(h)) return;
  std::wstring text = plat::user::ClipboardText();
  // find_first_of gives npos when there is no line break, and substr then keeps the whole text. A
  // clipboard of "ab\r\ncd" pastes "ab".
  text = text.substr(0, text.find_first_of(L"\r\n"));
  std::wstring add;
  for (wchar_t ch : text) {
    // Other control characters, tabs among them, are dropped silently.
    if (ch < L' ' || ch == 0x7F) continue;
    // One non-digit cancels the whole paste: "12a" pastes nothing into a digits-only field.
    if ((StyleOf(h) & ES_NUMBER) && (ch < L'0' || ch > L'9')) return;
    add += Cased(h, ch);
  }
  // The paste goes through the limit as typing does, so a long paste is cut to the room that is
  // left.
  if (!add.empty()) ReplaceSelection(h, s, add, true);
}

void OnChar(HWND h, Edit* s, wchar_t ch) {
  // Ctrl with a letter arrives as its control character and types nothing.
  switch (ch) {
    // These shortcuts come before the read-only test, so select-all and copy still work in a
    // read-only field; Paste and Cut make their own checks.
    case 0x01: SetSel(h, s, 0, -1); return;  // Ctrl+A
    case 0x03: Copy(h, s); return;           // Ctrl+C
    case 0x16: Paste(h, s); return;          // Ctrl+V
    case 0x18: Cut(h, s); return;            // Ctrl+X
  }
  if (ReadOnly(h)) return;
  // Backspace with no selection first selects the character before the caret, then deletes it
  // through ReplaceSelection. At position 0 it does nothing.
  if (ch == VK_BACK) {
    if (SelLo(s) == SelHi(s)) {
      if (s->selEnd == 0) return;
      s->selStart = s->selEnd - 1;
    }
    ReplaceSelection(h, s, L"", true);
    return;
  }
  // Other control characters, Enter and Tab among them, type nothing, and neither does DEL.
  if (ch < L' ' || ch == 0x7F) return;
  if ((StyleOf(h) & ES_NUMBER) && (ch < L'0' || ch > L'9')) return;
  ReplaceSelection(h, s, std::wstring(1, Cased(h, ch)), true);
}

void OnKey(HWND h, Edit* s, WPARAM vk) {
  // The high bit of GetKeyState shows whether the key was down when this message was queued.
  // Printable input arrives separately as WM_CHAR.
  bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
  switch (vk) {
    case VK_INSERT:
      if (ctrl) Copy(h, s);
      else if (shift) Paste(h, s);
      break;
    case VK_LEFT:
      // Left on a selection without Shift collapses the selection to its low end instead of moving
      // one more. With Shift it moves the caret and keeps the anchor.
      if (!shift && SelLo(s) != SelHi(s)) MoveCaret(h, s, SelLo(s), false);
      else MoveCaret(h, s, s->selEnd - 1, shift);
      break;
    case VK_RIGHT:
      if (!shift && SelLo(s) != SelHi(s)) MoveCaret(h, s, SelHi(s), false);
      else MoveCaret(h, s, s->selEnd + 1, shift);
      break;
    case VK_HOME:
      MoveCaret(h, s, 0, shift);
      break;
    case VK_END:
      MoveCaret(h, s, Len(s), shift);
      break;
    case VK_DELETE:
      if (shift) {
        Cut(h, s);
        break;
      }
      if (ReadOnly(h)) break;
      // Delete with no selection selects the character after the caret; at the end of the text it
      // does nothing.
      if (SelLo(s) == SelHi(s)) {
        if (s->selEnd >= Len(s)) break;
        s->selStart = s->selEnd + 1;
      }
      ReplaceSelection(h, s, L"", true);
      break;
  }
}

}  // namespace

LRESULT CALLBACK EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT common;
  // Shared handling, including painting through Draw, runs first. The state stays null until
  // WM_NCCREATE attaches it, which is why s is checked.
  if (HandleCommon(h, msg, wParam, lParam, Draw, &common)) return common;
  auto* s = State<Edit>(h);
  switch (msg) {
    case WM_NCCREATE: {
      auto* st = Attach<Edit>(h);
      auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // The creation name becomes the starting text unless it is a resource number. It is not held
      // to the limit and sends no notification.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) st->text = cs->lpszName;
      return TRUE;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
      if (!s) return FALSE;
      // Text set by the program resets the caret, the view and the modified flag, but still sends
      // EN_UPDATE and EN_CHANGE.
      s->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      s->selStart = s->selEnd = 0;
      s->scroll = 0;
      s->modified = false;
      InvalidateRect(h, nullptr, FALSE);
      NotifyParent(h, EN_UPDATE);
      NotifyParent(h, EN_CHANGE);
      return TRUE;
    case WM_GETTEXT: {
      if (!s || !lParam || wParam == 0) return 0;
      auto* out = reinterpret_cast<LPWSTR>(lParam);
      // wParam counts the terminator: with text "hello" and wParam 3, the buffer gets "he" and 2
      // is returned.
      size_t n = std::min(s->text.size(), static_cast<size_t>(wParam - 1));
      std::copy_n(s->text.data(), n, out);
      out[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return s ? static_cast<LRESULT>(s->text.size()) : 0;
    case WM_ENABLE:
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (!s) return 0;
      // focused is what makes Draw show the caret and the selection.
      s->focused = msg == WM_SETFOCUS;
      InvalidateRect(h, nullptr, FALSE);
      NotifyParent(h, msg == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
      return 0;
    case WM_CHAR:
      if (s) OnChar(h, s, static_cast<wchar_t>(wParam));
      return 0;
    case WM_KEYDOWN:
      if (s) OnKey(h, s, wParam);
      return 0;
    case WM_CUT:
      if (s) Cut(h, s);
      return 0;
    case WM_COPY:
      if (s) Copy(h, s);
      return 0;
    case WM_PASTE:
      if (s) Paste(h, s);
      return 0;
    case WM_CLEAR:
      if (s && !ReadOnly(h)) ReplaceSelection(h, s, L"", true);
      return 0;
    case WM_LBUTTONDOWN:
      if (!s) return 0;
      // A press takes focus and places the caret, and Shift extends from the anchor. It captures
      // the mouse so that dragging keeps extending the selection outside the window until the
      // button is released.
      if (GetFocus() != h) SetFocus(h);
      MoveCaret(h, s, CharAt(h, s, GET_X_LPARAM(lParam)), (GetKeyState(VK_SHIFT) & 0x8000) != 0);
      s->dragging = true;
      SetCapture(h);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->dragging) MoveCaret(h, s, CharAt(h, s, GET_X_LPARAM(lParam)), true);
      return 0;
    case WM_LBUTTONUP:
      if (s && s->dragging) {
        s->dragging = false;
        ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      // A double click selects the whole text, not a single word.
      if (s) SetSel(h, s, 0, -1);
      return 0;
    case EM_GETSEL:
      if (!s) return 0;
      // The pointers receive the full positions. The return value packs both into 16-bit halves,
      // each capped at 0xFFFF.
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelLo(s));
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelHi(s));
      return MAKELONG(std::min(SelLo(s), 0xFFFF), std::min(SelHi(s), 0xFFFF));
    case EM_SETSEL:
      return s ? SetSel(h, s, wParam, lParam) : 0;
    case EM_REPLACESEL:
      // byUser is false, so text replaced by the program ignores the limit, yet Changed still
      // notifies the parent.
      if (s && lParam) ReplaceSelection(h, s, reinterpret_cast<LPCWSTR>(lParam), false);
      return 0;
    case EM_LIMITTEXT:
      // Lowering the limit does not cut text that is already present.
      if (s) s->limit = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
      return 0;
    case EM_GETLIMITTEXT:
      return s ? s->limit : 0;
    case EM_SETREADONLY: {
      DWORD style = StyleOf(h);
      // Only the ES_READONLY style bit changes. The repaint switches Draw to the colours for the
      // new state.
      SetWindowLongW(h, GWL_STYLE, static_cast<LONG>(wParam ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY))));
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    }
    case EM_GETMODIFY:
      return s && s->modified;
    case EM_SETMODIFY:
      if (s) s->modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return 1;
  }
  return DefWindowProcW(h, msg, wParam, lParam);
}

}  // namespace plat::ctl
