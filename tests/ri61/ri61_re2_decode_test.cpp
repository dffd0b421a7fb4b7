// RI61-RE2 decoding, nulling and the target-alarm rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>

#include "instruments/ri61/ri61_re2.h"
#include "param_names.h"
#include "ri61_test_support.h"

namespace {

// One row of the live-decode table: the decade byte, the early and late channel words, the
// reference word, the mean the ring is filled with, and the expected scaled values.
struct LiveCase {
  const char* name;
  unsigned char decade;
  int16_t early, late, reference;
  double ringMean;  // the ring before the frame rolls it
  double expectEarly, expectLate;
};
// gtest calls this to print a failing case, so the case shows up by its name.
void PrintTo(const LiveCase& c, std::ostream* os) { *os << c.name; }

class RE2LiveDecode : public ::testing::TestWithParam<LiveCase> {};

TEST_P(RE2LiveDecode, ScalesNormalizesAndRewritesTheReference) {
  const LiveCase& c = GetParam();
  // Null values are zeroed so the expected values carry no offset, and normalization is switched
  // on.
  for (double& v : gNullValues) v = 0.0;
  gRE2NormalizationOff = 0;
  FillRI61Ring(c.ringMean);
  auto f = MakeRI61Frame('E', c.decade, c.early, c.late, 0, 0, c.reference, 71);
  // The frame carries 0x7F at byte 13. Decoding rewrites that byte to 0 and leaves the ring mean
  // stored in the frame, as the last two checks show.
  unsigned char frame[16] = {};
  std::memcpy(frame, f.data(), 13);
  frame[13] = 0x7F;
  double early, late, reference;
  uint32_t status, letter;
  uint16_t decade;
  DecodeRI61RE2Reading(frame, &early, &late, &reference, &status, &decade, &letter);
  EXPECT_NEAR(early, c.expectEarly, 1e-6);
  EXPECT_NEAR(late, c.expectLate, 1e-6);
  EXPECT_EQ(reference, c.reference);
  EXPECT_EQ(letter, 'E');
  EXPECT_EQ(status, 71u);
  EXPECT_EQ(decade, c.decade);
  // The record keeps the ring mean the reading was normalized with.
  EXPECT_NEAR(StoredRI61RingMean(frame), gNormRingMean, 0.01);
  EXPECT_EQ(frame[13], 0);
}

// The normalization factor when the ring mean is 2000 and the reference is at or below 2212.
const double kRatio2000 = 1585.6 / 2000.0;

// Each expected value is the word × 20, divided by the decade's scale, times the target over the
// ring mean. For decade0 that is 100 × 20 × 1585.6 / 2000 = 1585.6. With a zero reference the word
// stays unnormalized at 100 × 20 = 2000. Each test is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Table, RE2LiveDecode,
    ::testing::Values(
        LiveCase{"decade0", 0x00, 100, -50, 2000, 2000, 100 * 20 * kRatio2000, -50 * 20 * kRatio2000},
        // 255: channel 1 x100 (63 left), channel 2 x100 (15 left).
        LiveCase{"decade255", 0xFF, 1000, 500, 2000, 2000, 1000 * 20 / 100.0 * kRatio2000,
                 500 * 20 / 100.0 * kRatio2000},
        LiveCase{"decade0x50", 0x50, 1000, 500, 2000, 2000, 1000 * 20 / 10.0 * kRatio2000,
                 500 * 20 / 10.0 * kRatio2000},
        // The range follows the reference word: 2212 keeps the target, 2213 doubles it.
        LiveCase{"at2212", 0x00, 100, 100, 2212, 2212, 2000 * 1585.6 / 2212, 2000 * 1585.6 / 2212},
        LiveCase{"above2212", 0x00, 100, 100, 2213, 2213, 2000 * 3171.2 / 2213, 2000 * 3171.2 / 2213},
        // A transmitter sending zero: no normalization rather than infinite values.
        LiveCase{"zeroReference", 0x00, 100, 100, 0, 0, 2000, 2000}),
    [](const ::testing::TestParamInfo<LiveCase>& info) { return info.param.name; });

