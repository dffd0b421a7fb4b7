// The RA31-family and RI38-VI2 handlers on records handed over as the
// readers hand them over: the records they write, byte for byte, what they
// count and colour, the DI34-3 averaging and the RI38-VI2 calibration.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "message_box_recorder.h"
#include "plat_testclock.h"
#include "ra31_test_support.h"
#include "tests/ri61/ri61_test_support.h"

namespace {

class RA31Handler : public RI61DataFileTest {
 protected:
  void SetUp() override {
    RI61DataFileTest::SetUp();
    gProduct = PRODUCT_RA31;
    gNavEdition = 0;
    UseRA31Logging();
    gComponent = 0;
    gRecordSwitch = 0;
    gStationReadingIndex = 0;
    gSamplesPerStation = 1;
    gAdvanceStation = 0;
    gCurrentStation = 0;
    gStationIncrement = 1;
    gTotalReadingCount = gLineReadingCount = 0;
    gCollectRow = 0;
    gReadingsSinceFix = 0;
    gScaleMin1 = gScaleMin2 = 0;
    gLastColorIndex = 49;
    gRecordBufLen = 12;
    ResetDI34Station();
  }
  void TearDown() override {
    ClearRA31RecordQueue();
    RI61DataFileTest::TearDown();
  }
  // Queues a record as the posting reader does and runs the handler once.
  void Post(LRESULT (*handler)(HWND, UINT, WPARAM, LPARAM), const std::string& record, DWORD tick) {
    ASSERT_TRUE(PushRA31Record(Bytes(record), static_cast<int>(record.size()), tick));
    handler(nullptr, 0, 0, 0);
  }
  std::string Record(size_t i) { return Written().substr(i * gRecordLength, static_cast<size_t>(gRecordLength)); }
};

TEST_F(RA31Handler, ReadingRecordsByteForByteInBothEditions) {
  Post(OnRA31Reading, RA31Line('j', "-1234", "00400"), 1234567890u);
  EXPECT_EQ(Record(0), "Tj-123400400    1234567890\n");
  gProduct = PRODUCT_RI38;
  gRecordBufLen = 7;
  Post(OnRI38Reading, RI38Line(36, "-0020"), 7);
  EXPECT_EQ(Record(1), "T$-0020" + std::string(9, ' ') + "         7\n");
  // The navigation edition's RA31-VE2: 24 bytes, the tick right after the blank.
  gProduct = PRODUCT_RA31;
  gNavEdition = 1;
  gRecordLength = 24;
  gRecordLastIndex = 23;
  DataFileClose();
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\NAV.T31"));
  Post(OnRA31Reading, RA31Line(36, "00100", "00200"), 123);
  DataFileSync();
  std::ifstream in(root_ + "/C/DATA/NAV.T31", std::ios::binary);
  std::string nav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(nav, "T$0010000200        123\n");
  gNavEdition = 0;
}

TEST_F(RA31Handler, ABurstOfPostedReadingsIsRecordedWholeAndInOrder) {
  // A thousand readings queued before the screen handles one: each handler
  // run takes its own, none is lost or taken twice.
  for (int i = 0; i < 1000; ++i) {
    char value[6];
    std::snprintf(value, sizeof value, "%05d", i % 100000);
    std::string record = RA31Line(36, value, "00000");
    ASSERT_TRUE(PushRA31Record(Bytes(record), 12, static_cast<DWORD>(1000 + i)));
  }
  for (int i = 0; i < 1000; ++i) OnRA31Reading(nullptr, 0, 0, 0);
  std::string bytes = Written();
  ASSERT_EQ(bytes.size(), 1000u * 27);
  for (int i = 0; i < 1000; ++i) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "T$%05d00000    %10d\n", i, 1000 + i);
    ASSERT_EQ(bytes.substr(static_cast<size_t>(i) * 27, 27), expected) << i;
  }
  EXPECT_EQ(gTotalReadingCount, 1000);
  EXPECT_EQ(gReadingsSinceFix, 500);  // a row holds what comes between fixes; no more is stored
}

