// What the logging screen's paint handler and its status-line repaint show,
// read back through the texts the window system recorded.
#include <gtest/gtest.h>

#include <cstring>

#include "app/logscreen/logscreen.h"
#include "app/logscreen/layout.h"
#include "app/logscreen/neighbours.h"
#include "datafile/datafile.h"
#include "logscreen_fixture.h"
#include "settings/settings.h"

namespace {

// FindText fails the test when no recorded text equals text; otherwise only the top-left corner of
// its rectangle is compared. The narrowed text labels any failure.
void ExpectAt(const wchar_t* text, int left, int top) {
  const plat::DrawnText drawn = FindText(text);
  EXPECT_EQ(drawn.rect.left, left) << Narrow(text);
  EXPECT_EQ(drawn.rect.top, top) << Narrow(text);
}

// Each pair of logging state and trigger mode is checked twice. The first check goes through a
// full repaint. The second goes through DrawLoggingStatus alone, and both must put the same text
// at the state line's top-left corner. In the table, what is 1 with monitoring, 2 with stand by
// and 3 with logging.
TEST(Paint, StateLineNamesStateAndSurveyMode) {
  CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800});
  LayOutAndPaint();
  struct Case {
    int state, mode, what;
    const wchar_t* text;
  };
  const Case cases[] = {
      {LOG_MONITORING, 0, 1, L"Monitoring (Auto)"}, {LOG_MONITORING, 1, 1, L"Monitoring (Wheel)"},
      {LOG_MONITORING, 2, 1, L"Monitoring (Manual)"}, {LOG_STANDBY, 0, 2, L"Stand By (Auto)"},
      {LOG_STANDBY, 1, 2, L"Stand By (Wheel)"},     {LOG_STANDBY, 2, 2, L"Stand By (Manual)"},
      {LOG_LOGGING, 0, 3, L"Logging (Auto)"},       {LOG_LOGGING, 1, 3, L"Logging (Wheel)"},
      {LOG_LOGGING, 2, 3, L"Logging (Manual)"},
  };
  for (const Case& c : cases) {
    gLoggingState = c.state;
    gTriggerMode = c.mode;
    Repaint();
    ExpectAt(c.text, gStateLineRect.left, gStateLineRect.top);
    // Clearing the recorded texts here means the next check can only pass on what
    // DrawLoggingStatus itself draws, not on the text left by Repaint.
    plat::ForgetAllTexts();
    DrawLoggingStatus(c.what);
    ExpectAt(c.text, gStateLineRect.left, gStateLineRect.top);
  }
  // The stopped state gives an empty text, and so does mode 3, which lies past the three modes in
  // the table.
  EXPECT_STREQ(LoggingStateText(LOG_STOPPED, 0), L"");
  EXPECT_STREQ(LoggingStateText(LOG_LOGGING, 3), L"");
}

// The title is set before the first paint, yet the fresh screen's file line shows only its padded
// label.
TEST(Paint, FileLineIsBlankWhileMonitoringAndNamesTheFileOtherwise) {
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800});
  std::strcpy(gDataFileTitle, "LINE0001.R31");
  LayOutAndPaint();
  // The label keeps its trailing spaces, so the match is on the exact padded string.
  ExpectAt(L"File:        ", gFileNameRect.left, gFileNameRect.top);
  EXPECT_FALSE(HasText(L"File: LINE0001.R31"));
  plat::ForgetAllTexts();
  // DrawLoggingStatus(0) names the file without the state being changed. A later full repaint in
  // Stand By names it too.
  DrawLoggingStatus(0);
  ExpectAt(L"File: LINE0001.R31", gFileNameRect.left, gFileNameRect.top);
  gLoggingState = LOG_STANDBY;
  Repaint();
  EXPECT_TRUE(HasText(L"File: LINE0001.R31"));
}

// The title fills MAX_PATH - 1 characters and its terminator, the most the buffer holds. The check
// only asks that some drawn text begin with "File: AAAA".
TEST(Paint, FileLineCutsAnOverlongTitleWithoutOverrunning) {
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800});
  std::memset(gDataFileTitle, 'A', MAX_PATH - 1);
  gDataFileTitle[MAX_PATH - 1] = 0;
  gLoggingState = LOG_STANDBY;
  LayOutAndPaint();
  DrawLoggingStatus(0);
  bool found = false;
  for (const plat::DrawnText& t : ScreenTexts())
    if (t.text.rfind(L"File: AAAA", 0) == 0) found = true;
  EXPECT_TRUE(found);
}