TEST(RE2Decode, NullValuesTwoCoilsAndNormalizationOff) {
  FillRI61Ring(2000);
  const double nulls[4] = {10, 20, 30, 40};
  std::memcpy(gNullValues, nulls, sizeof nulls);
  auto f = MakeRI61Frame('T', 0, 100, 200, 300, 400, 2000, 80);
  unsigned char frame[16] = {};
  std::memcpy(frame, f.data(), 13);
  double c[4], reference;
  uint32_t status, letter;
  uint16_t decade;
  // Each of the four channels decodes to word × 20 × kRatio2000 minus its own null value. Channel
  // 4, for example, gives 400 × 20 × 0.7928 − 40 = 6302.4.
  DecodeRI61RE2ReadingDual(frame, &c[0], &c[1], &c[2], &c[3], &reference, &status, &decade, &letter);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(c[i], (i + 1) * 100 * 20 * kRatio2000 - nulls[i], 1e-9) << i;
  gRE2NormalizationOff = 1;
  // The first decode changed the frame, so the raw bytes are copied in again before the second
  // decode.
  std::memcpy(frame, f.data(), 13);
  DecodeRI61RE2ReadingDual(frame, &c[0], &c[1], &c[2], &c[3], &reference, &status, &decade, &letter);
  // With normalization off, the ratio drops out: 400 × 20 − 40 = 7960.
  EXPECT_NEAR(c[3], 400 * 20 - 40, 1e-9);
  // Switched back so the following tests start with normalization on.
  gRE2NormalizationOff = 0;
}

TEST(RE2Decode, StoredRecordRedoesTheLiveValues) {
  const double nulls[4] = {1.5, -2.5, 3.0, 4.0};
  std::memcpy(gNullValues, nulls, sizeof nulls);
  FillRI61Ring(2100);
  auto f = MakeRI61Frame('F', 0x55, 1234, -2345, 3456, -4567, 2100, 80);
  unsigned char frame[16] = {};
  std::memcpy(frame, f.data(), 13);
  double live[4], reference;
  uint32_t status, letter;
  uint16_t decade;
  DecodeRI61RE2ReadingDual(frame, &live[0], &live[1], &live[2], &live[3], &reference, &status, &decade, &letter);
  double stored[4];
  // The stored decodes take the ring mean from the frame the live decode has rewritten, and the
  // null values as arguments. They must reproduce the live values. The two-channel form takes
  // channels 1 and 2 and their nulls.
  DecodeRI61RE2StoredRecordDual(frame, stored, nulls, &letter);
  EXPECT_EQ(letter, 'F');
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(stored[i], live[i], 1e-9) << i;
  double early, late;
  DecodeRI61RE2StoredRecord(frame, &early, &late, nulls[0], nulls[1], &letter);
  EXPECT_NEAR(early, live[0], 1e-9);
  EXPECT_NEAR(late, live[1], 1e-9);
}

// The record keeps the ring mean only; a replay chooses the range from it by
// the live rule (above 2212), so a steady reference of 2212 replays as shown.
TEST(RE2Decode, StoredRangeByTheLiveRule) {
  // The target is 1585.6 up to and including 2212, and doubles to 3171.2 above it.
  EXPECT_DOUBLE_EQ(RI61RE2NormalizationTarget(2212.0), 1585.6);
  EXPECT_DOUBLE_EQ(RI61RE2NormalizationTarget(2212.01), 3171.2);
  // Channels 1 and 2 hold the word 100, so 100 × 20 = 2000 before normalization.
  unsigned char record[16] = {'T', 0, 0, 100, 0, 100};
  const double zero[4] = {};
  uint32_t letter;
  double early, late;
  StoreRI61RingMean(record, 2212.0);
  DecodeRI61RE2StoredRecord(record, &early, &late, 0, 0, &letter);
  EXPECT_NEAR(early, 2000 * 1585.6 / 2212.0, 1e-9);
  // A stored mean of 0 turns normalization off, so channel 1 replays as the bare 2000.
  StoreRI61RingMean(record, 0.0);
  double channels[4];
  DecodeRI61RE2StoredRecordDual(record, channels, zero, &letter);
  EXPECT_NEAR(channels[0], 2000, 1e-9);
}

TEST(RE2Decode, RingMeanBytes) {
  unsigned char record[16] = {};
  // Bytes 10 and 11 hold the whole part, 2000 = 0x07D0, high byte first. Byte 12 holds the
  // hundredths, where 0.456 becomes 45, cut off rather than rounded to 46.
  StoreRI61RingMean(record, 2000.456);
  EXPECT_EQ(record[10], 0x07);
  EXPECT_EQ(record[11], 0xD0);
  EXPECT_EQ(record[12], 45);
}

class RE2Nulling : public RI61DataFileTest {
 protected:
  void SetUp() override {
    RI61DataFileTest::SetUp();
    gProduct = PRODUCT_RI61RE2;
    gRecordLength = 27;
    // The null values start at 7 to 10, so tests can see them cleared during averaging and kept as
    // the previous values afterwards.
    gNullSamplesRE2 = 100;
    for (int i = 0; i < 4; ++i) gNullValues[i] = 7.0 + i;
  }
  // Runs the first call and n summed readings of constant values.
  void Average(int n) {
    gNullCount = 0;
    AccumulateRI61RE2Nulling(999, 999, 999, 999);  // only starts
    // Channel 3 alternates between 3 and 4, so its average shows how many readings were summed.
    for (int i = 0; i < n; ++i) AccumulateRI61RE2Nulling(1, 2, 3 + i % 2, 4);
  }
};

