// The logging states driven by the soft buttons, with the data file checked
// byte for byte. The buttons wait on the real clock, so each marker's tick is
// taken between the moments before and after its button.
#include <automation_draw.h>

#include "survey_fixture.h"
#include "sync_probe.h"

namespace {

class StatesTest : public SurveyTest {
 protected:
  void SetUp() override {
    SurveyTest::SetUp();
    gRI61Handshake = 0;  // stream mode: no poll timer to re-arm
    gReadingsPerRecord = 3;
    gMapTrackState = 0;
    gLoggingState = LOG_MONITORING;  // a run has started
  }
  // Presses File and answers the save dialog; returns the header written.
  std::string OpenLine(const wchar_t* name, const std::string& file) {
    gDialogAnswers = {name};
    RunSoftButton(0);
    return FileBytes(file);
  }
  // Presses a soft button and gives the comment record it should have written.
  std::string Press(int button, const WCHAR* marker) {
    DWORD before = GetTickCount();
    RunSoftButton(button);
    return MarkerWithin(marker, before);
  }
  // The marker record as written at some tick from before to now, taken from
  // the end of the file.
  std::string MarkerWithin(const WCHAR* marker, DWORD before) {
    DWORD after = GetTickCount();
    std::string bytes = FileBytes(file_);
    for (DWORD tick = before; tick - before <= after - before; ++tick) {
      std::string record = Comment(marker, tick);
      if (bytes.size() >= record.size() && bytes.compare(bytes.size() - record.size(), record.size(), record) == 0)
        return record;
    }
    ADD_FAILURE() << "no marker at the end of the file";
    return "";
  }
  std::string file_ = "LINE1.T61";
};

TEST_F(StatesTest, FileGoPauseGoAndStopRecordTheMarkersInOrder) {
  std::string header = OpenLine(L"C:\\DATA\\LINE1.T61", "LINE1.T61");
  ASSERT_EQ(gLoggingState, LOG_STANDBY);
  ASSERT_FALSE(header.empty());
  EXPECT_EQ(header.size() % 27, 0u);

  std::string expected = header + Press(0, L"$STARTED");  // Go
  EXPECT_EQ(gLoggingState, LOG_LOGGING);
  EXPECT_EQ(Comment(L"$STARTED", gLoggingStartTick), expected.substr(header.size()));
  EXPECT_EQ(gRecordsPerMessage, 3);

  const int syncsBefore = tThreadSyncCount;
  expected += Press(0, L"PAUSED");  // PAUSE: on disk at once, the file still open
  EXPECT_EQ(tThreadSyncCount - syncsBefore, 1);
  EXPECT_EQ(gLoggingState, LOG_STANDBY);
  EXPECT_EQ(gRecordsPerMessage, 1);
  EXPECT_EQ(FileBytes("LINE1.T61"), expected);
  EXPECT_NE(gDataFile.load(), INVALID_HANDLE_VALUE);

  expected += Press(0, L"$STARTED");  // Go again

  // A stop asked for while recording and declined pauses the line properly.
  gBoxAnswers = {0};
  DWORD before = GetTickCount();
  EXPECT_EQ(StopLogging(0), 0);
  EXPECT_EQ(gLoggingState, LOG_STANDBY);
  expected += MarkerWithin(L"PAUSED", before);
  EXPECT_EQ(gBoxes.back().caption, L"Confirm Exit");
  EXPECT_EQ(gBoxes.back().text, L"Exit Logging?");

  gBoxAnswers = {1};
  RunSoftButton(2);  // Exit, Yes
  EXPECT_EQ(gLoggingState, LOG_STOPPED);
  EXPECT_EQ(gDataFile.load(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FileBytes("LINE1.T61"), expected);
  EXPECT_EQ(StopLogging(0), 1);  // a second stop has nothing to do
}

TEST_F(StatesTest, ButtonsThatDoNothingInTheirState) {
  gDialogAnswers.clear();
  RunSoftButton(0);  // File, dialog cancelled
  EXPECT_EQ(gLoggingState, LOG_MONITORING);
  EXPECT_EQ(gDataFile.load(), INVALID_HANDLE_VALUE);

  gInstrumentEnabled = 0;
  RunSoftButton(1);
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0].text, L"Option avaiable only when Instrument is enabled");

