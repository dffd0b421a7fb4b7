// The RI38-4 reading handler: averaging frames into records, station
// counting, Manual triggering, the running mean of the inversion display,
// beeps and the colour collection.
#include "automation_sound.h"
#include "ri384_test_support.h"

namespace {

class RI384Handler : public RI384DataFileTest {
 protected:
  void SetUp() override {
    RI384DataFileTest::SetUp();
    gLoggingState = LOG_LOGGING;
    gSurveyMode = SURVEY_AUTO;
    gCalibMode = CALIB_MODE_NONE;
    gRecordsPerMessage = 1;
    gReadingCounter = 0;
    gRI384FramesSummed = 0;
    gRecordSwitch = 0;
    gSamplesPerStation = 1;
    gStationReadingIndex = 0;
    gAdvanceStation = 0;
    gCurrentStation = 10.0;
    gStationIncrement = 0.5;
    gLineReadingCount = gTotalReadingCount = 0;
    gAudioTicks = 0;
    gColorMapView = 0;
    gCollectColors = 0;
    gInversionPanel = 0;
  }
  int Records() const { return static_cast<int>(Written().size() / 47); }
  std::string Record(int n) const { return Written().substr(47 * n, 47); }
};

// With one frame per record and no offsets the record holds the frame's own
// words (the simulator's A2 word 0x39 among them), nine zero inversion
// bytes, a blank, the tick and LF.
TEST_F(RI384Handler, ARecordHoldsTheFrameByteForByte) {
  RI384TestFrame f = MakeRI384Frame('T', 6, {0x86B0, 0xD1BA, 0x8620, 0xCFC8, 0x848C, 0xFFFE, 0x8599, 0xCFB4, 0x38, 0x39, 0xE6, 0xE6});
  Hand(f, 123456);
  ASSERT_EQ(Records(), 1);
  std::string r = Record(0);
  EXPECT_EQ(r.substr(0, 26), std::string(f.begin(), f.end()));
  EXPECT_EQ(r.substr(26, 9), std::string(9, '\0'));
  EXPECT_EQ(r.substr(35), "     123456\n");
  EXPECT_EQ(gRecordBuf[0], 0);
  EXPECT_EQ(gTotalReadingCount, 1);
  EXPECT_EQ(gCurrentStation, 10.0);
  Hand(f, 123556);
  EXPECT_EQ(gCurrentStation, 10.5);
}

TEST_F(RI384Handler, ARecordAveragesItsFramesWithTheLastTick) {
  gRecordsPerMessage = 3;
  Hand(SteadyFrame(6, CWord(10)), 100);
  Hand(SteadyFrame(6, CWord(20)), 200);
  EXPECT_EQ(Records(), 0);
  Hand(SteadyFrame(6, CWord(60)), 300);
  ASSERT_EQ(Records(), 1);
  RI384TestFrame expected = SteadyFrame(6, CWord(30));
  EXPECT_EQ(Record(0).substr(0, 26), std::string(expected.begin(), expected.end()));
  EXPECT_EQ(Record(0).substr(35), "        300\n");
}

// Go part-way through a count: the first record averages only the frames
// logged, never the sums of an earlier record.
TEST_F(RI384Handler, GoPartWayThroughACountAveragesOnlyLoggedFrames) {
  gRecordsPerMessage = 3;
  gLoggingState = LOG_LOGGING;
  Hand(SteadyFrame(6, CWord(500)), 10);
  gLoggingState = LOG_STANDBY;
  Hand(SteadyFrame(6, CWord(500)), 20);
  gLoggingState = LOG_LOGGING;
  Hand(SteadyFrame(6, CWord(20)), 30);
  ASSERT_EQ(Records(), 1);
  RI384TestFrame expected = SteadyFrame(6, CWord(20));
  EXPECT_EQ(Record(0).substr(0, 26), std::string(expected.begin(), expected.end()));
}

TEST_F(RI384Handler, OnlyTheSecondRecordOfAStationIsMarked) {
  gSamplesPerStation = 3;
  for (int i = 0; i < 4; ++i) Hand(SteadyFrame(), 100 + i);
  ASSERT_EQ(Records(), 4);
  EXPECT_EQ(Record(0)[0], 'T');
  EXPECT_EQ(Record(1)[0], '2');
  EXPECT_EQ(Record(2)[0], 'T');
  EXPECT_EQ(Record(3)[0], 'T');
  EXPECT_EQ(gTotalReadingCount, 1);
}

// Manual mode: one record for each run of 'M' frames after an 'N' frame;
// the other modes record every frame.
TEST_F(RI384Handler, ManualModeTakesOneRecordPerTrigger) {
  const unsigned char statuses[] = {6, 0, 0, 0, 2, 14, 14, 6};
  gSurveyMode = SURVEY_MANUAL;
  for (unsigned char s : statuses) Hand(SteadyFrame(s), 1);
  ASSERT_EQ(Records(), 2);
  EXPECT_EQ(static_cast<unsigned char>(Record(0)[1]), 0);
  EXPECT_EQ(static_cast<unsigned char>(Record(1)[1]), 14);
}

// The frames that fill the running mean are neither recorded nor averaged:
// no record loses part of its frames to the fill.
TEST_F(RI384Handler, TheRunningMeanFillLosesNoRecord) {
  gInversionPanel = 1;
  gRunningMeanLength = 5;
  gRunningMeanState = -1;
  gRecordsPerMessage = 2;
  Hand(SteadyFrame(6, CWord(10)), 1);  // restarts the mean, counts as a frame
  for (int i = 0; i < 5; ++i) Hand(SteadyFrame(6, CWord(900)), 2);
  EXPECT_EQ(Records(), 0);
  EXPECT_EQ(gRunningMeanState, 1);
  Hand(SteadyFrame(6, CWord(30)), 3);
  ASSERT_EQ(Records(), 1);
  RI384TestFrame expected = SteadyFrame(6, CWord(20));
  EXPECT_EQ(Record(0).substr(2, 24), std::string(expected.begin() + 2, expected.end()));
  // Negative conductivity means mark the record's inversion fields.
  for (int i = 0; i < 10; ++i) Hand(SteadyFrame(6, CWord(-40)), 4);
  std::string last = Record(Records() - 1);
  EXPECT_EQ(last.substr(26, 9), std::string("\x79\x18      \0", 9));
  gInversionPanel = 0;
}

TEST_F(RI384Handler, BeepsEveryNthRecordOnlyWithTicksOn) {
  AutomationClearSoundRecords();
  gRI384BeepEvery = 2;
  gRI384BeepCounter = 0;
  for (int i = 0; i < 4; ++i) Hand(SteadyFrame(), 1);
  EXPECT_TRUE(AutomationSoundRecords().empty());
  gAudioTicks = 1;
  for (int i = 0; i < 4; ++i) Hand(SteadyFrame(), 1);
  auto sounds = AutomationSoundRecords();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].kind, AutomationSoundRecord::Kind::kBeep);
  EXPECT_EQ(sounds[0].flags, static_cast<uint32_t>(MB_ICONHAND));
}

