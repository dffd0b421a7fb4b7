/*
 * Checks the steps a fix passes through after projection: AdvanceGPSTrack turning a time and grid
 * position into origins, extent, distance and a speed text, the speed bar's empty width, the
 * automatic UTM zone and UTM texts, the swap of colour rows, and the count against the position
 * store's capacity. The last time and position persist between calls, so each track test starts
 * with ResetGPSTrack.
 */
#include <gtest/gtest.h>

#include <string>

#include "io/gps_fix_projection.h"
#include "map/map_services.h"
#include "io/utm.h"

namespace {

// The 2 picks the time as the second field, counting the sentence name as the first; ",x" ends the
// field.
GPSSpeedUpdate Advance(const char* time, double northing, double easting, int mapUnits, int speedUnits) {
  std::string sentence = std::string("$GPGGA,") + time + ",x";
  GPSSpeedUpdate update;
  AdvanceGPSTrack(sentence.c_str(), 2, northing, easting, mapUnits, speedUnits, &update);
  return update;
}

TEST(GPSTrack, FirstFixSetsTheOriginAndLaterFixesTheSpeed) {
  ResetGPSTrack();
  GPSSpeedUpdate update = Advance("120000.00", 100.0, 200.0, 0, 2);
  EXPECT_EQ(update.first, 1);
  EXPECT_EQ(update.speedShown, 0);
  EXPECT_EQ(gGPSFixReceived, 1);
  EXPECT_DOUBLE_EQ(gMapOrigin.northing, 100.0);
  EXPECT_DOUBLE_EQ(gFileOrigin.easting, 200.0);
  EXPECT_DOUBLE_EQ(gDataExtent.minX, 200.0);
  update = Advance("120001.00", 100.0, 201.2, 0, 2);
  EXPECT_EQ(update.first, 0);
  EXPECT_NEAR(update.distance, 1.2, 1e-9);
  // 1.2 m in one second is 1.2 x 3.6 = 4.32 km/h.
  EXPECT_STREQ(update.text, " 4.32 km/h");
  // Map in feet, speed in m/s: one metre a second.
  ResetGPSTrack();
  Advance("235958", 0.0, 0.0, 1, 0);
  EXPECT_STREQ(Advance("235959", 3.28084, 0.0, 1, 0).text, " 1.00 m/s");
}

TEST(GPSTrack, AnIntervalThatIsNotPositiveLeavesTheSpeedAlone) {
  ResetGPSTrack();
  Advance("235959.50", 0.0, 0.0, 0, 0);
  EXPECT_EQ(Advance("235959.50", 0.0, 5.0, 0, 0).speedShown, 0);  // same time
  EXPECT_EQ(Advance("000000.50", 0.0, 6.0, 0, 0).speedShown, 0);  // over midnight
  EXPECT_EQ(Advance("LLQ", 0.0, 7.0, 0, 0).speedShown, 0);        // not a time
  EXPECT_EQ(Advance("000001.50", 0.0, 8.0, 0, 0).speedShown, 0);  // previous time unknown
  // The fix at 000001.50 was kept though no speed was shown: 2 m from it in one second is 2 m/s,
  // or 4.47 mph.
  GPSSpeedUpdate update = Advance("000002.50", 0.0, 10.0, 0, 3);
  EXPECT_EQ(update.speedShown, 1);
  EXPECT_STREQ(update.text, " 4.47 mph");
}

TEST(GPSTrack, SpeedBarWidthStaysInsideTheBar) {
  // The empty width is at most 100 and drops by 20 per unit of speed: 1.0 leaves 80, 9.0 is held
  // at 0, -3.0 at 100, and NaN (0/0 times 0) gives 0.
  EXPECT_EQ(SpeedBarEmptyWidth(5.0, 1.0, 20.0), 80);
  EXPECT_EQ(SpeedBarEmptyWidth(5.0, 9.0, 20.0), 0);
  EXPECT_EQ(SpeedBarEmptyWidth(5.0, -3.0, 20.0), 100);
  EXPECT_EQ(SpeedBarEmptyWidth(5.0, 0.0 / 0.0 * 0.0, 20.0), 0);
}

TEST(GPSTrack, AutomaticZoneIsTakenAtTheFirstFixAndKept) {
  InitUTMConstants();
  ResetGPSTrack();
  int zone = GPS_UTM_ZONE_AUTOMATIC;
  double northing = 0.0, easting = 0.0;
  ProjectGeodeticFix(43.6, -79.6, zone, &northing, &easting);
  EXPECT_EQ(zone, 17);
  EXPECT_EQ(gUTMZoneInUse, 17);
  EXPECT_DOUBLE_EQ(gZoneFixLon, -79.6);
  // -79.6 lies in zone 17 ((-79.6 + 180) / 6 = 16.7, plus one); -77.5 is projected in the kept
  // zone 17, 3.5 degrees east of its -81 central meridian, which puts it past 700000 m.
  ProjectGeodeticFix(43.6, -77.5, zone, &northing, &easting);  // zone 18's area
  EXPECT_EQ(zone, 17);
  EXPECT_GT(easting, 700000.0);
  char n[48], e[48], z[48];
  // Units 2 give feet: the northing 304.8 m is 1000 ft and the easting 3048.0 m is 10000 ft.
  FormatUTMTexts(2, 304.8, 3048.0, 17, n, e, z, 48);
  EXPECT_STREQ(n, "     1000.00 ft");
  EXPECT_STREQ(e, "    10000.00 ft");
  EXPECT_STREQ(z, "17");
}

TEST(GPSTrack, ColourRowsSwapAtEachFixWhileLogging) {
  gColourCollectStarted = 0;
  gCollectRow = 0;
  HandOverColourRow(0, 1);
  EXPECT_EQ(gColourCollectStarted, 0);  // collection starts only while logging
  HandOverColourRow(1, 1);
  EXPECT_EQ(gColourCollectStarted, 1);
  EXPECT_EQ(gCollectColors, 1);
  gReadingsSinceFix = 12;
  // With 12 readings since the fix, the collected row 0 becomes the swath ending at index 11, and
  // collection moves to row 1.
  HandOverColourRow(1, 1);
  EXPECT_EQ(gSwathRow, 0);
  EXPECT_EQ(gCollectRow, 1);
  EXPECT_EQ(gSwathLastIndex, 11);
  EXPECT_EQ(gReadingsSinceFix, 0);
  EXPECT_EQ(gSwathActive, 1);
  HandOverColourRow(1, 1);
  EXPECT_EQ(gSwathActive, 0);  // nothing read since the last fix
  EXPECT_EQ(gCollectRow, 0);
}

TEST(GPSTrack, PositionStoreFillsAtItsCapacity) {
  gPositionCapacity = 28800;
  gPositionCount = 28798;
  char text[16];
  EXPECT_EQ(CountGPSPosition(1, 0, text, sizeof text), 0);
  EXPECT_STREQ(text, "28799");
  EXPECT_EQ(CountGPSPosition(0, 0, text, sizeof text), 0);  // record-all off: not counted
  EXPECT_EQ(CountGPSPosition(1, 1, text, sizeof text), 0);  // Manual: the reader counts
  EXPECT_EQ(CountGPSPosition(1, 0, text, sizeof text), 1);
  EXPECT_STREQ(text, "28800");
}

}  // namespace