TEST_F(RE2Nulling, HundredReadingsAfterTheStartMakeTheNullValues) {
  gLoggingState = LOG_STANDBY;
  gRI61Phase = RI61_PHASE_NULLING;
  // After the start call and 99 readings, channel 3's sum is 50 × 3 + 49 × 4 = 346. The 100th
  // reading adds 3: 349 / 100 = 3.49.
  Average(99);
  EXPECT_EQ(gRI61Phase, RI61_PHASE_NULLING);
  EXPECT_EQ(gNullValues[0], 0.0);  // cleared while averaging
  AccumulateRI61RE2Nulling(1, 2, 3, 4);
  EXPECT_EQ(gRI61Phase, RI61_PHASE_MEASURING);
  // The count includes the start call: 1 + 100 readings = 101.
  EXPECT_EQ(gNullCount, 101);
  EXPECT_DOUBLE_EQ(gNullValues[1], 2.0);
  EXPECT_DOUBLE_EQ(gNullValues[2], 3.49);
  EXPECT_DOUBLE_EQ(gPrevNullValues[3], 10.0);
  // In Stand By the new and previous values go into the file.
  std::string file = Written();
  ASSERT_EQ(file.size(), 4 * 27u);
  // The first record is 'O', then the new channel-1 value 1.00, then the previous value 7.00, with
  // a newline ending the 27 bytes.
  EXPECT_EQ(file.substr(0, 27), "O     1.00      7.00     1\n");
  AccumulateRI61RE2Nulling(50, 50, 50, 50);  // after the averaging: only counts
  EXPECT_EQ(gNullCount, 102);
  EXPECT_DOUBLE_EQ(gNullValues[0], 1.0);
}

TEST_F(RE2Nulling, MonitoringWritesNothingAndTheOffsetStepKeepsItsPhase) {
  gLoggingState = LOG_MONITORING;
  gRI61Phase = RI61_PHASE_NULLING;
  Average(100);
  // Monitoring ends the nulling all the same, but nothing goes into the file.
  EXPECT_EQ(gRI61Phase, RI61_PHASE_MEASURING);
  EXPECT_EQ(Written().size(), 0u);

  for (int i = 0; i < 4; ++i) gNullValues[i] = 5.0;
  // In the offset phase, averaging does not switch to measuring. The values it replaces (5.0) are
  // saved in gFilterCalSavedNull, and the new averages (1.0) take their place.
  gRI61Phase = RI61_PHASE_OFFSET;
  Average(100);
  EXPECT_EQ(gRI61Phase, RI61_PHASE_OFFSET);
  EXPECT_GT(gNullCount, gNullSamplesRE2);
  EXPECT_EQ(gFilterCalSavedNull[0], 5.0);
  EXPECT_EQ(gNullValues[0], 1.0);
}

// Five values, oldest first; whether the peak needs two values after it; and the alarm expected.
struct WindowCase {
  double window[RE2_ALARM_WINDOW];  // oldest first
  int descending;
  int alarm;
};
void PrintTo(const WindowCase& c, std::ostream* os) {
  for (double v : c.window) *os << v << " ";
  *os << (c.descending ? "2 Samples" : "1 Sample");
}

class RE2EnhancedWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(RE2EnhancedWindow, RaisesOnAPeakInsideTheWindow) {
  const WindowCase& c = GetParam();
  gRE2MinAmplitude = 50;
  gRE2MaxAmplitude = 1000;
  gRE2DescendingReadings = c.descending;
  // The window before the newest value came; its oldest value leaves.
  double window[RE2_ALARM_WINDOW] = {c.window[0], c.window[0], c.window[1], c.window[2], c.window[3]};
  double peak = 0, value = c.window[4];
  int flag = 0;
  int raised = StepRE2EnhancedAlarm(window, &peak, &value, &flag);
  // The step shifts the newest value in and drops the oldest, so the window afterwards must equal
  // the case's window.
  for (int i = 0; i < RE2_ALARM_WINDOW; ++i) EXPECT_EQ(window[i], c.window[i]);
  EXPECT_EQ(raised, c.alarm);
  EXPECT_EQ(flag, c.alarm);
  if (c.alarm) {
    // On an alarm, the reported value is replaced by the peak.
    EXPECT_EQ(value, peak);
  }
}

