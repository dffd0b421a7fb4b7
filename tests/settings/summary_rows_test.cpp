// What the settings summary page says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/product.h"
#include "settings/settings.h"
#include "settings/settings_summary.h"
#include "settings_fixture.h"

namespace {

// "label value" per side and row, "" for an empty side.
std::vector<std::string> Rows() {
  SummaryRow rows[SUMMARY_MAX_ROWS];
  // Each row yields two strings, left side then right, so entry 2k is row k's left side and 2k+1
  // its right.
  int n = BuildSettingsSummaryRows(rows);
  std::vector<std::string> out;
  for (int i = 0; i < n; i++) {
    out.push_back(std::string(rows[i].leftLabel) + " " + rows[i].leftValue);
    out.push_back(std::string(rows[i].rightLabel) + " " + rows[i].rightValue);
  }
  return out;
}

TEST(SettingsSummary, RI61DI2DefaultsAndInstrumentDisabled) {
  ApplyProductDefaults(PRODUCT_RI61DI2, 0);
  // Six rows of defaults; the label width does not matter here, only label and value text.
  std::vector<std::string> expected = {
      "Survey Mode: AUTO",       "RI61-DI2 Port: COM4",    "Update Rate: 5.00 Hz",
      "RI61-DI2 Type: Standard", "Survey Line: 1",         "Sensor Size: 1 x 0.5 m",
      "Line Increment: 1.00",    "Pause Key: any key",     "Start Station: 0.000",
      "Tilt Meter: Disabled",    "Station Increment: 1.000", "GPS Data: GGA"};
  EXPECT_EQ(Rows(), expected);

  // Turning the instrument off replaces only the instrument-dependent values: mode, rate, sensor
  // size and tilt become N/A, and the type reads Disabled. Port, line and station rows keep their
  // values.
  gInstrumentEnabled = 0;
  std::vector<std::string> rows = Rows();
  EXPECT_EQ(rows[0], "Survey Mode: N/A");
  EXPECT_EQ(rows[2], "Update Rate: N/A");
  EXPECT_EQ(rows[3], "RI61-DI2 Type: Disabled");
  EXPECT_EQ(rows[5], "Sensor Size: N/A");
  EXPECT_EQ(rows[9], "Tilt Meter: N/A");
}

TEST(SettingsSummary, EachProductShowsItsOwnRows) {
  struct Case {
    int product, nav;
    std::vector<std::string> expected;
  };
  // Products differ in row count: MG601 and RI61-DI2 fill six rows, while RA31 and RI38-4 fill
  // five.
  const Case cases[] = {
      {PRODUCT_MG601, 0,
       {"Number of Sensors: 2", "MG601 Port: COM4", "Sensors Separation: 1.00 m",
        "Pause Key: any key", "Survey Line: 1", "GPS Input: COM6", "Line Increment: 1.00",
        "GPS X offset: 0.00 m", "Start Station: 0.000", "GPS Y offset: 0.00 m",
        "Station Increment: 1.000", "GPS Data: GGA"}},
      {PRODUCT_RI61DI2, 1,
       {"Survey Mode: AUTO", "RI61-DI2 Port: COM4", "Update Rate: 5.00 Hz",
        "RI61-DI2 Type: Standard", "Survey Line: 1", "Sensor Size: 1 x 0.5 m",
        "Line Increment: 1.00", "Pause Key: any key", "Start Station: 0.000",
        "GPS Input: Enabled", "Station Increment: 1.000", "GPS Data: GGA"}},
      {PRODUCT_RA31, 0,
       {"Update Rate: 5.00 Hz", "RA31-VE2 Type: Standard", "Survey Line: 1",
        "Dipole Mode: Vertical", "Line Increment: 1.00", "Pause Key: any key",
        "Start Station: 0.000", "GPS Input: Enabled", "Station Increment: 1.000",
        "GPS Data: GGA"}},
      {PRODUCT_RI384, 0,
       {"RI38-4 State: Enabled", "Update Rate: 10 Hz", "Survey Line: 1", "Inphase Units: ppt",
        "Line Increment: 1.00", "Pause Key: any key", "Start Station: 0.000",
        "GPS Input: Enabled", "Station Increment: 1.000", "GPS Data: GGA"}},
  };
  for (const Case& c : cases) {
    ApplyProductDefaults(c.product, c.nav);
    EXPECT_EQ(Rows(), c.expected) << c.product;
  }

  ApplyProductDefaults(PRODUCT_DI34, 0);
  gSurveyMode = 2;
  gDipoleMode = 4;
  gDI34Reference = 2;
  gNMEAType = 7;
  // With NMEA type 7 and the pseudo-GGA flag set, the GPS value names the SLAM variant instead of
  // plain Pseudo GGA.
  gSLAMPseudoGGA = 1;
  std::vector<std::string> di34 = Rows();
  EXPECT_EQ(di34[0], "DI34-3 Mode: Manual");
  EXPECT_EQ(di34[1], "Configurations: 5");
  EXPECT_EQ(di34[3], "Reference: DI34-3 Center");
  EXPECT_EQ(di34[9], "GPS Data: p-GGA SLAM");
  // GPS turned off overrides the NMEA choice and shows N/A.
  gGPSEnabled = 0;
  EXPECT_EQ(Rows()[9], "GPS Data: N/A");
}

TEST(SettingsSummary, ValuesOutsideTheirListsDoNotReadPastThem) {
  ApplyProductDefaults(PRODUCT_RI61DI2, 0);
  // Both an index above its list (9, 40) and a negative one (-3) must show "?" rather than index
  // the name table.
  gPauseKey = 9;
  gRI61Type = -3;
  gNMEAType = 40;
  std::vector<std::string> rows = Rows();
  EXPECT_EQ(rows[7], "Pause Key: ?");
  EXPECT_EQ(rows[3], "RI61-DI2 Type: ?");
  EXPECT_EQ(rows[11], "GPS Data: ?");
}

}  // namespace
