// The main menu driven from the keyboard: each setup command opens its
// product's dialog (and a held key does nothing more in it), Exit ends the
// program, Reset to Default asks first and then deletes the settings file
// and closes.
#include <plat_testclock.h>

#include <filesystem>

#include "program_fixture.h"
#include "settings/settings.h"
#include "param_names.h"

namespace {

struct KeyCase {
  int product;
  int navEdition;
  UINT key;
  const wchar_t* dialog;
};

const KeyCase kKeys[] = {
    {PRODUCT_RI61DI2, 0, 'S', L"SURVEYSETUP"},      {PRODUCT_RI61DI2, 0, 'T', L"SYSTEMTILT61"},
    {PRODUCT_RI61DI2, 1, 'T', L"SYSTEM"},           {PRODUCT_RI61DI2, 0, 'E', L"ARRAYGEOMETRY"},
    {PRODUCT_RI61RE2, 0, 'E', L"ALARMRE2"},         {PRODUCT_RI61DI2, 0, 'G', L"GPSINPUT"},
    {PRODUCT_CS21, 0, 'P', L"DISPLAYSETUPCS21"},    {PRODUCT_CS21, 0, 'S', L"SURVEYSETUP38VI2"},
    {PRODUCT_MG601, 0, 'T', L"SYSTMG601"},        {PRODUCT_DI34, 0, 'E', L"ARRAYGEOMETRY34"},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << static_cast<char>(c.key) << " " << ProductTitle(c.product, c.navEdition); }

class MenuKeyTest : public ProgramTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTest, KeyOpensTheProductsDialog) {
  const KeyCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start("1280x800", c.product, c.navEdition));
  ASSERT_TRUE(AutomationKey(c.key));
  std::wstring name;
  ASSERT_NE(nullptr, WaitForDialog(&name));
  EXPECT_EQ(c.dialog, name);
  ASSERT_TRUE(AutomationKey(VK_ESCAPE));
  EXPECT_TRUE(DialogGone());
  EXPECT_TRUE(AutomationProgramRunning());
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyTest, ::testing::ValuesIn(kKeys), PrintedParamName());

using MainMenuTest = ProgramTest;

