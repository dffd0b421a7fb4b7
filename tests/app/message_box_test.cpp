// The shared message box: caption and text from the two globals, Enter for
// the affirmative answer, Escape for the negative one.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>

#include "automation_dialogs.h"
#include "dialog_test_helpers.h"

#include "common/app_globals.h"
#include "app/frame_services.h"
#include "common/message_box.h"

namespace {

TEST(MessageBox, ShowsTheGlobalsAndAnswersEnterAndEscape) {
  struct Case {
    UINT key;
    wchar_t ch;
    INT_PTR expected;
  };
  const Case cases[] = {{VK_RETURN, L'\r', 1}, {VK_ESCAPE, 0x1B, 0}};
  for (const Case& c : cases) {
    wsprintfW(gMessageTitle, L"Confirm Exit");
    wsprintfW(gMessageText, L"%s\r\n%s", L"Exit Logging?", L"second line");
    auto answer =
        dlgtest::OnThread([] { return DialogBoxParamW(nullptr, L"MESSAGEYESNO", nullptr, MessageDlgProc, 0); });
    HWND box = dlgtest::WaitForDialogWindow();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(AutomationWindowText(box), L"Confirm Exit");
    EXPECT_EQ(AutomationWindowText(GetDlgItem(box, 550)), L"Exit Logging?\r\nsecond line");
    AutomationKey(c.key, c.ch);
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(answer.get(), c.expected);
  }
}

}  // namespace

namespace {

// Two threads each showing a box at once: each box shows its own texts.
TEST(MessageBox, HelperShowsEachCallersTextsFromAnyThread) {
  auto first = dlgtest::OnThread([] { return ShowMessageBox(nullptr, L"MESSAGEOK", L"Serial Port", L"COM3 busy"); });
  auto second =
      dlgtest::OnThread([] { return ShowMessageBox(nullptr, L"MESSAGEOKCANCEL", L"WARNING", L"Second box"); });
  HWND ok = AutomationWaitForDialog(L"MESSAGEOK");
  HWND okCancel = AutomationWaitForDialog(L"MESSAGEOKCANCEL");
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(okCancel, nullptr);
  EXPECT_EQ(AutomationWindowText(ok), L"Serial Port");
  EXPECT_EQ(AutomationWindowText(GetDlgItem(ok, 550)), L"COM3 busy");
  EXPECT_EQ(AutomationWindowText(okCancel), L"WARNING");
  EXPECT_EQ(AutomationWindowText(GetDlgItem(okCancel, 550)), L"Second box");
  // The two boxes lie on top of each other: each is answered by its button's
  // command rather than a click.
  PostMessageW(okCancel, WM_COMMAND, 2, 0);
  PostMessageW(ok, WM_COMMAND, 1, 0);
  ASSERT_EQ(first.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  ASSERT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(first.get(), 1);
  EXPECT_EQ(second.get(), 0);
}

}  // namespace
