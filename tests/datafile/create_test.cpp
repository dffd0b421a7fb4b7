// File on the logging screen: new files, continued files, foreign files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "automation_dialogs.h"

#include "common/product.h"
#include "common/app_globals.h"
#include "datafile/append_checks.h"
#include "datafile/datafile.h"
#include "settings/settings.h"
#include "datafile_fixture.h"
#include "tests/support/fixed_date.h"

namespace {

class DataFileCreate : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    // Where the RI61-DI2's settings file is saved.
    ASSERT_EQ(0, system(("mkdir -p " + root_ + "/C/ProgramData/Virada/Zozoz61DI2").c_str()));
    wcscpy(gDataFolder, L"C:\\DATA\\");
    gInstrumentEnabled = 1;
    gLoggingState = LOG_MONITORING;
  }
  // The settings file the program saved under the test's root, or "".
  std::string SavedSettings() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_))
      if (entry.path().extension() == ".INI") return ReadHostFile(entry.path().string().substr(root_.size() + 3));
    return "";
  }
  // Told once, and the run stays in Monitoring with no file open.
  static void ExpectFileErrorAndNoFile() {
    EXPECT_EQ(INVALID_HANDLE_VALUE, gDataFile.load());
    EXPECT_EQ(LOG_MONITORING, gLoggingState);
    ASSERT_EQ(1u, gReports.size());
    EXPECT_EQ(L"FILE ERROR", gReports[0].caption);
  }
};

TEST_F(DataFileCreate, ANewFileGetsItsHeaderAndStandBy) {
  gDialogAnswers = {L"C:\\DATA\\LINE01.T61"};
  EXPECT_EQ(0, CreateDataFile(nullptr));
  EXPECT_EQ(LOG_STANDBY, gLoggingState);
  EXPECT_NE(std::string::npos, SavedSettings().find("C:\\DATA\\"));  // the data folder is kept
  EXPECT_NE(INVALID_HANDLE_VALUE, gDataFile.load());
  EXPECT_STREQ("LINE01", gDataFileTitle);
  EXPECT_STREQ(L"C:\\DATA\\LINE01.T61", gDataFilePath);
  EXPECT_STREQ(L"C:\\DATA\\", gDataFolder);

  // Recorded after the header, on disk once the file is closed.
  WriteCommentRecord(L"$STARTED", 'X');
  DataFileClose();
  std::string file = ReadHostFile("DATA/LINE01.T61");
  // head: tag, H, three G, four O; tail: L, B, A, Z, four O; the time record; the marker
  ASSERT_EQ(19u * 27u, file.size());
  std::string kinds;
  for (size_t at = 0; at < file.size(); at += 27) {
    kinds += file[at];
    EXPECT_EQ('\n', file[at + 26]) << "record " << at / 27;
  }
  EXPECT_EQ("KHGGGOOOOLBAZOOOO*X", kinds);
  EXPECT_EQ("KVRDI2  W230", file.substr(0, 12));
  EXPECT_EQ("HLINE01    ", file.substr(27, 11));
  EXPECT_TRUE(gReports.empty());
}

// The operator types a bare name into the real save dialog: the product's
// extension is added and the file is made in the data folder.
TEST_F(DataFileCreate, TheSaveDialogCreatesTheTypedFileInTheDataFolder) {
  gDataFileDialogHook = nullptr;
  auto created = std::async(std::launch::async, [] { return CreateDataFile(nullptr); });
  ASSERT_TRUE(AutomationAnswerFileDialog(L"LINE02"));
  ASSERT_EQ(std::future_status::ready, created.wait_for(std::chrono::seconds(20)));
  EXPECT_EQ(0, created.get());
  EXPECT_EQ(LOG_STANDBY, gLoggingState);
  EXPECT_STREQ(L"C:\\DATA\\LINE02.T61", gDataFilePath);
  DataFileClose();
  EXPECT_EQ("KVRDI2  W230", ReadHostFile("DATA/LINE02.T61").substr(0, 12));
  EXPECT_TRUE(gReports.empty());
}

TEST_F(DataFileCreate, CancelLeavesMonitoringWithoutAMessage) {
  gDialogAnswers = {L""};
  EXPECT_EQ(-1, CreateDataFile(nullptr));
  EXPECT_EQ(LOG_MONITORING, gLoggingState);
  EXPECT_EQ(INVALID_HANDLE_VALUE, gDataFile.load());
  EXPECT_TRUE(gReports.empty());
}

