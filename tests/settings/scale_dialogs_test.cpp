// Readings Scale and the speed bar's scale: live ranges undone by Cancel,
// ranges applied on OK, and what they refuse.
#include "common/app_globals.h"
#include "common/product.h"
#include "dialog_fixture.h"
#include "displays/displays.h"
#include "map/map_services.h"
#include "settings/settings.h"
#include "settings/setup_dialogs.h"
#include "param_names.h"

namespace {

// The same control IDs as the scale fields in the refusal table.
enum { ID_MIN1 = 1174, ID_MAX1 = 1177, ID_MIN2 = 1183, ID_MAX2 = 1185, ID_CURRENT_SPEED = 1191, ID_NEW_SPEED = 1192,
       ID_SPEED_UNITS = 1193 };

struct ScaleCase {
  int product;
  // Name of the dialog template this product's scale dialog must use.
  const wchar_t* layout;
  // Whether the second range's controls exist at all.
  bool secondRange;
  const wchar_t* refusal;  // what an empty range is told
};

// RI61DI2, RI61RE2 and DI34 share the single-range refusal text; RA31 and CS21 have two ranges and
// name the conductivity range in it.
const ScaleCase kProducts[] = {
    {PRODUCT_RI61DI2, L"READINGSCALE", false, L"Maximum must be at least 0.1 above Minimum."},
    {PRODUCT_RI61RE2, L"READINGSCALE", false, L"Maximum must be at least 0.1 above Minimum."},
    {PRODUCT_RA31, L"READINGSCALE31", true,
     L"Conductivity Maximum must be at least 0.1 above Conductivity Minimum."},
    {PRODUCT_DI34, L"READINGSCALE34", false, L"Maximum must be at least 0.1 above Minimum."},
    {PRODUCT_CS21, L"READINGSCALE31", true,
     L"Conductivity Maximum must be at least 0.1 above Conductivity Minimum."},
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << ProductTitle(c.product); }

class ReadingScaleProducts : public DialogTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ReadingScaleProducts, LiveRangesCancelledOrAppliedAndEmptyRangesRefused) {
  const ScaleCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(c.product));
  gColorMapView = 1;
  // Saves first, so the file on disk matches the globals and every later difference comes from the
  // dialog.
  LoadSaveSettings(SETTINGS_SAVE);
  const std::string before = FileText();
  const double min1 = gScaleMin1, max1 = gScaleMax1, min2 = gScaleMin2, max2 = gScaleMax2;

  ASSERT_NE(Open(RunReadingScaleDialog), nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dialog_), c.layout);
  EXPECT_EQ(Text(ID_MIN1), Shown("%.1f", min1));
  EXPECT_EQ(Text(ID_MAX1), Shown("%.1f", max1));
  // A missing control has a null handle, so this checks that the second range is absent from
  // single-range layouts.
  EXPECT_EQ(Control(ID_MIN2).hwnd != nullptr, c.secondRange);
  if (c.secondRange) {
    EXPECT_EQ(Text(ID_MAX2), Shown("%.1f", max2));
  }
  Type(ID_MAX1, L"800");
  EXPECT_EQ(gScaleMax1, 800.0);  // the colour bar shows it at once
  Type(ID_MIN1, L"900");
  // Typing "900" key by key: "9" and then "90" stay below the maximum of 800 and are taken, while
  // "900" would pass 800 and is not, so the value stays 90.
  EXPECT_EQ(gScaleMin1, 90.0);  // taken key by key while the range stays usable, never inverted
  // Cancel returns 0, undoes the live maximum, marks no map change and leaves the file as it was.
  EXPECT_EQ(Close(IDCANCEL), 0);
  EXPECT_EQ(gScaleMax1, max1);
  EXPECT_EQ(gMapChangeFlags, 0);
  EXPECT_EQ(FileText(), before);

  ASSERT_NE(Open(RunReadingScaleDialog), nullptr);
  Type(ID_MIN1, L"10");
  // A minimum of 10 and a maximum of 10 make an empty range, refused on OK.
  Type(ID_MAX1, L"10");
  EXPECT_EQ(OKRefused(), c.refusal);
  Type(ID_MAX1, L"210");
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(Close(IDOK), 1);
  // Range 10 to 210 spans 200, so the bar gets gBarHeight / 200 pixels per unit and each colour
  // step is 200 divided by the number of colours.
  EXPECT_DOUBLE_EQ(gBarPixelsPerUnit1, gBarHeight / 200.0);
  EXPECT_DOUBLE_EQ(gColorStep, 200.0 / (gLastColorIndex + 1));
  EXPECT_EQ(gMapChangeFlags, 8);
  // Only these two settings may differ in the saved file.
  std::vector<std::pair<const void*, std::string>> changed = {{&gScaleMin1, "10.000000"}, {&gScaleMax1, "210.000000"}};
  // On RI61RE2 the single range also sets the second maximum.
  if (c.product == PRODUCT_RI61RE2) {
    EXPECT_EQ(gScaleMax2, 210.0);  // one range serves both
  } else {
    EXPECT_EQ(gScaleMax2, max2);
    EXPECT_EQ(gScaleMin2, min2);
  }
  ExpectFileChange(before, FileText(), changed);
}

