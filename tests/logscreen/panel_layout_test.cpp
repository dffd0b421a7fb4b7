// The information panel and the status line: every field placed from the
// widths of its sample texts, measured here in the panel fonts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/logscreen/layout.h"
#include "app/logscreen/neighbours.h"
#include "logscreen_fixture.h"
#include "settings/settings.h"

namespace {

// Both helpers measure on the screen's own device context, so every expected position follows the
// platform's font metrics rather than fixed numbers.
int Reg(const wchar_t* text, int* height = nullptr) { return TextWidth(gFontPanel, text, height); }
int Bold(const wchar_t* text) { return TextWidth(gFontPanelBold, text); }

void ExpectRect(const RECT& r, int left, int top, int right, int bottom, const char* what) {
  EXPECT_EQ(r.left, left) << what;
  EXPECT_EQ(r.top, top) << what;
  EXPECT_EQ(r.right, right) << what;
  EXPECT_EQ(r.bottom, bottom) << what;
}

// NARROW and WIDE are map-shown views whose profile plot is under or at least 301 pixels wide;
// HIDDEN is the map-hidden view.
enum Variant { NARROW, WIDE, HIDDEN };

struct Case {
  const char* name;
  int product, width, height, map;
  Variant variant;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"di2_landscape_wide", PRODUCT_RI61DI2, 1280, 800, 1, WIDE},
    {"re2_landscape_narrow", PRODUCT_RI61RE2, 800, 600, 1, NARROW},
    {"ra31_landscape_hidden", PRODUCT_RA31, 1280, 800, 0, HIDDEN},
    {"ra31_portrait_wide", PRODUCT_RA31, 800, 1280, 1, WIDE},
    {"di2_portrait_hidden", PRODUCT_RI61DI2, 800, 1280, 0, HIDDEN},
};

class PanelLayout : public ::testing::TestWithParam<Case> {};

