// RI38-4 decoding, records and calibration lines, byte for byte from frames
// written out by hand.
#include "ri384_test_support.h"

namespace {

struct DecodeCase {
  const char* name;
  RI384TestFrame frame;
  int inphaseUnits;
  double c1, i1, c4, i4, a1, t2;
  char dipole;
};

TEST(RI384Decode, ChannelsFromHandWrittenFrames) {
  ClearRI384Offsets();
  // Word 0x8000 is r = 0, 0x8100 r = 10, 0 r = -1280.
  const DecodeCase cases[] = {
      {"zero words", MakeRI384Frame('T', 6, {0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0, 0, 31, 31}),
       0, 0.0, 0.0, 0.0, 0.0, -12.7, -40.0, 'N'},
      {"ppt factors", MakeRI384Frame('t', 2, {0, 0x8100, 0x8000, 0x8000, 0x8100, 0x8100, 0x8000, 0x8000, 0x38, 0x39, 0xE6, 0xE6}),
       0, 10.0, 10.0 * 0.00716, -1280.0, 10.0 * 0.0286, 56 * 0.66667 - 12.7, 199 / 3.1 - 40.0, 'N'},
      {"mS/m in-phase", MakeRI384Frame('T', 0, {0x8000, 0x8100, 0x8000, 0x8000, 0x8000, 0x8100, 0x8000, 0x8000, 0, 0, 31, 31}),
       1, 0.0, 10.0, 0.0, 10.0, -12.7, -40.0, 'M'},
      {"status 14 (6 and the key flag)", MakeRI384Frame('T', 14, {0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0, 0, 31, 31}),
       0, 0.0, 0.0, 0.0, 0.0, -12.7, -40.0, 'M'},
      {"FF FF words at the range's end", MakeRI384Frame('T', 1, {0xFFFF, 0x8000, 0x8000, 0x8000, 0xFFFF, 0x8000, 0x8000, 0x8000, 0, 0, 31, 31}),
       0, (65535.0 * 5 / 1024 - 160) * 8, 0.0, (65535.0 * 5 / 1024 - 160) * 8, 0.0, -12.7, -40.0, 'M'},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    gInphaseUnits = c.inphaseUnits;
    std::memcpy(gRecordBuf, c.frame.data(), 26);
    RI384Values v;
    DecodeRI384Frame(&v);
    EXPECT_NEAR(v.c[0], c.c1, 1e-9);
    EXPECT_NEAR(v.i[0], c.i1, 1e-9);
    EXPECT_NEAR(v.c[3], c.c4, 1e-9);
    EXPECT_NEAR(v.i[3], c.i4, 1e-9);
    EXPECT_NEAR(v.a[0], c.a1, 1e-9);
    EXPECT_NEAR(v.t[1], c.t2, 1e-9);
    EXPECT_EQ(v.dipole, c.dipole);
    EXPECT_EQ(v.orientation, 'V');
    // The shared value table: even slots the eight channels, odd ones cleared.
    EXPECT_NEAR(gChannelValues[0], c.c1, 1e-9);
    EXPECT_NEAR(gChannelValues[14], c.i4, 1e-9);
    EXPECT_EQ(gChannelValid[12], 1);
    EXPECT_EQ(gChannelValid[13], 0);
  }
  gInphaseUnits = 0;
}

// Each channel takes its own offset and carrier element: a mix-up of two
// elements shows as a wrong channel.
TEST(RI384Decode, OffsetsReachTheirChannels) {
  RI384Offsets o = {};
  const int conductivityOffset[4] = {8, 9, 11, 10};  // C1 C2 C3 C4
  const int inphaseOffset[4] = {0, 1, 3, 2};         // I1 I2 I3 I4
  const int conductivityCarrier[4] = {0, 2, 3, 1};
  const int inphaseCarrier[4] = {4, 6, 7, 5};
  for (int k = 0; k < 4; ++k) {
    o.calib[conductivityOffset[k]] = 1.0 + k;
    o.calib[inphaseOffset[k]] = 0.1 * (k + 1);
    o.carrier[conductivityCarrier[k]] = 0.5 * (k + 1);
    o.carrier[inphaseCarrier[k]] = 0.01 * (k + 1);
  }
  RI384TestFrame f = SteadyFrame(6, 0x8000, 0x8000);
  RI384Values v;
  DecodeRI384Words(f.data(), o, 0, &v);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(v.c[k], (1.0 + k) - 0.5 * (k + 1), 1e-12) << "C" << k + 1;
    EXPECT_NEAR(v.i[k], -0.1 * (k + 1) - 0.01 * (k + 1), 1e-12) << "I" << k + 1;
  }
}

