// Reaching a dialog's controls by id, their texts, numbers and check marks,
// and the order in which Tab and the arrow keys visit them.
#include <climits>
#include <cwctype>
#include <string>
#include <vector>

#include "user/control_common.h"

namespace {

// Collects the direct children in z order, which is the order Tab and the arrow keys visit.
std::vector<HWND> Children(HWND dlg) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

// Visible and enabled itself (the dialog may still be hidden).
bool Reachable(HWND c) {
  DWORD style = plat::ctl::StyleOf(c);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

bool TabStop(HWND c) { return Reachable(c) && (plat::ctl::StyleOf(c) & WS_TABSTOP); }

}  // namespace

// Searches direct children only and returns the first in z order whose id matches, so a duplicate
// id finds the earlier control. Returns null when no child matches.
HWND WINAPI GetDlgItem(HWND dialog, int id) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetDlgCtrlID(c) == id) return c;
  return nullptr;
}

BOOL WINAPI SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SetWindowTextW(c, text) : FALSE;
}

UINT WINAPI GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount) {
  if (!text || maxCount <= 0) return 0;
  // The buffer is emptied first, so a missing control leaves "" behind.
  text[0] = 0;
  HWND c = GetDlgItem(dialog, id);
  return c ? static_cast<UINT>(GetWindowTextW(c, text, maxCount)) : 0;
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // A signed value is read back as an int, so 0xFFFFFFFF is written as "-1".
  std::wstring t = isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
  return SetDlgItemTextW(dialog, id, t.c_str());
}

UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // translated stays FALSE and 0 is returned for anything but optional spaces, a sign (only when
  // isSigned), digits and optional spaces. For example, "12a" and "" both fail.
  if (translated) *translated = FALSE;
  wchar_t buf[64];
  HWND c = GetDlgItem(dialog, id);
  if (!c) return 0;
  // At most 63 characters of the text are read.
  GetWindowTextW(c, buf, 64);
  const wchar_t* p = buf;
  while (*p == L' ') ++p;
  bool negative = false;
  if (isSigned && (*p == L'-' || *p == L'+')) negative = *p++ == L'-';
  if (*p < L'0' || *p > L'9') return 0;
  unsigned long long v = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    v = v * 10 + static_cast<unsigned>(*p - L'0');
    // The range is checked after each digit, so v stays far below the 64-bit limit.
    if (v > 0xFFFFFFFFull) return 0;
  }
  while (*p == L' ') ++p;
  if (*p) return 0;
  // A signed result may reach 2147483648 only when it is negative, so "-2147483648" passes and
  // "2147483648" fails.
  if (isSigned && v > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  // The value is negated in 64 bits and then truncated, so "-5" returns 0xFFFFFFFB.
  return negative ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}

LRESULT WINAPI SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessageW(c, msg, wParam, lParam) : 0;
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return FALSE;
  SendMessageW(c, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? static_cast<UINT>(SendMessageW(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  // Every id from firstId to lastId is set, and ids with no control are skipped. A checkId outside
  // the range unchecks them all, and the call always returns TRUE.
  for (int id = firstId; id <= lastId; ++id) {
    HWND c = GetDlgItem(dialog, id);
    if (c) SendMessageW(c, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> all = Children(dialog);
  int n = static_cast<int>(all.size());
  if (n == 0) return nullptr;
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (all[static_cast<size_t>(i)] == control) at = i;
  // A null or unknown control starts from the far end, so the first step lands on the first child
  // going forward or the last going back.
  if (at < 0) at = previous ? 0 : n - 1;
  for (int k = 1; k <= n; ++k) {
    // The double modulo wraps negatives: with n = 4, at = 0 and going back, k = 1 gives (-1 % 4 +
    // 4) % 4 = 3. At k = n the control itself is tried last.
    int i = ((previous ? at - k : at + k) % n + n) % n;
    if (TabStop(all[static_cast<size_t>(i)])) return all[static_cast<size_t>(i)];
  }
  // With no reachable tab stop, the control is kept if it belongs to the dialog; otherwise the
  // result is null.
  return control && IsChild(dialog, control) ? control : nullptr;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> all = Children(dialog);
  int n = static_cast<int>(all.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (all[static_cast<size_t>(i)] == control) at = i;
  // A control outside the dialog falls back to the first or last tab stop.
  if (at < 0) return GetNextDlgTabItem(dialog, nullptr, previous);
  int start = at;
  while (start > 0 && !(plat::ctl::StyleOf(all[static_cast<size_t>(start)]) & WS_GROUP)) --start;
  int end = at + 1;
  while (end < n && !(plat::ctl::StyleOf(all[static_cast<size_t>(end)]) & WS_GROUP)) ++end;
  int size = end - start;
  for (int k = 1; k < size; ++k) {
    // Steps wrap within the group: at = 2, start = 0 and size = 3, going forward, gives index 0.
    // Only visibility and enabling matter here, not WS_TABSTOP, and the control is returned when
    // no other is reachable.
    int i = start + (((previous ? at - start - k : at - start + k) % size) + size) % size;
    if (Reachable(all[static_cast<size_t>(i)])) return all[static_cast<size_t>(i)];
  }
  return control;
}
