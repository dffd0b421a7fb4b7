// The CS-21 sentences, their 65-byte records and the reading handler:
// values per type, what is recorded while logging, the colour entries and
// what moves the strip charts.
#include <cmath>

#include <automation_draw.h>

#include "cs21_test_support.h"

namespace {

struct SentenceCase {
  const char* name;
  const char* sentence;
  char type;
  double val[4];
};

// Values of each type, the checksum ending the last field, and fields
// that are missing, empty, no number or not finite (all 0).
const SentenceCase kSentences[] = {
    {"type 1", "$PDLM1,112345.234,+1060.0,+730.00,+1440.0,+820.00*23", '1', {1060.0, 730.0, 1440.0, 820.0}},
    {"type 2", "$PDLM2,112345.234,+1260.0,+830.00,+1640.0,+20.00*78", '2', {1260.0, 830.0, 1640.0, 20.0}},
    {"type A", "$PDLMA,+70.00,+30.0,-23.0,+30.0*29", 'A', {70.0, 30.0, -23.0, 30.0}},
    {"no checksum", "$PDLMA,12.1,25.0,3.5,120.0", 'A', {12.1, 25.0, 3.5, 120.0}},
    {"two fields", "$PDLM1,112345.234,5.5", '1', {5.5, 0, 0, 0}},
    {"empty fields", "$PDLM2,t,,7,,-8*00", '2', {0, 7, 0, -8}},
    {"no comma", "$PDLM1XYZ", '1', {0, 0, 0, 0}},
    {"not numbers", "$PDLM1,t,abc,inf,nan,-inf", '1', {0, 0, 0, 0}},
    {"huge but finite", "$PDLMA,1e308,-1e308,1,2", 'A', {1e308, -1e308, 1, 2}},
    {"overflowing", "$PDLMA,1e999,2,3,4", 'A', {0, 2, 3, 4}},
    {"too short for a type", "$PDLM", 0, {0, 0, 0, 0}},
};

TEST(CS21Sentence, ValuesOfEachTypeAndOfDamagedFields) {
  for (const SentenceCase& c : kSentences) {
    SCOPED_TRACE(c.name);
    CS21Sentence s = ParseCS21Sentence(c.sentence);
    EXPECT_EQ(s.type, c.type);
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(s.val[k], c.val[k]) << "val" << k + 1;
  }
}

std::string RecordOf(const char* sentence, DWORD tick) {
  char line[CS21_RECORD_BYTES];
  BuildCS21Record(sentence, tick, line);
  return std::string(line, CS21_RECORD_BYTES);
}

std::string Padded(const std::string& text, DWORD tick) {
  char tail[16];
  std::snprintf(tail, sizeof tail, "%10lu\n", static_cast<unsigned long>(tick));
  return "T" + text + std::string(53 - text.size(), ' ') + tail;
}

TEST(CS21Record, HoldsTheSentenceTheTickAndLFByteForByte) {
  for (const char* sentence : kCS21Cycle) EXPECT_EQ(RecordOf(sentence, 123456), Padded(sentence, 123456));
  EXPECT_EQ(RecordOf(kCS21Cycle[0], 4294967295u).substr(54), "4294967295\n");
  // Too long: the checksum goes before any value does.
  const std::string longer = "$PDLM1,112345.234,+11060.0,+1730.00,+11440.0,+1820.00";
  EXPECT_EQ(RecordOf((longer + "*23").c_str(), 7), Padded(longer, 7));
  // Still too long without a checksum: cut at column 53.
  const std::string longest = "$PDLM1,112345.234,+11060.00,+11730.00,+11440.00,+11820.00*23";
  EXPECT_EQ(RecordOf(longest.c_str(), 7), Padded(longest.substr(0, 53), 7));
  // A star part-way through is no checksum: what follows it was shown, so it
  // is kept as far as the columns go.
  const std::string midStar = "$PDLM1,112345.234,+11060.0*5,+1730.00,+11440.0,+1820.00";
  EXPECT_EQ(RecordOf(midStar.c_str(), 7), Padded(midStar.substr(0, 53), 7));
  // Nor is a star the sentence's last two characters follow when they are not
  // hex digits: ",1" is a value and the sentence is only cut at column 53.
  const std::string starValue = "$PDLM1,112345.234,+11060.00,+11730.00,+11440.000000*,1";
  EXPECT_EQ(RecordOf(starValue.c_str(), 7), Padded(starValue.substr(0, 53), 7));
}

// The two strip-chart windows of the logging screen, for as long as a case runs.
struct ChartWindows {
  ChartWindows() {
    RegisterCurveWndClass(nullptr);
    gCurveWnd2 = CreateWindowExW(0, L"CurveWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    gCurveWnd3 = CreateWindowExW(0, L"CurveWnd", L"", WS_POPUP | WS_VISIBLE, 0, 100, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
  }
  ~ChartWindows() {
    DestroyWindow(gCurveWnd2);
    DestroyWindow(gCurveWnd3);
    gCurveWnd2 = gCurveWnd3 = nullptr;
  }
};

class CS21Handler : public CS21DataFileTest {
 protected:
  void SetUp() override {
    CS21DataFileTest::SetUp();
    gLoggingState = LOG_LOGGING;
    gAdvanceStation = 0;
    gCurrentStation = 10.0;
    gStationIncrement = 0.5;
    gTotalReadingCount = 0;
    gAudioTicks = 0;
    gCS21SoundCounter = 0;
    gColorMapView = 0;
    gCollectColors = 0;
    gCollectRow = 0;
    gReadingsSinceFix = 0;
    gColorStep = 2000.0 / 50;
    gStripChartStarted = 0;
    for (int32_t& r : gCS21ProfileRows) r = 0;
    for (int32_t& r : gCS21BarRowsQ) r = 0;
    for (int32_t& r : gCS21BarRowsI) r = 0;
  }
};

TEST_F(CS21Handler, ACycleWhileLoggingWritesThreeRecordsAndMovesTheStation) {
  DWORD tick = 1000;
  for (const char* sentence : kCS21Cycle) Hand(sentence, tick += 100);
  ASSERT_EQ(Records(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Record(i), Padded(kCS21Cycle[i], 1100 + 100 * i));
  EXPECT_EQ(gTotalReadingCount, 3);
  EXPECT_DOUBLE_EQ(gCurrentStation, 11.0);  // the first sentence keeps the start station
}

// The raw-line test build scales the first two values (within a 1% noise)
// and the record carries the scaled numbers where the raw line has them.
TEST_F(CS21Handler, TheRawLineBuildScalesTheFirstTwoValuesIntoTheRecord) {
  gSimulatedInputMode = 1;
  Hand(kCS21Cycle[0], 1);
  gSimulatedInputMode = 0;
  ASSERT_EQ(Records(), 1);
  // 1060 / 40 * 0.5 = 13.25 and 730 / 40 * 0.4 = 7.3, whole parts kept.
  EXPECT_EQ(Record(0).substr(1, 17), "$PDLM1   134    7");
  int32_t rows[CS21_SLOTS] = {}, barsQ[CS21_BARS] = {}, barsI[CS21_BARS] = {};
  ComputeCS21Pixels('1', 13, 7, 1440, 820, rows, barsQ, barsI);
  EXPECT_EQ(gCS21ProfileRows[0], rows[0]);
  EXPECT_EQ(gCS21ProfileRows[1], rows[1]);
  EXPECT_EQ(gCS21ProfileRows[2], rows[2]);
}

TEST_F(CS21Handler, OutsideLoggingNothingIsWrittenButTheRowsMove) {
  for (int state : {LOG_MONITORING, LOG_STANDBY}) {
    gLoggingState = state;
    Hand(kCS21Cycle[0], 1);
    EXPECT_EQ(Records(), 0);
    EXPECT_EQ(gTotalReadingCount, 0);
    // 1060 on 0..2000 over 100 pixels: row 47; 730 on 0..1000: row 27.
    EXPECT_EQ(gCS21ProfileRows[0], 47);
    EXPECT_EQ(gCS21ProfileRows[1], 27);
    EXPECT_EQ(gCS21BarRowsQ[0], 47);
    EXPECT_EQ(gCS21BarRowsQ[1], 28);  // 1440
    EXPECT_EQ(gCS21BarRowsI[1], 18);  // 820
  }
}

// A '1' sentence sets slots 0-3 and leaves 4-7; 'A' changes no row; and
// the strip charts move only when a '2' completes the cycle.
TEST_F(CS21Handler, EachTypeKeepsItsOwnSlotsAndOnlyTypeTwoScrolls) {
  gChartWidth = 100;
  gCurveWindowHeight = 100;
  ChartWindows charts;
  Hand(kCS21Cycle[1], 1);
  const int32_t slot4 = gCS21ProfileRows[4];
  EXPECT_EQ(gStripChartStarted, 1);
  gStripChartStarted = 0;
  Hand(kCS21Cycle[0], 2);
  Hand(kCS21Cycle[2], 3);
  EXPECT_EQ(gStripChartStarted, 0);
  EXPECT_EQ(gCS21ProfileRows[4], slot4);
  EXPECT_EQ(gCS21ProfileRows[0], 47);
  Hand(kCS21Cycle[1], 4);
  EXPECT_EQ(gStripChartStarted, 1);
  EXPECT_EQ(gCS21StripLastRow[0], 47);
  EXPECT_EQ(gCS21StripLastRow[4], slot4);
}

// One colour entry per cycle, of the view's own slot; the battery sentence
// gives none.
TEST_F(CS21Handler, OneColourEntryPerCycleOfTheChosenQuantity) {
  struct Case {
    int view;
    int entry;
  };
  // View 1 HC #1 1060 / 40 = 26; view 4 PI #1 820 / 20 = 41 (range 2);
  // view 5 HC #2 1260 / 40 = 31; view 8 PI #2 20 / 20 = 1.
  const Case cases[] = {{1, 26}, {4, 41}, {5, 31}, {8, 1}};
  gCollectColors = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    gColorMapView = c.view;
    gColorStep = ColourStepForView(c.view);
    gReadingsSinceFix = 0;
    for (int n = 0; n < 2; ++n)
      for (const char* sentence : kCS21Cycle) Hand(sentence, 1);
    ASSERT_EQ(gReadingsSinceFix, 2);
    EXPECT_EQ(gReadingColors[0][0], c.entry);
    EXPECT_EQ(gReadingColors[0][1], c.entry);
  }
  // The row never runs past its end without a fix.
  gReadingsSinceFix = MAP_READINGS_PER_FIX - 1;
  for (const char* sentence : kCS21Cycle) Hand(sentence, 1);
  Hand(kCS21Cycle[1], 1);
  EXPECT_EQ(gReadingsSinceFix, MAP_READINGS_PER_FIX);
}

TEST_F(CS21Handler, TheFirstOfEveryFourRecordedSentencesBeeps) {
  gAudioTicks = 1;
  int beeps = 0;
  for (int i = 0; i < 8; ++i) {
    const int before = gCS21SoundCounter;
    Hand(kCS21Cycle[i % 3], 1);
    beeps += before == 0;
  }
  EXPECT_EQ(beeps, 2);
  gAudioTicks = 0;
  const int counter = gCS21SoundCounter;
  Hand(kCS21Cycle[0], 1);
  EXPECT_EQ(gCS21SoundCounter, counter);
}

// The attitude indicator is drawn again when its picture changes, and left
// as it stands when a tilt moves no point of it by a whole pixel.
TEST_F(CS21Handler, TheIndicatorIsDrawnAgainOnlyWhenItsPictureChanges) {
  gLoggingState = LOG_STANDBY;
  gScreenLogWnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                                  nullptr, nullptr);
  gPanelIndent = 44;
  gIndicatorTop = gIndicatorLeft = 10;
  const int cx = 54, cy = 54;
  // A point of the ground half, away from the horizon, the rim and the symbol.
  auto ground = [&] { return plat::ProbeWindowPixel(gScreenLogWnd, cx, cy + 25); };
  auto markGround = [&] {
    HDC dc = GetDC(gScreenLogWnd);
    SetPixel(dc, cx, cy + 25, RGB(255, 0, 255));
    ReleaseDC(gScreenLogWnd, dc);
  };
  struct Case {
    const char* sentence;
    bool drawn;
  };
  const Case cases[] = {
      {"$PDLMA,+12.60,+24.0,+1.0,+2.0", true},    // the first attitude
      {"$PDLMA,+12.60,+24.0,+1.01,+2.01", false},  // the same pixels
      {"$PDLMA,+12.50,+24.5,+1.0,+2.0", false},   // battery and temperature only
      {"$PDLMA,+12.60,+24.0,+40.0,+2.0", true},   // pitched by eight degrees
      {"$PDLMA,+12.60,+24.0,+40.0,-30.0", true},  // rolled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    markGround();
    Hand(c.sentence, 1);
    EXPECT_EQ(ground() != RGB(255, 0, 255), c.drawn);
  }
  DestroyWindow(gScreenLogWnd);
  gScreenLogWnd = nullptr;
}

}  // namespace
