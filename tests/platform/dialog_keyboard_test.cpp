// The dialog keyboard on a template of the program: the arrows move and
// check within a radio group, Tab and Shift+Tab follow the tab stops, a letter after
// '&' presses its button, Alt with a letter too.
// (Tab visits each radio button that the template marks as a tab stop.)
#include <vector>

#include "automation_dialogs.h"
#include "dialog_test_helpers.h"

namespace {

std::vector<int> gCommands;
UINT gCheckedAtEnd = 0;

INT_PTR CALLBACK OptionsProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    CheckRadioButton(dlg, 1214, 1219, 1214);
    return TRUE;
  }
  if (msg == WM_COMMAND) {
    gCommands.push_back(LOWORD(wParam));
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
      gCheckedAtEnd = IsDlgButtonChecked(dlg, 1215);
      EndDialog(dlg, LOWORD(wParam));
    }
    return TRUE;
  }
  return FALSE;
}

// Keys are handled on the dialog's thread: wait until they were.
bool FocusOn(HWND dlg, int id) {
  return AutomationWaitUntil([&] { return GetFocus() == GetDlgItem(dlg, id); });
}

TEST(DialogKeyboard, ArrowsTabMnemonicsAndAlt) {
  auto result = dlgtest::OnThread([] { return DialogBoxParamW(nullptr, L"DISPLAYOPTIONS31", nullptr, OptionsProc, 0); });
  HWND dlg = AutomationWaitForDialog(L"DISPLAYOPTIONS31");
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(FocusOn(dlg, 1214));
  AutomationKey(VK_RIGHT);  // past the size picture to "2", which is checked
  EXPECT_TRUE(FocusOn(dlg, 1215));
  AutomationKey(VK_TAB, L'\t');  // every radio button of the template is a tab stop
  EXPECT_TRUE(FocusOn(dlg, 1216));
  AutomationKeyEvent(VK_SHIFT, true);
  AutomationKey(VK_TAB, L'\t');
  EXPECT_TRUE(FocusOn(dlg, 1215));  // before Shift goes up: it is read when the key is handled
  AutomationKeyEvent(VK_SHIFT, false);
  AutomationKey('U', L'u');  // "C&ursor Color"
  AutomationKeyEvent(VK_MENU, true);
  AutomationKeyEvent('C', true, false, L'c');  // "&Cancel"
  AutomationKeyEvent('C', false);
  AutomationKeyEvent(VK_MENU, false);
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(result.get(), IDCANCEL);
  EXPECT_EQ(gCommands, (std::vector<int>{1215, 1210, IDCANCEL}));
  EXPECT_EQ(gCheckedAtEnd, static_cast<UINT>(BST_CHECKED));
}

}  // namespace
