// RA31-family and RI38-VI2 records written out by hand, decoded as the
// handlers and the map replay decode them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "datafile/map_replay.h"
#include "ra31_test_support.h"

namespace {

class RA31Decode : public ::testing::Test {
 protected:
  void SetUp() override {
    gSurveyMode = SURVEY_AUTO;
    gComponent = 0;
    gRA31Type = 0;
    gRI38VI2Type = 0;
    for (double& v : gCalibOffsets) v = 0.0;
  }
  RA31Decoded Decode(int product, const std::string& record) {
    gProduct = product;
    RA31Decoded d;
    DecodeRA31FamilyBytes(Bytes(record), static_cast<int>(record.size()), 1, &d, valid, values);
    return d;
  }
  int valid[8];
  double values[8];
};

struct StatusCase {
  int product;
  std::string record;
  char dipole, marker;
  int range, slot, battery;
  double first, second;
};

TEST_F(RA31Decode, StatusBitsRangesAndSlots) {
  const StatusCase cases[] = {
      // 106 = marker 64 + 'V' 32 + 8 (ignored) + range code 2.
      {PRODUCT_RA31, RA31Line('j', "-1234", "00400"), 'V', 'M', 10, 0, 0, 3.085, -1.0},
      // 128 itself keeps its high bit: marker, 'V', divisor 8, range code 8.
      {PRODUCT_RA31, RA31Line(128, "00400", "00000"), 'V', 'M', 10, 0, 0, -1.0, 0.0},
      // Odd: battery voltages, both values on the range's factor.
      {PRODUCT_RA31, RA31Line(1 + 16, "-4800", "-5000"), 'H', 'N', 10, 1, 1, 12.0, 12.5},
      {PRODUCT_RA31, RA31Line(32 + 4, "00400", "01000"), 'V', 'N', 100, 0, 0, -10.0, -2.5},
      // RI38: the 16 bit divides by 8; 4 and up is conductivity.
      {PRODUCT_RI38, RI38Line(32 + 16 + 4, "00100"), 'V', 'N', 100, 0, 0, -1.25, -1.25},
      {PRODUCT_RI38, RI38Line(3, "-1000"), 'H', 'N', 1000, 3, 1, 28.8, 28.8},
      {PRODUCT_RI38, RI38Line(64 + 2, "00050"), 'H', 'M', 100, 3, 0, -0.144, -0.144},
      // DI34-3: 56 = 'H' + 40 m, range code 0.
      {PRODUCT_DI34, RA31Line(56, "01000", "99999"), 'H', 'N', 3, 5, 0, -0.75, 40.0},
      {PRODUCT_DI34, RA31Line(16 + 4, "00400", "00000"), 'V', 'N', 100, 0, 0, -10.0, 10.0},
      {PRODUCT_DI34, RA31Line(8 + 2, "00400", "00000"), 'V', 'N', 10, 1, 0, -1.0, 20.0},
      {PRODUCT_DI34, RA31Line(32 + 24 + 5, "00400", "00000"), 'H', 'N', 300, 5, 1, -30.0, 40.0},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.record);
    RA31Decoded d = Decode(c.product, c.record);
    EXPECT_EQ(d.dipole, c.dipole);
    EXPECT_EQ(d.marker, c.marker);
    EXPECT_EQ(d.range, c.range);
    EXPECT_EQ(d.battery, c.battery);
    EXPECT_NEAR(d.first, c.first, 1e-9);
    EXPECT_NEAR(d.second, c.second, 1e-9);
    if (c.product == PRODUCT_DI34) {
      EXPECT_EQ(valid[c.slot], 1);
      EXPECT_NEAR(values[c.slot], c.first, 1e-9);
    } else {
      EXPECT_EQ(d.slot, c.slot);
    }
  }
}

TEST_F(RA31Decode, RA31ComponentsFillTheirSlotsAndShortTypeDividesInPhase) {
  Decode(PRODUCT_RA31, RA31Line(32, "-0400", "02000"));  // 'V', range 1000
  EXPECT_EQ(valid[0] + valid[2], 2);
  EXPECT_DOUBLE_EQ(values[0], 100.0);
  EXPECT_DOUBLE_EQ(values[2], -5.0);  // in-phase always on its own -0.0025
  EXPECT_EQ(valid[1] + valid[3], 0);
  gRA31Type = 1;
  Decode(PRODUCT_RA31, RA31Line(0, "-0400", "02000"));  // 'H'
  EXPECT_DOUBLE_EQ(values[3], -5.0 / 3.35);
  // One component chosen: the in-phase slot from the first value alone.
  gRA31Type = 0;
  gComponent = 1;
  RA31Decoded d = Decode(PRODUCT_RA31, RA31Line(32, "-0400", "77777"));
  EXPECT_DOUBLE_EQ(d.first, -400.0);
  EXPECT_DOUBLE_EQ(values[2], 25.0);
  EXPECT_EQ(valid[0], 0);
}

