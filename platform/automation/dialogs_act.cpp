// Acting on dialogs, popup menus and the choosers as an operator would:
// clicks and keys through the input path.
#include "automation.h"
#include "automation_dialogs.h"
#include "comdlg/comdlg_internal.h"
#include "user/control_common.h"
#include "user/control_listbox.h"
#include "user/menu_internal.h"

namespace {

// Scrolls a list so that item shows, then clicks it.
bool ClickListItem(HWND list, int index) {
  int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  // Any index on an empty list, and any out-of-range index, fails before anything is clicked.
  if (index < 0 || index >= count) return false;
  RECT client;
  GetClientRect(list, &client);
  RECT item;
  SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
  // An item above the top edge or past the bottom edge is partly or wholly hidden; making it the
  // top index scrolls it into view, and its rect is read again because it has moved.
  if (item.top < 0 || item.bottom > client.bottom) {
    SendMessageW(list, LB_SETTOPINDEX, index, 0);
    SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
  }
  // Clicks the item's centre in list client coordinates, which AutomationClickClient turns into
  // screen coordinates.
  return AutomationClickClient(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
}

HWND WaitForComboList() {
  // A combo's drop-down list is a window of its own, searched for from the top-level windows.
  return AutomationWaitForWindow(plat::ctl::kComboListClass, nullptr, -1, nullptr);
}

int IndexOfText(HWND dialog, int id, const wchar_t* text) {
  // A missing control reads with no items, so this returns -1; otherwise it returns the first item
  // exactly equal to text.
  AutomationControl c = AutomationReadControl(dialog, id);
  for (size_t i = 0; i < c.items.size(); ++i)
    if (c.items[i] == text) return static_cast<int>(i);
  return -1;
}

// A dialog is disabled while a box or chooser it opened is up, and takes no
// click: the operator waits for that to close first (it may still be going
// after its own answer was clicked).
bool WaitUntilDialogTakesClicks(HWND dialog) {
  // Tests once first, so an enabled dialog costs no wait; otherwise polls until it is enabled or
  // the default wait ends.
  return IsWindowEnabled(dialog) || AutomationWaitUntil([dialog] { return IsWindowEnabled(dialog) != FALSE; });
}

}  // namespace

bool AutomationSetText(HWND dialog, int id, const wchar_t* text) {
  HWND c = GetDlgItem(dialog, id);
  if (!c || !IsWindowVisible(c) || !IsWindowEnabled(c)) return false;
  // The click focuses the edit through the input path before its text is selected and replaced.
  if (!WaitUntilDialogTakesClicks(dialog) || !AutomationClick(c)) return false;
  // Selects all text so that typing replaces it instead of adding to it; for empty text the Delete
  // key clears that selection.
  SendMessageW(c, EM_SETSEL, 0, -1);
  if (!text || !*text) return AutomationKey(VK_DELETE);
  return AutomationType(text);
}

bool AutomationSetCheck(HWND dialog, int id, bool checked) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return false;
  // Already in the wanted state: no click, so the box is not toggled away from it.
  if ((SendMessageW(c, BM_GETCHECK, 0, 0) == BST_CHECKED) == checked) return true;
  if (!WaitUntilDialogTakesClicks(dialog) || !AutomationClick(c)) return false;
  // Success is judged by the check state read back after the click, not by the click itself.
  return (SendMessageW(c, BM_GETCHECK, 0, 0) == BST_CHECKED) == checked;
}

bool AutomationChooseItem(HWND dialog, int id, int index) {
  HWND c = GetDlgItem(dialog, id);
  if (!c || !IsWindowEnabled(c) || !WaitUntilDialogTakesClicks(dialog)) return false;
  // A list box is clicked directly; a combo box needs its list opened first.
  if (plat::ctl::ClassIs(c, L"ListBox")) return ClickListItem(c, index);
  if (!plat::ctl::ClassIs(c, L"ComboBox")) return false;
  // A negative or too-large index fails before the combo is opened.
  if (index < 0 || index >= SendMessageW(c, CB_GETCOUNT, 0, 0)) return false;
  // Clicks to open the list only when it is not already dropped down.
  if (!SendMessageW(c, CB_GETDROPPEDSTATE, 0, 0) && !AutomationClick(c)) return false;
  HWND list = WaitForComboList();
  if (!list || !ClickListItem(list, index)) return false;
  // Confirms by the combo's current selection after the item was clicked.
  return SendMessageW(c, CB_GETCURSEL, 0, 0) == index;
}

