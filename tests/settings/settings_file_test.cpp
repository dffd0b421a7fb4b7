// The settings file on disk: first start, other versions, damage, atomic
// saves, reset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/product.h"
#include "message_box_recorder.h"
#include "settings/settings.h"
#include "settings/settings_report.h"
#include "settings_fixture.h"

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zozoz_settings_XXXXXX";
    root_ = mkdtemp(pattern);
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    ApplyProductDefaults(PRODUCT_RI61DI2, 0);
    fs::create_directories(Folder("Zozoz61DI2"));
    gSettingsReportCount = 0;
    ClearRecordedBoxes();
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Folder(const char* name) { return fs::path(root_) / "C/ProgramData/Virada" / name; }
  fs::path File() { return Folder("Zozoz61DI2") / "Zozoz61DI2_230.INI"; }
  // The copies the loader keeps of a file it replaced: ".OLD", ".OL1", ...
  fs::path Copy(char last = 'D') { return Folder("Zozoz61DI2") / (std::string("Zozoz61DI2_230.OL") + last); }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  std::string root_;
};

TEST_F(SettingsFile, FirstStartWritesTheDefaultsAndALaterStartReadsThem) {
  EXPECT_EQ(LoadSaveSettings(SETTINGS_LOAD), 1);
  const std::string golden = ReadGoldenFile("Zozoz61DI2_230.INI");
  EXPECT_EQ(Read(File()), golden);

  gInstrumentComPort = 9;
  wcscpy(gDataFolder, L"D:\\Survey\\2024");
  EXPECT_EQ(LoadSaveSettings(SETTINGS_SAVE), 1);
  std::string saved = Read(File());
  EXPECT_EQ(LoadSaveSettings(SETTINGS_SAVE), 1);
  EXPECT_EQ(Read(File()), saved);  // saving twice changes nothing

  ApplyProductDefaults(PRODUCT_RI61DI2, 0);
  wcscpy(gDataFolder, L"C:\\");
  EXPECT_EQ(LoadSaveSettings(SETTINGS_LOAD), 1);
  EXPECT_EQ(gInstrumentComPort, 9);
  EXPECT_EQ(std::wstring(gDataFolder), L"D:\\Survey\\2024");
  EXPECT_EQ(gSettingsReportCount, 0);
  EXPECT_FALSE(fs::exists(Folder("Zozoz61DI2") / "Zozoz61DI2_230.TMP"));
}

TEST_F(SettingsFile, AnotherVersionsFileIsReplacedByTheDefaultsSilently) {
  const std::string golden = ReadGoldenFile("Zozoz61DI2_230.INI");
  const std::string otherVersion = ReplaceLine(ReplaceLine(golden, 1, "Ver2.29"), 8, "9");
  std::string longer = otherVersion;  // past the loader's 64 KiB buffer
  while (longer.size() < 70000) longer += "a note kept by the operator\r\n";
  const std::string others[] = {otherVersion, longer};
  for (const std::string& other : others) {
    fs::remove(Copy());
    Write(File(), other);
    ApplyProductDefaults(PRODUCT_RI61DI2, 0);
    LoadSaveSettings(SETTINGS_LOAD);
    EXPECT_EQ(gInstrumentComPort, 3);
    EXPECT_EQ(Read(File()), golden);
    // The file of the other version is kept whole beside the new one.
    const std::string kept = Read(Copy());
    EXPECT_TRUE(kept == other) << kept.size() << " bytes kept of " << other.size();
  }
  EXPECT_EQ(gSettingsReportCount, 0);
}

TEST_F(SettingsFile, DamagedFileLoadsItsGoodValuesIsToldOnceAndIsWrittenClean) {
  const std::string golden = ReadGoldenFile("Zozoz61DI2_230.INI");
  Write(File(), ReplaceLine(ReplaceLine(golden, 8, "9"), 35, "77"));
  EXPECT_EQ(LoadSaveSettings(SETTINGS_LOAD), 1);
  EXPECT_EQ(gInstrumentComPort, 9);
  EXPECT_EQ(gNMEAType, 1);
  EXPECT_EQ(gSettingsReportCount, 1);
  EXPECT_EQ(std::wstring(gSettingsReportTitle), L"WARNING");
  EXPECT_EQ(gRecordedBoxCount, 1);  // the operator saw it in the shared box
  EXPECT_EQ(gRecordedBoxTemplate, "MESSAGEOK");
  EXPECT_EQ(gRecordedBoxCaption, L"WARNING");
  EXPECT_EQ(Read(File()), ReplaceLine(golden, 8, "9"));
  EXPECT_EQ(Read(Copy()), ReplaceLine(ReplaceLine(golden, 8, "9"), 35, "77"));
  LoadSaveSettings(SETTINGS_LOAD);  // the logging screen's load
  EXPECT_EQ(gSettingsReportCount, 1);
}

