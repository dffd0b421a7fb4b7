// The three question boxes of the resource script answer Enter with their
// default (1) and Escape or the close box with Cancel (0), and a dialog
// can be shown from a worker thread over a window of another thread.
#include "dialog_test_helpers.h"
#include "user_test_support.h"

namespace {

// Ends with 1 for the affirmative button and 0 for the negative one, the
// Escape key or the close box, as the program's message box does.
INT_PTR CALLBACK AnswerProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
    EndDialog(dlg, 1);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dlg, 0);
    return FALSE;
  }
  return FALSE;
}

enum class Answer { Enter, Escape, CloseBox, ClickOk, ClickCancel };

struct Case {
  const wchar_t* name;
  Answer answer;
  INT_PTR expected;
};

TEST(DialogMessageBox, EachTemplateAnswersEnterEscapeCloseAndClicks) {
  const Case cases[] = {
      {L"MESSAGEOK", Answer::Enter, 1},          {L"MESSAGEOK", Answer::Escape, 0},
      {L"MESSAGEOK", Answer::CloseBox, 0},       {L"MESSAGEOK", Answer::ClickOk, 1},
      {L"MESSAGEOKCANCEL", Answer::Enter, 1},    {L"MESSAGEOKCANCEL", Answer::Escape, 0},
      {L"MESSAGEOKCANCEL", Answer::CloseBox, 0}, {L"MESSAGEOKCANCEL", Answer::ClickCancel, 0},
      {L"MESSAGEYESNO", Answer::Enter, 1},       {L"MESSAGEYESNO", Answer::Escape, 0},
      {L"MESSAGEYESNO", Answer::CloseBox, 0},    {L"MESSAGEYESNO", Answer::ClickCancel, 0},
      {L"MESSAGEYESNO", Answer::ClickOk, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)) << " answer "
                                    << static_cast<int>(c.answer));
    auto result = dlgtest::OnThread([&] { return DialogBoxParamW(nullptr, c.name, nullptr, AnswerProc, 0); });
    HWND dlg = dlgtest::WaitForDialogWindow();
    ASSERT_NE(dlg, nullptr);
    switch (c.answer) {
      case Answer::Enter:
        AutomationKey(VK_RETURN, L'\r');
        break;
      case Answer::Escape:
        AutomationKey(VK_ESCAPE, 0x1B);
        break;
      case Answer::CloseBox: {
        RECT r = AutomationWindowRect(dlg);
        AutomationClickScreen(r.right - 15, r.top + 14);
        break;
      }
      case Answer::ClickOk:
        AutomationClick(GetDlgItem(dlg, IDOK));
        break;
      case Answer::ClickCancel:
        AutomationClick(GetDlgItem(dlg, IDCANCEL));
        break;
    }
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(result.get(), c.expected);
    EXPECT_FALSE(IsWindow(dlg));
  }
}

TEST(DialogMessageBox, UnknownTemplateFailsWithMinusOne) {
  EXPECT_EQ(DialogBoxParamW(nullptr, L"NOSUCHTEMPLATE", nullptr, AnswerProc, 0), -1);
}

// A reader thread shows its error box over the frame of the interface
// thread: the frame is disabled while the box is open, and works again after.
TEST(DialogMessageBox, WorkerThreadDialogOverAnotherThreadsWindow) {
  usertest::RegisterTestClass();
  HWND frame = usertest::TopLevel(L"Frame");
  ASSERT_NE(frame, nullptr);
  auto result = dlgtest::OnThread([&] { return DialogBoxParamW(nullptr, L"MESSAGEOK", frame, AnswerProc, 0); });
  HWND dlg = nullptr;
  ASSERT_TRUE(usertest::PumpUntil([&] { return (dlg = FindWindowW(L"#32770", nullptr)) && IsWindowVisible(dlg); }));
  EXPECT_NE(GetWindowThreadProcessId(dlg, nullptr), GetWindowThreadProcessId(frame, nullptr));
  ASSERT_TRUE(usertest::PumpUntil([&] { return !IsWindowEnabled(frame); }));
  std::thread presser([] { AutomationKey(VK_RETURN, L'\r'); });
  ASSERT_TRUE(usertest::PumpUntil([&] { return result.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }));
  presser.join();
  EXPECT_EQ(result.get(), 1);
  EXPECT_TRUE(usertest::PumpUntil([&] { return IsWindowEnabled(frame) != FALSE; }));
}

}  // namespace