TEST_F(DataFileCreate, AForeignFileIsNeverWrittenInto) {
  const std::string notes = "Shopping list\r\nmilk\r\n";
  WriteHostFile("DATA/NOTES.T61", notes);
  WriteHostFile("DATA/OTHER.T61", std::string("KVR31   W230GPS") + "\n");
  gDialogAnswers = {L"C:\\DATA\\NOTES.T61", L"C:\\DATA\\OTHER.T61", L""};
  EXPECT_EQ(-1, CreateDataFile(nullptr));

  EXPECT_EQ(3, gDialogShown);  // asked again after each refusal
  ASSERT_EQ(2u, gReports.size());
  EXPECT_EQ(L"INFORMATION", gReports[0].caption);
  EXPECT_EQ(L"File not from Zozoz61DI2 program", gReports[0].text);
  EXPECT_EQ(notes, ReadHostFile("DATA/NOTES.T61"));
  EXPECT_EQ(INVALID_HANDLE_VALUE, gDataFile.load());
  EXPECT_EQ(LOG_MONITORING, gLoggingState);
}

TEST_F(DataFileCreate, AFileOfThisProductIsOpenedForContinuation) {
  gDialogAnswers = {L"C:\\DATA\\LINE02.T61"};
  ASSERT_EQ(0, CreateDataFile(nullptr));
  DataFileClose();
  const std::string before = ReadHostFile("DATA/LINE02.T61");

  gLoggingState = LOG_MONITORING;
  gDialogAnswers = {L"C:\\DATA\\LINE02.T61"};
  EXPECT_EQ(1, CreateDataFile(nullptr));
  EXPECT_NE(INVALID_HANDLE_VALUE, gDataFile.load());
  EXPECT_EQ(LOG_MONITORING, gLoggingState);  // the append checks decide
  DataFileClose();
  EXPECT_EQ(before, ReadHostFile("DATA/LINE02.T61"));
}

TEST_F(DataFileCreate, TheCS21RecognisesItsWholeTag) {
  gProduct = PRODUCT_CS21;
  gRecordLength = 65;
  WriteHostFile("DATA/OLD.R21", "KVRCS21 W100GPS" + std::string(49, ' ') + "\n");
  gDialogAnswers = {L"C:\\DATA\\OLD.R21"};
  EXPECT_EQ(1, CreateDataFile(nullptr));
  EXPECT_TRUE(gReports.empty());
}

// An empty file goes to the append checks where they read the header:
// refused at record 1, closed and left empty. A product whose check reads
// no header makes it a new file instead, beginning with its first header.
TEST_F(DataFileCreate, AnEmptyExistingFileIsRefusedByTheHeaderCheckOrTakenAsNew) {
  WriteHostFile("DATA/EMPTY.T61", "");
  gDialogAnswers = {L"C:\\DATA\\EMPTY.T61"};
  EXPECT_EQ(1, CreateDataFile(nullptr));
  EXPECT_EQ(LOG_MONITORING, gLoggingState);
  EXPECT_EQ(1, CheckAppendFileForProduct(nullptr));
  ASSERT_EQ(1u, gReports.size());
  EXPECT_EQ(L"WARNING", gReports[0].caption);
  EXPECT_EQ(L"Invalid File Format.\r\nFile Record # 1 invalid.\r\nThe file will be closed.", gReports[0].text);
  EXPECT_EQ(INVALID_HANDLE_VALUE, gDataFile.load());
  EXPECT_EQ("", ReadHostFile("DATA/EMPTY.T61"));

  gProduct = PRODUCT_DI34;
  gReports.clear();
  WriteHostFile("DATA/EMPTY.D34", "");
  gDialogAnswers = {L"C:\\DATA\\EMPTY.D34"};
  EXPECT_EQ(0, CreateDataFile(nullptr));
  DataFileClose();
  EXPECT_EQ("KVR343", ReadHostFile("DATA/EMPTY.D34").substr(0, 6));
  EXPECT_TRUE(gReports.empty());
}

TEST_F(DataFileCreate, TheNavigationEditionAsksForAnotherName) {
  gNavEdition = 1;
  WriteHostFile("DATA/TAKEN.P61", "ZOLDI2  W225GPS\n");
  gDialogAnswers = {L"C:\\DATA\\TAKEN.P61", L"C:\\DATA\\FRESH.P61"};
  EXPECT_EQ(0, CreateDataFile(nullptr));
  ASSERT_EQ(1u, gReports.size());
  EXPECT_EQ(L"WARNING", gReports[0].caption);
  EXPECT_EQ(L"The file already exisits. Please enter another name", gReports[0].text);
  EXPECT_EQ("ZOLDI2  W225GPS\n", ReadHostFile("DATA/TAKEN.P61"));
  EXPECT_STREQ("FRESH", gDataFileTitle);
}