// With the 2 Samples setting, a peak needs two values after it: 200 in fourth place alarms only
// with 1 Sample. The amplitude limits are 50 to 1000, so peaks of 40 and 1200 are ignored. In
// 500..900..600 nothing falls below 0.4 × 900 = 360.
INSTANTIATE_TEST_SUITE_P(Table, RE2EnhancedWindow,
                         ::testing::Values(WindowCase{{10, 200, 60, 50, 20}, 1, 1},
                                           WindowCase{{10, 50, 200, 60, 20}, 0, 1},
                                           WindowCase{{10, 50, 200, 60, 20}, 1, 1},
                                           WindowCase{{10, 50, 60, 200, 20}, 0, 1},
                                           WindowCase{{10, 50, 60, 200, 20}, 1, 0},
                                           // No dip below 0.4 x peak: a slope, not a target.
                                           WindowCase{{500, 700, 900, 800, 600}, 0, 0},
                                           // Peaks outside the amplitude limits.
                                           WindowCase{{1, 10, 40, 10, 1}, 0, 0},
                                           WindowCase{{10, 500, 1200, 500, 10}, 0, 0},
                                           // The peak at an end of the window.
                                           WindowCase{{10, 20, 40, 80, 160}, 0, 0}), PrintedParamName());

struct SideCase {
  int left, right;
  double valueLeft, valueRight;
  int side;
  const wchar_t* sound;
};

TEST(RE2AlarmSide, FromTheFlagsAndHowCloseTheValuesAre) {
  const SideCase cases[] = {
      {1, 0, 100, 90, RE2_SIDE_BETWEEN, L"BETWEENSOUND"},  // 0.2 x 100 = 20 > 10
      {1, 0, 100, 50, RE2_SIDE_LEFT, L"LEFTSOUND"},
      {1, 1, 150, 140, RE2_SIDE_BETWEEN, L"BETWEENSOUND"},
      {1, 1, 150, 400, RE2_SIDE_BOTH, L"LEFTRIGHTSOUND"},
      {0, 1, 10, 300, RE2_SIDE_RIGHT, L"RIGHTSOUND"},
      {1, 0, 300, 10, RE2_SIDE_LEFT, L"LEFTSOUND"},
      {0, 0, 300, 300, RE2_SIDE_NONE, nullptr},
  };
  // Each side except RE2_SIDE_NONE has a sound name; none has nullptr.
  for (const SideCase& c : cases) {
    int side = RE2AlarmSide(c.left, c.right, c.valueLeft, c.valueRight);
    EXPECT_EQ(side, c.side) << c.valueLeft << " " << c.valueRight;
    if (c.sound)
      EXPECT_STREQ(RE2SideSound(side), c.sound);
    else
      EXPECT_EQ(RE2SideSound(side), nullptr);
  }
}

TEST(RE2SimpleAlarm, ASoundHoldsTwentyReadings) {
  gRecordsPerMessage = 1;
  int hold = 0;
  // A first alarm sounds and starts the hold at 1. The next 19 alarms only count it up to 20, then
  // one more resets it to 0, and the alarm after that sounds again.
  EXPECT_EQ(StepRE2SimpleAlarmHold(&hold, 0), 0);
  EXPECT_EQ(StepRE2SimpleAlarmHold(&hold, 1), 1);
  EXPECT_EQ(hold, 1);
  for (int i = 2; i <= 20; ++i) {
    EXPECT_EQ(StepRE2SimpleAlarmHold(&hold, 1), 0);
    EXPECT_EQ(hold, i);
  }
  EXPECT_EQ(StepRE2SimpleAlarmHold(&hold, 1), 0);  // 21 returns to 0
  EXPECT_EQ(hold, 0);
  EXPECT_EQ(StepRE2SimpleAlarmHold(&hold, 1), 1);
  gRecordsPerMessage = 4;  // fewer, longer messages: 5 of them
  // Starting the hold at 1, five steps of four records each cover the same 20 readings and bring
  // it back to 0.
  hold = 1;
  for (int i = 0; i < 5; ++i) StepRE2SimpleAlarmHold(&hold, 1);
  EXPECT_EQ(hold, 0);
  // Restored so later tests see one record per message.
  gRecordsPerMessage = 1;
}

TEST(RE2FilterFactor, AcceptedRange) {
  // A factor of 1.0 converts to 126 and 0.9 to 115.2. The range test accepts 126 and rejects
  // 115.2. The upper bound 1000 is inclusive (1000.01 fails), and NaN is rejected.
  EXPECT_NEAR(ConvertFilterFactor(1.0, 0), 126.0, 1e-9);
  EXPECT_NEAR(ConvertFilterFactor(0.9, 0), 115.2, 1e-9);
  EXPECT_TRUE(IsFilterFactorInRange(ConvertFilterFactor(2.7, 0)));
  EXPECT_TRUE(IsFilterFactorInRange(ConvertFilterFactor(1.0, 0)));
  EXPECT_FALSE(IsFilterFactorInRange(ConvertFilterFactor(0.9, 0)));
  EXPECT_TRUE(IsFilterFactorInRange(1000.0));
  EXPECT_FALSE(IsFilterFactorInRange(1000.01));
  EXPECT_FALSE(IsFilterFactorInRange(std::nan("")));
}

}  // namespace
