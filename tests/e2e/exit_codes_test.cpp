// The program's exit codes when it cannot start: 2 when a window class
// cannot be registered, 16 when there is no frame window.
#include "program_fixture.h"

namespace {

using ExitCodeTest = ProgramTest;

TEST_F(ExitCodeTest, AProductWithoutATitleGetsNoFrame) {
  gProduct = 5;  // no product has this value
  AutomationStartProgram(2000);
  ASSERT_TRUE(AutomationWaitUntil([] { return !AutomationProgramRunning(); }));
  EXPECT_EQ(16, AutomationStopProgram());
}

TEST_F(ExitCodeTest, AWindowClassThatCannotBeRegisteredEndsTheStart) {
  WNDCLASSW taken{};
  taken.lpfnWndProc = DefWindowProcW;
  taken.lpszClassName = L"ScreenLogWnd";
  ASSERT_NE(0, RegisterClassW(&taken));
  AutomationStartProgram(2000);
  ASSERT_TRUE(AutomationWaitUntil([] { return !AutomationProgramRunning(); }));
  EXPECT_EQ(2, AutomationStopProgram());
  EXPECT_TRUE(UnregisterClassW(L"ScreenLogWnd", nullptr));  // for the next start
}

}  // namespace