// Colours are collected per written record, classed from the record, and
// never past the end of the row.
TEST_F(RI384Handler, ColoursStopAtTheRowsEnd) {
  gColorMapView = 3;  // C2
  gCollectColors = 1;
  gCollectRow = 1;
  gScaleMin1 = 0;
  gColorStep = 1.0;
  gLastColorIndex = 49;
  gReadingsSinceFix = MAP_READINGS_PER_FIX - 2;
  gReadingColors[1][MAP_READINGS_PER_FIX - 1] = -7;
  for (int i = 0; i < 3; ++i) Hand(SteadyFrame(6, CWord(10)), 1);
  EXPECT_EQ(gReadingsSinceFix, MAP_READINGS_PER_FIX);
  EXPECT_EQ(gReadingColors[1][MAP_READINGS_PER_FIX - 2], 10);
  EXPECT_EQ(gReadingColors[1][MAP_READINGS_PER_FIX - 1], 10);
  EXPECT_EQ(Records(), 3);
}

TEST_F(RI384Handler, NothingIsRecordedOutsideLogging) {
  gLoggingState = LOG_MONITORING;
  for (int i = 0; i < 3; ++i) Hand(SteadyFrame(), 1);
  EXPECT_EQ(Records(), 0);
  EXPECT_EQ(gTotalReadingCount, 0);
}

}  // namespace