TEST_P(PanelLayout, FieldsSitWhereTheirMeasuredSamplesPutThem) {
  const Case c = GetParam();
  CreateLoggingScreen({c.product, c.width, c.height, c.map});
  LayoutLoggingScreenForRun();
  const bool portrait = c.width < c.height;
  const int P = gTextLinePitch, H = c.height, PL = gProfileLeft, PPW = gProfilePlotWidth;
  if (c.map) {
    // The variant comes from the plot width, so the table's variant must agree with the width the
    // layout actually produced.
    EXPECT_EQ(PPW < 301, c.variant == NARROW) << "narrow or wide panel";
  }

  // Top line.
  ExpectRect(gStateLineRect, 21, 2, 20 + Reg(L"Monitoring (Manual)") + 2, 20, "state line");
  ExpectRect(gMapSizeRect, 20 + gMapWindowWidth - Reg(L"Map Size: 99999 meters"), 2, 20 + gMapWindowWidth, 20,
             "map size");

  // Rows, columns and the left block.
  int t, R0, a, b, c2, shift, half = 0, end, nameEnd;
  switch (c.variant) {
    case NARROW:
      // In the narrow view all blocks start at the profile's left and stack, so the rows are
      // lifted by five rows plus 10.
      t = P - 4;
      R0 = gUpperAreaHeight - t - 4;
      a = b = c2 = PL;
      shift = 5 * t + 10;
      end = nameEnd = PL + PPW - 1;
      break;
    case WIDE:
      if (portrait) {
        // The space that two soft buttons plus 2 leave beyond ten rows and 20 pixels is shared
        // over ten rows. With P 20 and buttons 120: (242 - 220) / 10 = 2, so t is 22.
        t = P + (2 + 2 * gSoftButtonHeight - (10 * P + 20)) / 10;
        R0 = H - 16 - t - 4;
        a = b = PL;
        // The column is as wide as a coordinate row needs, at least 140.
        const int column = std::max(140, 10 + Reg(L"Lon:") + 4 + Reg(L"W888\u00B088'88.8888\"") + 4);
        EXPECT_EQ(gInfoColumnWidth, column);
        c2 = b + column;
        shift = 5 * t + 10;
        end = nameEnd = a + column - 1;
      } else {
        t = P + 4;
        R0 = gUpperAreaHeight - t - 4;
        // The plot less a 10-pixel gap is split in half. With PPW 500, half is 245, b is PL + 255
        // and c2 is PL + 500.
        half = (PPW - 10) / 2;
        a = PL;
        b = a + half + 10;
        c2 = b + half;
        shift = 0;
        end = nameEnd = a + half - 1;
      }
      break;
    default:
      if (portrait) {
        // The bar height left over beyond five rows and 10 pixels is shared over five rows.
        t = P + (gBarHeight - (5 * P + 10)) / 5;
        R0 = gBarWindowTop + gBarHeight - 4 - P;
        a = 20;
        b = 20 + (gBarWindowLeft - 22) / 2 + 2;
        c2 = gBarWindowLeft - 10;
      } else {
        t = P - 4;
        R0 = H - 16 - 4 - P;
        a = 20;
        b = 20 + gCurveWindowWidth / 4;
        c2 = 20 + 2 * gCurveWindowWidth / 4;
      }
      shift = 0;
      end = b - 10;
      nameEnd = b - 15;
      break;
  }
  // Rows count upward from the bottom: row 0 holds the elapsed time, row 2 the station and row 4
  // the file.
  auto row = [&](int k) { return R0 - k * t; };
  int labelX, valueX, h;
  if (c.variant == WIDE) {
    // In landscape the bold sample is centred in its half, while in portrait the label starts 10
    // pixels in. The value follows the bold label plus 6.
    labelX = portrait ? a + 10 : a + (half - Bold(L"Tot Time:  00:00:00")) / 2;
    valueX = labelX + Bold(L"Tot Time:") + 6;
  } else {
    const int span = c.variant == NARROW ? PPW : b - 5 - a;
    labelX = a + (span - Reg(L"# of Stns:888999")) / 2 - 18;
    valueX = labelX + Reg(L"# of Stns:") + 18;
  }
  // The labels keep 4 pixels inside their frame; the values keep clear of
  // the widest label and, room allowing, leave a four-digit station whole.
  const int frameLeft = c.variant == NARROW ? PL : a;
  // When centring brings the label within 4 pixels of its frame, label and value move right
  // together, keeping their gap.
  if (labelX < frameLeft + 4) {
    valueX += frameLeft + 4 - labelX;
    labelX = frameLeft + 4;
  }
  const int widest = std::max({Reg(L"Curr. Line:"), Reg(L"Station:"), Reg(L"Tot. Stns:"), Reg(L"Tot. Time:")});
  // The value starts at least 4 pixels past the widest label, and otherwise where a bold
  // "-8888.88" still ends by nameEnd. The lower bound wins when the two conflict, so a label at
  // 100 with a widest label of 60 puts the value at 164 or later.
  valueX = std::max(labelX + widest + 4, std::min(valueX, nameEnd - Bold(L"-8888.88")));
  TextWidth(gFontPanel, L"Tot. Time:", &h);
  EXPECT_EQ(gInfoLabelLeft, labelX);
  ExpectRect(gElapsedTimeRect, valueX, row(0) - shift, end, row(0) - shift + h, "elapsed time");
  ExpectRect(gStationRect, valueX, row(2) - shift, nameEnd, row(2) - shift + h, "station");
  ExpectRect(gFileNameRect, labelX, row(4) - shift, end, row(4) - shift + h, "file");
  EXPECT_EQ(gInfoPanelTop, row(4));
  EXPECT_EQ(gInfoLastRowTop, row(0));
  // Hidden views report five rows plus 10 even though their rows are not shifted; the other views
  // report their shift, which is 0 in wide landscape.
  EXPECT_EQ(gStatusBlockHeight, c.variant == HIDDEN ? 5 * t + 10 : shift);

  // GPS block.
  const int wLon = Reg(L"Lon: -188 88 88.88888", &h);
  int gx;
  if (c.variant == NARROW)
    gx = c2 + (PPW - wLon) / 2 - 4;
  else if (c.variant == WIDE)
    gx = portrait ? b + 10 : b + (half - wLon) / 2 - 8;
  else
    gx = b + (c2 - b - wLon) / 2 - 4;
  const int gpsFrameLeft = c.variant == HIDDEN && !portrait ? b + 5 : c.variant == NARROW ? PL : b;
  gx = std::max(gx, gpsFrameLeft + 4);
  EXPECT_EQ(gGPSLabelLeft, gx);
  // Fields as wide as the widest coordinate the GPS panel shows.
  const int geoX = gx + Reg(L"Lon:") + 4;
  ExpectRect(gGPSFieldRects[GPS_RECT_LATITUDE], geoX, row(1), geoX + Reg(L"W888\u00B088'88.8888\""), row(1) + h,
             "latitude");
  EXPECT_EQ(gGPSDisabledLeft, gx + Reg(L"E:") + (c.variant == WIDE ? 1 : 4));
  // Sat: stands 12 pixels past "GDOP: N/A", clear of the widest dilution field; the value sits 4
  // past "PDOP:".
  EXPECT_EQ(gSatLabelLeft, gx + Reg(L"GDOP: N/A") + 12);
  EXPECT_EQ(gDOPValueLeft, gx + Reg(L"PDOP:") + 4);
  EXPECT_EQ(gGPSFieldRects[GPS_RECT_POSITIONS].top, row(4));

  // Speed field over the speed bar of the view.
  const int full = Reg(L"Speed: 88.56 ft/s"), label = Reg(L"Speed:");
  int x0, y;
  if (c.variant == HIDDEN) {
    x0 = portrait ? 20 + (c.width - 40 - full) / 2 : 20 + (20 + gCurveWindowWidth - full) / 2;
    y = gSpeedBarTopMapHidden;
  } else {
    x0 = gMapWindowLeft + (gMapWindowWidth - full) / 2;
    y = gMapWindowTop + gMapWindowHeight + P + 2;
  }
  EXPECT_EQ(gSpeedLabelLeft, x0);
  ExpectRect(gSpeedTextRect, x0 + label + 5, y - P + 1, x0 + label + 5 + full - label + 40, y, "speed");
}

