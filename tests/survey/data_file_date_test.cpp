// The local date in a data file made through the program: on 9 July 2026
// at 14:05 local time (summer time, two hours ahead of UTC) File proposes
// the day's first name, YYMMDD_NNN, and the file made under it opens its
// line with a 'Z' line of the local date, DDMMYYYY, and the local time.
#include "automation_dialogs.h"
#include "program_with_devices.h"
#include "tests/support/fixed_date.h"

namespace {

class DataFileDateTest : public SurveyProgramTest {
 protected:
  // 2026-07-09 12:05:00 UTC; the clock runs on from there.
  FixedWallClock date_{1783598700000, "CET-1CEST,M3.5.0,M10.5.0/3"};
};

TEST_F(DataFileDateTest, FileProposesTheDaysNameAndTheZLineHoldsTheLocalDate) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices());
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(Press(L"&File"));
  HWND dialog = AutomationWaitForDialog(L"Create Data File");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(AutomationFileDialogName(dialog), L"260709_000");
  SaveSurveyScreen("file_dialog_of_the_day.png");
  ASSERT_TRUE(AutomationPressButton(dialog, IDOK));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);

  std::string file;
  ASSERT_TRUE(AutomationWaitUntil([&] {
    std::ifstream in(root_ + "/C/260709_000.T61", std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return file.size() >= 13 * 27;
  }));
  // The record after 'L', 'B' and 'A': the time is what the clock had run
  // to since 14:05:00 when the file was made.
  const std::string z = file.substr(12 * 27, 27);
  EXPECT_EQ(z.substr(0, 16), "Z09072026 14:05:");
  EXPECT_TRUE(z[16] >= '0' && z[16] <= '5' && z[17] >= '0' && z[17] <= '9') << z;
  EXPECT_EQ(z.substr(18), std::string(8, ' ') + "\n");
}

}  // namespace
