// COMBOBOX as a drop-down list: a box showing the chosen item and a list
// that drops down as a popup window. No selection reads CB_ERR (-1).
#include <algorithm>

#include "user/control_listbox.h"

namespace plat::ctl {

namespace {

// State of a drop-down-list combo box. The combo owns the items; the popup list gets its own copy
// while it is open.
struct Combo : ControlBase {
  std::vector<ListItem> items;
  int cur = -1;
  int droppedHeight = 0;  // the whole height the template gave, list included
  // The popup list, non-null only while dropped down; the destructor destroys it if it still
  // exists.
  HWND list = nullptr;
  bool focused = false;
  ~Combo() override {
    if (list && IsWindow(list)) DestroyWindow(list);
  }
};

int Count(const Combo* s) { return static_cast<int>(s->items.size()); }

// One line of the control's font plus 6 pixels for frame and padding; the font is selected on a
// window DC only for the measurement.
int BoxHeight(HWND h) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, FontOf(h));
  int lh = LineHeight(dc);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return lh + 6;
}

// Resizes the window to the box height, keeping its width and position; it runs at WM_CREATE and
// after WM_SETFONT, while droppedHeight keeps the template height.
void FitHeight(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  int want = BoxHeight(h);
  if (r.bottom - r.top != want)
    SetWindowPos(h, nullptr, 0, 0, r.right - r.left, want, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Redraw(HWND h) { InvalidateRect(h, nullptr, FALSE); }

// Any index out of range, -1 included, clears the selection. CBN_SELCHANGE goes out only on a real
// change when notify is set; message-driven selections pass false.
void Select(HWND h, Combo* s, int i, bool notify) {
  if (i < -1 || i >= Count(s)) i = -1;
  bool changed = s->cur != i;
  s->cur = i;
  Redraw(h);
  if (changed && notify) NotifyParent(h, CBN_SELCHANGE);
}

// The pointer is cleared before DestroyWindow, so a nested call made while the popup is destroyed
// returns at the first check. Notifications go out in order: CBN_SELCHANGE, then CBN_SELENDOK or
// CBN_SELENDCANCEL, then CBN_CLOSEUP.
void CloseList(HWND h, Combo* s, int chosen) {
  if (!s->list) return;
  HWND list = s->list;
  s->list = nullptr;
  if (GetCapture() == list) ReleaseCapture();
  DestroyWindow(list);
  if (chosen >= 0) Select(h, s, chosen, true);
  NotifyParent(h, chosen >= 0 ? CBN_SELENDOK : CBN_SELENDCANCEL);
  NotifyParent(h, CBN_CLOSEUP);
  Redraw(h);
}

// Does nothing when already open or when the combo is disabled; the combo takes focus before
// CBN_DROPDOWN.
void OpenList(HWND h, Combo* s) {
  if (s->list || !IsWindowEnabled(h)) return;
  if (GetFocus() != h) SetFocus(h);
  NotifyParent(h, CBN_DROPDOWN);
  RECT r;
  GetWindowRect(h, &r);
  int ih = 0;
  {
    HDC dc = GetDC(h);
    HGDIOBJ old = SelectObject(dc, FontOf(h));
    ih = LineHeight(dc);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
  }
  // The room is the template height less the box, at least one item plus a 2-pixel border.
  // Example: droppedHeight 120, box 22, item 16: room 98, rows 96 / 16 = 6, cut to 4 with 4 items,
  // so the height is 66.
  int room = std::max(s->droppedHeight - (r.bottom - r.top), ih + 2);
  int rows = std::clamp((room - 2) / std::max(ih, 1), 1, std::max(1, Count(s)));
  int height = rows * ih + 2;
  int y = r.bottom;
  // The list opens above the box when it would pass the screen bottom, with its top clamped at 0.
  if (y + height > GetSystemMetrics(SM_CYSCREEN)) y = std::max<LONG>(0, r.top - height);
  HWND list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kComboListClass, L"", WS_POPUP, r.left, y,
                              r.right - r.left, height, h, nullptr, nullptr, nullptr);
  if (!list) return;
  // Expects ListBoxProc to have attached ListBox state during creation. The copied items lose
  // their selection flags; cur marks the combo's current item.
  auto* ls = State<ListBox>(list);
  ls->combo = h;
  ls->items = s->items;
  for (auto& it : ls->items) it.selected = false;
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(h)), FALSE);
  ls->itemHeight = ih;
  ls->cur = s->cur;
  // Scrolls so the current item is visible: cur 9, 6 rows and 12 items give top = min(9, 6) = 6.
  if (s->cur >= rows) ls->top = std::min(s->cur, Count(s) - rows);
  s->list = list;
  SetCapture(list);  // before it shows: the next click is the list's
  ShowWindow(list, SW_SHOWNA);
  Redraw(h);
}