// A damaged line, however long, costs its own setting only: every other
// line is read, and the file as it was is kept whole before it is replaced.
TEST_F(SettingsFile, ADamagedLineCostsOnlyItsOwnSetting) {
  const std::string golden = ReadGoldenFile("Zozoz61DI2_230.INI");
  // Line 6 holds the map units (0 by default, 0 to 2); line 8 the port.
  const std::string good = ReplaceLine(ReplaceLine(golden, 8, "9"), 2, "D:\\Survey");
  struct Case {
    const char* what;
    std::string line6;
    int units;  // what the map units hold after the load
  } cases[] = {
      {"200,000 characters", std::string(200000, '1'), 0},
      {"one past the limit", std::string(260, '0') + "1", 0},
      {"a NUL in it", std::string("1\0", 2), 0},
      {"at the limit, a legal value", std::string(259, '0') + "1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int told = gLoadProblemReported;  // the cases are loads of one run
    ApplyProductDefaults(PRODUCT_RI61DI2, 0);
    gLoadProblemReported = told;
    wcscpy(gDataFolder, L"C:\\");
    fs::remove(Copy());
    std::string file = ReplaceLine(good, 6, c.line6);
    Write(File(), file);
    LoadSaveSettings(SETTINGS_LOAD);
    EXPECT_EQ(gMapUnits, c.units);
    EXPECT_EQ(gInstrumentComPort, 9);
    EXPECT_EQ(std::wstring(gDataFolder), L"D:\\Survey");
    EXPECT_EQ(gTiltRateIndex, 2);  // the last line, read as well
    if (c.units != 0) {
      EXPECT_FALSE(fs::exists(Copy()));
      continue;
    }
    EXPECT_EQ(Read(File()), good);
    EXPECT_TRUE(Read(Copy()) == file) << Read(Copy()).size() << " bytes kept of " << file.size();
  }
  // The operator heard of the first (a run tells one problem only).
  EXPECT_EQ(gSettingsReportCount, 1);
  EXPECT_EQ(std::wstring(gSettingsReportText),
            L"The settings file was damaged. Reset to defaults:\r\nline 6\r\n"
            L"The file as it was is kept as Zozoz61DI2_230.OLD\r\nin C:\\ProgramData\\Virada\\Zozoz61DI2");
}

// The box names every line that was reset, or the first five and how many
// more.
TEST_F(SettingsFile, TheDamageBoxNamesTheLinesThatWereReset) {
  const std::string golden = ReadGoldenFile("Zozoz61DI2_230.INI");
  std::string sevenBad = golden;
  for (int n : {6, 7, 12, 14, 35, 50, 82}) sevenBad = ReplaceLine(sevenBad, n, "x");
  const struct {
    std::string file;
    const wchar_t* lines;
  } cases[] = {
      {ReplaceLine(ReplaceLine(ReplaceLine(golden, 90, "7"), 35, "77"), 6, "9"), L"lines 6, 35 and 90"},
      {ReplaceLine(ReplaceLine(golden, 50, "nan"), 14, "-1"), L"lines 14 and 50"},
      {sevenBad, L"lines 6, 7, 12, 14, 35 and 2 more"},
      {"Ver2.30\r\n", L"lines 2, 3, 4, 5, 6 and 84 more"},  // every value missing
      // A closed scale range counts once, at its maximum (line 33), in file order.
      {ReplaceLine(ReplaceLine(golden, 33, "0.000000"), 60, "0"), L"lines 33 and 60"},
  };
  for (const auto& c : cases) {
    ApplyProductDefaults(PRODUCT_RI61DI2, 0);
    for (char last : std::string("D1234")) fs::remove(Copy(last));
    Write(File(), c.file);
    LoadSaveSettings(SETTINGS_LOAD);
    EXPECT_EQ(std::wstring(gSettingsReportText),
              std::wstring(L"The settings file was damaged. Reset to defaults:\r\n") + c.lines +
                  L"\r\nThe file as it was is kept as Zozoz61DI2_230.OLD\r\n"
                  L"in C:\\ProgramData\\Virada\\Zozoz61DI2");
    EXPECT_EQ(Read(File()), golden);
  }
  EXPECT_EQ(gSettingsReportCount, 5);
}

// A file that holds no settings at all (random bytes, another program's
// file, a file of blank lines, an empty file) is replaced by the defaults
// like another version's file, but the operator is told so, in one box that
// names the copy kept of it.
TEST_F(SettingsFile, ANoSettingsFileIsReplacedAndTheBoxNamesItsCopy) {
  const std::string golden = ReadGoldenFile("Zozoz61DI2_230.INI");
  std::string noise;
  unsigned state = 12345;
  for (int i = 0; i < 5000; ++i) noise += static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
  const std::string files[] = {
      noise,
      "[Survey]\r\nPort=COM8\r\nLine=N42\r\n",
      "\r\n\r\n",
      "",
      ReplaceLine(golden, 1, "Version 2.30"),
  };
  for (const std::string& file : files) {
    ApplyProductDefaults(PRODUCT_RI61DI2, 0);
    gSettingsReportCount = 0;
    fs::remove(Copy());
    Write(File(), file);
    EXPECT_EQ(LoadSaveSettings(SETTINGS_LOAD), 1);
    EXPECT_EQ(gInstrumentComPort, 3);
    EXPECT_EQ(Read(File()), golden);
    ASSERT_TRUE(fs::exists(Copy()));
    EXPECT_TRUE(Read(Copy()) == file) << Read(Copy()).size() << " bytes kept of " << file.size();
    EXPECT_EQ(gSettingsReportCount, 1);
    EXPECT_EQ(std::wstring(gSettingsReportTitle), L"WARNING");
    EXPECT_EQ(std::wstring(gSettingsReportText),
              L"The settings file holds no settings.\r\nThe program runs on its defaults.\r\n"
              L"The file as it was is kept as Zozoz61DI2_230.OLD\r\nin C:\\ProgramData\\Virada\\Zozoz61DI2");
    LoadSaveSettings(SETTINGS_LOAD);  // the logging screen's load finds the new file
    EXPECT_EQ(gSettingsReportCount, 1);
  }
}

// A file with CR line ends, or none after its last line, is read whole from
// disk: no line is lost to the reader's bound on a line, nothing is reset,
// nothing copied and no box shown.
TEST_F(SettingsFile, CrLineEndsAndNoFinalLineEndLoadEveryValue) {
  const std::string good = ReplaceLine(ReplaceLine(ReadGoldenFile("Zozoz61DI2_230.INI"), 8, "9"), 90, "0");
  for (bool finalEnd : {true, false}) {
    ApplyProductDefaults(PRODUCT_RI61DI2, 0);
    const std::string file = WithLineEnds(good, {"\r"}, finalEnd);
    Write(File(), file);
    EXPECT_EQ(LoadSaveSettings(SETTINGS_LOAD), 1);
    EXPECT_EQ(gInstrumentComPort, 9);
    EXPECT_EQ(gAntennaRigidFix, 0);
    EXPECT_EQ(Read(File()), file);  // the operator's file stays as it is
    EXPECT_FALSE(fs::exists(Copy()));
  }
  EXPECT_EQ(gSettingsReportCount, 0);
}

// A copy is never overwritten: the file of the version before stays beside
// a damaged file kept later, and a file a copy already holds is not copied
// again (a load that could not write the file clean sees it once more).
TEST_F(SettingsFile, AnEarlierCopyIsNeverOverwritten) {
  const std::string golden = ReadGoldenFile("Zozoz61DI2_230.INI");
  const std::string otherVersion = ReplaceLine(ReplaceLine(golden, 1, "Ver2.29"), 8, "7");
  Write(File(), otherVersion);
  LoadSaveSettings(SETTINGS_LOAD);
  EXPECT_EQ(gSettingsReportCount, 0);  // a new version starts afresh, silently

  const std::string damaged = ReplaceLine(ReplaceLine(golden, 8, "9"), 35, "77");
  for (int load = 0; load < 2; ++load) {
    Write(File(), damaged);
    ApplyProductDefaults(PRODUCT_RI61DI2, 0);
    LoadSaveSettings(SETTINGS_LOAD);
    EXPECT_EQ(gInstrumentComPort, 9);
  }
  EXPECT_EQ(Read(Copy()), otherVersion);
  EXPECT_EQ(Read(Copy('1')), damaged);
  EXPECT_FALSE(fs::exists(Copy('2')));
  EXPECT_NE(std::wstring(gSettingsReportText).find(L"kept as Zozoz61DI2_230.OL1"), std::wstring::npos);
}

// Where no copy can be kept, the file is not replaced: the run goes on with
// what it read and the operator is told once.
TEST_F(SettingsFile, AFileThatCannotBeCopiedIsLeftAsItIs) {
  const std::string golden = ReadGoldenFile("Zozoz61DI2_230.INI");
  for (char last : std::string("D123456789")) Write(Copy(last), "an earlier copy " + std::string(1, last));
  const std::string damaged = ReplaceLine(ReplaceLine(golden, 8, "9"), 35, "77");
  const std::string otherVersion = ReplaceLine(golden, 1, "Ver2.29");
  for (const std::string& file : {damaged, otherVersion}) {
    Write(File(), file);
    EXPECT_EQ(LoadSaveSettings(SETTINGS_LOAD), 0);
    EXPECT_EQ(Read(File()), file);
  }
  EXPECT_EQ(gInstrumentComPort, 9);
  EXPECT_EQ(gSettingsReportCount, 1);
  EXPECT_EQ(std::wstring(gSettingsReportTitle), L"FILE ERROR");
  EXPECT_EQ(Read(Copy('5')), "an earlier copy 5");
}

TEST_F(SettingsFile, AFailedSaveKeepsTheOldFileAndTellsTheOperator) {
  LoadSaveSettings(SETTINGS_LOAD);
  const std::string before = Read(File());
  fs::create_directory(Folder("Zozoz61DI2") / "Zozoz61DI2_230.TMP");  // the temporary file cannot be made
  gInstrumentComPort = 11;
  EXPECT_EQ(LoadSaveSettings(SETTINGS_SAVE), 0);
  EXPECT_EQ(Read(File()), before);
  EXPECT_EQ(gSettingsReportCount, 1);
  EXPECT_EQ(std::wstring(gSettingsReportTitle), L"FILE ERROR");
}

TEST_F(SettingsFile, MissingProductFolderRunsOnDefaultsAndIsToldOnce) {
  fs::remove_all(Folder("Zozoz61DI2"));
  EXPECT_EQ(LoadSaveSettings(SETTINGS_LOAD), 0);
  EXPECT_EQ(LoadSaveSettings(SETTINGS_LOAD), 0);
  EXPECT_EQ(gSettingsReportCount, 1);
  EXPECT_EQ(gInstrumentComPort, 3);
  EXPECT_FALSE(fs::exists(Folder("Zozoz61DI2")));
}

TEST_F(SettingsFile, ResetDeletesTheFileAndTheNextStartIsAFirstStart) {
  LoadSaveSettings(SETTINGS_LOAD);
  gInstrumentComPort = 11;
  LoadSaveSettings(SETTINGS_SAVE);
  EXPECT_EQ(LoadSaveSettings(SETTINGS_RESET), 1);
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(LoadSaveSettings(SETTINGS_RESET), 1);  // nothing to delete, nothing written
  EXPECT_FALSE(fs::exists(File()));
  gInstrumentComPort = 3;  // a new start begins on the defaults
  LoadSaveSettings(SETTINGS_LOAD);
  EXPECT_EQ(Read(File()), ReadGoldenFile("Zozoz61DI2_230.INI"));
}

TEST_F(SettingsFile, EachProductAndEditionHasItsOwnFile) {
  struct Case {
    int product, nav;
    const char* folder;
    const char* file;
  } cases[] = {{PRODUCT_RI61DI2, 1, "Zar61DI2", "Zar61DI2_225.INI"},
               {PRODUCT_RA31, 0, "Zozoz31DI2", "Zozoz31DI2_230.INI"},
               {PRODUCT_CS21, 0, "ZozozCS-21", "ZozozCS-21_100.INI"},
               {PRODUCT_RI384, 1, "Zar38-4", "Zar38-4_100.INI"},
               {PRODUCT_MG601, 1, "Zar601", "Zar601_110.INI"}};
  for (const Case& c : cases) {
    ApplyProductDefaults(c.product, c.nav);
    fs::create_directories(Folder(c.folder));
    EXPECT_EQ(LoadSaveSettings(SETTINGS_LOAD), 1) << c.file;
    EXPECT_TRUE(fs::exists(Folder(c.folder) / c.file)) << c.file;
  }
  ApplyProductDefaults(PRODUCT_MG601, 1);
  EXPECT_EQ(Read(Folder("Zar601") / "Zar601_110.INI"), ReadGoldenFile("Zar601_110.INI"));
}

}  // namespace
