// The settings file as operators leave it, at the program's start: a file
// damaged by hand tells the operator which lines were reset, the damaged
// lines alone take their defaults and the file as it was is kept whole
// beside the one written clean; line ends of any kind load every value
// silently; a file that holds no settings is replaced, told once, with the
// copy named. What is in force is read back from the setup dialogs.
#include <fstream>
#include <sstream>

#include "fresh_start.h"
#include "program_fixture.h"
#include "tests/settings/settings_fixture.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The screen with the box a start shows, kept under the build folder's
// settings_png for a person to look at.
void SaveBoxScreen(const char* name) {
  const char* build = getenv("ZOZOZ_BUILD_DIR");
  if (!build) return;
  std::string folder = std::string(build) + "/settings_png";
  std::filesystem::create_directories(folder);
  plat::SaveScreenPng((folder + "/" + name).c_str());
}

class SettingsFileProgramTest : public ProgramTest {
 protected:
  std::filesystem::path Folder() { return root_ + "/C/ProgramData/Virada/Zozoz61DI2"; }
  std::filesystem::path File() { return Folder() / "Zozoz61DI2_230.INI"; }
  std::filesystem::path Copy() { return Folder() / "Zozoz61DI2_230.OLD"; }

  // The RI61-DI2's first-start file with the operator's own values: the
  // instrument on COM8 (line 8), line N42 (line 51) and the GPS antenna not
  // rigidly fixed (line 90, the last).
  static std::string OperatorsFile() {
    std::string file = ReadGoldenFile("Zozoz61DI2_230.INI");
    return ReplaceLine(ReplaceLine(ReplaceLine(file, 8, "7"), 51, "N42"), 90, "0");
  }

  void PrepareRoot() override {
    if (prepared_.empty()) return;
    std::filesystem::create_directories(Folder());
    std::ofstream(File(), std::ios::binary) << prepared_;
  }

  // The text of the box the start shows, once its OK was pressed.
  std::wstring AnswerStartBox(const char* screenshot) {
    HWND box = WaitForDialog();
    if (box == nullptr) return L"(no box)";
    EXPECT_EQ(AutomationWindowText(box), L"WARNING");
    std::wstring text = AutomationWindowText(AutomationFindWindow(nullptr, nullptr, 550, box));
    SaveBoxScreen(screenshot);
    EXPECT_TRUE(AutomationPressButton(box, IDOK));
    EXPECT_TRUE(DialogGone());
    return text;
  }

  // What System Setup and Survey Setup show: the instrument's port, the
  // antenna's rigid fix and the line name.
  void ExpectInForce(const wchar_t* port, bool rigidFix, const wchar_t* lineName) {
    ASSERT_TRUE(AutomationKey('T'));
    std::wstring layout;
    HWND system = WaitForDialog(&layout);
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(layout, L"SYSTEMTILT61");  // not a box the start left open
    EXPECT_EQ(AutomationReadControl(system, 1125).text, port);
    EXPECT_EQ(AutomationReadControl(system, 1310).check, rigidFix ? BST_CHECKED : BST_UNCHECKED);
    ASSERT_TRUE(AutomationPressButton(system, IDCANCEL));
    ASSERT_TRUE(DialogGone());
    ASSERT_TRUE(AutomationKey('S'));
    HWND survey = WaitForDialog();
    ASSERT_NE(survey, nullptr);
    EXPECT_EQ(AutomationReadControl(survey, 1113).text, lineName);
    ASSERT_TRUE(AutomationPressButton(survey, IDCANCEL));
    ASSERT_TRUE(DialogGone());
    EXPECT_EQ(AutomationFindWindow(L"#32770", nullptr), nullptr);  // no box after them
  }

  std::string prepared_;
};

TEST_F(SettingsFileProgramTest, ADamagedFileNamesEveryResetLineAndIsKept) {
  // Line 6 (the map units) is 200,000 characters long, line 35 (the GPS
  // data type) 77: out of its list.
  prepared_ = ReplaceLine(ReplaceLine(OperatorsFile(), 35, "77"), 6, std::string(200000, '7'));
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  EXPECT_EQ(AnswerStartBox("damaged.png"),
            L"The settings file was damaged. Reset to defaults:\r\nlines 6 and 35\r\n"
            L"The file as it was is kept as Zozoz61DI2_230.OLD\r\nin C:\\ProgramData\\Virada\\Zozoz61DI2");

  // Told once: the logging screen's load finds the file written clean.
  EXPECT_EQ(ReadFile(File()), OperatorsFile());
  EXPECT_TRUE(ReadFile(Copy()) == prepared_) << "the copy is not the file whole";
  ExpectInForce(L"COM8:", false, L"N42");
}

// Files as transfer tools and editors leave them: every value in force, the
// last line's too, no box, and the file left as it is.
struct LineEnds {
  const char* name;
  std::vector<std::string> ends;
  bool finalEnd;
};

void PrintTo(const LineEnds& ends, std::ostream* out) { *out << ends.name; }

class SettingsLineEndsProgramTest : public SettingsFileProgramTest,
                                    public ::testing::WithParamInterface<LineEnds> {};

