/*
 * Checks how the field map reads a position sentence into a GPSFixWalk, across every sentence
 * layout: the fix, its validity, which panel fields show, and their texts.
 * SelectGPSSentenceFieldsForType must run before each walk, because the walk follows the map it
 * leaves in globals. The walk in turn leaves gFixValid, gFixQuality, gSatellites and gPDOP set.
 * Further tests pin the map's field positions, the unit conversion of grid values, dilution texts,
 * number parsing against the C library, and how GPSStatusGreen judges the held values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "io/gps_fix.h"
#include "io/nmea_field_map.h"
#include "sentence_helpers.h"

namespace {

// One layout per row; a null latitudeText or longitudeText skips that text check.
struct LayoutCase {
  int type;
  int slam;
  std::string sentence;
  int valid;
  int geodetic;
  double first;   // latitude, or grid northing (map units)
  double second;  // longitude, or grid easting
  const char* satellites;
  const char* quality;
  const char* dilution;
  const char* latitudeText;
  const char* longitudeText;
};

// Selects the map for the layout and returns the walk with panel texts; the units not given
// default to 0.
GPSFixWalk Walk(int type, int slam, const std::string& sentence, int coordUnits = 0, int mapUnits = 0,
                int rtsUnits = 0) {
  SelectGPSSentenceFieldsForType(type, slam);
  GPSWalkUnits units{type, coordUnits, mapUnits, rtsUnits};
  GPSFixWalk walk;
  WalkGPSFieldMap(sentence.c_str(), &units, &walk);
  // Without the panel texts the walk finds the same fix and shows the same
  // fields, and formats nothing.
  GPSFixWalk bare;
  ExtractGPSFix(sentence.c_str(), &units, &bare);
  EXPECT_EQ(bare.valid, walk.valid) << sentence;
  EXPECT_EQ(bare.geodetic, walk.geodetic);
  EXPECT_EQ(bare.grid, walk.grid);
  EXPECT_EQ(bare.latitude, walk.latitude);
  EXPECT_EQ(bare.longitude, walk.longitude);
  EXPECT_EQ(bare.gridNorthing, walk.gridNorthing);
  EXPECT_EQ(bare.gridEasting, walk.gridEasting);
  // The six flags are weighted 1 to 32, so one comparison covers them all, provided each is 0 or
  // 1.
  EXPECT_EQ(bare.showSatellites + 2 * bare.showQuality + 4 * bare.showDilution + 8 * bare.showLatitude +
                16 * bare.showLongitude + 32 * bare.dilutionRed,
            walk.showSatellites + 2 * walk.showQuality + 4 * walk.showDilution + 8 * walk.showLatitude +
                16 * walk.showLongitude + 32 * walk.dilutionRed);
  const char* texts[] = {bare.satellitesText, bare.qualityText, bare.dilutionText, bare.latitudeText,
                         bare.longitudeText, bare.slamText[0], bare.slamText[1], bare.slamText[2]};
  for (const char* text : texts) EXPECT_STREQ(text, "");
  return walk;
}

const std::string kGGA = WithChecksum("$GPGGA,133524,4336.5940,N,07936.6403,W,8,11,2.0,142.5,M,-35.4,M,,");
// Minutes become fractions of a degree (36.5940 / 60 = 0.6099), and a west longitude is negative.
constexpr double kLat = 43.0 + 36.5940 / 60.0;
constexpr double kLon = -(79.0 + 36.6403 / 60.0);

TEST(NMEAExtraction, EveryLayoutYieldsItsFix) {
  // 36.5940 minutes is 36' and 0.5940 x 60 = 35.64", shown to four places after the degree sign;
  // under GGA/GSA the dilution text is empty because it comes from GSA.
  const LayoutCase cases[] = {
      {NMEA_GGA_GSA, 0, kGGA, 1, 1, kLat, kLon, "11", "RTK8", "", "N43\xB0" "36'35.6400\"",
       "W079\xB0" "36'38.4180\""},
      {NMEA_GGA, 0, kGGA, 1, 1, kLat, kLon, "11", "RTK8", "2.0", nullptr, nullptr},
      {NMEA_POS, 0,
       WithChecksum("$PASHR,POS,0,06,183050.00,3722.36223,N,12159.82741,W,00049.9,,,,,02.1,01.2,01.7,"),
       1, 1, 37.0 + 22.36223 / 60.0, -(121.0 + 59.82741 / 60.0), " 6", "NO FIX", "2.1", nullptr, nullptr},
      {NMEA_LLK, 0, WithChecksum("$GPLLK,113616.00,041006,764413.024,M,252.329,M,2,15,0.9,1.7,M"), 1, 0,
       252.329, 764413.024, "15", "DGPS", "0.9", "252.33       m", "764413.02    m"},
      {NMEA_LLQ, 0, WithChecksum("$GPLLQ,113616.00,041006,764413.024,M,252.329,M,3,15,12.34,1.7,M"), 1,
       0, 252.329, 764413.024, "15", "RTK3", " 12", nullptr, nullptr},
      {NMEA_GLL, 0, WithChecksum("$GPGLL,4336.5973,S,07936.6482,E,152346,A,A"), 1, 1,
       -(43.0 + 36.5973 / 60.0), 79.0 + 36.6482 / 60.0, "", "", "", nullptr, nullptr},
      {NMEA_GGK, 0,
       WithChecksum("$PTNL,GGK,102939.00,051910,5000.97323841,N,00827.62010742,E,5,09,1.9,EHT150.790,M"),
       1, 1, 50.0 + 0.97323 / 60.0, 8.0 + 27.62010 / 60.0, " 9", "RTK5", "1.9", nullptr, nullptr},
      {NMEA_PSEUDO_GGA, 0, "$GPGGA,123519,1000.25,N,2000.5,E,1,08,0.9,545.4,M,46.9,M,,", 1, 0, 1000.25,
       2000.5, "", "", "", "1000.25      m", "2000.50      m"},
      {NMEA_PSEUDO_GGA, 1, WithChecksum("$GPGGA,123519,1000.25,N,2000.5,E,1,0,4.5,545.4,M,6.5,M,7.25,"),
       1, 0, 1000.25, 2000.5, "", "", " 00", nullptr, nullptr},
      {NMEA_PSEUDO_GLL, 0, "$GPGLL,4336.5973,N,07936.6482,W,152346,A", 1, 1, 43.0 + 36.5973 / 60.0,
       -(79.0 + 36.6482 / 60.0), "", "", "", nullptr, nullptr},
  };
  // The GGK row expects minutes cut to eight characters (0.97323, not 0.97323841). The gap of
  // about 1.4e-7 degrees is far beyond the 1e-9 tolerance, so the walk must cut them the same way.
  // The LLK and LLQ rows read the easting before the northing, and a dilution of 12.34 is shown as
  // " 12".
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(NMEATypeLabel(c.type) + std::string(" ") + c.sentence);
    GPSFixWalk walk = Walk(c.type, c.slam, c.sentence);
    EXPECT_EQ(walk.valid, c.valid);
    EXPECT_EQ(walk.geodetic, c.geodetic);
    EXPECT_EQ(walk.grid, 1 - c.geodetic);
    // Geodetic layouts are compared by latitude and longitude, grid ones by northing and easting.
    EXPECT_NEAR(c.geodetic ? walk.latitude : walk.gridNorthing, c.first, 1e-9);
    EXPECT_NEAR(c.geodetic ? walk.longitude : walk.gridEasting, c.second, 1e-9);
    EXPECT_STREQ(walk.satellitesText, c.satellites);
    EXPECT_STREQ(walk.qualityText, c.quality);
    EXPECT_STREQ(walk.dilutionText, c.dilution);
    if (c.latitudeText) { EXPECT_STREQ(walk.latitudeText, c.latitudeText); }
    if (c.longitudeText) { EXPECT_STREQ(walk.longitudeText, c.longitudeText); }
  }
}

TEST(NMEAExtraction, FieldMapsFollowTheirLayouts) {
  SelectGPSSentenceFieldsForType(NMEA_GGA_GSA, 0);
  EXPECT_EQ(gFieldCount, 6);  // dilution comes from GSA
  SelectGPSSentenceFieldsForType(NMEA_GGA, 0);
  EXPECT_STREQ(gPositionSentenceName, "GGA");
  EXPECT_EQ(gFieldType[6], FIELD_HDOP);
  // Field numbers count the sentence name as 1: $GPGGA, time, latitude, N, longitude, W, quality,
  // satellites, then HDOP at 9.
  EXPECT_EQ(gFieldNumber[6], 9);
  SelectGPSSentenceFieldsForType(NMEA_PSEUDO_GGA, 0);
  EXPECT_STREQ(gPositionSentenceName, "GGA");
  // Pseudo GGA needs a checksum only when the second argument is set.
  EXPECT_EQ(gChecksumRequired, 0);
  SelectGPSSentenceFieldsForType(NMEA_PSEUDO_GGA, 1);
  EXPECT_EQ(gChecksumRequired, 1);
  SelectGPSSentenceFieldsForType(NMEA_PSEUDO_GLL, 0);
  EXPECT_STREQ(gPositionSentenceName, "GLL");
  EXPECT_EQ(gTimeFieldIndex, 6);
  SelectGPSSentenceFieldsForType(NMEA_POS, 0);
  EXPECT_EQ(gTimeFieldIndex, 5);  // the time follows the proprietary name
  SelectGPSSentenceFieldsForType(NMEA_GGK, 0);
  // $PTNL is field 1 and GGK field 2, so the time is field 3.
  EXPECT_EQ(gTimeFieldIndex, 3);
  SelectGPSSentenceFieldsForType(NMEA_TYPE_COUNT, 0);  // unknown: the map stays
  EXPECT_STREQ(gPositionSentenceName, "GGK");
  EXPECT_EQ(gTimeFieldIndex, 3);
}

TEST(NMEAExtraction, UnusableFixesAreMarkedInvalid) {
  // Each body gets a valid checksum, so only its fields can make it invalid; "436.5940" has its
  // point at index 3 instead of 4.
  const std::string cases[] = {
      "$GPGGA,133524,4336.5940,N,07936.6403,W,0,11,2.0,142.5,M,-35.4,M,,",   // quality 0
      "$GPGGA,133524,4336.5940,N,07936.6403,W,1,01,2.0,142.5,M,-35.4,M,,",   // one satellite
      "$GPGGA,133524,436.5940,N,07936.6403,W,1,08,2.0,142.5,M,-35.4,M,,",    // point at 3
      "$GPGGA,133524,9999.9999,N,07936.6403,W,1,08,2.0,142.5,M,-35.4,M,,",   // above 90 degrees
      "$GPGGA,133524,4360.0000,N,07936.6403,W,1,08,2.0,142.5,M,-35.4,M,,",   // 60 minutes
      "$GPGGA,133524,4336.5940,N,18100.0000,W,1,08,2.0,142.5,M,-35.4,M,,",   // above 180 degrees
      "$GPGGA,133524,4336.5940,X,07936.6403,W,1,08,2.0,142.5,M,-35.4,M,,",   // hemisphere
      "$GPGGA,133524,4336.5940,N,07936.6403,,1,08,2.0,142.5,M,-35.4,M,,",    // no E/W
      "$GPGGA,133524,,N,07936.6403,W,1,08,2.0,142.5,M,-35.4,M,,",            // no latitude
      "$GPGGA,133524,4336.5940,N,0793x.6403,W,1,08,2.0,142.5,M,-35.4,M,,",   // not a number
      "$GPGGA,133524,4336.5940,N",                                           // cut short
  };
  for (const std::string& body : cases) {
    GPSFixWalk walk = Walk(NMEA_GGA, 0, WithChecksum(body));
    EXPECT_EQ(walk.valid, 0) << body;
    // The walk also clears the global gFixValid, and both coordinate texts become the
    // not-available text.
    EXPECT_EQ(gFixValid, 0) << body;
    EXPECT_STREQ(walk.latitudeText, kGPSNotAvailableText) << body;
    EXPECT_STREQ(walk.longitudeText, kGPSNotAvailableText) << body;
  }
  // These bodies carry no checksum and the walk does not judge one; 1e999 overflows to infinity
  // and is refused.
  EXPECT_EQ(Walk(NMEA_PSEUDO_GGA, 0, "$GPGGA,123519,,N,2000.5,E").valid, 0);  // empty northing
  EXPECT_EQ(Walk(NMEA_LLQ, 0, "$GPLLQ,1,2,1e999,M,5,M,2,9,1.0").valid, 0);    // not finite
  // 90 degrees and 180 degrees are still positions.
  EXPECT_EQ(Walk(NMEA_GGA, 0, "$GPGGA,1,9000.0000,N,18000.0000,E,1,08,1.0").valid, 1);
}

TEST(NMEAExtraction, POSQualityCountsOneUpAndNeverInvalidates) {
  // The POS quality field is "0" here; it is stored one higher, as 1, and shown as NO FIX, yet the
  // fix stays valid.
  GPSFixWalk walk = Walk(NMEA_POS, 0, "$PASHR,POS,0,06,183050.00,3722.36223,N,12159.82741,W");
  EXPECT_EQ(walk.valid, 1);
  EXPECT_STREQ(walk.qualityText, "NO FIX");
  EXPECT_EQ(gFixQuality, 1);
}

TEST(NMEAExtraction, GridValuesFollowUnitsAndDisplayChoices) {
  // 100 and 200 are read as feet: shown in metres (coordinate units 1, map units 0), 100 x 0.3048
  // = 30.48 m.
  const std::string feet = "$GPGGA,123519,100.0,N,200.0,E,1,08,0.9,545.4,F,46.9,M,,";
  GPSFixWalk walk = Walk(NMEA_PSEUDO_GGA, 0, feet, 1, 0, 0);
  EXPECT_STREQ(walk.latitudeText, "30.48        m");
  EXPECT_NEAR(walk.gridNorthing, 30.48, 1e-9);
  walk = Walk(NMEA_PSEUDO_GGA, 0, feet, 1, 1, 0);
  // With map units 1 the grid value stays 100.
  EXPECT_NEAR(walk.gridNorthing, 100.0, 1e-9);
  walk = Walk(NMEA_PSEUDO_GGA, 0, feet, 0, 2, 1);  // US survey feet both ways
  EXPECT_NEAR(walk.gridNorthing, 100.0, 1e-9);
  EXPECT_STREQ(walk.latitudeText, "100.00       USft");
  // Coordinate units 2 show plain feet.
  walk = Walk(NMEA_PSEUDO_GGA, 0, feet, 2, 0, 0);
  EXPECT_STREQ(walk.longitudeText, "200.00       ft");
}

TEST(NMEAExtraction, DilutionTexts) {
  // A dilution that is empty or no number is unknown ("N/A"), never 0.
  const struct {
    const char* field;
    const char* text;
    bool known;
  } cases[] = {
      {"12.34", " 12", true}, {"2.04", "2.0", true}, {"", "N/A", false},    {"x", "N/A", false},
      {"1.5x", "N/A", false}, {"-1.0", "N/A", false}, {"nan", "N/A", false}, {"inf", "N/A", false},
  };
  // gPDOP is set to 7.0 first, so a value left from the last case can't pass as known; "12.34"
  // shows as " 12" and "2.04" as "2.0", three characters each.
  for (const auto& c : cases) {
    gPDOP = 7.0;
    GPSFixWalk walk = Walk(NMEA_GGA, 0, std::string("$GPGGA,1,4336.5940,N,07936.6403,W,1,08,") + c.field + ",0,M");
    EXPECT_STREQ(walk.dilutionText, c.text) << c.field;
    EXPECT_EQ(DilutionKnown(gPDOP) != 0, c.known) << c.field;
  }
  char text[16];
  gPDOP = 7.0;
  // PDOP is field 16, counting $GPGSA as 1: it follows the mode, the fix type and twelve satellite
  // slots.
  EXPECT_EQ(TakeGSADilution("$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,3.6,2.0,3.0*30", text, sizeof text), 1);
  EXPECT_STREQ(text, "3.6 ");
  EXPECT_DOUBLE_EQ(gPDOP, 3.6);
  // A sentence that ends before field 16 returns 0, shows N/A and leaves gPDOP as it was.
  EXPECT_EQ(TakeGSADilution("$GPGSA,A,3,01,07*30", text, sizeof text), 0);
  EXPECT_STREQ(text, "N/A");
  EXPECT_DOUBLE_EQ(gPDOP, 3.6);
  EXPECT_EQ(TakeGSADilution("$GPGSA,A,1,,,,,,,,,,,,,*1E", text, sizeof text), 1);  // no fix: field 16 is "*1E"
  EXPECT_STREQ(text, "N/A");
  EXPECT_FALSE(DilutionKnown(gPDOP));
  EXPECT_EQ(TakeGSADilution("$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,4.5*30", text, sizeof text), 1);
  EXPECT_DOUBLE_EQ(gPDOP, 4.5);  // the last field before the checksum
}

// The field readers give exactly what the C library's strtod and strtol give
// for every form a receiver or a damaged line may send.
TEST(NMEAExtraction, NumbersAreReadAsTheCLibraryReadsThem) {
  const char* decimals[] = {"0.9",  "1.",      ".5",        "007.25",           "123456789012345", "2.675",
                            "0.1",  "1e3",     "0x1A",      "  1.5",            "+2.5",            "1.5*3A",
                            ".",    "99.99999999",          "1234567890123456", "4336.59401234",   "142.5",
                            "41344222222222222222222222.5", "0.4134422222222222222222222"};
  for (const char* text : decimals) {
    char* end = nullptr;
    double reference = std::strtod(text, &end);
    // A text counts as a number only if strtod consumes all of it, or all of it up to a '*':
    // "1.5*3A" is 1.5, "  1.5" and "0x1A" are taken as strtod takes them, and "." converts
    // nothing.
    bool whole = end != text && (*end == '\0' || *end == '*');
    double value = DilutionFieldValue(text);
    // EXPECT_EQ demands the identical double, so long digit strings must round exactly as strtod
    // rounds them.
    if (whole && std::isfinite(reference) && reference >= 0.0)
      EXPECT_EQ(value, reference) << text;
    else
      EXPECT_FALSE(DilutionKnown(value)) << text;
  }
  const char* minutes[] = {"36.5940", "36.59401234", "00.0", "59.99999999", "05.", "12.345678"};
  for (const char* text : minutes) {
    std::string angle = std::string("43") + text;
    double degrees = 0.0, got = 0.0;
    ASSERT_EQ(ParseNMEAAngle(angle.c_str(), 2, &degrees, &got), 1) << angle;
    // Minutes come from the first eight characters after the degrees: "36.59401234" gives
    // 36.59401.
    EXPECT_EQ(got, std::strtod(std::string(text).substr(0, 8).c_str(), nullptr)) << angle;
  }
  const char* integers[] = {"08", " 7", "+7", "-3", "99999999999", "-99999999999", "12abc", "", "abc", "2147483648"};
  for (const char* text : integers) {
    Walk(NMEA_GGA, 0, std::string("$GPGGA,1,4336.5940,N,07936.6403,W,1,") + text + ",0.9,0,M");
    long reference = std::strtol(text, nullptr, 10);
    // Satellite counts follow strtol, clamped to int: "2147483648" gives INT_MAX, "12abc" gives
    // 12, and "" and "abc" give 0.
    EXPECT_EQ(gSatellites, reference > INT_MAX ? INT_MAX : reference < INT_MIN ? INT_MIN : static_cast<int>(reference))
        << text;
  }
}

TEST(WarningMask, JudgesTheLastValuesHeld) {
  const struct {
    int type;
    int enabled;
    int satellites;
    double dilution;
    int quality;
    int green;
  } cases[] = {
      // minimum 5 satellites, limit 4.0, mask index 1 (DGPS needs quality 2)
      {NMEA_GGA, 1, 5, 4.0, 2, 1},         {NMEA_GGA, 1, 4, 4.0, 2, 0},
      {NMEA_GGA, 1, 5, 4.01, 2, 0},        {NMEA_GGA, 1, 5, 4.0, 1, 0},
      {NMEA_GGA, 0, 1, 99.0, 0, 1},        {NMEA_GLL, 1, 1, 99.0, 0, 1},
      {NMEA_PSEUDO_GGA, 1, 1, 99.0, 0, 1}, {NMEA_PSEUDO_GLL, 1, 1, 99.0, 0, 1},
      {NMEA_GGA_GSA, 1, 12, -2.0, 4, 1},   // no GSA yet: the start value passes
      {NMEA_GGA, 1, 12, kDilutionUnknown, 4, 0},  // an empty or unreadable field fails
      {NMEA_GGA, 0, 12, kDilutionUnknown, 4, 1},  // unless the mask is off
  };
  for (const auto& c : cases) {
    gSatellites = c.satellites;
    gPDOP = c.dilution;
    gFixQuality = c.quality;
    // GPSStatusGreen judges the globals just set, with a minimum of 5 satellites, a limit of 4.0
    // and mask 1. Both bounds pass when met exactly, and GLL and the pseudo types are green
    // whatever the values.
    EXPECT_EQ(GPSStatusGreen(c.type, c.enabled, 5, 4.0, 1), c.green)
        << c.type << " " << c.satellites << " " << c.dilution << " " << c.quality;
  }
}

}  // namespace