TEST_F(RA31Handler, ManualModeRecordsOnePressAndColoursFollowTheView) {
  gSurveyMode = SURVEY_MANUAL;
  const int statuses[] = {36 + 64, 36 + 64, 36 + 64, 36 + 64, 36 + 64, 36, 36 + 64, 36 + 64};
  for (int s : statuses) Post(OnRA31Reading, RA31Line(s, "-0020", "00000"), 10);
  EXPECT_EQ(Written().size(), 2u * 27);  // a held button records once; released and pressed again, once more
  EXPECT_EQ(gReadingColors[0][0], 0);    // -20 x -0.025 = 0.5 on a step of 1
  gSurveyMode = SURVEY_AUTO;
  gColorMapView = 3;  // no RA31-VE2 quantity: index 0
  Post(OnRA31Reading, RA31Line(36, "-0400", "00000"), 10);
  EXPECT_EQ(gReadingColors[0][2], 0);
  gColorMapView = 1;
  Post(OnRA31Reading, RA31Line(36, "-0400", "00000"), 10);
  EXPECT_EQ(gReadingColors[0][3], 10);
  // The RI38 maps one dipole and component: another one is white.
  gProduct = PRODUCT_RI38;
  gRA31ValueSelect = 0;
  Post(OnRI38Reading, RI38Line(4, "-0400"), 10);  // conductivity, horizontal
  EXPECT_EQ(gReadingColors[0][4], 50);
  // Nothing is recorded from before Go.
  gLoggingStartTick = 100;
  size_t before = Written().size();
  Post(OnRI38Reading, RI38Line(36, "-0400"), 99);
  EXPECT_EQ(Written().size(), before);
}

TEST_F(RA31Handler, DI34ManualSamplesAverageTheirOwnFiveCharacters) {
  gProduct = PRODUCT_DI34;
  gSurveyMode = gTriggerMode = SURVEY_MANUAL;
  gReplaceRecordValues = 1;
  gReadingsPerStation = 2;
  gSamplesPerStation = 2;
  // A press, then its second reading: the first field ends where the second
  // begins with a digit, which must not continue the number.
  Post(OnDI34Reading, RA31Line(10 + 64, "-0123", "05678"), 5);
  Post(OnDI34Reading, RA31Line(10 + 64, "-0124", "05679"), 6);
  EXPECT_EQ(gSurveyMode, SURVEY_MANUAL);  // the setting stays as chosen
  EXPECT_EQ(gStationReadingIndex, 1);
  EXPECT_EQ(std::string(gStationSamples[0], 12), "T\x4A-0123+5678");
  EXPECT_EQ(gStationSampleTicks[0], 6u);
  char line[128];
  FormatStationSampleLine(1, 'V', 20, 10, 0.31, line, sizeof line);
  EXPECT_EQ(std::string(line), "1      Vertical         20         10               0.31");
  EXPECT_EQ(std::string(line).size(), 7u + 17 + 9 + 15 + 8);
  // Nothing is written before the station is confirmed.
  EXPECT_TRUE(Written().empty());
  // A station of samples, written in one block with the sample ticks.
  std::strcpy(gStationSamples[1], "2\x4A-0200+0100 ");
  gStationSampleTicks[1] = 77;
  ASSERT_TRUE(WriteStationSampleRecords());
  EXPECT_EQ(Written(), "T\x4A-0123+5678" + std::string(13, ' ') + "6\n2\x4A-0200+0100" + std::string(12, ' ') + "77\n");
}

