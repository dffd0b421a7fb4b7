// The main menu's setup dialogs in the running program: an entry made and
// confirmed reaches the settings file and the settings page of the start
// screen; a refused entry keeps the dialog open; Cancel leaves the file as
// it was.
#include <fstream>
#include <sstream>

#include "program_fixture.h"
#include "settings/settings.h"

namespace {

class SetupDialogsTest : public ProgramTest {
 protected:
  std::string Read() {
    std::ifstream in(SettingsFile(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(SetupDialogsTest, SurveySetupOKShowsTheNewLineOnTheSettingsPage) {
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  const std::string before = Read();
  ASSERT_TRUE(AutomationKey('S'));
  HWND dialog = WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AutomationSetText(dialog, 1113, L"N42"));
  ASSERT_TRUE(AutomationSetText(dialog, 1111, L"25"));
  ASSERT_TRUE(AutomationPressButton(dialog, IDOK));
  // Refused: the program's message box naming the range, then the dialog again.
  HWND box = AutomationWaitForDialog(L"MESSAGEOK");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(AutomationWindowText(AutomationFindWindow(nullptr, nullptr, 550, box)),
            L"Readings/second must be a number from 0.01 to 20.");
  ASSERT_TRUE(AutomationPressButton(box, IDOK));
  ASSERT_TRUE(AutomationWaitDialogClosed(box));
  EXPECT_EQ(Read(), before);
  ASSERT_TRUE(AutomationSetText(dialog, 1111, L"4"));
  ASSERT_TRUE(AutomationPressButton(dialog, IDOK));
  EXPECT_TRUE(DialogGone());
  EXPECT_TRUE(ShowsText(L"N42"));
  EXPECT_TRUE(ShowsText(L"4.00 Hz"));
  EXPECT_NE(Read().find("\r\nN42\r\n"), std::string::npos);
}

TEST_F(SetupDialogsTest, SystemSetupOnANarrowScreenCancelledLeavesTheFile) {
  ASSERT_NO_FATAL_FAILURE(Start("600x1024", PRODUCT_RI61RE2));
  const std::string before = Read();
  ASSERT_TRUE(AutomationKey('T'));
  std::wstring layout;
  HWND dialog = WaitForDialog(&layout);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(layout, L"SYSTEMRE2V");
  ASSERT_TRUE(AutomationChooseItem(dialog, 1125, 10));
  ASSERT_TRUE(AutomationSetText(dialog, 914, L"500"));
  ASSERT_TRUE(AutomationPressButton(dialog, IDCANCEL));
  EXPECT_TRUE(DialogGone());
  EXPECT_EQ(Read(), before);
  EXPECT_TRUE(ShowsText(L"COM4"));
}

}  // namespace
