// The RI61-RE2 reading handlers: records, colours, alarms with their sounds,
// and the filter calibration with its prompts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "automation_sound.h"
#include "instruments/ri61/ri61_re2.h"
#include "message_box_recorder.h"
#include "ri61_test_support.h"

namespace {

// Fixture for the RE2 handlers. SetUp leaves the instrument measuring, with logging started at
// tick 1000, an amplitude alarm threshold of 100 and filter factors of 310 on both coils. Every
// message box is answered 1 unless a test queues answers in gQueuedBoxAnswers.
class RE2HandlerTest : public RI61DataFileTest {
 protected:
  void SetUp() override {
    RI61DataFileTest::SetUp();
    InstallMessageBoxRecorder();
    gRecordedBoxes.clear();
    gQueuedBoxAnswers.clear();
    // 1 is the OK answer, and 0 cancels.
    gRecordedBoxAnswer = 1;
    gProduct = PRODUCT_RI61RE2;
    gSensorCount = 1;
    for (double& v : gNullValues) v = 0.0;
    gRE2NormalizationOff = 0;
    // The ring mean of 2000 equals the reference that every Reading frame carries. That fixes the
    // scale in kUnit and puts 0x07D0 into bytes 10 and 11 of each record.
    FillRI61Ring(2000);
    gRI61Phase = RI61_PHASE_MEASURING;
    gLoggingState = LOG_LOGGING;
    // Readings stamped before tick 1000 are neither written nor counted, and Reading defaults to
    // tick 5000.
    gLoggingStartTick = 1000;
    gRecordLength = 27;
    gRecordLastIndex = 26;
    gColorMapView = 0;
    gCollectColors = 1;
    gCollectRow = 0;
    gReadingsSinceFix = 0;
    gTotalReadingCount = 0;
    gCurrentStation = 0;
    gStationIncrement = 1;
    gAdvanceStation = 0;
    gKeyHeld = 0;
    gRE2AlarmType = 0;
    gRE2AlarmAudio = 1;
    gRE2AlarmChannel = 0;
    gRE2AmplitudeAlarm = 100;
    gRE2AlarmSoundOn = 0;
    gRE2AlarmHold = gRE2DualAlarmHold = 0;
    gRecordsPerMessage = 1;
    gFilterFactorLeft = gFilterFactorRight = 310.0;
    gFilterFactorLeftPrev = gFilterFactorRightPrev = 310.0;
    // The coefficient is derived from the factor so that the two agree. The cancel test compares
    // the restored right coefficient with this same value.
    gFilterCoefLeft = gFilterCoefRight = ConvertFilterFactor(310.0, 1);
    AutomationClearSoundRecords();
  }

  // Hands one frame over as the stream reader does and runs the handler.
  // With a reference equal to the ring mean, 1 raw unit is 20 x 1585.6 / 2000.
  void Reading(int16_t le, int16_t ll, int16_t re = 0, int16_t rl = 0, unsigned char letter = 'T',
               DWORD tick = 5000) {
    // The channels go in as signed big-endian words after the letter and a zero byte, so 100
    // becomes 00 64 and -50 becomes FF CE.
    auto f = MakeRI61Frame(letter, 0, le, ll, re, rl, 2000, 71);
    std::memcpy(gRecordBuf, f.data(), 13);
    // Bytes 13 to 15 hold values that are not part of the frame. None of them reaches the record,
    // whose bytes 13 to 15 come out zero.
    gRecordBuf[13] = 0x7F;
    gRecordBuf[14] = 0;
    gRecordBuf[15] = 0x55;  // whatever the buffer held before
    // The handler writes this tick as the record's tail, right-aligned in ten columns, and
    // compares it with the logging start.
    gLastDataTick = tick;
    // A nonzero gSensorCount means two coils and the dual handler.
    if (gSensorCount)
      OnRI61RE2DualReading(nullptr, WM_RI61RE2_DUAL_READING, 0, 0);
    else
      OnRI61RE2Reading(nullptr, WM_RI61RE2_READING, 0, 0);
  }