TEST_F(RA31Handler, RI38VI2ReadingRecordsKeepTheBinaryRecord) {
  gProduct = PRODUCT_RI38VI2;
  std::string frame = VI2Frame('t', 6, 0xFF0A, 0x0D00, 0x8000, 0x8000, 0xFFFF, 0);
  std::memcpy(gRecordBuf, frame.data(), 14);
  gLastRecordTick = 42;
  OnRI38VI2Reading(nullptr, 0, 0, 0);
  EXPECT_EQ(Written(), frame + "  " + "        42\n");
  EXPECT_EQ(gRecordBuf[0], 0);
}

// ---- The RI38-VI2 field calibration, one reading per step ----

class RI38VI2Calibration : public RA31Handler {
 protected:
  void SetUp() override {
    RA31Handler::SetUp();
    gProduct = PRODUCT_RI38VI2;
    gRI38VI2Type = 0;
    gLoggingState = LOG_STANDBY;
    InstallMessageBoxRecorder();  // the settings save reports its own trouble
    PlatUseManualClock();
    for (double& v : gCalibOffsets) v = 0.0;
    for (double& v : gCalOffsetsSaved) v = 0.0;
    gCalOffsetsSaved[10] = 3.0;  // the offset in force before
    for (double& v : gCalibSums) v = 0.0;
    gCalibSampleCount = 0;
    gCalibStep = 1;
    gRI38VI2CalState = 0;
    gCalibTick = GetTickCount();
    gCalibMode = CALIB_MODE_CALIBRATE;
    gGPSEnabled = 0;
  }
  void TearDown() override {
    PlatUseRealClock();
    gCalibMode = CALIB_MODE_NONE;
    RA31Handler::TearDown();
  }
  // n readings over `ms`, in the given dipole.
  void Readings(int n, DWORD ms, char dipole, uint16_t c1Word) {
    std::string frame = VI2Frame('T', dipole == 'V' ? 6 : 2, 0x8000, 0x8000, c1Word, 0x8000, 0, 0);
    for (int i = 0; i < n; ++i) {
      PlatAdvanceClock(ms / static_cast<DWORD>(n));
      std::memcpy(gRecordBuf, frame.data(), 14);
      OnRI38VI2Reading(nullptr, 0, 0, 0);
    }
  }
};

TEST_F(RI38VI2Calibration, ThirtyReadingsInEachDipoleGiveTheOffsets) {
  Readings(30, 1900, 'V', 0x8400);  // conductivity 40
  Readings(2, 400, 'H', 0x8180);    // past the phase; then turned
  EXPECT_EQ(gCalibStep, 2);
  EXPECT_EQ(gRI38VI2CalState, 1);   // turned: preparing
  Readings(3, 1100, 'H', 0x8180);
  EXPECT_EQ(gRI38VI2CalState, 2);
  Readings(31, 1950, 'H', 0x8180);  // conductivity 15
  Readings(1, 100, 'H', 0x8180);    // past the phase: completed
  EXPECT_EQ(gRI38VI2CalState, 3);
  Readings(1, 1600, 'H', 0x8180);   // after the notice, the end
  EXPECT_EQ(gCalibMode, CALIB_MODE_NONE);
  EXPECT_DOUBLE_EQ(gCalibOffsets[10], 10.0);  // 40 - 2 x 15
  EXPECT_DOUBLE_EQ(gCalibOffsets[22], 3.0);   // the one it replaced
  std::string o1 = Written().substr(0, 27);
  EXPECT_EQ(o1, "O1    10.000      3.000   \n");
}

TEST_F(RI38VI2Calibration, TwentyNineVerticalReadingsFailAndKeepTheOffsets) {
  gCalibOffsets[10] = 0.0;
  Readings(29, 1900, 'V', 0x8400);
  Readings(1, 200, 'V', 0x8400);  // past the phase: failed
  EXPECT_EQ(gRI38VI2CalState, 4);
  Readings(2, 1600, 'V', 0x8400);
  EXPECT_EQ(gCalibMode, CALIB_MODE_NONE);
  EXPECT_DOUBLE_EQ(gCalibOffsets[10], 3.0);  // restored
  EXPECT_TRUE(Written().empty());
}

}  // namespace
