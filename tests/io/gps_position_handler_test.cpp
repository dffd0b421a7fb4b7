// The logging screen's GPS handler: what the panel shows of a fix, the
// lamps, the projection in the run's zone, the speed, the hand-over to the
// map and the end of a run whose position store is full.
#include <gtest/gtest.h>

#include <automation_draw.h>

#include <string>

#include "io/gps_fix.h"
#include "io/gps_fix_projection.h"
#include "io/gps_panel.h"
#include "io/gps_position_handler.h"
#include "io/gps_reader.h"
#include "io/gps_sentence_routing.h"
#include "displays/displays.h"
#include "io/logging_screen_services.h"
#include "map/map_services.h"
#include "message_box_recorder.h"
#include "io/nmea_field_map.h"
#include "io/utm.h"
#include "screen_pump.h"
#include "sentence_helpers.h"
#include "settings/settings.h"

namespace {

const COLORREF kGreen = RGB(0, 200, 0);
const COLORREF kRed = RGB(230, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

class GPSPositionHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    gScreenLogWnd = MakeTestWindow(L"GPSHandlerTestWnd", DefWindowProcW);
    for (int i = 0; i < 12; ++i) gGPSFieldRects[i] = RECT{10, 10 + 25 * i, 300, 30 + 25 * i};
    gSpeedTextRect = RECT{320, 10, 580, 30};
    gBrushButtonFace = CreateSolidBrush(RGB(192, 192, 192));
    gBrushGreen = CreateSolidBrush(kGreen);
    gBrushRed = CreateSolidBrush(kRed);
    gBrushWhite = CreateSolidBrush(kWhite);
    gPenGreen = CreatePen(PS_SOLID, 1, kGreen);
    gPenRedB = CreatePen(PS_SOLID, 1, kRed);
    gPenWhite = CreatePen(PS_SOLID, 1, kWhite);
    InitUTMConstants();
    gNMEAType = NMEA_GGA;
    SelectGPSSentenceFields();
    gCoordDisplayUnits = 0;
    gMapUnits = 0;
    gSpeedUnits = 2;
    gUTMZone = -9;
    gGPSWarningEnabled = 1;
    gGPSMinSatellites = 5;
    gGPSDilutionLimit = 4.0;
    gGPSQualityMask = 1;
    gGPSMaskAudio = 0;
    gTrackRecording = 1;
    gLoggingState = LOG_LOGGING;
    gGPSRecordAll = 1;
    gPositionCapacity = 28800;
    gPositionCount = 0;
    ResetGPSFixState();
    gGPSLampPhase = '\\';  // the first fix lights the second lamp, as in a new process
  }

  void Fix(const std::string& body) {
    std::snprintf(gGPSSentence, sizeof gGPSSentence, "%s", WithChecksum(body).c_str());
    OnGPSPosition(gScreenLogWnd, WM_GPS_POSITION, 0, 0);
  }

  std::wstring TextIn(int field) {
    std::wstring found;
    for (const plat::DrawnText& t : plat::GetWindowTexts(gScreenLogWnd))
      if (t.rect.top >= gGPSFieldRects[field].top && t.rect.top < gGPSFieldRects[field].bottom &&
          t.rect.left == gGPSFieldRects[field].left)
        found = t.text;
    return found;
  }

