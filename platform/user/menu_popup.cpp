// Menus from the resource tables and popup menus: TrackPopupMenuEx shows
// the menu as a window and runs a modal loop in which the mouse and the
// keyboard choose; the choice is returned (TPM_RETURNCMD) or posted to the
// owner as WM_COMMAND.
#include <algorithm>
#include <cwctype>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "internal/modal.h"
#include "internal/resources.h"
#include "user/control_common.h"
#include "user/menu_internal.h"
#include "user/state.h"

namespace plat::menu {

namespace {

// sub is set only for MF_POPUP items, and id only for the other items.
struct Item {
  std::wstring text;
  int id = 0;
  UINT flags = 0;
  HMENU sub = nullptr;
};

struct Menu {
  std::vector<Item> items;
};

// The mutex and map are never destroyed, so they stay usable from the destructors of other
// statics.
std::mutex& Lock() {
  static auto* m = new std::mutex();
  return *m;
}

std::unordered_map<uintptr_t, std::unique_ptr<Menu>>& Menus() {
  static auto* menus = new std::unordered_map<uintptr_t, std::unique_ptr<Menu>>();
  return *menus;
}

// Handles start at 0x40000 and step by 0x10 under Lock(), and they are never reused.
uintptr_t gNextMenu = 0x40000;

HMENU NewMenu() {
  std::lock_guard<std::mutex> g(Lock());
  HMENU h = reinterpret_cast<HMENU>(gNextMenu);
  gNextMenu += 0x10;
  Menus()[reinterpret_cast<uintptr_t>(h)] = std::make_unique<Menu>();
  return h;
}

// Caller holds Lock().
Menu* Find(HMENU h) {
  auto it = Menus().find(reinterpret_cast<uintptr_t>(h));
  return it == Menus().end() ? nullptr : it->second.get();
}

// Caller holds Lock(). The item by command id (searching submenus) or position.
Item* FindItem(HMENU h, UINT which, UINT flags) {
  Menu* m = Find(h);
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) return which < m->items.size() ? &m->items[which] : nullptr;
  for (auto& it : m->items) {
    if (!(it.flags & MF_POPUP) && it.id == static_cast<int>(which)) return &it;
    if (it.sub)
      if (Item* found = FindItem(it.sub, which, flags)) return found;
  }
  return nullptr;
}

// Lock() is taken per item and not across the recursion, because std::mutex is not recursive and
// NewMenu locks it too.
HMENU Build(const MenuItemTemplate* items, int count) {
  HMENU h = NewMenu();
  for (int i = 0; i < count; ++i) {
    const MenuItemTemplate& t = items[i];
    Item it;
    it.text = t.text ? t.text : L"";
    it.id = t.id;
    it.flags = t.flags;
    if (t.flags & MF_POPUP) it.sub = Build(t.children, t.childCount);
    std::lock_guard<std::mutex> g(Lock());
    Find(h)->items.push_back(it);
  }
  return h;
}

// ---- The popup window ----

struct Popup : plat::ctl::ControlBase {
  // A copy of the menu's items at the time the menu is tracked. rects runs parallel to it in
  // client coordinates, and hot is -1 when no item is lit.
  std::vector<Item> items;
  std::vector<RECT> rects;
  int hot = -1;
  // The chosen id, where 0 means nothing. done ends the modal loop.
  int chosen = 0;
  bool done = false;
  bool downSeen = false;
};

HFONT MenuFont() {
  static HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Microsoft Sans Serif");
  return font;
}

// Submenu items cannot be chosen, since no submenu is opened.
bool Selectable(const Item& it) { return !(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_POPUP)); }

