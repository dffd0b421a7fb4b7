// A settings file damaged by hand at start: the operator is told once, the
// damaged line alone takes its default, the other values are kept and shown
// in the setup dialogs, and the file as it was is kept whole beside the one
// written clean.
#include <fstream>
#include <sstream>

#include "program_fixture.h"
#include "tests/settings/settings_fixture.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SettingsFileProgramTest : public ProgramTest {
 protected:
  std::filesystem::path Folder() { return root_ + "/C/ProgramData/Virada/Zozoz61DI2"; }

  // The first start's file with the operator's own values: the instrument
  // on COM8 (line 8) and line N42 (line 51); line 6 (the map units) is
  // damaged: 200,000 characters.
  void PrepareRoot() override {
    std::string file = ReadGoldenFile("Zozoz61DI2_230.INI");
    ASSERT_FALSE(file.empty());
    good_ = ReplaceLine(ReplaceLine(file, 8, "7"), 51, "N42");
    damaged_ = ReplaceLine(good_, 6, std::string(200000, '7'));
    std::filesystem::create_directories(Folder());
    std::ofstream(Folder() / "Zozoz61DI2_230.INI", std::ios::binary) << damaged_;
  }

  std::string good_, damaged_;
};

TEST_F(SettingsFileProgramTest, ADamagedLineCostsItsOwnSettingOnlyAndTheFileIsKept) {
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  HWND box = WaitForDialog();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(AutomationWindowText(box), L"WARNING");
  const std::wstring text = AutomationWindowText(AutomationFindWindow(nullptr, nullptr, 550, box));
  EXPECT_NE(text.find(L"(line 6)"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"1 setting(s)"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"kept as Zozoz61DI2_230.OLD"), std::wstring::npos) << text;
  ASSERT_TRUE(AutomationPressButton(box, IDOK));
  ASSERT_TRUE(DialogGone());

  // Told once: the logging screen's load finds the file written clean.
  EXPECT_EQ(ReadFile(Folder() / "Zozoz61DI2_230.INI"), good_);
  EXPECT_TRUE(ReadFile(Folder() / "Zozoz61DI2_230.OLD") == damaged_) << "the copy is not the file whole";

  ASSERT_TRUE(AutomationKey('T'));  // System Setup: the instrument's port
  HWND system = WaitForDialog();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(AutomationReadControl(system, 1125).text, L"COM8:");
  ASSERT_TRUE(AutomationPressButton(system, IDCANCEL));
  ASSERT_TRUE(DialogGone());
  ASSERT_TRUE(AutomationKey('S'));  // Survey Setup: the line name
  HWND survey = WaitForDialog();
  ASSERT_NE(survey, nullptr);
  EXPECT_EQ(AutomationReadControl(survey, 1113).text, L"N42");
  ASSERT_TRUE(AutomationPressButton(survey, IDCANCEL));
  ASSERT_TRUE(DialogGone());
  EXPECT_EQ(AutomationFindWindow(L"#32770", nullptr), nullptr);  // no second warning
}

}  // namespace