// The box says where (the folder) and why (the system's words); a folder
// too long for its line keeps its drive and its last folders. A file another
// program holds open cannot be continued; one it holds unshared cannot even
// be looked at, and another name is asked for.
TEST_F(DataFileCreate, AFileThatCannotBeOpenedLeavesNoFileOpenAndTheBoxSaysWhereAndWhy) {
  const std::wstring kNotOpened = L"The data file cannot be opened. No file is open.\r\n";
  const std::wstring kInUse = L"The process cannot access the file because it is being used by another process.";
  WriteHostFile("DATA/HELD.T61", "KVRDI2  W230GPS\n");
  struct Case {
    const char* what;
    const wchar_t* chosen;
    DWORD heldShare;  // how another program holds HELD.T61 (~0: not at all)
    std::wstring text;
  } cases[] = {
      {"no such folder", L"C:\\NO SUCH FOLDER\\LINE.T61", ~0u,
       kNotOpened + L"Folder: C:\\NO SUCH FOLDER\\\r\nThe system cannot find the path specified."},
      {"a long folder", L"C:\\SURVEYS OF THE NORTH MOUNTAIN\\2024 SEASON\\WEST GRID\\LINE.T61", ~0u,
       kNotOpened + L"Folder: C:\\...\\2024 SEASON\\WEST GRID\\\r\nThe system cannot find the path specified."},
      {"held open", L"C:\\DATA\\HELD.T61", FILE_SHARE_READ | FILE_SHARE_WRITE,
       kNotOpened + L"Folder: C:\\DATA\\\r\n" + kInUse},
      {"held unshared", L"C:\\DATA\\HELD.T61", 0,
       L"The file cannot be opened.\r\nPlease choose another name.\r\n" + kInUse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gReports.clear();
    HANDLE held = c.heldShare == ~0u ? INVALID_HANDLE_VALUE
                                     : CreateFileW(L"C:\\DATA\\HELD.T61", GENERIC_READ, c.heldShare, nullptr,
                                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    gDialogAnswers = {c.chosen, L""};  // then Cancel, where another name is asked for
    EXPECT_EQ(-1, CreateDataFile(nullptr));
    ExpectFileErrorAndNoFile();
    if (!gReports.empty()) {
      EXPECT_EQ(c.text, gReports[0].text);
    }
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  }
  EXPECT_EQ("KVRDI2  W230GPS\n", ReadHostFile("DATA/HELD.T61"));
}

}  // namespace

namespace {

TEST_F(DataFileCreate, AHeaderTheDiskRefusesLeavesNoFileOpenAndNoFileMade) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit = {27 * 3, RLIM_INFINITY};
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
  gDialogAnswers = {L"C:\\DATA\\FULL.T61"};
  EXPECT_EQ(-1, CreateDataFile(nullptr));
  ExpectFileErrorAndNoFile();
  EXPECT_FALSE(std::filesystem::exists(HostPath("DATA/FULL.T61")));

  // An empty file the operator chose stays, and stays empty (a product
  // whose check reads no header takes it as a new file).
  gProduct = PRODUCT_DI34;
  WriteHostFile("DATA/EMPTY.D34", "");
  gReports.clear();
  gDialogAnswers = {L"C:\\DATA\\EMPTY.D34"};
  EXPECT_EQ(-1, CreateDataFile(nullptr));
  ExpectFileErrorAndNoFile();
  ASSERT_TRUE(std::filesystem::exists(HostPath("DATA/EMPTY.D34")));
  EXPECT_EQ("", ReadHostFile("DATA/EMPTY.D34"));
}

// On 9 July 2026 at 14:05:03 local time (summer time, two hours ahead of
// UTC) the dialog proposes the day's first free name, YYMMDD_NNN, and the
// new file's 'Z' line holds the local date as DDMMYYYY and the local time.
TEST_F(DataFileCreate, TheProposedNameAndTheZLineTakeTheLocalDate) {
  PlatUseManualClock();
  FixedWallClock date(1783598703000, "CET-1CEST,M3.5.0,M10.5.0/3");  // 2026-07-09 12:05:03 UTC
  WriteHostFile("DATA/260709_000.T61", "KVRDI2  W230GPS\n");
  gDialogAnswers = {L"C:\\DATA\\260709_001.T61"};
  EXPECT_EQ(0, CreateDataFile(nullptr));
  EXPECT_EQ(L"260709_001", gDialogProposed);
  DataFileClose();
  const std::string file = ReadHostFile("DATA/260709_001.T61");
  std::string kinds;
  for (size_t at = 0; at < file.size(); at += 27) kinds += file[at];
  ASSERT_EQ("KHGGGOOOOLBAZOOOO*", kinds);
  EXPECT_EQ("Z09072026 14:05:03" + std::string(8, ' ') + "\n", file.substr(12 * 27, 27));
}

}  // namespace
