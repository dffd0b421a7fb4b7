// Finding the open dialog and reading its controls.
#include <cwctype>

#include "automation.h"
#include "automation_dialogs.h"
#include "user/control_common.h"
#include "user/dialog_internal.h"

namespace {

// Case-insensitive full match: the lengths must agree as well as the characters.
bool SameNoCase(const std::wstring& a, const wchar_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return i == a.size() && !b[i];
}

// Reads each item by index with the given count, length and text messages, so one helper serves
// list boxes and combo boxes.
std::vector<std::wstring> Items(HWND h, UINT countMsg, UINT lenMsg, UINT textMsg) {
  std::vector<std::wstring> out;
  int n = static_cast<int>(SendMessageW(h, countMsg, 0, 0));
  for (int i = 0; i < n; ++i) {
    int len = static_cast<int>(SendMessageW(h, lenMsg, i, 0));
    // One extra char for the terminator the text message writes; a negative length gives an empty
    // item, and the resize drops the terminator.
    std::wstring t(static_cast<size_t>(std::max(len, 0)) + 1, L'\0');
    SendMessageW(h, textMsg, i, reinterpret_cast<LPARAM>(t.data()));
    t.resize(static_cast<size_t>(std::max(len, 0)));
    out.push_back(t);
  }
  return out;
}

AutomationControl Read(HWND c) {
  AutomationControl a;
  a.hwnd = c;
  a.id = GetDlgCtrlID(c);
  wchar_t cls[64] = {};
  // Longer class names are cut to 63 characters.
  GetClassNameW(c, cls, 64);
  a.className = cls;
  a.text = AutomationWindowText(c);
  a.style = plat::ctl::StyleOf(c);
  a.visible = IsWindowVisible(c);
  a.enabled = IsWindowEnabled(c);
  if (SameNoCase(a.className, L"Button")) {
    // Only checkbox and radio kinds read a check state; push buttons and others keep the default
    // value.
    DWORD kind = a.style & BS_TYPEMASK;
    bool checkable = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE ||
                     kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
    if (checkable) a.check = static_cast<int>(SendMessageW(c, BM_GETCHECK, 0, 0));
  } else if (SameNoCase(a.className, L"ListBox")) {
    a.items = Items(c, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
    // Multi-select list boxes give the list of selected indexes; single-select ones give one
    // current index, negative when nothing is selected.
    if (a.style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) {
      for (int i = 0; i < static_cast<int>(a.items.size()); ++i)
        if (SendMessageW(c, LB_GETSEL, i, 0) > 0) a.selected.push_back(i);
    } else {
      a.selection = static_cast<int>(SendMessageW(c, LB_GETCURSEL, 0, 0));
    }
  } else if (SameNoCase(a.className, L"ComboBox")) {
    a.items = Items(c, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
    a.selection = static_cast<int>(SendMessageW(c, CB_GETCURSEL, 0, 0));
  }
  return a;
}

bool Matches(HWND h, const wchar_t* name) {
  // Only a visible, enabled dialog whose modal loop is running counts, so a dialog disabled by a
  // box it opened is skipped.
  if (!plat::dlg::IsDialog(h) || !plat::dlg::IsModalRunning(h) || !IsWindowVisible(h) || !IsWindowEnabled(h))
    return false;
  if (!name) return true;
  // Matches the template name ignoring case, or the window title exactly.
  return SameNoCase(plat::dlg::TemplateName(h), name) || AutomationWindowText(h) == name;
}

}  // namespace

HWND AutomationWaitForDialog(const wchar_t* name, uint32_t timeoutMs) {
  HWND found = nullptr;
  AutomationWaitUntil(
      [&] {
        // Returns the first match in top-level order; a null name takes any modal dialog, and null
        // comes back when none shows up in time.
        for (HWND h : AutomationListWindows(nullptr))
          if (Matches(h, name)) {
            found = h;
            return true;
          }
        return false;
      },
      timeoutMs);
  return found;
}

bool AutomationWaitDialogClosed(HWND dialog, uint32_t timeoutMs) {
  // Closed means the handle no longer names a window.
  return AutomationWaitUntil([&] { return !IsWindow(dialog); }, timeoutMs);
}

std::wstring AutomationDialogTemplate(HWND dialog) { return plat::dlg::TemplateName(dialog); }

std::vector<AutomationControl> AutomationReadDialog(HWND dialog) {
  std::vector<AutomationControl> out;
  // Direct children only, in the order the window list keeps them; grandchildren are not read.
  for (HWND c : AutomationListWindows(dialog)) out.push_back(Read(c));
  return out;
}

AutomationControl AutomationReadControl(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  // A missing id gives a default-built control.
  return c ? Read(c) : AutomationControl{};
}