TEST_F(RA31Decode, ManualModeNeverShowsAMarkerAndShortRecordsReadOneValue) {
  gSurveyMode = SURVEY_MANUAL;
  EXPECT_EQ(Decode(PRODUCT_RA31, RA31Line('j', "00000", "00000")).marker, 'N');
  gSurveyMode = SURVEY_AUTO;
  // A 7-byte RI38 record: nothing past its value is read.
  RA31Decoded d = Decode(PRODUCT_RI38, std::string("T") + char(32 + 4) + "-0010");
  EXPECT_DOUBLE_EQ(d.first, 1.0);
}

// Line noise in a value field that spells no finite number reads as 0, like
// any other text that is no number: a NaN or an infinity must not reach the
// numbers, bars and map.
TEST_F(RA31Decode, ValueFieldsThatAreNoFiniteNumberReadAsZero) {
  // A large number that is finite still reads as itself.
  for (const char* field : {"nan  ", "-inf ", "INFIN", "1e309", "-9e99"}) {
    SCOPED_TRACE(field);
    double expected = std::string(field) == "-9e99" ? -9e99 * -0.0025 : 0.0;
    RA31Decoded ra31 = Decode(PRODUCT_RA31, RA31Line('"', field, field));
    EXPECT_DOUBLE_EQ(ra31.first, expected);
    EXPECT_DOUBLE_EQ(ra31.second, expected);
    EXPECT_DOUBLE_EQ(values[0], expected);
    EXPECT_DOUBLE_EQ(values[2], expected);
    for (int product : {PRODUCT_RI38, PRODUCT_DI34}) {
      RA31Decoded d = Decode(product, RA31Line('"', field, "00000"));
      EXPECT_TRUE(std::isfinite(d.first) && std::isfinite(d.second)) << product;
    }
  }
}

TEST_F(RA31Decode, RI38VI2WordsOffsetsAndSpacings) {
  // Word 0x8000 is zero; 0 is the floor.
  EXPECT_DOUBLE_EQ(RI38VI2WordValue(32768), 0.0);
  EXPECT_DOUBLE_EQ(RI38VI2WordValue(0), -1280.0);
  EXPECT_DOUBLE_EQ(RI38VI2WordValue(65535), (65535 * 5 / 1024.0 - 160.0) * 8.0);

  gProduct = PRODUCT_RI38VI2;
  gCalibOffsets[10] = 1.0;  // conductivity 1.0 m
  gCalibOffsets[8] = 2.0;   // conductivity 0.5 m
  gCalibOffsets[2] = 0.5;   // in-phase 1.0 m V
  gCalibOffsets[4] = 0.25;  // in-phase 0.5 m H
  // 0x8080: +5 per 0x80 counts, so u = 5.
  std::string vertical = VI2Frame('T', 6, 0x8080, 0x8080, 0x8100, 0x8100, 0xFFFF, 0x1234);
  std::memcpy(gRecordBuf, vertical.data(), 14);
  RI38VI2Decoded d;
  DecodeRI38VI2Reading(&d);
  EXPECT_EQ(d.dipole, 'V');
  EXPECT_EQ(d.marker, 'N');
  EXPECT_DOUBLE_EQ(d.c1, 10.0 + 1.0);
  EXPECT_DOUBLE_EQ(d.i1, 10.0 * 0.028819 - 0.5);
  EXPECT_DOUBLE_EQ(d.c05, 5.0 + 2.0);
  EXPECT_DOUBLE_EQ(d.i05, 5.0 * 0.00720475);
  EXPECT_EQ(d.wordE, 0xFFFFu);
  EXPECT_EQ(d.wordF, 0x1234u);
  EXPECT_EQ(gChannelValid[0] + gChannelValid[2] + gChannelValid[4] + gChannelValid[6], 4);
  EXPECT_DOUBLE_EQ(gChannelValues[4], 7.0);

  std::string horizontal = VI2Frame('t', 3, 0x8080, 0x8080, 0x8100, 0x8100, 0, 0);
  std::memcpy(gRecordBuf, horizontal.data(), 14);
  DecodeRI38VI2Reading(&d);
  EXPECT_EQ(d.dipole, 'H');
  EXPECT_EQ(d.marker, 'M');
  EXPECT_DOUBLE_EQ(d.i05, 5.0 * 0.00720475 - 0.25);
  EXPECT_DOUBLE_EQ(gChannelValues[7], d.i05);
  EXPECT_EQ(gChannelValid[6], 0);

  // The single-spacing type has no 0.5 m coil.
  gRI38VI2Type = 1;
  DecodeRI38VI2Reading(&d);
  EXPECT_EQ(d.c05, 0.0);
  EXPECT_EQ(gChannelValid[5], 0);
  // The stored form decodes both spacings with the file's offsets (O1..O6).
  const double fileOffsets[6] = {0, 3.0, 0, 0, 0, 0};
  int valid[8];
  double values[8];
  double four[4];
  char dipole, marker;
  DecodeRI38VI2Record(horizontal.data(), fileOffsets, valid, values, four, &dipole, &marker);
  EXPECT_DOUBLE_EQ(four[2], 8.0);
  EXPECT_DOUBLE_EQ(values[5], 8.0);
  EXPECT_EQ(dipole, 'H');
}

