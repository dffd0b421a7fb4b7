/*
 * Checks RI61 DI2 decoding against worked numbers. Range codes are split into decade factors.
 * Gains, target and range are chosen by letter, type, coil and reference. 13-byte frames become
 * four channels, in the standard case raw × 4.8333 × gain × target over the ring mean of the
 * reference, less the nulls. The decoder also rewrites the record so the stored-record decoder can
 * rebuild the same channels. Every test works through shared globals, setting the ring, nulls and
 * type it relies on before decoding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <cstring>

#include "param_names.h"
#include "ri61_test_support.h"

namespace {

struct DecadeCase {
  unsigned decade;
  double f1, f2, f3, f4;
};
void PrintTo(const DecadeCase& c, std::ostream* os) { *os << "decade 0x" << std::hex << c.decade; }

class DecadeFactors : public ::testing::TestWithParam<DecadeCase> {};

TEST_P(DecadeFactors, SplitsTheRangeCodes) {
  const DecadeCase& c = GetParam();
  double f[4];
  RI61DI2DecadeFactors(c.decade, f);
  EXPECT_EQ(f[0], c.f1);
  EXPECT_EQ(f[1], c.f2);
  EXPECT_EQ(f[2], c.f3);
  EXPECT_EQ(f[3], c.f4);
}

// The single-channel codes: 0x40 gives x10 on channel 1; 0x30 and 0x10 give x100 and x10 on
// channel 2; 0x0C and 0x04 on channel 3; 0x03 and 0x01 on channel 4; 0x02 leaves all at x1.
INSTANTIATE_TEST_SUITE_P(Table, DecadeFactors,
                         ::testing::Values(DecadeCase{0x00, 1, 1, 1, 1}, DecadeCase{0xFF, 100, 100, 100, 100},
                                           DecadeCase{0x55, 10, 10, 10, 10}, DecadeCase{0xFC, 100, 100, 100, 1},
                                           DecadeCase{0x40, 10, 1, 1, 1}, DecadeCase{0x30, 1, 100, 1, 1},
                                           DecadeCase{0x10, 1, 10, 1, 1}, DecadeCase{0x0C, 1, 1, 100, 1},
                                           DecadeCase{0x04, 1, 1, 10, 1}, DecadeCase{0x03, 1, 1, 1, 100},
                                           DecadeCase{0x01, 1, 1, 1, 10}, DecadeCase{0x02, 1, 1, 1, 1},
                                           // Each channel works on what the one before left:
                                           // 0x80 is x10, then 64 left reads as x100 twice.
                                           DecadeCase{0x80, 10, 100, 100, 1}), PrintedParamName());

struct GainCase {
  char letter;
  int type;
  int coil;
  double reference;
  double g1, g2, g3, g4;
  double target;
  uint32_t range;
};
void PrintTo(const GainCase& c, std::ostream* os) {
  *os << c.letter << " type " << c.type << " coil " << c.coil << " reference " << c.reference;
}

class LetterGains : public ::testing::TestWithParam<GainCase> {};

TEST_P(LetterGains, ByLetterTypeCoilAndRange) {
  const GainCase& c = GetParam();
  double g[4], target;
  uint32_t range;
  RI61DI2Gains(static_cast<unsigned char>(c.letter), c.type, c.coil, c.reference, g, &target, &range);
  EXPECT_NEAR(g[0], c.g1, 1e-9);
  EXPECT_NEAR(g[1], c.g2, 1e-9);
  EXPECT_NEAR(g[2], c.g3, 1e-9);
  EXPECT_NEAR(g[3], c.g4, 1e-9);
  EXPECT_EQ(target, c.target);
  EXPECT_EQ(range, c.range);
}

// 'D' and 'N' with coil 0 scale channel 4 by this ratio in types 0, 2 and 4 and by the product
// below in types 1 and 3; coils 1 and 2 leave it.
const double kD0 = 1.114 / 1.112;  // channel 4 of 'D' with coil size 0
const double kHD0 = 1.114 * 1.112;

INSTANTIATE_TEST_SUITE_P(
    Standard, LetterGains,
    ::testing::Values(GainCase{'T', 0, 0, 1500, 2, 2, 2, 2, 3000, 0}, GainCase{'M', 0, 2, 1500, 2, 2, 2, 2, 3000, 0},
                      GainCase{'T', 2, 0, 1500, 2, 2, 2, 2, 3000, 0}, GainCase{'T', 4, 1, 1500, 2, 2, 2, 2, 3000, 0},
                      GainCase{'D', 0, 0, 1500, 2, 2, 2, 4 * kD0, 3000, 0},
                      GainCase{'N', 2, 0, 1500, 2, 2, 2, 4 * kD0, 3000, 0},
                      GainCase{'D', 4, 0, 1500, 2, 2, 2, 4 * kD0, 3000, 0},
                      GainCase{'D', 0, 1, 1500, 2, 2, 2, 4, 3000, 0}), PrintedParamName());

// These letters fix target 1800 and range 0 whatever the type, coil or reference; 'E' and 'P'
// share one gain set, the other six another.
INSTANTIATE_TEST_SUITE_P(
    FixedTargets, LetterGains,
    ::testing::Values(GainCase{'E', 0, 0, 1500, 0.9025, 1.363, 2.026795, 3.018856, 1800, 0},
                      GainCase{'P', 1, 2, 500, 0.9025, 1.363, 2.026795, 3.018856, 1800, 0},
                      GainCase{'F', 0, 0, 1500, 0.9025, 1.363, 2.043, 12.152, 1800, 0},
                      GainCase{'Q', 3, 1, 1500, 0.9025, 1.363, 2.043, 12.152, 1800, 0},
                      GainCase{'J', 0, 0, 1500, 0.9025, 1.363, 2.043, 12.152, 1800, 0},
                      GainCase{'K', 1, 0, 1500, 0.9025, 1.363, 2.043, 12.152, 1800, 0},
                      GainCase{'j', 0, 3, 1500, 0.9025, 1.363, 2.043, 12.152, 1800, 0},
                      GainCase{'k', 0, 4, 1500, 0.9025, 1.363, 2.043, 12.152, 1800, 0}), PrintedParamName());

// Types 1 and 3 pick range 1 when the reference reaches the coil's limit, else range 2: coil 0 at
// 1350 (targets 1840 and 920), coil 1 at 1650 (2230 and 1123), coil 2 at 2600 (3729 and 1920).
INSTANTIATE_TEST_SUITE_P(
    HighPower, LetterGains,
    ::testing::Values(GainCase{'T', 1, 0, 1350, 1.72, 2.54, 3.74, 6.07, 1840, 1},
                      GainCase{'T', 1, 0, 1349.9, 1.72, 2.54, 3.74, 6.07, 920, 2},
                      GainCase{'M', 3, 3, 1350, 1.72, 2.54, 3.74, 6.07, 1840, 1},
                      GainCase{'T', 3, 4, 1000, 1.72, 2.54, 3.74, 6.07, 920, 2},
                      GainCase{'T', 1, 1, 1650, 1.72, 2.54, 3.74, 6.07, 2230, 1},
                      GainCase{'T', 1, 1, 1649, 1.72, 2.54, 3.74, 6.07, 1123, 2},
                      GainCase{'T', 1, 2, 2600, 1.33, 1.33 * 1.53, 1.33 * 2.257, 1.33 * 1.885, 3729, 1},
                      GainCase{'D', 1, 2, 2599.9, 1.33, 1.33 * 1.53, 1.33 * 2.257, 1.33 * 1.885, 1920, 2},
                      GainCase{'D', 3, 2, 2600, 1.33, 1.33 * 1.53, 1.33 * 2.257, 1.33 * 1.885, 3729, 1},
                      GainCase{'D', 1, 0, 1400, 1.72, 2.54, 3.74, 6.07 * kHD0, 1840, 1},
                      GainCase{'N', 3, 0, 900, 1.72, 2.54, 3.74, 6.07 * kHD0, 920, 2},
                      GainCase{'D', 1, 1, 1700, 1.72, 2.54, 3.74, 6.07, 2230, 1}), PrintedParamName());

class DecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseStandardPolledInstrument();
  }

  void Decode(std::array<unsigned char, 13> frame) {
    std::memset(record, 0, sizeof record);
    std::memcpy(record, frame.data(), 13);
    // A non-zero byte that the decoder must overwrite with the received reference for the record
    // check below to hold.
    record[13] = 0x7F;
    DecodeRI61DI2Record(record, ch, &reference, &status, &decade, &letter, &range);
  }

  unsigned char record[64];
  double ch[4], reference;
  uint32_t status, letter, range;
  uint16_t decade;
};

TEST_F(DecodeTest, StandardPolledReadingNormalizedAgainstTheRingMean) {
  FillRI61Ring(1500);
  const double nulls[4] = {1, 2, 3, 4};
  std::memcpy(gNullValues, nulls, sizeof nulls);
  // Ring mean 1500 against target 3000 gives factor 2, so channel 1 is 100 × 4.8333 × 2 × 2 − 1 =
  // 1932.32.
  Decode(MakeRI61Frame('T', 0, 100, -200, 300, -400, 1500, 80));
  const double raw[4] = {100, -200, 300, -400};
  EXPECT_DOUBLE_EQ(gNormFactor, 2.0);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(ch[i], raw[i] * 4.8333 * 2.0 * 2.0 - nulls[i], 1e-9) << i;
  EXPECT_EQ(letter, 'T');
  EXPECT_EQ(status, 80u);
  EXPECT_EQ(reference, 1500.0);
  EXPECT_EQ(range, 0u);
  // The record keeps the ring mean at 10-12 and the received words at 13-15.
  const unsigned char expect[17] = {'T', 0, 0, 100, 0xFF, 0x38, 0x01, 0x2C, 0xFE, 0x70, 0x05, 0xDC, 0, 0x05, 0xDC, 80, 0};
  EXPECT_EQ(0, std::memcmp(record, expect, 17));
}

TEST_F(DecodeTest, StreamModeDividesTheReferenceByType) {
  // With the handshake flag off, type 0 brings 1047 to 1000 and type 1 brings 1152 to 1000, while
  // type 2 keeps 1152.
  gRI61Handshake = 0;
  FillRI61Ring(1000);
  Decode(MakeRI61Frame('T', 0, 0, 0, 0, 0, 1047, 80));
  EXPECT_NEAR(reference, 1000.0, 1e-9);
  gRI61Type = 1;
  Decode(MakeRI61Frame('T', 0, 0, 0, 0, 0, 1152, 80));
  EXPECT_NEAR(reference, 1000.0, 1e-9);
  gRI61Type = 2;
  Decode(MakeRI61Frame('T', 0, 0, 0, 0, 0, 1152, 80));
  EXPECT_EQ(reference, 1152.0);
}

TEST_F(DecodeTest, HighPowerRangeFollowsTheReference) {
  gRI61Type = 1;
  gSensorSize = 2;
  FillRI61Ring(2600);
  // At 2600 coil 2 of type 1 meets its limit, giving range 1 and factor 3729 / 2600; 2599 falls
  // below and takes range 2.
  Decode(MakeRI61Frame('D', 0, 10, 10, 10, 10, 2600, 80));
  EXPECT_EQ(range, 1u);
  EXPECT_NEAR(gNormFactor, 3729.0 / 2600.0, 1e-12);
  Decode(MakeRI61Frame('D', 0, 10, 10, 10, 10, 2599, 80));
  EXPECT_EQ(range, 2u);
}

TEST_F(DecodeTest, TypeOverridesOfTheFactor) {
  FillRI61Ring(1000);
  gRI61TypeNCC = 1;
  // Against raw × 4.8333 × 2, this setting leaves channel 1 as is, while type 4 divides channel 1
  // by 2.37 and scales channels 2 and 3 by 0.49789 and 0.713080168.
  gRI61Type = 2;
  Decode(MakeRI61Frame('T', 0, 100, 100, 100, 100, 1000, 80));
  EXPECT_NEAR(ch[0], 100 * 4.8333 * 2.0, 1e-9);
  gRI61TypeNCC = 0;
  gRI61Type = 4;
  Decode(MakeRI61Frame('T', 0, 100, 100, 100, 100, 1000, 80));
  EXPECT_NEAR(ch[0], 100 * 4.8333 * 2.0 / 2.37, 1e-9);
  EXPECT_NEAR(ch[1], 100 * 4.8333 * 2.0 * 0.49789, 1e-9);
  EXPECT_NEAR(ch[2], 100 * 4.8333 * 2.0 * 0.713080168, 1e-9);
  EXPECT_NEAR(ch[3], 100 * 4.8333 * 2.0, 1e-9);
}

TEST_F(DecodeTest, ZeroReferenceLeavesChannelsFinite) {
  // A zero mean and reference must not divide by zero: channel 1 stays raw × 4.8333 × 2.
  FillRI61Ring(0);
  Decode(MakeRI61Frame('T', 0, 100, 100, 100, 100, 0, 80));
  for (double v : ch) EXPECT_TRUE(std::isfinite(v));
  EXPECT_NEAR(ch[0], 100 * 4.8333 * 2.0, 1e-9);
  double stored[4];
  uint32_t l;
  const double none[4] = {0, 0, 0, 0};
  DecodeRI61DI2StoredRecord(record, stored, none, &l);
  for (double v : stored) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(DecodeTest, StoredMeanKeepsHundredthsAndSign) {
  // Two-slot ring: the new reference replaces slot 0.
  gRI61NormSamples = 2;
  gNormRingIndex = 0;
  gNormRing[0] = 0;
  gNormRing[1] = 1235.134;
  gNormRingSum = 1235.134;
  Decode(MakeRI61Frame('T', 0, 100, 0, 0, 0, 1234, 80));
  EXPECT_EQ(record[10], 0x04);
  EXPECT_EQ(record[11], 0xD2);
  EXPECT_EQ(record[12], 56);
  double stored[4];
  uint32_t l;
  const double none[4] = {0, 0, 0, 0};
  DecodeRI61DI2StoredRecord(record, stored, none, &l);
  EXPECT_NEAR(stored[0], 100 * 4.8333 * 2.0 * 3000.0 / 1234.56, 1e-9);

  // Slots -2 and -3 average to -2.5, stored as 0xFFFE (-2) and 0xCE, -50 as a signed byte, so both
  // parts keep the sign.
  gNormRingIndex = 0;
  gNormRing[0] = 0;
  gNormRing[1] = -3;
  gNormRingSum = -3;
  Decode(MakeRI61Frame('T', 0, 0, 0, 0, 0, -2, 80));
  EXPECT_EQ(record[10], 0xFF);
  EXPECT_EQ(record[11], 0xFE);
  EXPECT_EQ(record[12], 0xCE);
}

TEST_F(DecodeTest, StoredDecoderReproducesTheLiveValues) {
  const double nulls[4] = {5, -5, 10, -10};
  std::memcpy(gNullValues, nulls, sizeof nulls);
  for (int type : {0, 1, 3, 4}) {
    gRI61Type = type;
    gRI61TypeNCC = type == 3;
    FillRI61Ring(1500);
    Decode(MakeRI61Frame('D', 0x9C, 1234, -2345, 3456, -4567, 1500, 80));
    double stored[4];
    uint32_t l;
    DecodeRI61DI2StoredRecord(record, stored, nulls, &l);
    EXPECT_EQ(l, 'D');
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(stored[i], ch[i], 1e-9) << "type " << type << " channel " << i;
  }
}

TEST(RI61RE2FilterFactor, BothWaysAndWhereThePiecesMeet) {
  // From 2.7 to 3.1 the values rise 108 per unit and from 3.1 to 5.0 128 per unit, so the pieces
  // meet at 3.1; direction 1 converts back.
  EXPECT_NEAR(ConvertFilterFactor(3.1, 0), 352.8, 1e-9);
  EXPECT_NEAR(ConvertFilterFactor(352.8, 1), 3.1, 1e-9);
  EXPECT_NEAR(ConvertFilterFactor(2.7, 0), 309.6, 1e-9);
  EXPECT_NEAR(ConvertFilterFactor(5.0, 0), 596.0, 1e-9);
  EXPECT_NEAR(ConvertFilterFactor(596.0, 1), 5.0, 1e-9);
}

TEST(Normalization, PercentagesUntilTheRingIsFull) {
  // Each call reports the ring's fill as a percentage cut down: call 1 gives 100/98 → 1, call 97
  // gives 9700/98 → 98, the last 100, after which the index wraps to 0.
  gRI61NormSamples = 98;
  gNormRingIndex = 0;
  gNormRingFull = 0;
  auto frame = MakeRI61Frame('T', 0, 0, 0, 0, 0, 1500, 80);
  std::memcpy(gRecordBuf, frame.data(), 13);
  std::vector<int> got;
  for (int i = 0; i < 98; ++i) got.push_back(AccumulateNormalizationSample());
  EXPECT_EQ(got[0], 1);
  EXPECT_EQ(got[1], 2);
  EXPECT_EQ(got[96], 98);
  EXPECT_EQ(got[97], 100);
  EXPECT_EQ(gNormRingFull, 1);
  EXPECT_EQ(gNormRingIndex, 0);
  EXPECT_DOUBLE_EQ(gNormRingSum, 1500.0 * 98);
}

TEST(Nulling, AveragesFiftyReadingsAfterTheFirst) {
  gRI61Phase = RI61_PHASE_NULLING;
  gNullCount = 0;
  gLoggingState = LOG_STANDBY;
  const double before[4] = {1, 2, 3, 4};
  std::memcpy(gNullValues, before, sizeof before);
  int reading = 0;
  while (gRI61Phase == RI61_PHASE_NULLING && reading < 100) {
    ++reading;
    // Reading 1 is dropped, so its 1000 leaves channel 1's null at 10; channel 3 averages readings
    // 2 to 51 to 26.5, and the phase changes after reading 51.
    const double v[4] = {reading == 1 ? 1000.0 : 10.0, 20.0, reading * 1.0, -4.0};
    AccumulateRI61DI2Nulling(v);
  }
  EXPECT_EQ(reading, 51);
  EXPECT_EQ(gRI61Phase, RI61_PHASE_MEASURING);
  EXPECT_DOUBLE_EQ(gNullValues[0], 10.0);
  EXPECT_DOUBLE_EQ(gNullValues[2], (2 + 51) / 2.0);
  EXPECT_DOUBLE_EQ(gNullValues[3], -4.0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gPrevNullValues[i], before[i]);
}

TEST(DisplayValues, CompressionKeepsTheSign) {
  const double in[4] = {-16, 0, 9, 2.25};
  double out[4];
  gAmplitudeMode = 1;
  // Mode 1 takes the square root of the magnitude and keeps the sign: -16 → -4, 2.25 → 1.5.
  ApplyAmplitudeCompression(in, out);
  EXPECT_EQ(out[0], -4);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 3);
  EXPECT_EQ(out[3], 1.5);
  gAmplitudeMode = 0;
  ApplyAmplitudeCompression(in, out);
  EXPECT_EQ(out[0], -16);
}

TEST(DisplayValues, PixelsUseTheScaleOfChannelOne) {
  gScaleMax1 = 1000;
  gProfilePixelsPerUnit1 = 0.5;
  gBarPixelsPerUnit1 = 0.25;
  const double v[4] = {100, 1000, -1.0 / 0.0, 0.0 / 0.0};
  int32_t profile[4], bar[4];
  // Pixels count down from the channel-1 maximum: 100 gives (1000 − 100) × 0.5 = 450 and 900 ×
  // 0.25 = 225; minus infinity is pinned positive and NaN gives 0.
  MapFourChannelsToPixels(v, profile, bar);
  EXPECT_EQ(profile[0], 450);
  EXPECT_EQ(bar[0], 225);
  EXPECT_EQ(profile[1], 0);
  EXPECT_GT(profile[2], 0);  // pinned, not undefined
  EXPECT_EQ(profile[3], 0);
}

}  // namespace
