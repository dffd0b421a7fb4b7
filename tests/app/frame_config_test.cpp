// Product configuration, the uptime stop and the message-table dispatch.
#include <gtest/gtest.h>

#include "app/frame.h"
#include "common/product.h"
#include "settings/settings.h"

namespace {

// 1728000000 ms is exactly twenty days, so that tick count still runs and one millisecond more
// stops.
TEST(UptimeStop, StopsOnlyPastTwentyDays) {
  EXPECT_FALSE(UptimeRequiresStop(1728000000u));
  EXPECT_TRUE(UptimeRequiresStop(1728000001u));
  EXPECT_TRUE(UptimeRequiresStop(0xFFFFFFFFu));
  EXPECT_FALSE(UptimeRequiresStop(5u));  // the tick count has wrapped
}

// Each of the nine products gets a colour map in the mapping edition and none in the navigation
// edition.
TEST(ProductDefaults, NavigationEditionShowsNoColourMap) {
  const int products[] = {PRODUCT_MG601, PRODUCT_RI61RE2, PRODUCT_RI61DI2, PRODUCT_RA31, PRODUCT_RI38,
                          PRODUCT_DI34,    PRODUCT_RI38VI2, PRODUCT_RI384,   PRODUCT_CS21};
  for (int product : products) {
    gProduct = product;
    gNavEdition = 0;
    ApplyProductDefaults();
    EXPECT_GT(gColorMapView, 0) << product;
    gNavEdition = 1;
    ApplyProductDefaults();
    EXPECT_EQ(0, gColorMapView) << product;
  }
}

// ApplyProductOverrides forces the navigation edition's values again after a loaded file has set
// others.
TEST(ProductDefaults, ForcedValuesHoldOverALoadedFile) {
  gProduct = PRODUCT_MG601;
  gNavEdition = 1;
  ApplyProductDefaults();
  gGeometryUnits = 2;  // as a settings file may hold
  gColorMapView = 1;
  ApplyProductOverrides();
  EXPECT_EQ(0, gGeometryUnits);
  EXPECT_EQ(0, gColorMapView);
}

// Products run in sequence on shared globals. The checks therefore also show each product's
// defaults replacing what the previous one left, such as the connection timeout going from 500 to
// 1000.
TEST(ProductDefaults, PerProductValues) {
  gNavEdition = 0;
  gProduct = PRODUCT_RI61RE2;
  ApplyProductDefaults();
  EXPECT_DOUBLE_EQ(310.0, gFilterFactorLeft);
  EXPECT_DOUBLE_EQ(310.0, gFilterTermRight);
  EXPECT_DOUBLE_EQ(ConvertFilterFactor(310.0, 1), gFilterCoefLeft);

  gProduct = PRODUCT_RI38VI2;
  ApplyProductDefaults();
  EXPECT_EQ(1, gInstrumentBaudIndex);
  EXPECT_EQ(500, gConnTimeoutMs);
  EXPECT_DOUBLE_EQ(-0.3, gGPSOffsetX);
  EXPECT_EQ(0x4080FFu, gChannelColor[7]);

  gProduct = PRODUCT_MG601;
  ApplyProductDefaults();
  EXPECT_EQ(1, gSensorCount);
  EXPECT_DOUBLE_EQ(0.5, gSwathBar);
  EXPECT_EQ(1000, gConnTimeoutMs);
}

// The label is read from gProduct at call time, so switching the global switches the label.
TEST(MenuLabels, RI61RE2ShowsAlarmsInPlaceOfGeometry) {
  gProduct = PRODUCT_RI61RE2;
  EXPECT_STREQ(L"Alarms S&etup", GetMenuButtonLabel(MENU_GEOMETRY_SETUP));
  gProduct = PRODUCT_RI38;
  EXPECT_STREQ(L"G&eometry Setup", GetMenuButtonLabel(MENU_GEOMETRY_SETUP));
}

// The last argument is the width: 639 and 640 fall on either side of the System Setup narrow
// bound, and a menu entry with no dialog gives nullptr.
TEST(MenuDialogs, NarrowScreensGetTheNarrowLayouts) {
  EXPECT_STREQ(L"SYSTEMTILT61NARROW", GetMenuDialogTemplate(MENU_SYSTEM_SETUP, PRODUCT_RI61DI2, 0, 639));
  EXPECT_STREQ(L"SYSTEMTILT61", GetMenuDialogTemplate(MENU_SYSTEM_SETUP, PRODUCT_RI61DI2, 0, 640));
  EXPECT_STREQ(L"ARRAYGEOMETRYNARROW", GetMenuDialogTemplate(MENU_GEOMETRY_SETUP, PRODUCT_RI61DI2, 0, 599));
  EXPECT_STREQ(L"GPSINPUTNARROW", GetMenuDialogTemplate(MENU_GPS_PORT_SETUP, PRODUCT_RA31, 0, 599));
  EXPECT_STREQ(L"DISPLAYOPTIONS31NARROW", GetMenuDialogTemplate(MENU_MAP_OPTIONS, PRODUCT_RA31, 0, 783));
  EXPECT_STREQ(L"DISPLAYOPTIONS31QLXNARROW", GetMenuDialogTemplate(MENU_MAP_OPTIONS, PRODUCT_RA31, 1, 640));
  EXPECT_STREQ(L"SYSTRI384", GetMenuDialogTemplate(MENU_SYSTEM_SETUP, PRODUCT_RI384, 0, 600));
  EXPECT_EQ(nullptr, GetMenuDialogTemplate(MENU_EXIT, PRODUCT_RA31, 0, 1280));
}

// Call counts of the three handlers, showing which rows ran.
int gCalls[3];
LRESULT First(HWND, UINT, WPARAM, LPARAM) { return ++gCalls[0], 11; }
LRESULT Second(HWND, UINT, WPARAM wParam, LPARAM lParam) { return ++gCalls[1], static_cast<LRESULT>(wParam + lParam); }
LRESULT Shadowed(HWND, UINT, WPARAM, LPARAM) { return ++gCalls[2], 33; }

TEST(MessageTable, FirstMatchingRowAnswersWithItsResult) {
  const MessageHandlerEntry table[] = {
      {WM_KEYDOWN, Second}, {WM_COMMAND, Second}, {WM_PAINT, First}, {WM_COMMAND, Shadowed}};
  // WM_COMMAND matches row 1 before row 3, so Second answers 3 + 4 = 7. WM_KEYDOWN matches row 0
  // and gives 4 + 5 = 9.
  EXPECT_EQ(7, DispatchMessageTable(table, 4, nullptr, WM_COMMAND, 3, 4));
  EXPECT_EQ(9, DispatchMessageTable(table, 4, nullptr, WM_KEYDOWN, 4, 5));
  EXPECT_EQ(11, DispatchMessageTable(table, 4, nullptr, WM_PAINT, 0, 0));
  // Shadowed, behind an earlier WM_COMMAND row, never ran.
  EXPECT_EQ(0, gCalls[2]);
  // Only the rows counted are scanned.
  EXPECT_EQ(0, DispatchMessageTable(table, 2, nullptr, WM_PAINT, 0, 0));
  // With two rows, WM_PAINT matched nothing and returned 0, so First still counts only the call
  // from the third lookup.
  EXPECT_EQ(1, gCalls[0]);
}

}  // namespace