  COLORREF Lamp(int field) {
    const RECT& r = gGPSFieldRects[field];
    return plat::ProbeWindowPixel(gScreenLogWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
};

TEST_F(GPSPositionHandler, FirstFixSetsTheRunAndLaterFixesShowTheSpeed) {
  gPainterReady = 0;
  Fix("$GPGGA,133524,4336.5940,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,");
  EXPECT_EQ(TextIn(GPS_RECT_LATITUDE), L"N43\u00B036'35.6400\"");
  EXPECT_EQ(TextIn(GPS_RECT_LONGITUDE), L"W079\u00B036'38.4180\"");
  EXPECT_EQ(TextIn(GPS_RECT_SATELLITES), L"11");
  EXPECT_EQ(TextIn(GPS_RECT_PHASE), L"DGPS");
  EXPECT_EQ(TextIn(GPS_RECT_DOP), L"0.9");
  EXPECT_EQ(TextIn(GPS_RECT_POSITIONS), L"    1");
  EXPECT_EQ(gUTMZone, 17);
  EXPECT_EQ(gUTMZoneInUse, 17);
  EXPECT_EQ(gPainterReady, 1);  // handed to the map
  EXPECT_EQ(gDataExtent.maxY, gDataExtent.minY);  // the extent is the first fix
  EXPECT_NEAR(gMapOrigin.easting, 612115.9, 0.5);
  // One lamp lit green, the other white; they swap with the next sentence.
  EXPECT_EQ(Lamp(GPS_RECT_LAMP2), kGreen);
  EXPECT_EQ(Lamp(GPS_RECT_LAMP1), kWhite);

  // 1.2 m north one second later (0.00065 minutes of latitude).
  Fix("$GPGGA,133525,4336.59465,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,");
  std::wstring speed;
  for (const plat::DrawnText& t : plat::GetWindowTexts(gScreenLogWnd))
    if (t.rect.left == gSpeedTextRect.left) speed = t.text;
  EXPECT_EQ(speed, L" 4.33 km/h");
  EXPECT_NEAR(gDataExtent.maxY - gDataExtent.minY, 1.2038, 0.001);  // the map took the second fix
  EXPECT_EQ(Lamp(GPS_RECT_LAMP1), kGreen);
  EXPECT_EQ(Lamp(GPS_RECT_LAMP2), kWhite);
}

TEST_F(GPSPositionHandler, AnUnusableFixShowsNotAvailableLightsRedAndIsStillCounted) {
  Fix("$GPGGA,133524,4336.5940,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,");
  MapExtent before = gDataExtent;
  Fix("$GPGGA,133525,4336.59465,N,07936.6403,W,0,11,0.9,142.5,M,-35.4,M,,");
  EXPECT_EQ(TextIn(GPS_RECT_LATITUDE), L"     N/A     ");
  EXPECT_EQ(TextIn(GPS_RECT_PHASE), L"NO FIX");
  EXPECT_EQ(gDataExtent.maxY, before.maxY);  // not handed to the map
  EXPECT_EQ(Lamp(GPS_RECT_LAMP1), kRed);
  EXPECT_EQ(TextIn(GPS_RECT_POSITIONS), L"    2");
}

TEST_F(GPSPositionHandler, UTMFieldsInTheChosenUnitsAndGSADilution) {
  gCoordDisplayUnits = 1;
  Fix("$GPGGA,133524,4336.5940,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,");
  EXPECT_EQ(TextIn(GPS_RECT_ZONE), L"17");
  EXPECT_EQ(TextIn(GPS_RECT_EASTING).substr(0, 11), L"   612115.9");
  EXPECT_EQ(TextIn(GPS_RECT_LATITUDE), L"");  // positions are shown in UTM only
  std::snprintf(gGPSSentence, sizeof gGPSSentence, "%s", "$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,3.6,2.0,3.0*30");
  OnGPSGSA(gScreenLogWnd, WM_GPS_GSA, 0, 0);
  EXPECT_EQ(TextIn(GPS_RECT_DOP), L"3.6 ");
  EXPECT_DOUBLE_EQ(gPDOP, 3.6);
}

TEST_F(GPSPositionHandler, ALostLinkPaintsTheStatusFieldsRed) {
  Fix("$GPGGA,133524,4336.5940,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,");
  OnGPSLinkLost(gScreenLogWnd, WM_GPS_LINK_LOST, 0, 0);
  for (int field : {GPS_RECT_LAMP1, GPS_RECT_LAMP2, GPS_RECT_SATELLITES, GPS_RECT_DOP, GPS_RECT_LATITUDE,
                    GPS_RECT_LONGITUDE})
    EXPECT_EQ(Lamp(field), kRed) << field;
  EXPECT_NE(Lamp(GPS_RECT_ZONE), kRed);  // UTM fields are not in use with geodetic coordinates
}

TEST_F(GPSPositionHandler, AFullPositionStoreEndsTheRunInOrder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  gPositionCount = 28799;
  EXPECT_EXIT(Fix("$GPGGA,133524,4336.5940,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,"),
              ::testing::ExitedWithCode(0), "");
  gLoggingState = LOG_MONITORING;  // not counted outside Logging
  Fix("$GPGGA,133524,4336.5940,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,");
  EXPECT_EQ(gPositionCount, 28799);
}

// A GLL receiver's time of day is field 6: fixes one second apart show the
// walking speed, 1.2 m (0.00065 minutes of latitude) as 4.33 km/h and 2.4 m
// as 2.41 m/s, with a checksum (GLL) or without one (Pseudo GLL).
TEST_F(GPSPositionHandler, AGLLReceiverGetsASpeed) {
  struct Case {
    int type;
    int speedUnits;
    const char* first;
    const char* second;
    const wchar_t* speed;
  };
  const Case cases[] = {
      {NMEA_GLL, 2, "$GPGLL,4336.5940,N,07936.6403,W,133524.00,A,A", "$GPGLL,4336.59465,N,07936.6403,W,133525.00,A,A",
       L" 4.33 km/h"},
      {NMEA_PSEUDO_GLL, 0, "$GPGLL,4336.5940,N,07936.6403,W,133524,A", "$GPGLL,4336.5953,N,07936.6403,W,133525,A",
       L" 2.41 m/s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    gNMEAType = c.type;
    gSpeedUnits = c.speedUnits;
    SelectGPSSentenceFields();
    ResetGPSFixState();
    Fix(c.first);
    Fix(c.second);
    std::wstring speed;
    for (const plat::DrawnText& t : plat::GetWindowTexts(gScreenLogWnd))
      if (t.rect.left == gSpeedTextRect.left) speed = t.text;
    EXPECT_EQ(speed, c.speed);
  }
}

}  // namespace