// The size is padded to at least five characters: 40 becomes "   40", while 123456 stands
// unpadded. Units 0, 1 and 2 append m, ft and US-ft. The text's left edge must equal the map's
// right edge less the text's width in the panel font. Each case gets a fresh screen, destroyed
// through its frame before the next.
TEST(Paint, MapSizeIsRightAlignedAtTheMapsRightEdge) {
  struct Case {
    long size;
    int units;
    const wchar_t* text;
  };
  const Case cases[] = {{40, 0, L"Map Size:   40 m"}, {123456, 1, L"Map Size:123456 ft"}, {500, 2, L"Map Size:  500 US-ft"}};
  for (const Case& c : cases) {
    CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800});
    gMapSize = c.size;
    gMapUnits = c.units;
    LayOutAndPaint();
    const int right = gMapWindowLeft + gMapWindowWidth;
    ExpectAt(c.text, right - TextWidth(gFontPanel, c.text), 2);
    DestroyWindow(GetParent(gScreenLogWnd));
  }
  // The fourth field, mapVisible, is 0 here, so no text may begin with "Map Size:".
  CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800, 0});
  gMapUnits = 0;
  LayOutAndPaint();
  for (const plat::DrawnText& t : ScreenTexts()) EXPECT_EQ(t.text.rfind(L"Map Size:", 0), std::wstring::npos);
}

// The source type picks the dilution label: 1 gives HDOP, 3 and 4 give GDOP, the rest PDOP, and
// type 7 with a SLAM pseudo-GGA gives "SLAM Conf.:". Types 7 and 8 show E:/N: even with units 0
// and have no Sat: label. Z: appears only with non-zero units, and N/A is absent only in the SLAM
// case.
TEST(Paint, GPSPanelLabelsFollowSentenceTypeAndCoordinateUnits) {
  struct Case {
    int nmea, slam, units;
    const wchar_t* dop;
    bool sat, geodetic, na;
  };
  const Case cases[] = {
      {0, 0, 0, L"PDOP:", true, true, true},   {1, 0, 0, L"HDOP:", true, true, true},
      {2, 0, 0, L"PDOP:", true, true, true},   {3, 0, 0, L"GDOP:", true, true, true},
      {4, 0, 1, L"GDOP:", true, false, true},  {5, 0, 2, L"PDOP:", true, false, true},
      {6, 0, 3, L"PDOP:", true, false, true},  {7, 1, 0, L"SLAM Conf.:", false, false, false},
      {7, 0, 0, L"PDOP:", false, false, true}, {8, 0, 0, L"PDOP:", false, false, true},
  };
  CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800});
  for (const Case& c : cases) {
    gNMEAType = c.nmea;
    gSLAMPseudoGGA = c.slam;
    gCoordDisplayUnits = c.units;
    // The layout is redone before each repaint because Sat: and the dilution value are placed from
    // the source's own sample texts, as the SLAM layout test shows.
    LayoutLoggingScreenForRun();
    Repaint();
    const int rowDOP = gGPSFieldRects[GPS_RECT_DOP].top;
    // The trace number joins type and units, so type 6 with units 3 reads 63.
    SCOPED_TRACE(c.nmea * 10 + c.units);
    ExpectAt(c.dop, gGPSLabelLeft, rowDOP);
    EXPECT_EQ(HasText(L"Sat:"), c.sat);
    if (c.sat) ExpectAt(L"Sat:", gSatLabelLeft, rowDOP);
    ExpectAt(c.geodetic ? L"Lon:" : L"E:", gGPSLabelLeft, gGPSFieldRects[GPS_RECT_LONGITUDE].top);
    ExpectAt(c.geodetic ? L"Lat:" : L"N:", gGPSLabelLeft, gGPSFieldRects[GPS_RECT_LATITUDE].top);
    EXPECT_EQ(HasText(L"Z:"), c.units != 0);
    EXPECT_EQ(HasText(L"N/A"), c.na);
    if (c.na) ExpectAt(L"N/A", gDOPValueLeft, rowDOP);
    ExpectAt(L"Positions: ", gGPSLabelLeft, gGPSFieldRects[GPS_RECT_POSITIONS].top);
    ExpectAt(L"RTS", gGPSLabelLeft, gGPSFieldRects[GPS_RECT_PHASE].top);
    EXPECT_TRUE(HasText(L"Speed:"));
  }
}