// Width is at least 80, and 52 more than the widest text. A 100-pixel label gives width 152 with
// item rects from 2 to 150. Height is the sum of the items plus 4.
void Layout(HWND h, Popup* p, SIZE* size) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, MenuFont());
  int lh = plat::ctl::LineHeight(dc);
  int width = 80, y = 2;
  p->rects.clear();
  for (const Item& it : p->items) {
    // An item is as high as a menu bar (SM_CYMENU), or its line of text
    // with a margin where the font is taller: the longest of the program's
    // menus then fits a 640x480 screen's work area.
    int hItem = (it.flags & MF_SEPARATOR) ? 7 : std::max(lh + 4, GetSystemMetrics(SM_CYMENU));
    RECT calc{0, 0, 0, 0};
    std::wstring label = it.text;
    // Tabs become spaces so the label and its accelerator are measured as one line.
    for (auto& c : label)
      if (c == L'\t') c = L' ';
    DrawTextW(dc, label.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    width = std::max<int>(width, calc.right + 52);
    p->rects.push_back(RECT{2, y, 0, y + hItem});
    y += hItem;
  }
  // Right edges are filled in only now, because the width is known only after every item is
  // measured.
  for (auto& r : p->rects) r.right = width - 2;
  SelectObject(dc, old);
  DeleteDC(dc);
  *size = SIZE{width, y + 2};
  (void)h;
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (!dc) return;
  auto* p = plat::ctl::State<Popup>(h);
  RECT rc;
  GetClientRect(h, &rc);
  plat::ctl::FillSolid(dc, rc, GetSysColor(COLOR_MENU));
  plat::ctl::FrameSolid(dc, rc, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(dc, MenuFont());
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; p && i < p->items.size(); ++i) {
    const Item& it = p->items[i];
    RECT r = p->rects[i];
    if (it.flags & MF_SEPARATOR) {
      int y = (r.top + r.bottom) / 2;
      plat::ctl::FillSolid(dc, RECT{r.left + 4, y - 1, r.right - 4, y}, GetSysColor(COLOR_BTNSHADOW));
      plat::ctl::FillSolid(dc, RECT{r.left + 4, y, r.right - 4, y + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
      continue;
    }
    bool hot = static_cast<int>(i) == p->hot;
    bool grey = it.flags & (MF_GRAYED | MF_DISABLED);
    if (hot) plat::ctl::FillSolid(dc, r, GetSysColor(COLOR_HIGHLIGHT));
    // Grey wins over hot, so a lit item that is disabled still draws grey.
    SetTextColor(dc, GetSysColor(grey ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    std::wstring label = it.text, accel;
    size_t tab = label.find(L'\t');
    if (tab != std::wstring::npos) {
      accel = label.substr(tab + 1);
      label.resize(tab);
    }
    // Text starts 24 pixels in, leaving the check mark room at the left of r.
    RECT t{r.left + 24, r.top, r.right - 8, r.bottom};
    DrawTextW(dc, label.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!accel.empty()) DrawTextW(dc, accel.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    if (it.flags & MF_CHECKED) DrawTextW(dc, L"\x2713", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    if (it.flags & MF_POPUP) {
      RECT a{r.right - 16, r.top, r.right - 4, r.bottom};
      DrawTextW(dc, L">", -1, &a, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
  }
  SelectObject(dc, old);
  EndPaint(h, &ps);
}

int ItemAt(Popup* p, int x, int y) {
  for (size_t i = 0; i < p->rects.size(); ++i) {
    const RECT& r = p->rects[i];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

// Only the first call counts. The WM_NULL gives the popup's queue a message once done is set.
void Finish(HWND h, Popup* p, int chosen) {
  if (p->done) return;
  p->chosen = chosen;
  p->done = true;
  PostMessageW(h, WM_NULL, 0, 0);
}

void SetHot(HWND h, Popup* p, int i) {
  if (p->hot == i) return;
  p->hot = i;
  InvalidateRect(h, nullptr, FALSE);
}

// Wraps around in either direction and skips only separators, so grey items can be lit. With n =
// 4, hot 3 and dir +1, the next is 0. From -1 it starts at the first or last item.
void Step(HWND h, Popup* p, int dir) {
  int n = static_cast<int>(p->items.size());
  if (n == 0) return;
  int i = p->hot;
  for (int k = 0; k < n; ++k) {
    i = i < 0 ? (dir > 0 ? 0 : n - 1) : ((i + dir) % n + n) % n;
    if (!(p->items[static_cast<size_t>(i)].flags & MF_SEPARATOR)) {
      SetHot(h, p, i);
      return;
    }
  }
}

// "&&" is a literal ampersand and an ampersand at the end is ignored, so "A&&B &C" gives 'c'.
wchar_t MnemonicOf(const std::wstring& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == L'&') {
      if (text[i + 1] == L'&') {
        ++i;
        continue;
      }
      return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i + 1])));
    }
  return 0;
}

// The menu's keyboard: every key of the thread goes to the open menu.
bool MenuKey(HWND h, MSG* m) {
  auto* p = plat::ctl::State<Popup>(h);
  if (!p) return false;
  switch (m->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      switch (m->wParam) {
        case VK_UP: Step(h, p, -1); break;
        case VK_DOWN: Step(h, p, 1); break;
        // Clearing hot makes Step start from the first item (Home) or the last (End).
        case VK_HOME: p->hot = -1; Step(h, p, 1); break;
        case VK_END: p->hot = -1; Step(h, p, -1); break;
        case VK_RETURN:
          if (p->hot >= 0 && Selectable(p->items[static_cast<size_t>(p->hot)]))
            Finish(h, p, p->items[static_cast<size_t>(p->hot)].id);
          break;
        case VK_ESCAPE:
        case VK_MENU:
        case VK_LEFT:
          Finish(h, p, 0);
          break;
        default:
          TranslateMessage(m);
      }
      return true;
    case WM_CHAR:
    case WM_SYSCHAR: {
      // The first selectable item whose mnemonic matches ends the menu. No match closes nothing.
      wchar_t ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(m->wParam)));
      for (size_t i = 0; i < p->items.size(); ++i)
        if (Selectable(p->items[i]) && MnemonicOf(p->items[i].text) == ch) {
          Finish(h, p, p->items[i].id);
          break;
        }
      return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
      return true;
  }
  // Messages other than keys are dispatched normally.
  return false;
}

}  // namespace

// The popup's items, asked on the popup's own thread.
constexpr UINT kGetShownItems = WM_USER + 0x100;

// Sent, so the items are read on the popup's own thread and written into out through lParam. A
// window that is not a popup menu gives an empty vector.
std::vector<ShownItem> ShownItems(HWND h) {
  std::vector<ShownItem> out;
  if (IsPopupMenuWindow(h)) SendMessageW(h, kGetShownItems, 0, reinterpret_cast<LPARAM>(&out));
  return out;
}

namespace {

void CollectShownItems(HWND h, std::vector<ShownItem>* out) {
  auto* p = plat::ctl::State<Popup>(h);
  if (!p) return;
  POINT o{0, 0};
  // Item rects are shifted from client to screen coordinates by the client origin.
  ClientToScreen(h, &o);
  for (size_t i = 0; i < p->items.size(); ++i) {
    const Item& it = p->items[i];
    RECT r = p->rects[i];
    plat::ctl::OffsetRectBy(&r, o.x, o.y);
    out->push_back(ShownItem{(it.flags & (MF_POPUP | MF_SEPARATOR)) ? 0 : it.id, it.text, it.flags, r});
  }
}

}  // namespace

bool IsPopupMenuWindow(HWND h) { return h && plat::ctl::ClassIs(h, plat::ctl::kMenuClass); }

}  // namespace plat::menu

namespace plat::ctl {

LRESULT CALLBACK PopupMenuProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  using namespace plat::menu;
  auto* p = State<Popup>(h);
  switch (msg) {
    case WM_NCCREATE:
      Attach<Popup>(h);
      return TRUE;
    case WM_NCDESTROY:
      Detach(h);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(h);
      return 0;
    case WM_MOUSEACTIVATE:
      // Clicking the popup does not take activation from its owner.
      return 3;  // MA_NOACTIVATE
    case WM_MOUSEMOVE:
      if (p) {
        int i = ItemAt(p, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (i >= 0 && !(p->items[static_cast<size_t>(i)].flags & MF_SEPARATOR)) SetHot(h, p, i);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      if (!p) return 0;
      RECT rc;
      GetClientRect(h, &rc);
      int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      // With capture held, a press outside the client area ends the menu with no choice.
      if (x < 0 || y < 0 || x >= rc.right || y >= rc.bottom) Finish(h, p, 0);
      else p->downSeen = true;
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (!p) return 0;
      int i = ItemAt(p, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      // The choice is made on release, so the item under the release point wins, wherever the
      // press was.
      if (i >= 0 && Selectable(p->items[static_cast<size_t>(i)])) Finish(h, p, p->items[static_cast<size_t>(i)].id);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing capture before a choice ends the menu with 0.
      if (p && !p->done) Finish(h, p, 0);
      return 0;
    case kGetShownItems:
      CollectShownItems(h, reinterpret_cast<std::vector<ShownItem>*>(lParam));
      return 0;
  }
  return DefWindowProcW(h, msg, wParam, lParam);
}

}  // namespace plat::ctl

using namespace plat::menu;

// Builds a new menu tree on every call.
HMENU WINAPI LoadMenuW(HINSTANCE, LPCWSTR name) {
  const plat::MenuTemplate* t = plat::FindMenu(name);
  if (!t) return nullptr;
  return Build(t->items, t->itemCount);
}

HMENU WINAPI CreatePopupMenu(void) { return NewMenu(); }

BOOL WINAPI AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
  std::lock_guard<std::mutex> g(Lock());
  Menu* m = Find(menu);
  if (!m) return FALSE;
  Item it;
  it.flags = flags;
  // For a popup item, idNewItem carries the submenu handle. The text of a separator is dropped.
  if (flags & MF_POPUP) it.sub = reinterpret_cast<HMENU>(idNewItem);
  else it.id = static_cast<int>(idNewItem);
  if (text && !(flags & MF_SEPARATOR)) it.text = text;
  m->items.push_back(it);
  return TRUE;
}

HMENU WINAPI GetSubMenu(HMENU menu, int pos) {
  std::lock_guard<std::mutex> g(Lock());
  Menu* m = Find(menu);
  if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return nullptr;
  // Null for an item that is not a popup.
  return m->items[static_cast<size_t>(pos)].sub;
}

// Lock() is released before the recursion because it is not recursive. A submenu that was already
// destroyed makes the inner call return FALSE, and that result is ignored.
BOOL WINAPI DestroyMenu(HMENU menu) {
  std::vector<HMENU> subs;
  {
    std::lock_guard<std::mutex> g(Lock());
    Menu* m = Find(menu);
    if (!m) return FALSE;
    for (auto& it : m->items)
      if (it.sub) subs.push_back(it.sub);
    Menus().erase(reinterpret_cast<uintptr_t>(menu));
  }
  // Submenus go with their menu; one destroyed already is simply gone.
  for (HMENU s : subs) DestroyMenu(s);
  return TRUE;
}

BOOL WINAPI IsMenu(HMENU menu) {
  std::lock_guard<std::mutex> g(Lock());
  return Find(menu) != nullptr;
}

int WINAPI GetMenuItemCount(HMENU menu) {
  std::lock_guard<std::mutex> g(Lock());
  Menu* m = Find(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU menu, int pos) {
  std::lock_guard<std::mutex> g(Lock());
  Menu* m = Find(menu);
  if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return static_cast<UINT>(-1);
  const Item& it = m->items[static_cast<size_t>(pos)];
  // Returns -1 for a submenu item and 0 for a separator.
  if (it.flags & MF_POPUP) return static_cast<UINT>(-1);
  return (it.flags & MF_SEPARATOR) ? 0 : static_cast<UINT>(it.id);
}

DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check) {
  std::lock_guard<std::mutex> g(Lock());
  // The same flags choose between MF_BYPOSITION and a search by command. Returns the old
  // MF_CHECKED bit, or -1 when the item is not found.
  Item* it = FindItem(menu, item, check);
  if (!it) return static_cast<DWORD>(-1);
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
  return old;
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  std::lock_guard<std::mutex> g(Lock());
  Item* it = FindItem(menu, item, enable);
  if (!it) return -1;
  // Returns the old grey and disabled bits, or -1 when the item is not found.
  BOOL old = static_cast<BOOL>(it->flags & (MF_GRAYED | MF_DISABLED));
  it->flags = (it->flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::mutex> g(Lock());
  Item* it = FindItem(menu, item, flags);
  return it ? (it->flags & ~static_cast<UINT>(MF_POPUP)) : static_cast<UINT>(-1);
}

int WINAPI GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int maxCount, UINT flags) {
  std::lock_guard<std::mutex> g(Lock());
  Item* it = FindItem(menu, item, flags);
  if (!it) return 0;
  // With no buffer, returns the full length. Otherwise copies at most maxCount - 1 characters:
  // "Open" with maxCount 4 writes "Ope" and returns 3.
  if (!text || maxCount <= 0) return static_cast<int>(it->text.size());
  int n = std::min(static_cast<int>(it->text.size()), maxCount - 1);
  std::copy_n(it->text.data(), n, text);
  text[n] = 0;
  return n;
}

BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
  std::vector<Item> items;
  {
    std::lock_guard<std::mutex> g(Lock());
    Menu* m = Find(menu);
    if (!m) return FALSE;
    // Copying the items means later changes to the menu do not reach an open popup.
    items = m->items;
  }
  plat::ctl::RegisterSystemClasses();
  HWND popup = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, plat::ctl::kMenuClass, L"", WS_POPUP, x, y, 10, 10,
                               owner, nullptr, nullptr, nullptr);
  if (!popup) return FALSE;
  auto* p = plat::ctl::State<Popup>(popup);
  p->items = items;
  SIZE size;
  Layout(popup, p, &size);
  // For example, x 500 with width 152 and TPM_RIGHTALIGN gives 348.
  if (flags & TPM_RIGHTALIGN) x -= size.cx;
  else if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
  if (flags & TPM_BOTTOMALIGN) y -= size.cy;
  else if (flags & TPM_VCENTERALIGN) y -= size.cy / 2;
  // Kept inside the work area when its point lies there, as Windows does,
  // else inside the screen.
  RECT area = plat::user::WorkArea();
  if (x < area.left || x >= area.right || y < area.top || y >= area.bottom)
    area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // A menu 152 wide at x 600 in an area ending at 640 moves to x 488.
  x = std::max<int>(area.left, std::min<int>(x, area.right - size.cx));
  y = std::max<int>(area.top, std::min<int>(y, area.bottom - size.cy));
  SetWindowPos(popup, HWND_TOP, x, y, size.cx, size.cy, SWP_NOACTIVATE);
  // The mouse and the keyboard are the menu's before anyone can see it.
  SetCapture(popup);
  // Gives the thread a focus window when it has none, so KeyboardTarget finds a window on this
  // thread and keys reach MenuKey.
  if (!GetFocus() && owner && GetWindowThreadProcessId(owner, nullptr) == GetWindowThreadProcessId(popup, nullptr))
    SetFocus(owner);
  ShowWindow(popup, SW_SHOWNA);
  UpdateWindow(popup);
  // Every message on the thread passes through MenuKey first, and the loop runs until done is set.
  plat::RunModalLoop(nullptr, &p->done, [popup](MSG* m) { return IsWindow(popup) && MenuKey(popup, m); });
  int chosen = p->chosen;
  // If capture is still ours, it is released now. done is already set, so the WM_CAPTURECHANGED
  // that follows changes nothing.
  if (GetCapture() == popup) ReleaseCapture();
  DestroyWindow(popup);
  // TPM_RETURNCMD returns the id, which is 0 when nothing was chosen. Otherwise a choice of 0
  // posts nothing.
  if (flags & TPM_RETURNCMD) return chosen;
  if (chosen && owner) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  // The reserved argument and the rectangle are ignored.
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