  gInstrumentEnabled = 1;
  OpenLine(L"C:\\DATA\\LINE2.T61", "LINE2.T61");
  gMapTrackState = 2;
  RunSoftButton(0);  // Go refused until the map is enlarged
  EXPECT_EQ(gLoggingState, LOG_STANDBY);
  EXPECT_EQ(gBoxes.back().caption, L"WARNING");
  EXPECT_EQ(gBoxes.back().text, L"Cannot start logging.\r\nPlease increase the map size\r\nby 20-25%.");
}

TEST_F(StatesTest, AWheelModeTheInstrumentRefusesStaysInStandBy) {
  file_ = "LINE3.T61";
  std::string header = OpenLine(L"C:\\DATA\\LINE3.T61", file_);
  gSurveyMode = SURVEY_WHEEL;  // the instrument's handshake goes unanswered
  RunSoftButton(0);
  EXPECT_EQ(gLoggingState, LOG_STANDBY);
  EXPECT_EQ(gBoxes.back().caption, L"Connection Issue");
  EXPECT_EQ(FileBytes("LINE3.T61"), header);
}

TEST_F(StatesTest, QuickLineNumbersTheNextLine) {
  OpenLine(L"C:\\DATA\\LINE4.T61", "LINE4.T61");
  wcscpy(gLineName, L"7");
  gLineIncrement = 1.0;
  gLineSequence = 1;
  gStartStation = 100.0;
  gCurrentStation = 250.0;
  gBoxAnswers = {1};
  RunSoftButton(1);
  EXPECT_EQ(gBoxes.back().text, L"New Line: 8.00");
  EXPECT_STREQ(gLineName, L"8.00");
  EXPECT_EQ(gCurrentStation, 100.0);

  // Alternate: the next line is walked back from where this one ended.
  gLineSequence = 0;
  gLineDirection = 2;
  gStationIncrement = 12.5;
  gCurrentStation = 250.0;
  gBoxAnswers = {1};
  RunSoftButton(1);
  EXPECT_STREQ(gLineName, L"9.00");
  EXPECT_EQ(gStartStation, 250.0);
  EXPECT_EQ(gCurrentStation, 250.0);
  EXPECT_EQ(gStationIncrement, -12.5);
  EXPECT_EQ(gLineDirection, 1);

  wcscpy(gLineName, L"A3");
  RunSoftButton(1);
  EXPECT_STREQ(gLineName, L"A3");
  EXPECT_EQ(gBoxes.back().caption, L"INFORMATION");
}

TEST_F(StatesTest, PolledAutoPacesTheReplyTimeOutToTheReadingInterval) {
  gRI61Handshake = 1;
  gReadingIntervalMs = 250;
  gSurveyMode = SURVEY_AUTO;
  EXPECT_EQ(ArmSurveyModeAtGo(), 1);
  EXPECT_EQ(gRI61ReplyTimeoutMs, 276);
  ArmSurveyModeAtPause();
  EXPECT_EQ(gRI61ReplyTimeoutMs, 111);
  EXPECT_EQ(SurveyIdleTimerPeriod(), 100u);
  gRI61Handshake = 0;
  EXPECT_EQ(SurveyIdleTimerPeriod(), 300u);
}

TEST_F(StatesTest, ADI34ManualLineCountsTheStationsReadingsFromGoUntilPause) {
  gProduct = PRODUCT_DI34;
  gSurveyMode = gTriggerMode = SURVEY_MANUAL;
  gSamplesPerStation = 5;
  gStationReadingIndex = 0;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"DI34StatesScreenWnd";
  RegisterClassW(&wc);
  gScreenLogWnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr,
                                  nullptr, nullptr, nullptr);
  gStatusFieldRects[STATUS_CURRENT] = {10, 40, 150, 60};
  gBrushButtonFace = CreateSolidBrush(RGB(240, 240, 240));
  auto counterShown = [] {
    for (const auto& t : plat::GetWindowTexts(gScreenLogWnd))
      if (t.text == L"Rdg: 0 of 5" && t.rect.left == 10 && t.rect.top == 40) return true;
    return false;
  };
  OpenLine(L"C:\\DATA\\LINE5.T61", "LINE5.T61");
  EXPECT_FALSE(counterShown());
  RunSoftButton(0);  // Go
  EXPECT_EQ(gLoggingState, LOG_LOGGING);
  EXPECT_TRUE(counterShown());
  RunSoftButton(0);  // PAUSE
  EXPECT_FALSE(counterShown());
  DestroyWindow(gScreenLogWnd);
  gScreenLogWnd = nullptr;
}

}  // namespace