INSTANTIATE_TEST_SUITE_P(Views, PanelLayout, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The rows start 15 pixels below the bars at their map-shown height and are P - 4 tall. The mode
// field fits "Horizontal" plus 2 and the battery field "12.9 V" plus 3.
TEST(PanelLayout, StatusRowsBesideTheBarsInLandscape) {
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800});
  LayoutLoggingScreenForRun();
  const int P = gTextLinePitch;
  const int left = gBarWindowLeft + Reg(L"    Mode: ");
  const int top = gBarWindowTop + gBarHeightMapShown + 15;
  ExpectRect(gStatusFieldRects[STATUS_MODE], left, top, left + Reg(L"Horizontal") + 2, top + P - 4, "mode");
  const int batteryLeft = gBarWindowLeft + Reg(L"    Mode: ") + 2, wb = Reg(L"12.9 V");
  ExpectRect(gStatusFieldRects[STATUS_BATTERY], batteryLeft, top + P - 4, batteryLeft + wb + 3, top + 2 * (P - 4),
             "battery");
  // The lamps stand just left of the rows they flag: the dipole lamp by the
  // battery row, where the family shows the dipole, the other one row lower.
  const int lampLeft = std::min(gBarWindowLeft, gNumbersWindowLeft) - 4 - 13;
  ExpectRect(gNumbersRects[1], lampLeft, top + P - 4, lampLeft + 13, top + P - 4 + 13, "dipole lamp");
  ExpectRect(gNumbersRects[0], lampLeft, top + 2 * (P - 4), lampLeft + 13, top + 2 * (P - 4) + 13, "second lamp");
}