// Recorded words are the received words: decode and re-encode with the same
// offsets give every word back, the A and T words too, and averages beyond
// the words' range stay at its ends instead of wrapping.
TEST(RI384Decode, ReEncodingGivesTheWordsBack) {
  RI384Offsets o = {};
  o.calib[8] = 3.25;
  o.calib[0] = -0.4;
  o.carrier[5] = 0.7;
  for (int units = 0; units <= 1; ++units) {
    for (uint16_t w : {uint16_t{0}, uint16_t{1}, uint16_t{0x38}, uint16_t{0x39}, uint16_t{0x7FFF}, uint16_t{0x8000},
                       uint16_t{0x84A9}, uint16_t{0xCFC8}, uint16_t{0xFFFE}, uint16_t{0xFFFF}}) {
      RI384TestFrame f = MakeRI384Frame('T', 6, {w, w, w, w, w, w, w, w, w, w, w, w});
      RI384Values v;
      DecodeRI384Words(f.data(), o, units, &v);
      unsigned char out[24];
      EncodeRI384Words(v, o, units, out);
      EXPECT_EQ(0, std::memcmp(out, f.data() + 2, 24)) << "word " << w << " units " << units;
    }
  }
  RI384Values far = {};
  far.c[0] = 1e9;
  far.c[1] = -1e9;
  unsigned char out[24];
  EncodeRI384Words(far, o, 0, out);
  EXPECT_EQ(out[8], 0xFF);  // C1, bytes 10-11
  EXPECT_EQ(out[9], 0xFF);
  EXPECT_EQ(out[12], 0x00);  // C2, bytes 14-15
  EXPECT_EQ(out[13], 0x00);
}

TEST(RI384Decode, RecordParserReadsInversionFieldsOnlyWhenShown) {
  unsigned char record[47] = {};
  RI384TestFrame f = SteadyFrame();
  std::memcpy(record, f.data(), 26);
  record[26] = 0x79;  // 31000
  record[27] = 0x18;
  record[28] = 0x01;  // 256
  record[29] = 0x00;
  record[34] = 3;
  RI384Offsets o = {};
  int valid[16], status;
  double values[16], inversion[4];
  RI384Values v;
  gInversionPanel = 0;
  ParseRI384Record(record, o, valid, values, &v, inversion, &status);
  EXPECT_EQ(inversion[0], 0.0);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(values[0], 10.0, 1e-9);
  gInversionPanel = 1;
  ParseRI384Record(record, o, valid, values, &v, inversion, &status);
  EXPECT_DOUBLE_EQ(inversion[0], 31.0);
  EXPECT_DOUBLE_EQ(inversion[1], 2.56);
  EXPECT_EQ(status, 3);
  gInversionPanel = 0;
}

class RI384Lines : public RI384DataFileTest {};

TEST_F(RI384Lines, TwentyEightCalibrationLinesInTheirOrder) {
  for (int k = 0; k < 24; ++k) gCalibOffsets[k] = 100 + k;
  for (int k = 0; k < 8; ++k) {
    gRI384CarrierOffsets[k] = 200 + k;
    gRI384CarrierOffsetsSaved[k] = 300 + k;
    gRI384CalExtraA[k] = 400 + k;
    gRI384CalExtraB[k] = 500 + k;
  }
  WriteRI384CalibrationLines();
  std::string file = Written();
  ASSERT_EQ(file.size(), 28u * 47);
  auto line = [&](int n) { return file.substr(47 * n, 47); };
  const std::string blanks(23, ' ');
  EXPECT_EQ(line(0), "O1   108.000    120.000" + blanks + "\n");  // C1
  EXPECT_EQ(line(2), "O3   110.000    122.000" + blanks + "\n");  // C4
  EXPECT_EQ(line(3), "O4   111.000    123.000" + blanks + "\n");  // C3
  EXPECT_EQ(line(4), "O5   100.000    112.000" + blanks + "\n");  // I1
  EXPECT_EQ(line(8), "O9   104.000    116.000" + blanks + "\n");
  EXPECT_EQ(line(12), "OD   200.000    300.000" + blanks + "\n");  // C1 carrier
  EXPECT_EQ(line(14), "OF   201.000    301.000" + blanks + "\n");  // C4 carrier
  EXPECT_EQ(line(19), "OK   207.000    307.000" + blanks + "\n");  // I3 carrier
  EXPECT_EQ(line(20), "OL   400.000    500.000" + blanks + "\n");
  EXPECT_EQ(line(27), "OS   407.000    507.000" + blanks + "\n");
}

// A value too wide for its ten columns is clamped to what they hold: the
// second value keeps its place and nothing runs past the line.
TEST_F(RI384Lines, AWideValueNeverShiftsTheLine) {
  char line[80];
  ASSERT_TRUE(WriteRI384CalibrationLine('O', '1', line, 12345678.9, 1e300));
  std::string file = Written();
  ASSERT_EQ(file.size(), 47u);
  EXPECT_EQ(file.substr(0, 2), "O1");
  EXPECT_EQ(file[12], ' ');
  EXPECT_EQ(file.substr(23), std::string(23, ' ') + "\n");
  RI384Offsets o = {};
  ASSERT_TRUE(ApplyRI384CalibrationLine(file.c_str(), 0, &o));
  EXPECT_GT(o.calib[8], 99999.0);
}

}  // namespace