INSTANTIATE_TEST_SUITE_P(Products, ReadingScaleProducts, ::testing::ValuesIn(kProducts), PrintedParamName());

using ScaleDialogs = DialogTest;

TEST_F(ScaleDialogs, AChangedSecondRangeRebuildsOnlyAMapThatShowsIt) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI38VI2));
  gColorMapView = 1;
  ASSERT_NE(Open(RunReadingScaleDialog), nullptr);
  Type(ID_MAX2, L"40");
  EXPECT_EQ(Close(IDOK), 1);
  // With map view 1, changing the second range leaves the map change flags at 0; with view 2 it
  // sets them to 8.
  EXPECT_EQ(gMapChangeFlags, 0);
  gColorMapView = 2;
  ASSERT_NE(Open(RunReadingScaleDialog), nullptr);
  Type(ID_MAX2, L"50");
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_EQ(gMapChangeFlags, 8);
  EXPECT_DOUBLE_EQ(gColorStep, (50.0 - gScaleMin2) / (gLastColorIndex + 1));
}

TEST_F(ScaleDialogs, SpeedScaleRefusesAnEmptyScaleAndSetsTheBarsFactor) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_MG601));
  const std::string before = FileText();
  ASSERT_NE(Open(RunSpeedScaleDialog), nullptr);
  EXPECT_EQ(Text(ID_CURRENT_SPEED), Shown("%.2f", gSpeedScaleMax));
  EXPECT_EQ(Text(ID_NEW_SPEED), Shown("%.2f", gSpeedScaleMax));
  EXPECT_EQ(Control(ID_SPEED_UNITS).selection, gSpeedUnits);
  // Each value, including an empty field, gets the same refusal text.
  for (const wchar_t* bad : {L"0", L"-3", L"2000", L""}) {
    Type(ID_NEW_SPEED, bad);
    EXPECT_EQ(OKRefused(), L"New Speed Bar Scale must be a number from 0.1 to 1000.") << bad;
  }
  EXPECT_EQ(FileText(), before);
  Type(ID_NEW_SPEED, L"20");
  Choose(ID_SPEED_UNITS, 2);
  EXPECT_EQ(Close(IDOK), 1);
  // A scale of 20 gives the speed bar gSpeedBarWidth / 20 pixels per unit.
  EXPECT_DOUBLE_EQ(gSpeedPixelsPerUnit, gSpeedBarWidth / 20.0);
  ExpectFileChange(before, FileText(), {{&gSpeedScaleMax, "20.000000"}, {&gSpeedUnits, "2"}});
}

}  // namespace