bool AutomationChooseItemText(HWND dialog, int id, const wchar_t* text) {
  int index = IndexOfText(dialog, id, text);
  // Text that no item holds returns false without touching the control.
  return index >= 0 && AutomationChooseItem(dialog, id, index);
}

bool AutomationPressButton(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  if (!c || !IsWindowVisible(c) || !IsWindowEnabled(c)) return false;
  return WaitUntilDialogTakesClicks(dialog) && AutomationClick(c);
}

bool AutomationAnswerDialog(const wchar_t* name, int buttonId, uint32_t timeoutMs) {
  // name may be the dialog's template name or its window title.
  HWND dlg = AutomationWaitForDialog(name, timeoutMs);
  return dlg && AutomationPressButton(dlg, buttonId);
}

HWND AutomationWaitForPopupMenu(uint32_t timeoutMs) {
  HWND found = nullptr;
  AutomationWaitUntil(
      [&] {
        // Takes the first visible popup-menu window in top-level order.
        for (HWND h : AutomationListWindows(nullptr))
          if (plat::menu::IsPopupMenuWindow(h) && IsWindowVisible(h)) {
            found = h;
            return true;
          }
        return false;
      },
      timeoutMs);
  return found;
}

std::vector<AutomationMenuItem> AutomationReadPopupMenu(HWND menu) {
  std::vector<AutomationMenuItem> out;
  for (const auto& it : plat::menu::ShownItems(menu)) out.push_back(AutomationMenuItem{it.id, it.text, it.flags, it.screen});
  return out;
}

bool AutomationChoosePopupMenuItem(int id, uint32_t timeoutMs) {
  HWND menu = AutomationWaitForPopupMenu(timeoutMs);
  if (!menu) return false;
  // id 0 dismisses the menu with Escape instead of choosing an item.
  if (id == 0) return AutomationKey(VK_ESCAPE);
  for (const auto& it : AutomationReadPopupMenu(menu)) {
    if (it.id != id) continue;
    // Clicks the centre of the item's screen rect, e.g. {10,20,110,40} gives (60,30); an id no
    // shown item has falls through to false.
    return AutomationClickScreen((it.rect.left + it.rect.right) / 2, (it.rect.top + it.rect.bottom) / 2, timeoutMs);
  }
  return false;
}

bool AutomationAnswerFileDialog(const wchar_t* name, uint32_t timeoutMs) {
  HWND dlg = AutomationWaitForDialog(plat::comdlg::kFileTemplate, timeoutMs);
  // Typing replaces whatever the file-name edit held, then OK is pressed; a failed edit stops
  // before OK.
  if (!dlg || !AutomationSetText(dlg, plat::comdlg::kFileNameEdit, name)) return false;
  return AutomationPressButton(dlg, IDOK);
}

bool AutomationCancelFileDialog(uint32_t timeoutMs) {
  return AutomationAnswerDialog(plat::comdlg::kFileTemplate, IDCANCEL, timeoutMs);
}

std::wstring AutomationFileDialogFolder(HWND dialog) {
  return AutomationReadControl(dialog, plat::comdlg::kFolderText).text;
}

std::wstring AutomationFileDialogName(HWND dialog) {
  return AutomationReadControl(dialog, plat::comdlg::kFileNameEdit).text;
}

bool AutomationAnswerColorDialog(COLORREF color, uint32_t timeoutMs) {
  HWND dlg = AutomationWaitForDialog(plat::comdlg::kColorTemplate, timeoutMs);
  if (!dlg) return false;
  // Splits color into its red, green and blue bytes, each typed as a decimal, e.g. RGB(255,128,0)
  // gives "255", "128" and "0"; the first field that cannot be set stops the answer before OK.
  const std::pair<int, int> fields[] = {{plat::comdlg::kRedEdit, GetRValue(color)},
                                        {plat::comdlg::kGreenEdit, GetGValue(color)},
                                        {plat::comdlg::kBlueEdit, GetBValue(color)}};
  for (const auto& [id, value] : fields)
    if (!AutomationSetText(dlg, id, std::to_wstring(value).c_str())) return false;
  return AutomationPressButton(dlg, IDOK);
}