// The background comes from WM_CTLCOLOREDIT, or button face while disabled; the arrow button is
// kScrollWidth wide at the right.
void Draw(HWND h, HDC dc, const RECT& rc) {
  auto* s = State<Combo>(h);
  bool enabled = IsWindowEnabled(h);
  HBRUSH bg = ControlColors(h, dc, WM_CTLCOLOREDIT);
  if (!enabled) bg = GetSysColorBrush(COLOR_BTNFACE);
  if (bg) FillRect(dc, &rc, bg);
  FrameSolid(dc, rc, GetSysColor(COLOR_BTNSHADOW));
  RECT button{rc.right - kScrollWidth, rc.top + 1, rc.right - 1, rc.bottom - 1};
  FillSolid(dc, button, GetSysColor(COLOR_BTNFACE));
  FrameEdges(dc, button, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
  COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  // The arrow is four rows, each 1 pixel lower and 2 narrower: 7, 5, 3 and 1 pixels.
  for (int k = 0; k < 4; ++k) FillSolid(dc, RECT{cx - 3 + k, cy - 1 + k, cx + 4 - k, cy + k}, ink);
  if (s) {
    RECT text{rc.left + 2, rc.top + 2, button.left - 1, rc.bottom - 2};
    // The highlight and focus rectangle show only while the list is closed.
    bool focusLook = s->focused && !s->list;
    if (focusLook) FillSolid(dc, text, GetSysColor(COLOR_HIGHLIGHT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, !enabled ? GetSysColor(COLOR_GRAYTEXT)
                              : GetSysColor(focusLook ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    if (s->cur >= 0 && s->cur < Count(s)) {
      RECT t = text;
      t.left += 2;
      DrawTextW(dc, s->items[static_cast<size_t>(s->cur)].text.c_str(), -1, &t,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    }
    if (focusLook) DrawFocusRect(dc, &text);
  }
}

// While the list is open every key goes to it. Arrow keys with no selection go to item 0, and
// movement is clamped at both ends; other keys are ignored.
void OnKey(HWND h, Combo* s, WPARAM vk) {
  if (s->list) {
    SendMessageW(s->list, WM_KEYDOWN, vk, 0);
    return;
  }
  // The high bit of GetKeyState is set while Alt is down.
  bool alt = GetKeyState(VK_MENU) & 0x8000;
  if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
    OpenList(h, s);
    return;
  }
  if (Count(s) == 0) return;
  int to = s->cur;
  switch (vk) {
    case VK_UP:
    case VK_LEFT: to = s->cur < 0 ? 0 : std::max(0, s->cur - 1); break;
    case VK_DOWN:
    case VK_RIGHT: to = s->cur < 0 ? 0 : std::min(Count(s) - 1, s->cur + 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count(s) - 1; break;
    default: return;
  }
  Select(h, s, to, true);
}

// Copies the text and a terminator into the caller's buffer, whose size comes from
// CB_GETLBTEXTLEN, and returns the length without the terminator.
LRESULT CopyItemText(const Combo* s, WPARAM i, LPARAM out) {
  // Casting through INT_PTR makes a wParam of -1 yield k = -1, which is rejected.
  int k = static_cast<int>(static_cast<INT_PTR>(i));
  if (k < 0 || k >= Count(s) || !out) return CB_ERR;
  const std::wstring& t = s->items[static_cast<size_t>(k)].text;
  auto* dst = reinterpret_cast<LPWSTR>(out);
  std::copy(t.begin(), t.end(), dst);
  dst[t.size()] = 0;
  return static_cast<LRESULT>(t.size());
}

}  // namespace

// Called by the popup list when a choice ends; index -1 cancels.
void ComboListChosen(HWND combo, int index) {
  auto* s = State<Combo>(combo);
  if (s) CloseList(combo, s, index);
}

LRESULT CALLBACK ComboBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT common;
  // After a common WM_SETFONT the box is refitted to the new font.
  if (HandleCommon(h, msg, wParam, lParam, Draw, &common)) {
    if (msg == WM_SETFONT) FitHeight(h);
    return common;
  }
  auto* s = State<Combo>(h);
  // Until state is attached, every message but WM_NCCREATE goes to the default handler.
  if (!s && msg != WM_NCCREATE) return DefWindowProcW(h, msg, wParam, lParam);
  switch (msg) {
    case WM_NCCREATE: {
      auto* st = Attach<Combo>(h);
      // The template height is stored before FitHeight shrinks the window to the box.
      st->droppedHeight = reinterpret_cast<const CREATESTRUCTW*>(lParam)->cy;
      return TRUE;
    }
    case WM_CREATE:
      FitHeight(h);
      return 0;
    case WM_GETDLGCODE:
      // While open, the combo asks for all keys, so Enter and Escape reach the list and not the
      // dialog.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->list ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
      s->focused = true;
      Redraw(h);
      NotifyParent(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      // Losing focus closes the list as a cancel.
      CloseList(h, s, -1);
      Redraw(h);
      NotifyParent(h, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      if (!wParam) CloseList(h, s, -1);
      Redraw(h);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (s->list) CloseList(h, s, -1);
      else OpenList(h, s);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      OnKey(h, s, wParam);
      return 0;
    case WM_CHAR: {
      // Control characters and keys typed while open are ignored; a typed character searches as a
      // one-letter prefix, with the current index as the start.
      if (s->list || wParam < L' ') return 0;
      wchar_t prefix[2] = {static_cast<wchar_t>(wParam), 0};
      int i = FindItem(s->items, s->cur, prefix, false);
      if (i >= 0) Select(h, s, i, true);
      return 0;
    }
    case WM_GETTEXT:
      // With no selection or no buffer it writes a terminator where it can and returns 0;
      // otherwise it truncates to wParam - 1 characters: a buffer of 4 and the text Apple gives
      // App and returns 3.
      if (s->cur < 0 || !lParam || wParam == 0) {
        if (lParam && wParam) *reinterpret_cast<LPWSTR>(lParam) = 0;
        return 0;
      } else {
        const std::wstring& t = s->items[static_cast<size_t>(s->cur)].text;
        size_t n = std::min(t.size(), static_cast<size_t>(wParam - 1));
        std::copy_n(t.data(), n, reinterpret_cast<LPWSTR>(lParam));
        reinterpret_cast<LPWSTR>(lParam)[n] = 0;
        return static_cast<LRESULT>(n);
      }
    case WM_GETTEXTLENGTH:
      return s->cur < 0 ? 0 : static_cast<LRESULT>(s->items[static_cast<size_t>(s->cur)].text.size());
    case WM_SETTEXT:
      return CB_ERR;
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      // A null string is stored as empty.
      std::wstring text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      int at = Count(s);
      // An index of -1 appends and one past the end is CB_ERR; CBS_SORT applies only to
      // CB_ADDSTRING.
      if (msg == CB_INSERTSTRING) {
        int k = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (k > Count(s)) return CB_ERR;
        if (k >= 0) at = k;
      } else if (StyleOf(h) & CBS_SORT) {
        at = SortedPosition(s->items, text);
      }
      ListItem item;
      item.text = text;
      s->items.insert(s->items.begin() + at, item);
      // The selection moves with its item, so the same text stays chosen; the result is the insert
      // position.
      if (s->cur >= at) ++s->cur;
      Redraw(h);
      return at;
    }
    case CB_DELETESTRING: {
      int k = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (k < 0 || k >= Count(s)) return CB_ERR;
      s->items.erase(s->items.begin() + k);
      // Deleting the chosen item clears the selection; later items shift down by one. Returns the
      // new count.
      if (s->cur == k) s->cur = -1;
      else if (s->cur > k) --s->cur;
      Redraw(h);
      return Count(s);
    }
    case CB_RESETCONTENT:
      // The open list is closed first as a cancel, since it holds a copy of the items.
      CloseList(h, s, -1);
      s->items.clear();
      s->cur = -1;
      Redraw(h);
      return CB_OKAY;
    case CB_GETCOUNT:
      return Count(s);
    case CB_SETCURSEL: {
      int k = static_cast<int>(static_cast<INT_PTR>(wParam));
      // Selects without notifying; an invalid index clears the selection and returns CB_ERR.
      Select(h, s, k, false);
      return k >= 0 && k < Count(s) ? k : CB_ERR;
    }
    case CB_GETCURSEL:
      return s->cur;
    case CB_GETLBTEXT:
      return CopyItemText(s, wParam, lParam);
    case CB_GETLBTEXTLEN: {
      int k = static_cast<int>(static_cast<INT_PTR>(wParam));
      return k < 0 || k >= Count(s) ? CB_ERR : static_cast<LRESULT>(s->items[static_cast<size_t>(k)].text.size());
    }
    case CB_GETITEMDATA: {
      int k = static_cast<int>(static_cast<INT_PTR>(wParam));
      return k < 0 || k >= Count(s) ? CB_ERR : s->items[static_cast<size_t>(k)].data;
    }
    case CB_SETITEMDATA: {
      int k = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (k < 0 || k >= Count(s)) return CB_ERR;
      s->items[static_cast<size_t>(k)].data = lParam;
      return CB_OKAY;
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      // wParam is the search start index; CB_FINDSTRINGEXACT asks FindItem for a whole-text match.
      return FindItem(s->items, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCWSTR>(lParam),
                      msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      int k = FindItem(s->items, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCWSTR>(lParam), false);
      // Selects the match without notifying and returns FindItem's result.
      if (k >= 0) Select(h, s, k, false);
      return k;
    }
    case CB_SHOWDROPDOWN:
      if (wParam) OpenList(h, s);
      else CloseList(h, s, -1);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return s->list != nullptr;
    case CB_GETDROPPEDCONTROLRECT:
      if (lParam) {
        RECT r;
        GetWindowRect(h, &r);
        // The box's window rectangle, extended down to the template height but never shorter than
        // the box.
        r.bottom = r.top + std::max<LONG>(s->droppedHeight, r.bottom - r.top);
        *reinterpret_cast<RECT*>(lParam) = r;
      }
      return TRUE;
  }
  return DefWindowProcW(h, msg, wParam, lParam);
}

}  // namespace plat::ctl