// The status byte: 2 and 6 carry no marker, 4 and up are the vertical
// dipole, whose values go to the even channel slots.
TEST_F(RA31Decode, RI38VI2StatusByteGivesDipoleMarkerAndSlots) {
  gProduct = PRODUCT_RI38VI2;
  struct Case {
    unsigned char status;
    char dipole, marker;
  };
  const Case cases[] = {{0, 'H', 'M'}, {2, 'H', 'N'}, {3, 'H', 'M'}, {4, 'V', 'M'}, {6, 'V', 'N'}, {7, 'V', 'M'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << int(c.status));
    std::string frame = VI2Frame('T', c.status, 0x8080, 0x8080, 0x8100, 0x8100, 0, 0);
    std::memcpy(gRecordBuf, frame.data(), 14);
    RI38VI2Decoded d;
    DecodeRI38VI2Reading(&d);
    EXPECT_EQ(d.dipole, c.dipole);
    EXPECT_EQ(d.marker, c.marker);
    const int slot = c.dipole == 'V' ? 0 : 1;
    for (int channel = 0; channel < 8; ++channel) {
      EXPECT_EQ(gChannelValid[channel], channel % 2 == slot ? 1 : 0) << "channel " << channel;
    }
    EXPECT_DOUBLE_EQ(gChannelValues[0 + slot], d.c1);
    EXPECT_DOUBLE_EQ(gChannelValues[6 + slot], d.i05);
  }
}

TEST_F(RA31Decode, PixelRowsAndTheDI34ActiveDipole) {
  gScaleMax1 = 100;
  gScaleMax2 = 10;
  gProfilePixelsPerUnit1 = 2;
  gProfilePixelsPerUnit2 = 3;
  gBarPixelsPerUnit1 = 1;
  gBarPixelsPerUnit2 = 0.5;
  int32_t profile[8] = {}, bar1[4] = {}, bar2[4] = {};
  gProduct = PRODUCT_RA31;
  for (int i = 0; i < 16; ++i) gChannelValues[i] = 0;
  gChannelValues[0] = 40.5;
  gChannelValues[3] = 4;
  MapRA31FamilyValuesToPixels(profile, bar1, bar2);
  EXPECT_EQ(profile[0], 119);  // (100 - 40.5) x 2 truncated
  EXPECT_EQ(profile[3], 18);
  EXPECT_EQ(bar1[0], 59);
  EXPECT_EQ(bar2[1], 3);

  gProduct = PRODUCT_DI34;
  Decode(PRODUCT_DI34, RA31Line(56, "01000", "00000"));  // H 40 m, slot 5
  std::memcpy(gChannelValid, valid, sizeof valid);
  std::memcpy(gChannelValues, values, sizeof values);
  MapRA31FamilyValuesToPixels(profile, bar1, bar2);
  EXPECT_EQ(gActiveDipole, 5);
  EXPECT_EQ(bar1[0], 100);  // (100 + 0.75) x 1
}

TEST_F(RA31Decode, StoredColourEntriesFollowTheMappedQuantity) {
  gScaleMin1 = -10;
  gScaleMin2 = 0;
  gColorStep = 1;
  gLastColorIndex = 49;
  gProduct = PRODUCT_RA31;
  gColorMapView = 1;
  EXPECT_EQ(RA31FamilyStoredColorEntry(Bytes(RA31Line(32, "-0020", "00000"))), 15);  // 5 on -10
  gColorMapView = 3;
  EXPECT_EQ(RA31FamilyStoredColorEntry(Bytes(RA31Line(32, "-0020", "00000"))), 0);
  gProduct = PRODUCT_RI38;
  gRA31ValueSelect = 0;  // conductivity, vertical
  EXPECT_EQ(RI38StoredColorEntry(Bytes(RI38Line(32 + 4, "-0020"))), 12);
  EXPECT_EQ(RI38StoredColorEntry(Bytes(RI38Line(4, "-0020"))), 50);  // horizontal: white
  gProduct = PRODUCT_RI38VI2;
  gColorMapView = 3;  // 0.5 m conductivity
  const double none[6] = {};
  EXPECT_EQ(RI38VI2StoredColorEntry(Bytes(VI2Frame('T', 6, 0x8080, 0x8000, 0x8000, 0x8000, 0, 0)), none), 15);
}

}  // namespace
