// New Survey Line, New Station and Enter Comment: what they propose, what
// they store, and the records they write into an open data file.
#include <fstream>
#include <sstream>

#include "common/product.h"
#include "datafile/datafile.h"
#include "dialog_fixture.h"
#include "message_box_recorder.h"
#include "settings/settings.h"
#include "settings/setup_dialogs.h"

namespace {

// Control ids of the New Line, New Station and Comment dialogs.
enum { ID_CURRENT_LINE = 1182, ID_LAST_STATION = 1184, ID_NEW_LINE = 1106, ID_LINE_INCREMENT = 1107,
       ID_SEQUENCE = 1178, ID_DIRECTION = 1180, ID_START = 1108, ID_INCREMENT = 1109, ID_STATION_LINE = 1186,
       ID_STATION_START = 1187, ID_STATION_CURRENT = 1189, ID_NEW_STATION = 1188, ID_COMMENT = 1190 };

class LineStation : public DialogTest {
 protected:
  // Opened under a C: path that the test reads at root_ + "/C/LINE.DAT". Call it under
  // ASSERT_NO_FATAL_FAILURE, since its ASSERT only leaves this helper.
  void OpenDataFile() {
    ASSERT_TRUE(DataFileOpen(L"C:\\LINE.DAT"));
    dataFile_ = root_ + "/C/LINE.DAT";
  }
  // The records of the data file, each without its LF.
  std::vector<std::string> Records() {
    // Synced first so the read includes the records the dialogs have written.
    DataFileSync();
    std::ifstream in(dataFile_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return SplitLines(text.str());
  }
  // The data file is closed before the fixture's own teardown runs.
  void TearDown() override {
    DataFileClose();
    DialogTest::TearDown();
  }
  std::string dataFile_;
};

// Sets the line fields and gives every test the same stations: start 3.0, current 55.5, increment
// 0.5.
void SetLine(const wchar_t* name, double increment, int sequence, int direction) {
  wcscpy(gLineName, name);
  gLineIncrement = increment;
  gLineSequence = sequence;
  gLineDirection = direction;
  gStartStation = 3.0;
  gCurrentStation = 55.5;
  gStationIncrement = 0.5;
}

TEST_F(LineStation, AnAlternateLineRunsBackFromWhereTheLastEnded) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI38));
  // Sequence 0 and direction 2 make an alternate line: 10 + 2 gives 12.00, it runs South, starts
  // at the last station 55.5, and the increment is negated to -0.5.
  SetLine(L"10", 2.0, 0, 2);
  LoadSaveSettings(SETTINGS_SAVE);
  const std::string before = FileText();
  ASSERT_NE(Open(RunNewLineDialog), nullptr);
  EXPECT_EQ(Text(ID_CURRENT_LINE), L"10");
  EXPECT_EQ(Text(ID_LAST_STATION), L"55.500");
  EXPECT_EQ(Text(ID_NEW_LINE), L"12.00");
  EXPECT_EQ(Text(ID_DIRECTION), L"South");
  EXPECT_EQ(Text(ID_START), L"55.500");
  EXPECT_EQ(Text(ID_INCREMENT), L"-0.500");
  EXPECT_EQ(Close(IDCANCEL), 0);
  EXPECT_STREQ(gLineName, L"10");  // nothing is taken before OK
  EXPECT_EQ(FileText(), before);

  ASSERT_NE(Open(RunNewLineDialog), nullptr);
  // OK with nothing typed accepts every proposal.
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_EQ(gStartStation, 55.5);
  EXPECT_EQ(gCurrentStation, 55.5);
  EXPECT_EQ(gStationIncrement, -0.5);
  // Only the name, the direction (1) and the start station differ in the file; the increment and
  // the current station are not among the changed lines.
  ExpectFileChange(before, FileText(), {{gLineName, "12.00"}, {&gLineDirection, "1"}, {&gStartStation, "55.500000"}});
}

