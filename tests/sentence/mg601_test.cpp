// MG601 readings: the 27-byte record byte for byte, the handler in each
// logging state (record, colour entry, beep, station) and the values a
// replay reads back from the records it wrote.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "common/app_globals.h"
#include "common/product.h"
#include "automation_sound.h"
#include "datafile/datafile.h"
#include "displays/displays.h"
#include "instruments/ri61/ri61.h"
#include "instruments/sentence/mg601.h"
#include "map/map_services.h"
#include "message_box_recorder.h"
#include "settings/settings.h"

namespace {

// Builds one record through BuildMG601Record and keeps all MG601_RECORD_BYTES bytes, so the
// padding spaces and the closing newline are compared as well.
std::string Record(const char* sentence, DWORD tick) {
  char record[MG601_RECORD_BYTES];
  BuildMG601Record(sentence, tick, record);
  return std::string(record, MG601_RECORD_BYTES);
}

TEST(MG601Record, RecordsByteForByte) {
  struct Case {
    const char* sentence;
    DWORD tick;
    const char* record;
  };
  // Each record is "T$P" in place of "$PBAR", then the sentence tail from column 3 padded with
  // spaces, then the tick right-aligned in the ten columns before the newline. 4294967295, the
  // largest DWORD, fills all ten. A "*4A" checksum stays in the tail.
  const Case cases[] = {
      {"$PBAR,12.5,-3.1", 123456, "T$P,12.5,-3.1       123456\n"},
      {"$PBAR,12.5,99.0", 7, "T$P,12.5,99.0            7\n"},
      {"$PBAR,+75.0,+52.0", 4294967295u, "T$P,+75.0,+52.0 4294967295\n"},
      {"$PBAR,1,", 0, "T$P,1,                   0\n"},
      {"$PBAR,12.5,-3.1*4A", 1, "T$P,12.5,-3.1*4A         1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    EXPECT_EQ(Record(c.sentence, c.tick), c.record);
  }
}

// A tail too long for columns 3-15 would keep only the digits that fit
// (",-1234.56,-23" reading back as -23): its values are written as
// precisely as the columns allow instead, and read back close to the
// sentence's.
TEST(MG601Record, ALongTailKeepsItsValuesNotItsFirstDigits) {
  gSimulatedInputMode = 0;
  struct Case {
    const char* sentence;
    double s1, s2, tolerance;
  };
  const Case cases[] = {
      {"$PBAR,-1234.56,-2345.67", -1234.56, -2345.67, 1.0},
      {"$PBAR,0.000012345,7.25,extra,fields*00", 0.000012345, 7.25, 1e-6},
      {"$PBAR,-999999.9,-999999.9", -999999.9, -999999.9, 1e5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    // Tick 5 gives "         5\n" from column 16, so the check shows that the long tail never
    // spills into the tick columns.
    const std::string r = Record(c.sentence, 5);
    EXPECT_EQ(r.substr(0, 3), "T$P");
    EXPECT_EQ(r.substr(16), "         5\n");
    // With gSensorCount 1 the read-back also fills s2, which the s2 check below depends on.
    gSensorCount = 1;
    double s1 = 0, s2 = 0;
    ASSERT_TRUE(MG601StoredValues(r.c_str(), MG601_RECORD_BYTES, &s1, &s2)) << r;
    // The tolerances widen as less of a value fits the 13 columns: 1e-6 for the small fraction and
    // 1e5 for the two seven-digit values.
    EXPECT_NEAR(s1, c.s1, c.tolerance) << r;
    EXPECT_NEAR(s2, c.s2, c.tolerance) << r;
  }
}

TEST(MG601Values, FieldsAndRanges) {
  struct Case {
    const char* text;
    bool two;
    bool usable;
    double s1, s2;
  };
  // With two false, field 3 is ignored and s2 is 0, even when it holds 99.0 or -2e6. An empty or
  // absent field reads 0. inf, nan and 1e308 make the reading unusable. -2e6 in field 3 does so
  // only when two is true.
  const Case cases[] = {
      {"$PBAR,12.5,-3.1", true, true, 12.5, -3.1},
      {"$PBAR,12.5,99.0", false, true, 12.5, 0.0},
      {"$PBAR,12.5,-3.1*4A", true, true, 12.5, -3.1},
      {"$PBAR,,", true, true, 0.0, 0.0},
      {"$PBAR,4", true, true, 4.0, 0.0},
      {"$PBAR,inf,1", false, false, 0, 0},
      {"$PBAR,nan,1", false, false, 0, 0},
      {"$PBAR,1e308,1", false, false, 0, 0},
      {"$PBAR,1,-2e6", true, false, 0, 0},
      {"$PBAR,1,-2e6", false, true, 1.0, 0.0},  // one sensor: field 3 unused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Both outputs start at -1, so a value the parser left unset would show. The outputs of an
    // unusable reading are not checked.
    double s1 = -1, s2 = -1;
    EXPECT_EQ(ParseMG601Values(c.text, c.two, &s1, &s2), c.usable);
    if (!c.usable) continue;
    EXPECT_DOUBLE_EQ(s1, c.s1);
    EXPECT_DOUBLE_EQ(s2, c.s2);
  }
}

class MG601Handler : public ::testing::Test {
 protected:
  // Gives each test a fresh root. ZOZOZ_ROOT points at it, and C/DATA is made under it so that
  // C:\DATA\LINE1.M61 can be opened before the first reading arrives.
  void SetUp() override {
    char pattern[] = "/tmp/zozoz-mg601-XXXXXX";
    root_ = mkdtemp(pattern);
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    ASSERT_EQ(0, system(("mkdir -p " + root_ + "/C/DATA").c_str()));
    gProduct = PRODUCT_MG601;
    gRecordLength = MG601_RECORD_BYTES;
    gRecordLastIndex = MG601_RECORD_BYTES - 1;
    gSimulatedInputMode = 0;
    gSensorCount = 0;
    gLoggingState = LOG_LOGGING;
    // Scale 0 to 100 with step 2 and last index 49 gives the colour entries of the table in
    // ColourEntriesOfOneAndTwoSensors.
    gScaleMin1 = 0.0;
    gScaleMax1 = 100.0;
    gLastColorIndex = 49;
    gColorStep = 2.0;
    gColorMapView = 1;
    gCollectColors = 1;
    gCollectRow = 0;
    gReadingsSinceFix = 0;
    gAudioTicks = 0;
    gMG601SoundCounter = 0;
    gAdvanceStation = 0;
    gCurrentStation = 10.0;
    gStationIncrement = 0.5;
    gTotalReadingCount = 0;
    InstallMessageBoxRecorder();
    ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\LINE1.M61"));
  }
  void TearDown() override {
    DataFileClose();
    ASSERT_EQ(0, system(("rm -rf " + root_).c_str()));
  }
  std::string Written() const {
    // Syncs first so records still buffered by the datafile are in the bytes read back.
    DataFileSync();
    std::ifstream in(root_ + "/C/DATA/LINE1.M61", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Acts as a sentence arriving: the text goes into gRecordBuf, the tick into gLastDataTick, and
  // the handler is called directly with a null window.
  static void Hand(const char* sentence, DWORD tick = 1000) {
    std::snprintf(gRecordBuf, sizeof gRecordBuf, "%s", sentence);
    gLastDataTick = tick;
    OnMG601Reading(nullptr, WM_MG601_READING, 0, 0);
  }
  std::string root_;
};

TEST_F(MG601Handler, RecordsWhileLoggingOnlyAndMovesTheStationFromTheSecondReading) {
  // While monitoring, nothing is written and neither the fix counter nor the station moves.
  gLoggingState = LOG_MONITORING;
  Hand("$PBAR,12.5,-3.1");
  EXPECT_EQ(Written(), "");
  EXPECT_EQ(gReadingsSinceFix, 0);
  EXPECT_EQ(gCurrentStation, 10.0);

  gLoggingState = LOG_LOGGING;
  Hand("$PBAR,12.5,-3.1", 123456);
  Hand("$PBAR,14.0,-3.5", 123556);
  EXPECT_EQ(Written(), "T$P,12.5,-3.1       123456\nT$P,14.0,-3.5       123556\n");
  // The first logged reading leaves the station at 10.0. The second adds the 0.5 increment.
  EXPECT_EQ(gCurrentStation, 10.5);
  EXPECT_EQ(gTotalReadingCount, 2);
}

TEST_F(MG601Handler, AReadingThatIsNoNumberIsNeitherRecordedNorCounted) {
  // 1e300 is refused just as inf is, so neither the file nor either counter changes.
  Hand("$PBAR,inf,1");
  Hand("$PBAR,1e300,1");
  EXPECT_EQ(Written(), "");
  EXPECT_EQ(gTotalReadingCount, 0);
  EXPECT_EQ(gReadingsSinceFix, 0);
}

TEST_F(MG601Handler, ColourEntriesOfOneAndTwoSensors) {
  struct Case {
    int sensorCount;
    const char* sentence;
    int entry;
  };
  // Entry = value / 2, clamped to 0..49: 7.0 gives 3, -40 gives 0, 100 and 500 give 49. When
  // gSensorCount is 1 the second value adds 64 times its own entry: 11.0 gives 5, so 64*5+3.
  const Case cases[] = {
      {0, "$PBAR,7.0,11.0", 3},
      {1, "$PBAR,7.0,11.0", 64 * 5 + 3},
      {0, "$PBAR,-40.0", 0},
      {0, "$PBAR,100.0", 49},
      {1, "$PBAR,500,-5", 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    gSensorCount = c.sensorCount;
    // Reset on each case so that case's entry lands in gReadingColors[0][0].
    gReadingsSinceFix = 0;
    Hand(c.sentence);
    ASSERT_EQ(gReadingsSinceFix, 1);
    EXPECT_EQ(gReadingColors[0][0], c.entry);
    // The replay classes the record the same way.
    const std::string written = Written();
    // Records pile up across the cases in one file, so only the last MG601_RECORD_BYTES belong to
    // this case.
    const std::string record = written.substr(written.size() - MG601_RECORD_BYTES);
    double s1, s2;
    ASSERT_TRUE(MG601StoredValues(record.c_str(), MG601_RECORD_BYTES, &s1, &s2));
    EXPECT_EQ(MG601ColorEntry(s1, s2, c.sensorCount == 1), c.entry);
  }
}

// Without fixes the row fills up: later readings are still recorded but
// get no colour, and nothing is written past the row.
TEST_F(MG601Handler, AFullColourRowTakesNoMore) {
  // One slot is left, so the first reading fills the row and the second finds it full. The -7 at
  // gReadingColors[1][0] shows that nothing was written past the row, and both readings still
  // reach the file.
  gReadingsSinceFix = MAP_READINGS_PER_FIX - 1;
  gReadingColors[1][0] = -7;
  Hand("$PBAR,7.0");
  Hand("$PBAR,9.0");
  EXPECT_EQ(gReadingsSinceFix, MAP_READINGS_PER_FIX);
  EXPECT_EQ(gReadingColors[1][0], -7);
  EXPECT_EQ(Written().size(), 2u * MG601_RECORD_BYTES);
}

TEST_F(MG601Handler, BeepsOnTheFirstOfEveryFourRecordedReadings) {
  AutomationClearSoundRecords();
  // With gAudioTicks 0 no sound plays and the counter stays at 0.
  for (int i = 0; i < 8; ++i) Hand("$PBAR,1.0");
  EXPECT_TRUE(AutomationSoundRecords().empty());
  EXPECT_EQ(gMG601SoundCounter, 0);

  gAudioTicks = 1;
  std::vector<int> beeps;
  for (int i = 0; i < 8; ++i) {
    const size_t before = AutomationSoundRecords().size();
    Hand("$PBAR,1.0");
    if (AutomationSoundRecords().size() > before) beeps.push_back(i + 1);
  }
  // Readings 1 and 5 of eight beep: the first of each group of four.
  EXPECT_EQ(beeps, (std::vector<int>{1, 5}));
  EXPECT_EQ(AutomationSoundsPlayed().front(), L"SOUND_RESULT");
}

}  // namespace
