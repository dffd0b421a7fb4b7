// Automation answers a program template as an operator would: reads its
// controls, ticks boxes, chooses list items and presses a button.
#include "automation_dialogs.h"
#include "dialog_test_helpers.h"

#include <functional>
#include <thread>

namespace {

// Holds what the dialog procedures read from their controls as a dialog closes, so the test thread
// can check the answers once the dialog's thread has returned: checks[i] is the state of control
// 1005 + i and unit is the combo box's selected index.
struct Seen {
  UINT checks[3];
  int unit;
};
// Written on the dialog's thread and read only after the dialog's future is ready, so each read
// comes after the write.
Seen gSeen{};

INT_PTR CALLBACK AudioProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    // Control 1006 starts checked and 1005 and 1007 start unchecked, which the test reads back
    // before changing them.
    CheckDlgButton(dlg, 1006, BST_CHECKED);
    return TRUE;
  }
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    // OK and Cancel both record the three states before EndDialog; the end value is 1 for OK and 0
    // for Cancel.
    for (int i = 0; i < 3; ++i) gSeen.checks[i] = IsDlgButtonChecked(dlg, 1005 + i);
    EndDialog(dlg, LOWORD(wParam) == IDOK);
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK UnitsProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    // Items keep the order added, so "UTM feet" has index 2; no selection is set, so the combo
    // starts with none.
    for (const wchar_t* t : {L"Geodetic", L"UTM meters", L"UTM feet", L"UTM US Feet"})
      SendDlgItemMessageW(dlg, 1004, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
    // CB_GETCURSEL gives the selected index, or -1 when nothing is selected.
    gSeen.unit = static_cast<int>(SendDlgItemMessageW(dlg, 1004, CB_GETCURSEL, 0, 0));
    EndDialog(dlg, 1);
    return TRUE;
  }
  return FALSE;
}

TEST(DialogAutomation, ReadsAndAnswersCheckBoxes) {
  // DialogBoxParamW does not return until the dialog closes, so it runs on its own thread through
  // OnThread while this thread finds the dialog and drives it; the future later yields the
  // dialog's end value.
  auto result = dlgtest::OnThread([] { return DialogBoxParamW(nullptr, L"AUDIOFUNCTIONS", nullptr, AudioProc, 0); });
  HWND dlg = AutomationWaitForDialog(L"Audio Options");  // by caption
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dlg), L"AUDIOFUNCTIONS");
  auto controls = AutomationReadDialog(dlg);
  ASSERT_EQ(controls.size(), 6u);
  EXPECT_EQ(controls[1].id, 1005);
  EXPECT_EQ(controls[1].text, L"Audio Tiks During Data Collection");
  EXPECT_EQ(controls[1].check, BST_UNCHECKED);
  EXPECT_EQ(controls[2].check, BST_CHECKED);
  EXPECT_EQ(controls[4].check, -1);  // a push button
  // Each box ends opposite to its starting state: 1005 is checked, and 1006 and 1007 stay or
  // become unchecked.
  EXPECT_TRUE(AutomationSetCheck(dlg, 1005, true));
  EXPECT_TRUE(AutomationSetCheck(dlg, 1006, false));
  EXPECT_TRUE(AutomationSetCheck(dlg, 1007, false));
  EXPECT_TRUE(AutomationPressButton(dlg, IDOK));
  // A bounded wait makes a dialog that never closes fail the test instead of hanging it.
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(result.get(), 1);
  EXPECT_EQ(gSeen.checks[0], static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(gSeen.checks[1], static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(gSeen.checks[2], static_cast<UINT>(BST_UNCHECKED));
}

TEST(DialogAutomation, ChoosesAComboItemByText) {
  auto result = dlgtest::OnThread([] { return DialogBoxParamW(nullptr, L"COORDINATESUNITS", nullptr, UnitsProc, 0); });
  HWND dlg = AutomationWaitForDialog(L"coordinatesunits");  // template names ignore case
  ASSERT_NE(dlg, nullptr);
  // -1 because UnitsProc adds items but never selects one.
  EXPECT_EQ(AutomationReadControl(dlg, 1004).selection, -1);
  EXPECT_TRUE(AutomationChooseItemText(dlg, 1004, L"UTM feet"));
  EXPECT_EQ(AutomationReadControl(dlg, 1004).text, L"UTM feet");
  EXPECT_TRUE(AutomationAnswerDialog(L"COORDINATESUNITS", IDOK));
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(result.get(), 1);
  // 2 is the index of "UTM feet" in the order UnitsProc added the items.
  EXPECT_EQ(gSeen.unit, 2);
}

// While a box the dialog opened is up, the dialog is disabled and drops
// clicks; an act made just as the box closes must still reach its control.
TEST(DialogAutomation, ActsWaitUntilTheDialogTakesClicksAgain) {
  auto result = dlgtest::OnThread([] { return DialogBoxParamW(nullptr, L"AUDIOFUNCTIONS", nullptr, AudioProc, 0); });
  HWND dlg = AutomationWaitForDialog(L"AUDIOFUNCTIONS");
  ASSERT_NE(dlg, nullptr);
  const std::function<bool()> acts[] = {
      [dlg] { return AutomationSetCheck(dlg, 1005, true); },
      [dlg] { return AutomationSetCheck(dlg, 1006, false); },
      [dlg] { return AutomationPressButton(dlg, IDOK); },
  };
  for (const auto& act : acts) {
    // The dialog is disabled as an opened box would leave it, and a second thread enables it again
    // after 300 ms, so each act begins while clicks are dropped and must wait instead of failing.
    EnableWindow(dlg, FALSE);
    std::thread boxCloses([dlg] {
      Sleep(300);
      EnableWindow(dlg, TRUE);
    });
    EXPECT_TRUE(act());
    // The join comes before the next act, so a late enable cannot undo the next disable.
    boxCloses.join();
  }
  // The third act pressed OK, so the dialog ends with 1.
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(result.get(), 1);
  EXPECT_EQ(gSeen.checks[0], static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(gSeen.checks[1], static_cast<UINT>(BST_UNCHECKED));
}

}  // namespace