TEST_F(MainMenuTest, ArrowKeysMoveTheHighlightAndEnterRunsIt) {
  ASSERT_NO_FATAL_FAILURE(Start("1024x768"));
  // From "&Logging": Up wraps to "E&xit", Tab wraps back, two Downs reach
  // "Sys&tem Setup".
  HWND logging = AutomationFindWindow(L"Button", L"&Logging", 420, frame_);
  HWND exit = AutomationFindWindow(L"Button", L"E&xit", 429, frame_);
  HWND system = AutomationFindWindow(L"Button", L"Sys&tem Setup", 422, frame_);
  ASSERT_TRUE(logging && exit && system);
  auto isDefault = [](HWND button) { return (GetWindowLongW(button, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON; };
  EXPECT_TRUE(isDefault(logging));
  ASSERT_TRUE(AutomationKey(VK_UP));
  EXPECT_TRUE(isDefault(exit));
  EXPECT_FALSE(isDefault(logging));
  for (UINT key : {VK_TAB, VK_DOWN, VK_DOWN}) ASSERT_TRUE(AutomationKey(key));
  EXPECT_TRUE(isDefault(system));
  EXPECT_EQ(nullptr, AutomationFindWindow(L"#32770", nullptr));
  // Enter, and every letter that opens a dialog or a box, held until it
  // repeats: each opens its own, and neither its character nor its repeat
  // answers it or types into it.
  struct Row {
    UINT key;
    const wchar_t* opens;
  };
  const Row rows[] = {{VK_RETURN, L"SYSTEMTILT61"}, {'S', L"SURVEYSETUP"},      {'T', L"SYSTEMTILT61"},
                      {'E', L"ARRAYGEOMETRY"},     {'G', L"GPSINPUT"},         {'M', L"DISPLAYOPTIONS31"},
                      {'P', L"DISPLAYSETUP"},      {'R', L"MESSAGEOKCANCEL"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<char>(row.key));
    ASSERT_TRUE(PressKey(row.key, true));
    std::wstring name;
    HWND dialog = WaitForDialog(&name);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(row.opens, name);
    EXPECT_TRUE(AutomationIsVisible(dialog));
    EXPECT_TRUE(NothingTyped(dialog));
    ASSERT_TRUE(AutomationKey(VK_ESCAPE));
    EXPECT_TRUE(DialogGone());
  }
  EXPECT_TRUE(AutomationProgramRunning());
}

TEST_F(MainMenuTest, ExitEndsTheProgramWithCodeZero) {
  ASSERT_NO_FATAL_FAILURE(Start("1366x768"));
  AutomationKey('X');
  ASSERT_TRUE(AutomationWaitUntil([] { return !AutomationProgramRunning(); }));
  EXPECT_EQ(0, AutomationStopProgram());
}

TEST_F(MainMenuTest, TheCloseBoxEndsTheProgramWithCodeZero) {
  ASSERT_NO_FATAL_FAILURE(Start("800x1280"));
  EXPECT_EQ(0, AutomationStopProgram());
}

TEST_F(MainMenuTest, ResetToDefaultAskedWithCancelKeepsTheSettings) {
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  std::string settings = SettingsFile();
  ASSERT_FALSE(settings.empty()) << "the first start writes the settings file";
  ASSERT_TRUE(AutomationKey('R'));
  std::wstring name;
  HWND box = WaitForDialog(&name);
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(L"MESSAGEOKCANCEL", name);
  EXPECT_EQ(L"Reset to Default Setting", AutomationWindowText(box));
  EXPECT_EQ(L"Program settings will be reset to default and the program will close",
            AutomationWindowText(AutomationFindWindow(nullptr, nullptr, 550, box)));
  ASSERT_TRUE(AutomationKey(VK_ESCAPE));
  EXPECT_TRUE(DialogGone());
  EXPECT_TRUE(std::filesystem::exists(settings));
  EXPECT_TRUE(AutomationProgramRunning());
}

TEST_F(MainMenuTest, ResetToDefaultDeletesTheSettingsFileAndCloses) {
  ASSERT_NO_FATAL_FAILURE(Start("1280x800", PRODUCT_RA31, 1));
  std::string settings = SettingsFile();
  ASSERT_FALSE(settings.empty());
  ASSERT_TRUE(AutomationKey('R'));
  ASSERT_TRUE(AutomationAnswerDialog(L"MESSAGEOKCANCEL", IDOK));
  ASSERT_TRUE(AutomationWaitUntil([] { return !AutomationProgramRunning(); }));
  EXPECT_EQ(0, AutomationStopProgram());
  EXPECT_FALSE(std::filesystem::exists(settings));
}

// A computer that has run more than twenty days is told to restart, and the
// program closes after its first paint.
TEST_F(MainMenuTest, UptimeStopClosesAfterTellingTheOperator) {
  PlatUseManualClock();
  PlatSetClock(1728000001ull);
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  PlatUseRealClock();  // the uptime was read when the frame was made
  std::wstring name;
  HWND box = WaitForDialog(&name);
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(L"MESSAGEOK", name);
  EXPECT_EQ(L"Program Stop", AutomationWindowText(box));
  AutomationKey(VK_RETURN);
  ASSERT_TRUE(AutomationWaitUntil([] { return !AutomationProgramRunning(); }));
  EXPECT_EQ(0, AutomationStopProgram());
}

TEST_F(MainMenuTest, TwentyDaysExactlyDoNotStopTheProgram) {
  PlatUseManualClock();
  PlatSetClock(1728000000ull);
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  PlatUseRealClock();
  ASSERT_TRUE(ShowsText(L"CURRENT PROGRAM SETTINGS"));
  EXPECT_TRUE(AutomationProgramRunning());
  EXPECT_EQ(nullptr, AutomationFindWindow(L"#32770", nullptr));
}

}  // namespace

namespace {

TEST_F(MainMenuTest, ClickingExitEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(Start("600x1024", PRODUCT_CS21, 0));
  HWND exit = AutomationFindWindow(L"Button", L"E&xit", 429, frame_);
  ASSERT_NE(nullptr, exit);
  AutomationClick(exit);
  ASSERT_TRUE(AutomationWaitUntil([] { return !AutomationProgramRunning(); }));
  EXPECT_EQ(0, AutomationStopProgram());
}

// Without GPS input the monitor opens without a port; with it, a port that
// does not open leaves the menu as it was.
TEST_F(MainMenuTest, GPSMonitoringWithoutGPSInputShowsTheMonitor) {
  gGPSEnabled = 0;
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  HWND monitor = AutomationFindWindow(L"MonitorGPSWnd", nullptr, 780, frame_);
  HWND logging = AutomationFindWindow(L"Button", L"&Logging", 420, frame_);
  ASSERT_TRUE(monitor && logging);
  EXPECT_FALSE(AutomationIsVisible(monitor));
  ASSERT_TRUE(AutomationKey('O'));
  EXPECT_TRUE(AutomationIsVisible(monitor));
  EXPECT_FALSE(AutomationIsVisible(logging));
}

TEST_F(MainMenuTest, GPSMonitoringWithAPortThatDoesNotOpenKeepsTheMenu) {
  gGPSEnabled = 1;
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  ASSERT_TRUE(AutomationKey('O'));
  if (HWND box = AutomationFindWindow(L"#32770", nullptr)) {
    AutomationKey(VK_RETURN);  // the port's error box
    EXPECT_TRUE(DialogGone()) << box;
  }
  EXPECT_TRUE(AutomationIsVisible(AutomationFindWindow(L"Button", L"&Logging", 420, frame_)));
  EXPECT_FALSE(AutomationIsVisible(AutomationFindWindow(L"MonitorGPSWnd", nullptr, 780, frame_)));
}

}  // namespace
