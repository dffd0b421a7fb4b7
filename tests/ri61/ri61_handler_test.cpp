/*
 * Runs the RI61 reading handler on frames placed in the shared record buffer, just as a reader
 * hands them over. It checks the 27-byte records written to the data file, the reading counters
 * and station, the colour indexes, the normalization and nulling phases, and the drawn fields.
 * HandlerTest resets every global the handler reads before each test. Its Reading call fills
 * gRecordBuf and gLastDataTick and then calls OnRI61Reading with no window. HandlerDrawingTest
 * gives the handler a real window and field rectangles, so drawn texts can be read back. The free
 * tests cover the text formatters and the readings-per-record rule.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "automation_draw.h"
#include "ri61_test_support.h"

namespace {

class HandlerTest : public RI61DataFileTest {
 protected:
  void SetUp() override {
    RI61DataFileTest::SetUp();
    UseRI61Logging();
    gRecordSwitch = 0;
    // Readings stamped below 1000 count as coming before recording started; the tests use 999 for
    // that and 5000 for after.
    gLoggingStartTick = 1000;
    gCollectRow = 0;
    gReadingsSinceFix = 0;
    gScaleMin1 = 0;
    gColorStep = 100;
    // 49 is the highest colour index, the one that readings far above the scale clamp to.
    gLastColorIndex = 49;
    gTotalReadingCount = 0;
    gLineReadingCount = 0;
    gCurrentStation = 10;
    // With a start of 10 and a step of 0.5, three written readings end on station 11: the first
    // stays at 10, then 10.5, then 11.
    gStationIncrement = 0.5;
    gAdvanceStation = 0;
  }

  // Hands one frame over as a reader would and runs the handler.
  void Reading(unsigned char letter, DWORD tick, int16_t c1 = 100) {
    auto f = MakeRI61Frame(letter, 0, c1, 200, 300, 400, 1500, 80);
    // The handler reads 13 frame bytes, then the end byte and a zero terminator. After use it
    // clears byte 0, which the first test checks.
    std::memcpy(gRecordBuf, f.data(), 13);
    gRecordBuf[13] = 0x7F;
    gRecordBuf[14] = 0;
    gLastDataTick = tick;
    OnRI61Reading(nullptr, WM_RI61_READING, 0, 0);
  }
};

TEST_F(HandlerTest, WritesOneReadingRecordOf27Bytes) {
  Reading('T', 123456);
  ASSERT_EQ(Written().size(), 27u);
  // The record is 16 data bytes, then the tick right-aligned in ten characters, then a newline: 16
  // + 10 + 1 = 27.
  const unsigned char head[16] = {'T', 0, 0, 100, 0, 200, 0x01, 0x2C, 0x01, 0x90, 0x05, 0xDC, 0, 0x05, 0xDC, 80};
  EXPECT_EQ(0, std::memcmp(Written().data(), head, 16));
  EXPECT_EQ(Written().substr(16), "    123456\n");
  EXPECT_EQ(gRecordBuf[0], 0);
  EXPECT_EQ(gTotalReadingCount, 1);
  EXPECT_EQ(gLineReadingCount, 1);
  EXPECT_EQ(gCurrentStation, 10);  // the first recorded reading stays on the start station
  // Ticks wrap; recording that started just before the wrap goes on after it.
  gLoggingStartTick = 4294967000u;
  Reading('E', 4294967295u);
  Reading('E', 3);
  ASSERT_EQ(Written().size(), 3 * 27u);
  EXPECT_EQ(Written().substr(27 + 16, 11), "4294967295\n");
  EXPECT_EQ(Written().substr(54 + 16), "         3\n");
  EXPECT_EQ(gCurrentStation, 11);
}

// A reading that is not in the file moves no station: the n-th reading
// record stays the n-th station.
TEST_F(HandlerTest, AReadingNotWrittenIsNotCounted) {
  // With colour collection on, the early reading must also leave gReadingsSinceFix alone, not only
  // the file.
  gColorMapView = 1;
  gCollectColors = 1;
  Reading('T', 999);  // polled before recording started
  EXPECT_EQ(Written().size(), 0u);
  EXPECT_EQ(gTotalReadingCount, 0);
  EXPECT_EQ(gReadingsSinceFix, 0);
  Reading('T', 5000);
  Reading('T', 5000);
  EXPECT_EQ(Written().size(), 2 * 27u);
  EXPECT_EQ(gTotalReadingCount, 2);
  EXPECT_EQ(gCurrentStation, 10.5);
  DataFileClose();  // nothing to write into, as after a refused write
  // The handler still runs with no file open, but an unwritten reading moves neither the count nor
  // the station.
  Reading('T', 5000);
  EXPECT_EQ(gTotalReadingCount, 2);
  EXPECT_EQ(gCurrentStation, 10.5);
}

// Neither Stand By nor Monitoring writes a record in the default phase, not even for the marked
// 'M' reading.
TEST_F(HandlerTest, NothingRecordedOutsideLogging) {
  gLoggingState = LOG_STANDBY;
  Reading('T', 5000);
  gLoggingState = LOG_MONITORING;
  Reading('M', 5000);
  EXPECT_EQ(Written().size(), 0u);
  EXPECT_EQ(gTotalReadingCount, 0);
}

// "TTMMMTM" holds two runs of M: MMM and a single M. Only the first reading of each run is
// written, so there are two 'M' records and no 'T' record.
TEST_F(HandlerTest, ManualModeRecordsTheFirstMarkedReadingOfEachRun) {
  gSurveyMode = SURVEY_MANUAL;
  for (char letter : std::string("TTMMMTM")) Reading(static_cast<unsigned char>(letter), 5000);
  ASSERT_EQ(Written().size(), 2 * 27u);
  EXPECT_EQ(Written()[0], 'M');
  EXPECT_EQ(Written()[27], 'M');
  EXPECT_EQ(gTotalReadingCount, 2);
}

TEST_F(HandlerTest, MarkedReadingsAreRecordedOutsideManual) {
  for (char letter : std::string("TMNPQ")) Reading(static_cast<unsigned char>(letter), 5000);
  EXPECT_EQ(Written().size(), 5 * 27u);
}

TEST_F(HandlerTest, ColourIndexesClampedAndBoundedWithoutFixes) {
  Reading('T', 5000, -30000);  // far below the scale: index 0
  Reading('T', 5000, 30000);   // far above: the last index
  Reading('T', 5000, 1000);    // 1000 x 4.8333 x 2 x 2 = 19333 -> 193
  // With a step of 100, the reading of 1000 gives index 193, which is clamped to 49 like the 30000
  // reading.
  EXPECT_EQ(gReadingColors[0][0], 0u);
  EXPECT_EQ(gReadingColors[0][1], 49u);
  EXPECT_EQ(gReadingColors[0][2], 49u);
  gColorStep = 1000;
  Reading('T', 5000, 1000);
  // With a step of 1000 the same reading gives 19333 / 1000, index 19, inside 0..49.
  EXPECT_EQ(gReadingColors[0][3], 19u);
  // Without fixes the row fills up; further readings are still recorded.
  for (int i = 0; i < 600; ++i) Reading('T', 5000);
  // The row stops at 500 entries, but the total keeps counting: 4 earlier readings + 600 = 604.
  EXPECT_EQ(gReadingsSinceFix, 500);
  EXPECT_EQ(gTotalReadingCount, 604);
}

TEST_F(HandlerTest, NormalizationThenMeasuring) {
  gRI61Phase = RI61_PHASE_NORMALIZING;
  gNormRingFull = 0;
  gNormRingIndex = 0;
  gGPSEnabled = 0;
  // 97 readings into an empty ring leave normalization running. The 98th ends it, yet is itself
  // not written; only the next reading is.
  for (int i = 0; i < 97; ++i) Reading('T', 5000);
  EXPECT_EQ(gRI61Phase, RI61_PHASE_NORMALIZING);
  EXPECT_EQ(gNormalizationDone, 0);
  Reading('T', 5000);
  EXPECT_EQ(gRI61Phase, RI61_PHASE_MEASURING);
  EXPECT_EQ(gNormalizationDone, 1);
  EXPECT_EQ(Written().size(), 0u);
  Reading('T', 5000);
  EXPECT_EQ(Written().size(), 27u);
}

TEST_F(HandlerTest, NullingInStandByWritesOffsetRecords) {
  gLoggingState = LOG_STANDBY;
  gRI61Phase = RI61_PHASE_NULLING;
  gNullCount = 0;
  for (int i = 0; i < 51; ++i) Reading('T', 5000);
  EXPECT_EQ(gRI61Phase, RI61_PHASE_MEASURING);
  // After 51 readings in Stand By, nulling is over and four 'O' records are written. Decoding a
  // frame with the very same channel words then gives 0 on every channel, so each channel's null
  // value matches its own reading.
  EXPECT_NEAR(gNullValues[0], 100 * 4.8333 * 4, 1e-9);
  ASSERT_EQ(Written().size(), 4 * 27u);
  EXPECT_EQ(Written()[0], 'O');
  // Measuring now subtracts the new null values.
  gLoggingState = LOG_MONITORING;
  double ch[4], ref;
  uint32_t status, letter, range;
  uint16_t decade;
  auto f = MakeRI61Frame('T', 0, 100, 200, 300, 400, 1500, 80);
  unsigned char rec[64] = {};
  std::memcpy(rec, f.data(), 13);
  DecodeRI61DI2Record(rec, ch, &ref, &status, &decade, &letter, &range);
  for (double v : ch) EXPECT_NEAR(v, 0.0, 1e-9);
}

// The handler's fields on a window standing in for the logging screen and the
// numbers panel.
class HandlerDrawingTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // One window serves as both the logging screen and the numbers panel. The rectangles give each
    // field a place, so its drawn text can be found.
    screen = CreateRI61TestWindow(L"RI61HandlerScreenWnd", DefWindowProcW, 800, 600);
    gScreenLogWnd = gNumbersWnd = screen;
    gMarkerRect = {300, 0, 420, 22};
    gStationRect = {10, 40, 150, 60};
    gCountRect = {10, 70, 150, 90};
    gElapsedTimeRect = {10, 100, 150, 120};
    gStatusFieldRects[0] = {200, 40, 300, 60};
    gStatusFieldRects[2] = {200, 70, 300, 90};
    gStatusFieldRects[3] = {200, 100, 300, 120};
    gNumbersPanelRect = {400, 100, 700, 300};
    gNumbersTextRect = {410, 110, 690, 290};
    gNumbersLeftMargin = 410;
    gTextLinePitch = 20;
  }
  void TearDown() override {
    DestroyWindow(screen);
    gScreenLogWnd = gNumbersWnd = nullptr;
    HandlerTest::TearDown();
  }
  // Texts must match whole, including trailing padding, as in "10.00      ".
  bool Shows(const std::wstring& text) {
    for (const auto& t : plat::GetWindowTexts(screen))
      if (t.text == text) return true;
    return false;
  }
  HWND screen = nullptr;
};

TEST_F(HandlerDrawingTest, StatusFieldsAndTheMarker) {
  auto f = MakeRI61Frame('M', 0, 100, 200, 300, 400, 1000, 80);
  std::memcpy(gRecordBuf, f.data(), 13);
  gLastDataTick = 5000;
  // Battery byte 80 shows as "12.0 V" and reference 1000 as " 1.9 A", the same texts the
  // formatters give in the Texts test below.
  OnRI61Reading(screen, WM_RI61_READING, 0, 0);
  EXPECT_TRUE(Shows(L"MARKER"));
  EXPECT_TRUE(Shows(L"12.0 V"));
  EXPECT_TRUE(Shows(L" 1.9 A"));
  EXPECT_TRUE(Shows(L"4"));
  EXPECT_TRUE(Shows(L"10.00      "));
  EXPECT_TRUE(Shows(L"1      "));
  Reading('D', 5000);
  EXPECT_FALSE(Shows(L"MARKER"));  // the next plain reading clears the field
  EXPECT_TRUE(Shows(L"D"));
}

// 49 readings into an empty ring show " 50 %". Eight nulling readings show " 8 of 50", with 50 as
// the count that nulling runs to.
TEST_F(HandlerDrawingTest, NormalizationAndNullingProgress) {
  gRI61Phase = RI61_PHASE_NORMALIZING;
  gNormRingFull = 0;
  gNormRingIndex = 0;
  for (int i = 0; i < 49; ++i) Reading('T', 5000);
  EXPECT_TRUE(Shows(L"Normalization:"));
  EXPECT_TRUE(Shows(L" 50 %"));
  gRI61Phase = RI61_PHASE_NULLING;
  gNullCount = 0;
  for (int i = 0; i < 8; ++i) Reading('T', 5000);
  EXPECT_TRUE(Shows(L"Nulling:"));
  EXPECT_TRUE(Shows(L" 8 of 50"));
}

TEST(RI61Fields, Texts) {
  char text[32];
  FormatRI61Battery(80, text, sizeof text);
  EXPECT_STREQ(text, "12.0 V");
  FormatRI61Current(1000, 0, text, sizeof text);
  EXPECT_STREQ(text, " 1.9 A");
  FormatRI61Current(1000, 2, text, sizeof text);
  EXPECT_STREQ(text, " 5.9 A");
  // 3 725 999 ms shows as 01:02:05: the last 999 ms are dropped, not rounded up.
  FormatElapsedTime((3600 + 2 * 60 + 5) * 1000 + 999, text, sizeof text);
  EXPECT_STREQ(text, "01:02:05");
  // 'T' and 'P' show mode '4'; 'D' and 'Q' show as 'D'.
  EXPECT_EQ(RI61ModeChar('T'), '4');
  EXPECT_EQ(RI61ModeChar('P'), '4');
  EXPECT_EQ(RI61ModeChar('D'), 'D');
  EXPECT_EQ(RI61ModeChar('Q'), 'D');
}

TEST(RI61ReadingsPerRecord, FromTheReadingInterval) {
  // The count is not a plain scaling of the interval: 0.2 s gives 4, but 1.0 s gives 18 rather
  // than 20. A very short interval still gives at least 1.
  gProduct = PRODUCT_RI61DI2;
  gReadingInterval = 0.2;
  ComputeReadingsPerRecord();
  EXPECT_EQ(gReadingsPerRecord, 4);
  gReadingInterval = 0.01;
  ComputeReadingsPerRecord();
  EXPECT_EQ(gReadingsPerRecord, 1);
  gReadingInterval = 1.0;
  ComputeReadingsPerRecord();
  EXPECT_EQ(gReadingsPerRecord, 18);
}

}  // namespace