TEST_F(LineStation, AOneWayLineStartsAgainAndKeepsNamesThatAreNotNumbers) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI61DI2));
  // Sequence 1 is one-way. A7 is not a number and is kept, and the line starts again at 3.000
  // going North with +0.500.
  SetLine(L"A7", 2.0, 1, 2);
  ASSERT_NE(Open(RunNewLineDialog), nullptr);
  EXPECT_EQ(Text(ID_NEW_LINE), L"A7");
  EXPECT_EQ(Text(ID_DIRECTION), L"North");
  EXPECT_EQ(Text(ID_START), L"3.000");
  EXPECT_EQ(Text(ID_INCREMENT), L"0.500");
  Type(ID_NEW_LINE, L"ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(Text(ID_NEW_LINE), L"ABCDEFGHIJKL");  // the line record's field holds twelve
  Type(ID_INCREMENT, L"0");
  // Zero is refused even though it lies within the range.
  EXPECT_EQ(OKRefused(), L"Station Increment must be a number from -99.999 to 99.999, not 0.");
  Type(ID_INCREMENT, L"0.25");
  Type(ID_NEW_LINE, L"");
  // An empty name is refused; only the beginning of the message is compared.
  EXPECT_EQ(OKRefused().rfind(L"New Line must have 1 to 12 characters:", 0), 0u);
  Type(ID_NEW_LINE, L"B 8");
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_STREQ(gLineName, L"B 8");
  EXPECT_EQ(gStationIncrement, 0.25);
}

TEST_F(LineStation, NewStationSetsTheStationAndRecordsItWithItsTime) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI61DI2));
  SetLine(L"4", 1.0, 0, 0);
  ASSERT_NE(Open(RunNewStationDialog), nullptr);
  EXPECT_EQ(Text(ID_STATION_LINE), L"4");
  EXPECT_EQ(Text(ID_STATION_START), L"3.000");
  EXPECT_EQ(Text(ID_STATION_CURRENT), L"55.500");
  // The new station field starts empty, and OK on an empty field is refused.
  EXPECT_EQ(Text(ID_NEW_STATION), L"");
  EXPECT_EQ(OKRefused(), L"New Station must be a number from -999999 to 999999.");
  Type(ID_NEW_STATION, L"12.5");
  EXPECT_EQ(Close(IDOK), 1);  // no data file open: nothing to record
  EXPECT_EQ(gCurrentStation, 12.5);

  ASSERT_NO_FATAL_FAILURE(OpenDataFile());
  ASSERT_NE(Open(RunNewStationDialog), nullptr);
  Type(ID_NEW_STATION, L"-20");
  EXPECT_EQ(Close(IDOK), 1);
  std::vector<std::string> records = Records();
  // One OK with a file open writes two records: an S record with -20.00 right-aligned in its first
  // twelve characters, then one that starts with '*'.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].substr(0, 12), "S     -20.00");
  EXPECT_EQ(records[1][0], '*');
  ASSERT_NE(Open(RunNewStationDialog), nullptr);
  Type(ID_NEW_STATION, L"7");
  // Cancel writes no record and keeps the station at -20.
  EXPECT_EQ(Close(IDCANCEL), 0);
  EXPECT_EQ(Records().size(), 2u);
  EXPECT_EQ(gCurrentStation, -20.0);
}

TEST_F(LineStation, ACommentIsRecordedWithinItsFieldAndOnlyIntoAnOpenFile) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RA31));
  ASSERT_NE(Open(RunCommentDialog), nullptr);
  Type(ID_COMMENT, L"no file yet");
  // Counts message boxes before OK so exactly one new box can be checked.
  int boxes = gRecordedBoxCount.load();
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_EQ(gRecordedBoxCount.load(), boxes + 1);
  EXPECT_EQ(gRecordedBoxText, L"No data file is open: the comment is not recorded.");

  ASSERT_NO_FATAL_FAILURE(OpenDataFile());
  ASSERT_NE(Open(RunCommentDialog), nullptr);
  // An empty comment is refused once a file is open.
  EXPECT_EQ(OKRefused().rfind(L"Comment must have 1 to 11 characters:", 0), 0u);
  Type(ID_COMMENT, L"Fence post at the north corner");
  // The field holds eleven characters, so the text is cut to "Fence post ".
  EXPECT_EQ(Text(ID_COMMENT), L"Fence post ");
  EXPECT_EQ(Close(IDOK), 1);
  ASSERT_NE(Open(RunCommentDialog), nullptr);
  Type(ID_COMMENT, L"unsaid");
  EXPECT_EQ(Close(IDCANCEL), 0);
  std::vector<std::string> records = Records();
  // Only the comment accepted with OK is recorded: 'C' followed by the eleven-character field.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].substr(0, 12), "CFence post ");
}

}  // namespace