// The fifth field turns GPS off, and the map is hidden too. The block then shows only a bold
// (weight 700) "GPS Disabled" at gGPSDisabledLeft, with none of the GPS rows and no speed label.
TEST(Paint, GPSDisabledShowsOnlyThatAndNoSpeedRow) {
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800, 0, 0});
  LayOutAndPaint();
  const plat::DrawnText disabled = FindText(L"GPS Disabled");
  EXPECT_EQ(disabled.rect.left, gGPSDisabledLeft);
  EXPECT_EQ(disabled.weight, 700);
  for (const wchar_t* absent : {L"Positions: ", L"RTS", L"Sat:", L"Speed:", L"Lat:", L"N/A"})
    EXPECT_FALSE(HasText(absent)) << Narrow(absent);
}

// The station is drawn with two decimals and bold. The station, count and positions values each
// carry five trailing spaces, and the time is zero-padded, so 1, 2, 3 reads 01:02:03. The speed
// scale's "5.0" ends at the map's right edge, and "0.0" starts at the curve window's left edge on
// the speed row.
TEST(Paint, InformationFieldsShowLineStationCountsAndTime) {
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800});
  lstrcpyW(gLineName, L"L12");
  gCurrentStation = 105.5;
  gTotalReadingCount = 42;
  gElapsedHms[0] = 1;
  gElapsedHms[1] = 2;
  gElapsedHms[2] = 3;
  gPositionCount = 7;
  LayOutAndPaint();
  ExpectAt(L"Curr. Line:", gInfoLabelLeft, gLineNameRect.top);
  ExpectAt(L"L12", gLineNameRect.left, gLineNameRect.top);
  ExpectAt(L"Station:      ", gInfoLabelLeft, gStationRect.top);
  const plat::DrawnText station = FindText(L"105.50     ");
  EXPECT_EQ(station.weight, 700);
  ExpectAt(L"42     ", gCountRect.left, gCountRect.top);
  ExpectAt(L"01:02:03", gElapsedTimeRect.left, gElapsedTimeRect.top);
  ExpectAt(L"7     ", gGPSFieldRects[GPS_RECT_POSITIONS].left, gGPSFieldRects[GPS_RECT_POSITIONS].top);
  const plat::DrawnText max = FindText(L"5.0");
  EXPECT_EQ(max.rect.right, gMapWindowLeft + gMapWindowWidth);
  ExpectAt(L"0.0", gCurveWindowLeft, gSpeedTextRect.top);
}

// With 50 colours (indices 0 to 49), each box is 4 pixels tall, stacked upward from the bar
// window's bottom. Colour k is probed in the middle of its box at bottom - 4k - 2, so k = 24 lands
// at bottom - 98. The bar height is forced to 202 after layout, so the 200 pixels of boxes fit
// below it.
TEST(Paint, ColourLegendStacksOneBoxPerColourFromTheBottom) {
  CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800});
  gColorMapView = 1;
  gLastColorIndex = 49;
  LayoutLoggingScreenForRun();
  gBarHeight = 202;
  Repaint();
  const int bottom = gBarWindowTop + gBarHeight;
  const int x = gSideStripLeft + gSideStripWidth / 2;
  for (int k : {0, 1, 24, 48, 49}) {
    LOGBRUSH brush{};
    ASSERT_NE(GetObjectW(gPaletteBrushes[k], sizeof brush, &brush), 0);
    EXPECT_EQ(plat::ProbeWindowPixel(gScreenLogWnd, x, bottom - 4 * k - 2), brush.lbColor) << "colour " << k;
  }
}

// With the colour map view off, the pixel where box 0 would sit must not carry colour 0.
TEST(Paint, NoLegendWithoutColourMapGPSOrMap) {
  CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800});
  gColorMapView = 0;
  LayOutAndPaint();
  LOGBRUSH first{};
  GetObjectW(gPaletteBrushes[0], sizeof first, &first);
  const int x = gSideStripLeft + gSideStripWidth / 2;
  EXPECT_NE(plat::ProbeWindowPixel(gScreenLogWnd, x, gBarWindowTop + gBarHeight - 2), first.lbColor);
}

// After layout and painting, keyboard focus must be on the logging screen window itself.
TEST(Paint, RepaintLeavesKeyboardFocusOnTheScreen) {
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800});
  LayOutAndPaint();
  EXPECT_EQ(GetFocus(), gScreenLogWnd);
}

}  // namespace
