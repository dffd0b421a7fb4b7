// LISTBOX: single and extended selection, LBN_SELCHANGE and LBN_DBLCLK for
// the user's own changes (with LBS_NOTIFY), keyboard and wheel scrolling,
// and a vertical scroll bar of our own drawing when the items do not fit.
// The same procedure serves a combo box's drop-down list.
#include "user/control_listbox.h"

#include <algorithm>
#include <cwctype>

namespace plat::ctl {

namespace {

// In both multi-selection styles the per-item selected flags are the selection and cur is only the
// caret. Otherwise cur alone is the selection.
bool Multi(HWND h) { return StyleOf(h) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL); }
int Count(const ListBox* s) { return static_cast<int>(s->items.size()); }

int VisibleRows(HWND h) {
  RECT rc;
  GetClientRect(h, &rc);
  // Counts the whole rows that fit, never fewer than 1: a 100-pixel client area with 16-pixel
  // items gives 6.
  return std::max(1, static_cast<int>((rc.bottom - rc.top) / std::max(1, ListItemHeight(h))));
}

void ClampTop(HWND h, ListBox* s) {
  // top is kept between 0 and Count minus rows, so the last page is always full. With 20 items and
  // 6 rows, top is at most 14; with fewer items than rows it is 0.
  s->top = std::clamp(s->top, 0, std::max(0, Count(s) - VisibleRows(h)));
}

void EnsureVisible(HWND h, ListBox* s, int i) {
  if (i < 0) return;
  int rows = VisibleRows(h);
  if (i < s->top) s->top = i;
  // Scrolls as little as possible: with 6 rows, top 0 and item 9, top becomes 4 so that item 9 is
  // the last visible row.
  if (i >= s->top + rows) s->top = i - rows + 1;
  ClampTop(h, s);
}

void Notify(HWND h, ListBox* s, UINT code) {
  // A combo box's drop-down never notifies its parent, because it reports through ComboListChosen.
  // Other lists notify only with LBS_NOTIFY.
  if (s->combo) return;
  if (StyleOf(h) & LBS_NOTIFY) NotifyParent(h, code);
}

void Redraw(HWND h) { InvalidateRect(h, nullptr, FALSE); }

// The user moved the selection to i (keyboard or mouse).
void UserSelect(HWND h, ListBox* s, int i, bool shift, bool ctrl) {
  if (Count(s) == 0) return;
  i = std::clamp(i, 0, Count(s) - 1);
  bool changed = false;
  // With single selection, a change is reported only when the chosen item differs.
  if (!Multi(h)) {
    changed = s->cur != i;
    s->cur = i;
  } else if (StyleOf(h) & LBS_MULTIPLESEL) {
    s->cur = i;
    // With LBS_MULTIPLESEL, a plain press toggles the item. With Shift it only moves the caret and
    // reports no change.
    if (!shift) {
      s->items[static_cast<size_t>(i)].selected = !s->items[static_cast<size_t>(i)].selected;
      changed = true;
    }
  } else {
    // With extended selection, Ctrl toggles one item and makes it the anchor. A plain or Shift
    // press selects exactly anchor..i and clears the rest: anchor 2 and a Shift-press on 5 selects
    // 2 to 5. A change is reported only if some flag flipped.
    if (ctrl && !shift) {
      s->items[static_cast<size_t>(i)].selected = !s->items[static_cast<size_t>(i)].selected;
      s->anchor = i;
      changed = true;
    } else {
      // An anchor of -1, as after LB_RESETCONTENT, makes a Shift press behave like a plain one.
      if (!shift || s->anchor < 0) s->anchor = i;
      int lo = std::min(s->anchor, i), hi = std::max(s->anchor, i);
      for (int k = 0; k < Count(s); ++k) {
        bool sel = k >= lo && k <= hi;
        if (s->items[static_cast<size_t>(k)].selected != sel) changed = true;
        s->items[static_cast<size_t>(k)].selected = sel;
      }
    }
    s->cur = i;
  }
  EnsureVisible(h, s, i);
  Redraw(h);
  if (changed) Notify(h, s, LBN_SELCHANGE);
}

int Insert(HWND h, ListBox* s, int at, LPCWSTR text) {
  ListItem item;
  item.text = text ? text : L"";
  // An index of -1 or past the end appends.
  if (at < 0 || at > Count(s)) at = Count(s);
  s->items.insert(s->items.begin() + at, item);
  // cur moves with its item when something is inserted at or before it.
  if (s->cur >= at) ++s->cur;
  Redraw(h);
  return at;
}

RECT ScrollRect(HWND h) {
  RECT rc;
  GetClientRect(h, &rc);
  return RECT{rc.right - kScrollWidth, rc.top, rc.right, rc.bottom};
}

bool HasScrollBar(HWND h, const ListBox* s) {
  // LBS_DISABLENOSCROLL keeps the bar even when every row fits.
  return !ListFits(h, s) || (StyleOf(h) & LBS_DISABLENOSCROLL);
}

void PaintScrollBar(HWND h, HDC dc, const ListBox* s) {
  RECT sb = ScrollRect(h);
  FillSolid(dc, sb, GetSysColor(COLOR_3DLIGHT));
  int w = kScrollWidth;
  RECT up{sb.left, sb.top, sb.right, sb.top + w}, down{sb.left, sb.bottom - w, sb.right, sb.bottom};
  COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  for (int k = 0; k < 2; ++k) {
    RECT b = k ? down : up;
    FillSolid(dc, b, GetSysColor(COLOR_BTNFACE));
    FrameSolid(dc, b, GetSysColor(COLOR_BTNSHADOW));
    int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    // Each arrow is four 1-pixel rows 7, 5, 3 and 1 pixels wide. The up arrow's widest row is at
    // the bottom and the down arrow's at the top.
    for (int r = 0; r < 4; ++r) {
      int y = k ? cy - 2 + r : cy + 1 - r;
      FillSolid(dc, RECT{cx - 3 + r, y, cx + 4 - r, y + 1}, ink);
    }
  }
  int rows = VisibleRows(h), n = Count(s);
  int track = (sb.bottom - sb.top) - 2 * w;
  // The thumb's length is the visible share of the track, at least 8 pixels. Its offset is the
  // share of the scroll range. With track 100, 5 rows, 20 items and top 15, the thumb is 25 long
  // at offset 75.
  if (n > rows && track > 8) {
    int thumb = std::max(8, track * rows / n);
    int pos = (track - thumb) * s->top / std::max(1, n - rows);
    RECT t{sb.left + 1, sb.top + w + pos, sb.right - 1, sb.top + w + pos + thumb};
    FillSolid(dc, t, GetSysColor(COLOR_BTNFACE));
    FrameSolid(dc, t, GetSysColor(COLOR_BTNSHADOW));
  }
}

void Draw(HWND h, HDC dc, const RECT& rc) {
  auto* s = State<ListBox>(h);
  // A drop-down list paints on the window colour and skips WM_CTLCOLORLISTBOX.
  HBRUSH bg = s && s->combo ? GetSysColorBrush(COLOR_WINDOW) : ControlColors(h, dc, WM_CTLCOLORLISTBOX);
  if (bg) FillRect(dc, &rc, bg);
  if (s) {
    bool bar = HasScrollBar(h, s);
    int right = bar ? rc.right - kScrollWidth : rc.right;
    int ih = ListItemHeight(h);
    bool focused = GetFocus() == h || (s->combo != nullptr);
    SetBkMode(dc, TRANSPARENT);
    COLORREF text = GetSysColor(IsWindowEnabled(h) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    for (int i = s->top; i < Count(s); ++i) {
      int y = rc.top + (i - s->top) * ih;
      if (y >= rc.bottom) break;
      RECT row{rc.left, y, right, y + ih};
      const ListItem& item = s->items[static_cast<size_t>(i)];
      // The highlight follows the selected flags in the multi styles and cur otherwise.
      bool sel = Multi(h) ? item.selected : i == s->cur;
      if (sel) FillSolid(dc, row, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(dc, sel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
      RECT t{row.left + 2, row.top, row.right - 2, row.bottom};
      DrawTextW(dc, item.text.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
      // A focus rectangle marks the caret item, but only in a focused multi-selection list.
      if (focused && !s->combo && Multi(h) && i == s->cur) DrawFocusRect(dc, &row);
    }
    if (bar) PaintScrollBar(h, dc, s);
    // A drop-down list gets a frame because it stands alone on screen.
    if (s->combo) FrameSolid(dc, rc, GetSysColor(COLOR_WINDOWFRAME));
  }
}

void Scroll(HWND h, ListBox* s, int delta) {
  s->top += delta;
  ClampTop(h, s);
  Redraw(h);
}

// A press on the scroll bar: arrows step one row, the track one page.
void ScrollBarClick(HWND h, ListBox* s, int y) {
  RECT sb = ScrollRect(h);
  int rows = VisibleRows(h);
  // The top and bottom kScrollWidth squares step one row. The thumb is computed here as in
  // PaintScrollBar; a press above it pages up by a screenful, a press below pages down, and a
  // press on it does nothing, since there is no thumb dragging.
  if (y < sb.top + kScrollWidth) Scroll(h, s, -1);
  else if (y >= sb.bottom - kScrollWidth) Scroll(h, s, 1);
  else {
    int n = Count(s);
    int track = (sb.bottom - sb.top) - 2 * kScrollWidth;
    int thumb = std::max(8, track * rows / std::max(1, n));
    int pos = (track - thumb) * s->top / std::max(1, n - rows);
    int at = y - sb.top - kScrollWidth;
    Scroll(h, s, at < pos ? -rows : (at >= pos + thumb ? rows : 0));
  }
}

int RowAt(HWND h, ListBox* s, int y) {
  int i = s->top + y / std::max(1, ListItemHeight(h));
  // The y >= 0 test is needed because integer division truncates toward zero, so y -5 would
  // otherwise map to the top row. Rows past the last item give -1.
  return i < Count(s) && y >= 0 ? i : -1;
}

void OnKey(HWND h, ListBox* s, WPARAM vk) {
  int rows = VisibleRows(h);
  // With no current item, Up and Down go to item 0. PageUp and PageDown move rows - 1, so one row
  // stays in view across the jump.
  int cur = s->cur < 0 ? 0 : s->cur;
  int to = -2;
  switch (vk) {
    case VK_UP: to = s->cur < 0 ? 0 : cur - 1; break;
    case VK_DOWN: to = s->cur < 0 ? 0 : cur + 1; break;
    case VK_PRIOR: to = cur - (rows - 1); break;
    case VK_NEXT: to = cur + (rows - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count(s) - 1; break;
    case VK_RETURN:
      // In a drop-down, Enter reports the highlighted item and Escape reports -1, which means it
      // closed with no choice.
      if (s->combo) ComboListChosen(s->combo, s->cur);
      return;
    case VK_ESCAPE:
      if (s->combo) ComboListChosen(s->combo, -1);
      return;
    case VK_SPACE:
      if (StyleOf(h) & LBS_MULTIPLESEL) UserSelect(h, s, cur, false, false);
      return;
    default:
      return;
  }
  bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  // A drop-down only moves its highlight; the choice is made by Enter or a click.
  if (s->combo) {
    s->cur = std::clamp(to, 0, std::max(0, Count(s) - 1));
    EnsureVisible(h, s, s->cur);
    Redraw(h);
    return;
  }
  // With LBS_MULTIPLESEL, keys move only the caret, and Space toggles the caret item.
  if (StyleOf(h) & LBS_MULTIPLESEL) {
    s->cur = std::clamp(to, 0, std::max(0, Count(s) - 1));
    EnsureVisible(h, s, s->cur);
    Redraw(h);
    return;
  }
  // Other lists select as a click would, with Shift extending. On an empty list UserSelect returns
  // at once, so End's -1 is harmless.
  UserSelect(h, s, to, shift, false);
}

LRESULT GetText(const ListBox* s, WPARAM i, LPARAM out) {
  // The buffer must hold the text's length, as LB_GETTEXTLEN gives it, plus the terminator,
  // because the whole text is copied.
  if (static_cast<int>(i) < 0 || static_cast<int>(i) >= Count(s) || !out) return LB_ERR;
  const std::wstring& t = s->items[i].text;
  auto* dst = reinterpret_cast<LPWSTR>(out);
  std::copy(t.begin(), t.end(), dst);
  dst[t.size()] = 0;
  return static_cast<LRESULT>(t.size());
}

}  // namespace

// Scans linearly and passes every item whose lowercased text compares less than or equal to the
// key, per code unit. So with "apple", "Banana", "cherry", adding "banana" gives 2, after the
// equal "Banana".
int SortedPosition(const std::vector<ListItem>& items, const std::wstring& text) {
  auto lower = [](std::wstring t) {
    for (auto& c : t) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return t;
  };
  std::wstring key = lower(text);
  int i = 0;
  while (i < static_cast<int>(items.size()) && lower(items[static_cast<size_t>(i)].text) <= key) ++i;
  return i;
}

int FindItem(const std::vector<ListItem>& items, int after, LPCWSTR text, bool exact) {
  if (!text) return -1;
  std::wstring t = text;
  auto eq = [&](const std::wstring& item) {
    // A prefix match needs the item to be at least as long as text, and an exact match needs equal
    // lengths. Characters are compared after towlower, so an empty text matches the first item
    // searched by prefix.
    if (exact ? item.size() != t.size() : item.size() < t.size()) return false;
    for (size_t k = 0; k < t.size(); ++k)
      if (std::towlower(static_cast<wint_t>(item[k])) != std::towlower(static_cast<wint_t>(t[k]))) return false;
    return true;
  };
  int n = static_cast<int>(items.size());
  for (int k = 1; k <= n; ++k) {
    // Searching wraps and starts one past after. With 5 items and after 3, the order is 4, 0, 1,
    // 2, 3. With after -1 it is 0 to 4, and below -1 the search also starts at 0. An empty list
    // never enters the loop.
    int i = (after + k + n) % n;
    if (after < -1) i = k - 1;
    if (eq(items[static_cast<size_t>(i)].text)) return i;
  }
  return -1;
}

int ListItemHeight(HWND h) {
  auto* s = State<ListBox>(h);
  // A height set by LB_SETITEMHEIGHT wins. Otherwise the font's line height is measured on each
  // call.
  if (s && s->itemHeight > 0) return s->itemHeight;
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, FontOf(h));
  int lh = LineHeight(dc);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return lh;
}

bool ListFits(HWND h, const ListBox* s) {
  RECT rc;
  GetClientRect(h, &rc);
  // Compares the height of every item with the whole client height.
  return Count(s) * ListItemHeight(h) <= rc.bottom - rc.top;
}

LRESULT CALLBACK ListBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A new font drops any set item height, so rows follow the font. This is done before
  // HandleCommon, so it happens whatever that call does with the message.
  if (msg == WM_SETFONT)
    if (auto* st = State<ListBox>(h)) st->itemHeight = 0;
  LRESULT common;
  if (HandleCommon(h, msg, wParam, lParam, Draw, &common)) return common;
  auto* s = State<ListBox>(h);
  // Before WM_NCCREATE attaches state, every other message goes to the default procedure.
  if (!s && msg != WM_NCCREATE) return DefWindowProcW(h, msg, wParam, lParam);
  switch (msg) {
    case WM_NCCREATE:
      Attach<ListBox>(h);
      return TRUE;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Redraw(h);
      Notify(h, s, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      Redraw(h);
      return 0;
    case WM_SIZE:
      // A resize can leave top past the last full page, so it is clamped again.
      ClampTop(h, s);
      return 0;
    case WM_KEYDOWN:
      OnKey(h, s, wParam);
      return 0;
    case WM_CHAR:
      // Characters are swallowed; typing does not search the list.
      return 0;
    case WM_MOUSEWHEEL: {
      // Each wheel notch scrolls three rows, with up as negative. A delta of +240 scrolls up 6,
      // and a partial notch below WHEEL_DELTA scrolls nothing.
      int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      Scroll(h, s, -3 * steps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      RECT rc;
      GetClientRect(h, &rc);
      // A drop-down list does not take focus.
      if (!s->combo && GetFocus() != h) SetFocus(h);
      if (HasScrollBar(h, s) && x >= rc.right - kScrollWidth) {
        ScrollBarClick(h, s, y);
        return 0;
      }
      int i = RowAt(h, s, y);
      if (s->combo) {
        // In a drop-down, a press outside the client area closes it with no choice. A press on a
        // row only highlights the row; the choice is reported when the button comes up over a row.
        if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom) {
          ComboListChosen(s->combo, -1);
        } else if (i >= 0) {
          s->cur = i;
          s->tracking = true;
          Redraw(h);
        }
        return 0;
      }
      if (i < 0) return 0;
      // Modifiers come from the message flags or from the current key state.
      bool shift = (wParam & MK_SHIFT) || (GetKeyState(VK_SHIFT) & 0x8000);
      bool ctrl = (wParam & MK_CONTROL) || (GetKeyState(VK_CONTROL) & 0x8000);
      UserSelect(h, s, i, shift, ctrl);
      // A double click first selects, as a press would, and then sends LBN_DBLCLK, subject to the
      // same Notify rules.
      if (msg == WM_LBUTTONDBLCLK) Notify(h, s, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->combo) {
        int y = GET_Y_LPARAM(lParam);
        int i = RowAt(h, s, y);
        if (i >= 0 && i != s->cur) {
          s->cur = i;
          Redraw(h);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->combo && s->tracking) {
        s->tracking = false;
        int i = RowAt(h, s, GET_Y_LPARAM(lParam));
        if (i >= 0) ComboListChosen(s->combo, i);
      }
      return 0;
    case LB_ADDSTRING: {
      int at = Count(s);
      if (StyleOf(h) & LBS_SORT) at = SortedPosition(s->items, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
      return Insert(h, s, at, reinterpret_cast<LPCWSTR>(lParam));
    }
    case LB_INSERTSTRING: {
      int at = static_cast<int>(static_cast<INT_PTR>(wParam));
      // -1 appends through Insert; a larger index past the end is refused.
      if (at > Count(s)) return LB_ERR;
      return Insert(h, s, at, reinterpret_cast<LPCWSTR>(lParam));
    }
    case LB_DELETESTRING: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (i < 0 || i >= Count(s)) return LB_ERR;
      s->items.erase(s->items.begin() + i);
      // When the current item is deleted, a multi-selection list keeps the caret at the same
      // index, clamped to the new last item (-1 when the list is now empty). A single-selection
      // list loses its selection. The return is the remaining count.
      if (s->cur == i) s->cur = Multi(h) ? std::min(i, Count(s) - 1) : -1;
      else if (s->cur > i) --s->cur;
      ClampTop(h, s);
      Redraw(h);
      return Count(s);
    }
    case LB_RESETCONTENT:
      s->items.clear();
      s->cur = -1;
      s->anchor = -1;
      s->top = 0;
      Redraw(h);
      return 0;
    case LB_GETCOUNT:
      return Count(s);
    case LB_SETCURSEL: {
      // Out-of-range indices, -1 among them, clear the selection and still return LB_ERR.
      if (Multi(h)) return LB_ERR;
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (i < 0 || i >= Count(s)) {
        s->cur = -1;
        Redraw(h);
        return LB_ERR;
      }
      s->cur = i;
      EnsureVisible(h, s, i);
      Redraw(h);
      return i;
    }
    case LB_GETCURSEL:
      // A multi-selection list reports its caret, 0 when there is none, and LB_ERR when it is
      // empty.
      if (Multi(h)) return Count(s) ? std::max(s->cur, 0) : LB_ERR;
      return s->cur;
    case LB_GETTEXT:
      return GetText(s, wParam, lParam);
    case LB_GETTEXTLEN: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      return i < 0 || i >= Count(s) ? LB_ERR : static_cast<LRESULT>(s->items[static_cast<size_t>(i)].text.size());
    }
    case LB_SETSEL: {
      if (!Multi(h)) return LB_ERR;
      int i = static_cast<int>(lParam);
      // lParam -1 sets or clears every item. A single index also moves the caret and the anchor
      // there.
      if (i == -1) {
        for (auto& it : s->items) it.selected = wParam != 0;
      } else {
        if (i < 0 || i >= Count(s)) return LB_ERR;
        s->items[static_cast<size_t>(i)].selected = wParam != 0;
        s->cur = i;
        s->anchor = i;
      }
      Redraw(h);
      return 0;
    }
    case LB_GETSEL: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (i < 0 || i >= Count(s)) return LB_ERR;
      return Multi(h) ? (s->items[static_cast<size_t>(i)].selected ? 1 : 0) : (i == s->cur ? 1 : 0);
    }
    case LB_GETSELCOUNT: {
      if (!Multi(h)) return LB_ERR;
      return std::count_if(s->items.begin(), s->items.end(), [](const ListItem& it) { return it.selected; });
    }
    case LB_GETSELITEMS: {
      if (!Multi(h)) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      // At most wParam indices are written, and a null buffer only counts them.
      for (int i = 0; i < Count(s) && n < static_cast<int>(wParam); ++i)
        if (s->items[static_cast<size_t>(i)].selected) {
          if (out) out[n] = i;
          ++n;
        }
      return n;
    }
    case LB_SETTOPINDEX: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      // Index 0 is accepted on an empty list. ClampTop may lower the index given.
      if (i < 0 || (i >= Count(s) && Count(s) > 0)) return LB_ERR;
      s->top = i;
      ClampTop(h, s);
      Redraw(h);
      return 0;
    }
    case LB_GETTOPINDEX:
      return s->top;
    case LB_SETCARETINDEX: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (i < 0 || i >= Count(s)) return LB_ERR;
      s->cur = i;
      EnsureVisible(h, s, i);
      Redraw(h);
      return 0;
    }
    case LB_GETCARETINDEX:
      return s->cur;
    case LB_GETITEMDATA: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      return i < 0 || i >= Count(s) ? LB_ERR : s->items[static_cast<size_t>(i)].data;
    }
    case LB_SETITEMDATA: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (i < 0 || i >= Count(s)) return LB_ERR;
      s->items[static_cast<size_t>(i)].data = lParam;
      return 0;
    }
    case LB_GETITEMHEIGHT:
      return ListItemHeight(h);
    case LB_SETITEMHEIGHT:
      // The height is taken from lParam's low word and is at least 1; a later WM_SETFONT drops it.
      s->itemHeight = std::max(1, static_cast<int>(LOWORD(lParam)));
      Redraw(h);
      return 0;
    case LB_GETITEMRECT: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (i < 0 || i >= Count(s) || !lParam) return LB_ERR;
      RECT rc;
      GetClientRect(h, &rc);
      int ih = ListItemHeight(h);
      int right = HasScrollBar(h, s) ? rc.right - kScrollWidth : rc.right;
      *reinterpret_cast<RECT*>(lParam) = RECT{0, (i - s->top) * ih, right, (i - s->top + 1) * ih};
      return 0;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return FindItem(s->items, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCWSTR>(lParam),
                  msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      int i = FindItem(s->items, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCWSTR>(lParam), false);
      // Only a single-selection list moves its selection to the match; the index found is returned
      // either way, and no notification is sent.
      if (i >= 0 && !Multi(h)) {
        s->cur = i;
        EnsureVisible(h, s, i);
        Redraw(h);
      }
      return i;
    }
  }
  return DefWindowProcW(h, msg, wParam, lParam);
}

}  // namespace plat::ctl
