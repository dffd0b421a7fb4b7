// Finding the program's windows and reading what they show.
#include <cwctype>

#include "automation.h"
#include "user/state.h"

namespace {

using namespace plat::user;

// Case-insensitive full match through towlower on each character: both strings must end at the
// same index, so "Button" does not match "ButtonX"; b is indexed and must not be null.
bool SameClass(const std::wstring& a, const wchar_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return i == a.size() && !b[i];
}

// A null className or title matches any window, and id -1 matches any; any other id matches only
// windows with a parent, so top-level windows never match by id. The title is compared exactly,
// with case.
bool Matches(const Wnd* w, const wchar_t* className, const wchar_t* title, int id) {
  if (className && !SameClass(w->cls->name, className)) return false;
  if (title && w->text != title) return false;
  return id == -1 || (w->parent && w->id == id);
}

// Depth-first: each window is tested before its children, and an earlier sibling's whole subtree
// before a later sibling. Callers hold the user lock for the whole walk.
HWND Search(const std::vector<HWND>& list, const wchar_t* className, const wchar_t* title, int id) {
  for (HWND h : list) {
    Wnd* w = Find(h);
    if (Matches(w, className, title, id)) return h;
    if (HWND found = Search(w->children, className, title, id)) return found;
  }
  return nullptr;
}

}  // namespace

std::vector<HWND> AutomationListWindows(HWND parent) {
  Lock lk(Mutex());
  // A null parent means the top-level windows; an unknown parent gives an empty list rather than
  // failing.
  if (!parent) return TopLevels();
  Wnd* w = Find(parent);
  return w ? w->children : std::vector<HWND>{};
}

HWND AutomationFindWindow(const wchar_t* className, const wchar_t* title, int id, HWND parent) {
  Lock lk(Mutex());
  if (!parent) return Search(TopLevels(), className, title, id);
  Wnd* w = Find(parent);
  return w ? Search(w->children, className, title, id) : nullptr;
}

HWND AutomationWaitForWindow(const wchar_t* className, const wchar_t* title, int id, HWND parent, uint32_t timeoutMs) {
  HWND found = nullptr;
  // found keeps the last search result, so it is non-null only when the wait succeeded and null on
  // timeout.
  AutomationWaitUntil([&] { return (found = AutomationFindWindow(className, title, id, parent)) != nullptr; },
                      timeoutMs);
  return found;
}

std::wstring AutomationWindowText(HWND hwnd) {
  // Length and text both come from the window's own message handling, so a control decides what
  // counts as its text.
  int n = static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
  if (n <= 0) return L"";
  // One extra wide char for the terminator WM_GETTEXT writes; the string is then cut to the count
  // it reports, e.g. length 5, buffer 6, resized to 5.
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  int got = static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(text.data())));
  text.resize(static_cast<size_t>(got < 0 ? 0 : got));
  return text;
}

bool AutomationIsVisible(HWND hwnd) { return IsWindowVisible(hwnd) != FALSE; }
bool AutomationIsEnabled(HWND hwnd) { return IsWindowEnabled(hwnd) != FALSE; }

RECT AutomationWindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

RECT AutomationClientRect(HWND hwnd) {
  // GetClientRect gives only the size with origin 0,0, and ClientToScreen moves that origin:
  // origin (100,50) and a 200x80 client give {100,50,300,130}.
  RECT r{};
  GetClientRect(hwnd, &r);
  POINT o{0, 0};
  ClientToScreen(hwnd, &o);
  return RECT{o.x, o.y, o.x + r.right, o.y + r.bottom};
}