TEST_P(SettingsLineEndsProgramTest, EveryValueIsInForceWithoutABox) {
  prepared_ = WithLineEnds(OperatorsFile(), GetParam().ends, GetParam().finalEnd);
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  EXPECT_EQ(AutomationFindWindow(L"#32770", nullptr), nullptr);
  ExpectInForce(L"COM8:", false, L"N42");
  EXPECT_EQ(ReadFile(File()), prepared_);
  EXPECT_FALSE(std::filesystem::exists(Copy()));
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsLineEndsProgramTest,
                         ::testing::Values(LineEnds{"CrOnly", {"\r"}, true},
                                           LineEnds{"CrOnlyNoFinalEnd", {"\r"}, false},
                                           LineEnds{"CrLfNoFinalEnd", {"\r\n"}, false},
                                           LineEnds{"LfOnlyNoFinalEnd", {"\n"}, false},
                                           LineEnds{"Mixed", {"\r\n", "\n", "\r"}, true}),
                         [](const ::testing::TestParamInfo<LineEnds>& info) { return info.param.name; });

// Random bytes where the settings file should be: the defaults are in force,
// the operator is told once where the file went, and it is there whole. The
// next start finds the file emptied (a disk that lost it): told the same,
// its copy under the next free name beside the first.
TEST_F(SettingsFileProgramTest, ANoSettingsFileIsReplacedWithOneBoxNamingTheCopy) {
  unsigned state = 2024;
  for (int i = 0; i < 3000; ++i) prepared_ += static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  EXPECT_EQ(AnswerStartBox("no_settings.png"),
            L"The settings file holds no settings.\r\nThe program runs on its defaults.\r\n"
            L"The file as it was is kept as Zozoz61DI2_230.OLD\r\nin C:\\ProgramData\\Virada\\Zozoz61DI2");
  EXPECT_TRUE(ReadFile(Copy()) == prepared_) << "the copy is not the file whole";
  EXPECT_EQ(ReadFile(File()), ReadGoldenFile("Zozoz61DI2_230.INI"));
  ExpectInForce(L"COM4:", true, L"1");

  EXPECT_EQ(AutomationStopProgram(), 0);
  std::ofstream(File(), std::ios::binary | std::ios::trunc).close();
  ASSERT_EQ(std::filesystem::file_size(File()), 0u);
  PrepareFreshProgramStart();
  gProduct = PRODUCT_RI61DI2;
  gNavEdition = 0;
  ASSERT_TRUE(AutomationStartProgram());
  frame_ = AutomationFindWindow(L"Zozoz", nullptr);
  EXPECT_EQ(AnswerStartBox("empty_settings.png"),
            L"The settings file holds no settings.\r\nThe program runs on its defaults.\r\n"
            L"The file as it was is kept as Zozoz61DI2_230.OL1\r\nin C:\\ProgramData\\Virada\\Zozoz61DI2");
  const std::filesystem::path emptied = Folder() / "Zozoz61DI2_230.OL1";
  ASSERT_TRUE(std::filesystem::exists(emptied));
  EXPECT_EQ(std::filesystem::file_size(emptied), 0u);
  EXPECT_TRUE(ReadFile(Copy()) == prepared_) << "the first copy was overwritten";
  EXPECT_EQ(ReadFile(File()), ReadGoldenFile("Zozoz61DI2_230.INI"));
  ExpectInForce(L"COM4:", true, L"1");
}

// The MG601's speed units, as its System Setup lists them: each is stored
// in the file (line 10, by its place in the list), and mph is still mph
// after a start, with no box.
TEST_F(SettingsFileProgramTest, TheMG601KeepsEverySpeedUnitItsListOffers) {
  const std::vector<std::wstring> units = {L"meters/s", L"feet/s", L"km/h", L"mph"};
  ASSERT_NO_FATAL_FAILURE(Start("1280x800", PRODUCT_MG601));
  const std::filesystem::path file = root_ + "/C/ProgramData/Virada/Zozoz601/Zozoz601_101.INI";
  auto openSystemSetup = [&] {
    EXPECT_TRUE(AutomationKey('T'));
    std::wstring layout;
    HWND dialog = WaitForDialog(&layout);
    EXPECT_EQ(layout, L"SYSTMG601");
    return dialog;
  };
  for (size_t i = 0; i < units.size(); ++i) {
    HWND system = openSystemSetup();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(AutomationReadControl(system, 1138).items, units);
    ASSERT_TRUE(AutomationChooseItemText(system, 1138, units[i].c_str()));
    ASSERT_TRUE(AutomationPressButton(system, IDOK));
    ASSERT_TRUE(DialogGone());
    std::istringstream lines(ReadFile(file));
    std::string line;
    for (int n = 0; n < 10; ++n) std::getline(lines, line);
    EXPECT_EQ(line, std::to_string(i) + "\r") << "line 10 after choosing " << std::string(units[i].begin(), units[i].end());
  }

  // A new start of the program on that file.
  const std::string saved = ReadFile(file);
  EXPECT_EQ(AutomationStopProgram(), 0);
  PrepareFreshProgramStart();
  gProduct = PRODUCT_MG601;
  ASSERT_TRUE(AutomationStartProgram());
  frame_ = AutomationFindWindow(L"Zozoz", nullptr);
  EXPECT_EQ(AutomationFindWindow(L"#32770", nullptr), nullptr);
  HWND system = openSystemSetup();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(AutomationReadControl(system, 1138).text, L"mph");
  ASSERT_TRUE(AutomationPressButton(system, IDCANCEL));
  ASSERT_TRUE(DialogGone());
  EXPECT_EQ(ReadFile(file), saved);
  EXPECT_FALSE(std::filesystem::exists(file.parent_path() / "Zozoz601_101.OLD"));
}

}  // namespace