// A SLAM source measures "SLAM Conf.: 88" and "SLAM Conf.:" where other sources measure "GDOP:
// N/A" and "PDOP:".
TEST(PanelLayout, SlamSourceSizesTheDilutionFieldForItsConfidence) {
  CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800});
  gNMEAType = 7;
  gSLAMPseudoGGA = 1;
  LayoutLoggingScreenForRun();
  EXPECT_EQ(gSatLabelLeft, gGPSLabelLeft + Reg(L"SLAM Conf.: 88") + 12);
  EXPECT_EQ(gDOPValueLeft, gGPSLabelLeft + Reg(L"SLAM Conf.:") + 4);
}

// Hiding the map must yield the map-hidden set captured by the run's layout, and showing it again
// must restore the earlier positions.
TEST(PanelLayout, ToggleViewSwapsThePrecomputedSets) {
  CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800});
  LayoutLoggingScreenForRun();
  const RECT shownFile = gFileNameRect;
  const InfoPanelLayout hidden = gInfoPanelMapHidden;
  gMapVisible = 0;
  RelayoutLoggingScreenView();
  EXPECT_EQ(gFileNameRect.left, hidden.fileName.left);
  EXPECT_EQ(gFileNameRect.top, hidden.fileName.top);
  EXPECT_EQ(gGPSLabelLeft, hidden.gpsLabelLeft);
  gMapVisible = 1;
  RelayoutLoggingScreenView();
  EXPECT_EQ(gFileNameRect.left, shownFile.left);
  EXPECT_EQ(gFileNameRect.top, shownFile.top);
}

TEST(PanelLayout, AttitudeRowNeverStartsLeftOfTheProfileAndKeepsItsGap) {
  CreateLoggingScreen({PRODUCT_RI61DI2, 800, 600});  // a narrow profile
  LayoutLoggingScreenForRun();
  const int wa = Bold(L"R:-888.888 P:-888.888 Y:-888.888");
  // When the plot leaves under 61 pixels beside the bold attitude sample, the gap is half the
  // remainder after 10: 300 - 260 gives (40 - 10) / 2 = 15. A result under 3 becomes 5; otherwise
  // the gap is 30.
  int gap = gProfilePlotWidth - wa < 61 ? (gProfilePlotWidth - wa - 10) / 2 : 30;
  if (gap < 3) gap = 5;
  EXPECT_GE(gap, 3);
  EXPECT_GE(gSLAMLabelRects[SLAM_LABEL_R].left, gProfileLeft);
  EXPECT_EQ(gSLAMLabelRects[SLAM_LABEL_P].left, gAttitudeRects[0].right + gap);
  EXPECT_EQ(gSLAMLabelRects[SLAM_LABEL_Y].left, gAttitudeRects[1].right + gap);
}

}  // namespace

namespace {

// Both panel sets are measured on their own view's geometry, whichever view
// the run starts in.
TEST(PanelLayout, StartingWithTheMapHiddenStillPreparesTheMapView) {
  // This first run, started with the map shown, records the reference map-shown set.
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800, 1});
  LayoutLoggingScreenForRun();
  const InfoPanelLayout shown = gInfoPanelMapShown;
  const RECT mapSize = gMapSizeRect;
  DestroyWindow(GetParent(gScreenLogWnd));

  // The second run starts hidden, and switching to the map view must reproduce the first run's
  // positions.
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800, 0});
  LayoutLoggingScreenForRun();
  EXPECT_FALSE(IsWindowVisible(gMapWnd));
  gMapVisible = 1;
  RelayoutLoggingScreenView();
  EXPECT_EQ(gFileNameRect.left, shown.fileName.left);
  EXPECT_EQ(gFileNameRect.top, shown.fileName.top);
  EXPECT_EQ(gGPSLabelLeft, shown.gpsLabelLeft);
  EXPECT_EQ(gSpeedTextRect.top, shown.speedText.top);
  EXPECT_EQ(gMapSizeRect.left, mapSize.left);
}

}  // namespace