  // Only play records are kept, in order, so a stop that ends a ring never shows here.
  std::vector<std::wstring> Played() {
    std::vector<std::wstring> names;
    for (const auto& r : AutomationSoundRecords())
      if (r.kind == AutomationSoundRecord::Kind::kPlay) names.push_back(r.name);
    return names;
  }
};

// A value in millivolts as a raw word of a frame referenced at 2000.
const double kUnit = 20.0 * 1585.6 / 2000.0;
// One unit is 15.856 mV, so Raw(125) = lround(7.88) = 8, which reads back as 126.8 mV.
int16_t Raw(double millivolts) { return static_cast<int16_t>(std::lround(millivolts / kUnit)); }

TEST_F(RE2HandlerTest, ReadingRecordsByteForByteInBothEditionsAndCoilCounts) {
  for (int edition : {0, 1}) {
    for (int coils : {0, 1}) {
      gNavEdition = edition;
      gSensorCount = coils;
      size_t before = Written().size();
      gKeyHeld = 1;  // a marker key: 'E' is stored as 'P'
      Reading(100, -50, 300, 400, 'E', 123456);
      gKeyHeld = 0;
      std::string record = Written().substr(before);
      ASSERT_EQ(record.size(), 27u) << edition << coils;
      // The head is the letter 'P' for the held key, then 0, then the four channels 100, -50, 300
      // and 400, then 2000 from the ring. The tick in ten columns and a newline follow, 27 bytes
      // in all.
      const unsigned char head[16] = {'P', 0, 0, 100, 0xFF, 0xCE, 0x01, 0x2C, 0x01, 0x90, 0x07, 0xD0, 0, 0, 0, 0};
      EXPECT_EQ(0, std::memcmp(record.data(), head, 16)) << edition << coils;
      EXPECT_EQ(record.substr(16), "    123456\n");
    }
  }
  EXPECT_EQ(gTotalReadingCount, 4);
  EXPECT_EQ(gCurrentStation, 3);
  // The handler leaves the buffer's first byte zero after taking a frame.
  EXPECT_EQ(gRecordBuf[0], 0);
  // Read before recording started: not written, not counted.
  Reading(1, 1, 1, 1, 'T', 999);
  // Tick 999 is before the start at 1000.
  EXPECT_EQ(Written().size(), 4 * 27u);
  EXPECT_EQ(gTotalReadingCount, 4);
}

TEST_F(RE2HandlerTest, ColourEntriesPackBothCoilsAndStayWithinTheRow) {
  gScaleMin1 = 0;
  gColorStep = 10;
  gLastColorIndex = 49;
  gColorMapView = 1;  // early
  Reading(Raw(125), 0, Raw(305), 0);
  // With step 10 and minimum 0, the left's 8 units (126.8 mV) give index 12 and the right's 19
  // units (301.3 mV) give index 30. The entry packs these as right x 64 + left.
  EXPECT_EQ(gReadingColors[0][0], 64 * 30 + 12);
  gColorMapView = 3;  // filtered: early - coefficient x late
  gSensorCount = 0;
  Reading(25, 6);
  EXPECT_EQ(gReadingColors[0][1], static_cast<int>((25 - gFilterCoefLeft * 6) * kUnit / 10));
  gColorMapView = 7;  // a hand-edited view beyond the list: no colour
  Reading(Raw(400), Raw(100));
  // The reading under view 7 got no colour and was not counted here.
  EXPECT_EQ(gReadingsSinceFix, 2);
  gColorMapView = 1;
  for (int i = 0; i < 600; ++i) Reading(10, 10);
  // The count since the fix stops at 500, while the total keeps all 603 readings.
  EXPECT_EQ(gReadingsSinceFix, 500);
  EXPECT_EQ(gTotalReadingCount, 603);
}

TEST_F(RE2HandlerTest, SimpleAlarmSaysTheSide) {
  struct Case {
    double left, right;
    const wchar_t* sound;
  };
  // These are judged against the threshold of 100. Both sides over and close gives between, and
  // both over but far apart (142.7 against 396.4 mV) gives both sides. Otherwise the side that is
  // over is named.
  const Case cases[] = {{150, 140, L"BETWEENSOUND"},
                        {150, 400, L"LEFTRIGHTSOUND"},
                        {10, 300, L"RIGHTSOUND"},
                        {300, 10, L"LEFTSOUND"}};
  gRE2AlarmType = 1;
  for (const Case& c : cases) {
    gRE2DualAlarmHold = 0;
    AutomationClearSoundRecords();
    Reading(Raw(c.left), 0, Raw(c.right), 0);
    EXPECT_EQ(Played(), std::vector<std::wstring>{c.sound}) << c.left << " " << c.right;
    Reading(Raw(c.left), 0, Raw(c.right), 0);  // the ring holds: no second sound
    EXPECT_EQ(Played().size(), 1u);
  }
  // Audio mode 2 plays the one ring sound whatever the side.
  gRE2AlarmAudio = 2;
  gRE2DualAlarmHold = 0;
  AutomationClearSoundRecords();
  Reading(Raw(300), 0, 0, 0);
  EXPECT_EQ(Played(), std::vector<std::wstring>{L"SOUND_RING"});
}

TEST_F(RE2HandlerTest, EnhancedAlarmOnBothCoilsStartsOneSound) {
  gRE2AlarmType = 2;
  // The amplitude bounds and the cleared windows let the peak of 200 on the third reading sound
  // the left coil's alarm.
  gRE2MinAmplitude = 50;
  gRE2MaxAmplitude = 1000;
  gRE2DescendingReadings = 0;
  for (double& v : gRE2WindowLeft) v = 0;
  for (double& v : gRE2WindowRight) v = 0;
  const double left[] = {10, 50, 200, 60, 20};
  const double right[] = {10, 40, 190, 50, 10};
  for (int i = 0; i < 5; ++i) Reading(Raw(left[i]), 0, Raw(right[i]), 0);
  // The left coil's step sounds with the right flag still clear: left
  // alone, 200 against the right's 10, is far apart.
  EXPECT_EQ(Played(), std::vector<std::wstring>{L"LEFTSOUND"});
  // Both flags end set although only one sound played.
  EXPECT_EQ(gRE2AlarmLeft, 1);
  EXPECT_EQ(gRE2AlarmRight, 1);
  EXPECT_NEAR(gRE2AlarmValueLeft, 200, 10);
  // 18 readings later the sound is stopped.
  for (int i = 0; i < 19; ++i) Reading(0, 0, 0, 0);
  EXPECT_EQ(gRE2AlarmSoundOn, 0);
  EXPECT_EQ(AutomationSoundRecords().back().kind, AutomationSoundRecord::Kind::kStop);
}

TEST_F(RE2HandlerTest, OneCoilEnhancedAlarmRingsOnceAndSimpleAlarmRings) {
  gSensorCount = 0;
  gRE2AlarmType = 2;
  gRE2MinAmplitude = 50;
  gRE2MaxAmplitude = 1000;
  gRE2DescendingReadings = 1;
  for (double& v : gRE2WindowLeft) v = 0;
  for (double v : {10.0, 200.0, 60.0, 50.0, 20.0}) Reading(Raw(v), 0);
  // With one coil and one descending reading asked for, the peak of 200 followed by lower values
  // plays RINGINSOUND once.
  EXPECT_EQ(Played(), std::vector<std::wstring>{L"RINGINSOUND"});
  gRE2AlarmType = 1;
  gRE2AlarmHold = 0;
  gRE2AlarmSoundOn = 0;
  AutomationClearSoundRecords();
  // The simple alarm on one coil rings when 142.7 mV passes 100, once the hold and sound flags are
  // cleared.
  Reading(Raw(150), 0);
  EXPECT_EQ(Played(), std::vector<std::wstring>{L"SOUND_RING"});
}

// Runs a whole filter calibration: the offset step in the air, then the
// calculation on the ground with the given raw early and late words.
class RE2CalibrationTest : public RE2HandlerTest {
 protected:
  // Starts from the current coefficients as the filter terms and from an empty null count.
  void Calibrate(int16_t le, int16_t ll, int16_t re, int16_t rl) {
    gFilterTermLeft = gFilterCoefLeft;
    gFilterTermRight = gFilterCoefRight;
    gNullCount = 0;
    gRI61Phase = RI61_PHASE_OFFSET;
    // 101 air readings of early 2 and late 1 finish the offset step and raise the part-2 box.
    // Answering 1 moves on to the filter-factor phase.
    for (int i = 0; i < 101; ++i) Reading(2, 1, 2, 1);
    ASSERT_EQ(gRecordedBoxes.size(), 1u);
    ASSERT_EQ(gRI61Phase, RI61_PHASE_FILTER_FACTOR);
    // The air offsets 2 and 1 are added back, so that once they are removed the handler sees le
    // and ll. 200 readings end the phase.
    for (int i = 0; i < 200; ++i) Reading(static_cast<int16_t>(le + 2), static_cast<int16_t>(ll + 1),
                                          static_cast<int16_t>(re + 2), static_cast<int16_t>(rl + 1));
    EXPECT_EQ(gRI61Phase, RI61_PHASE_MEASURING);
  }
};

TEST_F(RE2CalibrationTest, OneCoilFactorAcceptedOrRefused) {
  gSensorCount = 0;
  gNullValues[0] = 3.0;
  Calibrate(2700, 1000, 0, 0);  // coefficient 2.7: factor 309.6
  ASSERT_EQ(gRecordedBoxes.size(), 2u);
  EXPECT_EQ(gRecordedBoxes[0].caption, L"Calibration Part 2");
  EXPECT_EQ(gRecordedBoxes[1].caption, L"Filter Calibration Complete");
  EXPECT_EQ(gRecordedBoxes[1].text.substr(0, 22), L"Filter Factor = 309.6\r");
  // Both the factor and the coefficient take the new values.
  EXPECT_NEAR(gFilterFactorLeft, 309.6, 1e-6);
  EXPECT_NEAR(gFilterCoefLeft, 2.7, 1e-9);
  std::string file = Written();
  ASSERT_EQ(file.size(), 6 * 27u);  // four 'O' records and two 'I' records
  // The 'I' record holds the new and the previous factor, 309.60 and 310.00.
  EXPECT_EQ(file.substr(4 * 27, 27), "I   309.60    310.00     1\n");

  gRecordedBoxes.clear();
  Calibrate(900, 1000, 0, 0);  // 0.9: factor 115.2, refused
  ASSERT_EQ(gRecordedBoxes.size(), 2u);
  // 115.2 is under 125, so this box names the left coil. The previous 309.6 and 2.7 stay, and no
  // record is added.
  EXPECT_EQ(gRecordedBoxes[1].caption, L"Filter Factor Left Coil");
  EXPECT_EQ(gRecordedBoxes[1].text,
            L"Calibration Failed.\r\nCalculated Filter Factor for Left Coil ( 115.2 )\r\n"
            L" is out of valid range ( 125 to 1000 ).\r\nProgram restores previous value ( 309.6 )\r\n");
  EXPECT_NEAR(gFilterFactorLeft, 309.6, 1e-6);
  EXPECT_NEAR(gFilterCoefLeft, 2.7, 1e-9);
  EXPECT_EQ(Written().size(), 6 * 27u);
}

TEST_F(RE2CalibrationTest, TwoCoilsWithTheLeftRefused) {
  Calibrate(944, 1000, 2611, 1000);  // left 119.95, right 299.99
  ASSERT_EQ(gRecordedBoxes.size(), 3u);
  EXPECT_EQ(gRecordedBoxes[0].caption, L"Filter Calibration Part 2");
  EXPECT_EQ(gRecordedBoxes[1].caption, L"Filter Factor Left Coil");
  EXPECT_EQ(gRecordedBoxes[2].text,
            L"Filter Factor for Left  Sensor = 310.0 (restored)\r\n Filter Factor for Right Sensor = 300.0\r\n"
            L"Press OK to accept the calibration\r\nor CANCEL to restore previous values\r\n");
  // The refused left factor goes back to 310, while the right keeps its calculated value.
  EXPECT_EQ(gFilterFactorLeft, 310.0);
  EXPECT_NEAR(gFilterFactorRight, 299.988, 1e-3);
  std::string file = Written();
  ASSERT_EQ(file.size(), 6 * 27u);
  // The left 'I' record writes the restored 310.00 as its new factor.
  EXPECT_EQ(file.substr(4 * 27, 54), "I   310.00    310.00     1\nI   299.99    310.00     1\n");
}

TEST_F(RE2CalibrationTest, TwoCoilsBothRefusedOrCancelled) {
  Calibrate(900, 1000, 8200, 1000);  // 115.2 and 1003.6: both refused, no result box
  ASSERT_EQ(gRecordedBoxes.size(), 3u);
  EXPECT_EQ(gRecordedBoxes[2].caption, L"Filter Factor Right Coil");
  // With neither coil accepted, nothing reaches the file, not even the offset records.
  EXPECT_EQ(Written().size(), 0u);

  gRecordedBoxes.clear();
  gQueuedBoxAnswers = {1, 0};  // OK to the second part, Cancel to the result
  for (double& v : gNullValues) v = 1.0;
  Calibrate(2000, 1000, 3000, 1000);
  ASSERT_EQ(gRecordedBoxes.size(), 2u);
  // Cancel at the result box restores both factors, the right coefficient and the null values set
  // to 1.0, and writes nothing.
  EXPECT_EQ(gFilterFactorLeft, 310.0);
  EXPECT_EQ(gFilterFactorRight, 310.0);
  EXPECT_DOUBLE_EQ(gFilterCoefRight, ConvertFilterFactor(310.0, 1));
  for (double v : gNullValues) EXPECT_EQ(v, 1.0);
  EXPECT_EQ(Written().size(), 0u);
}

TEST_F(RE2CalibrationTest, CancelAtTheSecondPartRestores) {
  gNullValues[1] = 4.0;
  gFilterTermLeft = gFilterCoefLeft;
  gRecordedBoxAnswer = 0;
  gNullCount = 0;
  gRI61Phase = RI61_PHASE_OFFSET;
  for (int i = 0; i < 101; ++i) Reading(20, 10, 20, 10);
  // Cancel after the offset step returns straight to measuring and leaves the null value of 4.0
  // alone.
  EXPECT_EQ(gRI61Phase, RI61_PHASE_MEASURING);
  EXPECT_EQ(gNullValues[1], 4.0);
}

TEST_F(RE2HandlerTest, TextInputLinesStandForTheInstrument) {
  gSimulatedInputMode = 1;
  std::memcpy(gRecordBuf, "T 1600.00000", 12);
  gRecordBuf[12] = 0;
  gLastDataTick = 7000;
  // In simulated input mode the buffer holds a text line, which the dual handler parses and writes
  // as the record checked below.
  OnRI61RE2DualReading(nullptr, WM_RI61RE2_DUAL_READING, 0, 0);
  gSimulatedInputMode = 0;
  // 1600 / 8 = 200: early 200, late 100, right 50 and 25.
  EXPECT_EQ(Written(), "T 200 10050.025.      7000\n");
}

}  // namespace
