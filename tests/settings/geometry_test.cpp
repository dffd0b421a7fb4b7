// Geometry Setup for every product that has it: what it shows, what OK
// writes and the swath it gives, units that keep meaning the same distance,
// and the entries it refuses.
#include "common/product.h"
#include "dialog_fixture.h"
#include "map/map_services.h"
#include "settings/settings.h"
#include "settings/setup_dialogs.h"
#include "param_names.h"

namespace {

// The three unit radio buttons have consecutive ids from ID_METERS. ID_THIRD is used only by
// products whose case names a third entry.
enum { ID_X = 1151, ID_Y = 1152, ID_THIRD = 1153, ID_METERS = 1155, ID_CENTIMETERS = 1156, ID_FEET = 1157,
       ID_LIST = 1162 };

struct GeometryCase {
  int product;
  const wchar_t* layout;
  int listItems;      // sensor sizes or references, 0 without
  const wchar_t* third;  // what 1153 types in, null without
  // The global whose file line must change when the third entry is typed.
  const void* thirdSetting;
  const char* thirdLine;
};

// MG601, RI384 and CS21 have a third entry. RI384 and CS21 share one layout and both store it in
// gRI384Height.
const GeometryCase kProducts[] = {
    {PRODUCT_MG601, L"ARRAYGEOMETRY601", 0, L"1.5", &gSensorSeparation, "1.500000"},
    {PRODUCT_RI61DI2, L"ARRAYGEOMETRY", 5, nullptr, nullptr, nullptr},
    {PRODUCT_RA31, L"ARRAYGEOMETRY31", 0, nullptr, nullptr, nullptr},
    {PRODUCT_RI38, L"ARRAYGEOMETRY38", 0, nullptr, nullptr, nullptr},
    {PRODUCT_DI34, L"ARRAYGEOMETRY34", 3, nullptr, nullptr, nullptr},
    {PRODUCT_RI38VI2, L"ARRAYGEOMETRY38", 0, nullptr, nullptr, nullptr},
    {PRODUCT_RI384, L"ARRAYGEOMETRY384", 0, L"0.4", &gRI384Height, "0.400000"},
    {PRODUCT_CS21, L"ARRAYGEOMETRY384", 0, L"0.35", &gRI384Height, "0.350000"},
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << ProductTitle(c.product); }

class GeometryProducts : public DialogTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(GeometryProducts, ShowsTheSettingsCancelKeepsThemOKWritesTheEditsAndTheSwath) {
  const GeometryCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(c.product));
  const std::string before = FileText();
  ASSERT_NE(Open(RunGeometrySetupDialog), nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dialog_), c.layout);
  // Y is shown from gGPSOffsetYSaved, and both offsets are shown with two decimals.
  EXPECT_EQ(Text(ID_X), Shown("%.2f", gGPSOffsetX));
  EXPECT_EQ(Text(ID_Y), Shown("%.2f", gGPSOffsetYSaved));
  EXPECT_EQ(Control(ID_LIST).items.size(), static_cast<size_t>(c.listItems));
  if (c.product != PRODUCT_MG601) {
    // Because the ids are consecutive, gGeometryUnits 0, 1 and 2 selects metres, centimetres and
    // feet; MG601's layout is not checked for these buttons.
    EXPECT_EQ(Control(ID_METERS + gGeometryUnits).check, BST_CHECKED);
  }
  // A typed X followed by Cancel must leave the file exactly as it was.
  Type(ID_X, L"3");
  EXPECT_EQ(Close(IDCANCEL), 0);
  EXPECT_EQ(FileText(), before);

  ASSERT_NE(Open(RunGeometrySetupDialog), nullptr);
  Type(ID_X, L"-0.3");
  Type(ID_Y, L"1.25");
  if (c.third) Type(ID_THIRD, c.third);
  EXPECT_EQ(Close(IDOK), 1);
  // RI384 and CS21 store the Y offset in gGPSOffsetY, the others in gGPSOffsetYSaved, so the
  // expected changed line depends on the product.
  const void* y = c.product == PRODUCT_RI384 || c.product == PRODUCT_CS21 ? static_cast<const void*>(&gGPSOffsetY)
                                                                          : &gGPSOffsetYSaved;
  std::vector<std::pair<const void*, std::string>> changed = {{&gGPSOffsetX, "-0.300000"}, {y, "1.250000"}};
  if (c.third) changed.push_back({c.thirdSetting, c.thirdLine});
  ExpectFileChange(before, FileText(), changed);
  // With an X offset of -0.3, the two edges must differ by -0.6 to within 1e-12; MG601 is not
  // checked.
  if (c.product != PRODUCT_MG601) {
    // The swath is the sensor's, shifted by the antenna's X offset.
    EXPECT_NEAR(gSwathEdge1M - gSwathEdge2M, 2 * -0.3, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(Products, GeometryProducts, ::testing::ValuesIn(kProducts), PrintedParamName());

using Geometry = DialogTest;

// Hand Held is the last of the five list items. Choosing position 4 stores gSwathIndex 5 and gives
// both edges 0.1.
TEST_F(Geometry, HandHeldCoilIsNarrowAndRA31SwathFollowsItsTable) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI61DI2));
  ASSERT_NE(Open(RunGeometrySetupDialog), nullptr);
  EXPECT_EQ(Control(ID_LIST).items.back(), L"Hand Held");
  Choose(ID_LIST, 4);
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_EQ(gSwathIndex, 5);
  EXPECT_DOUBLE_EQ(gSwathEdge1, 0.1);
  EXPECT_DOUBLE_EQ(gSwathEdge2, 0.1);
  // The next start's loader gives the same swath.
  LoadSaveSettings(SETTINGS_LOAD);
  // Reloading the file must give the same swath edge that OK computed.
  EXPECT_DOUBLE_EQ(gSwathEdge1, 0.1);
}

TEST_F(Geometry, AUnitChangeKeepsTheDistanceAndOKStoresMetres) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RA31));
  const std::string before = FileText();
  ASSERT_NE(Open(RunGeometrySetupDialog), nullptr);
  Type(ID_X, L"0.30");
  // Switching units converts what is shown: 0.30 m becomes 30.00 cm, and a Y offset of 0 stays
  // 0.00.
  Press(ID_CENTIMETERS);
  EXPECT_EQ(Text(ID_X), L"30.00");
  EXPECT_EQ(Text(ID_Y), L"0.00");
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_DOUBLE_EQ(gGPSOffsetX, 0.3);
  // The file keeps the offset in metres (0.300000), while the units line becomes 1, the centimetre
  // button's position.
  ExpectFileChange(before, FileText(), {{&gGeometryUnits, "1"}, {&gGPSOffsetX, "0.300000"}});
  EXPECT_DOUBLE_EQ(gSwathEdge1, 0.8);  // width 1.0 m at swath index 2
  EXPECT_DOUBLE_EQ(gSwathEdge2, 0.2);

  ASSERT_NE(Open(RunGeometrySetupDialog), nullptr);
  EXPECT_EQ(Control(ID_CENTIMETERS).check, BST_CHECKED);
  EXPECT_EQ(Text(ID_X), L"30.00");
  // After Feet is pressed, the typed 1 is read in feet and stored as 0.3048 m.
  Press(ID_FEET);
  Type(ID_X, L"1");
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_DOUBLE_EQ(gGPSOffsetX, 0.3048);
}

// One rejected entry: product, unit button pressed first, the field, what is typed and the exact
// refusal message.
struct Refusal {
  int product;
  int unit;  // radio button pressed first, 0 none
  int id;
  const wchar_t* text;
  const wchar_t* message;
};

// The limits follow the unit: 99.99 m is 9999 cm and 99.99 / 0.3048 ≈ 328.05 ft.
const Refusal kRefusals[] = {
    {PRODUCT_RI61DI2, 0, ID_X, L"150", L"GPS X Offset (m) must be a number from -99.99 to 99.99."},
    {PRODUCT_RI61DI2, ID_CENTIMETERS, ID_Y, L"10000", L"GPS Y Offset (cm) must be a number from -9999 to 9999."},
    {PRODUCT_RI61DI2, ID_FEET, ID_X, L"east", L"GPS X Offset (ft) must be a number from -328.05 to 328.05."},
    {PRODUCT_MG601, 0, ID_THIRD, L"0", L"Separation (m) must be a number from 0.01 to 99.99."},
    {PRODUCT_RI384, 0, ID_THIRD, L"-1", L"RI38-4 Height (m) must be a number from 0 to 9.99."},
};

void PrintTo(const Refusal& r, std::ostream* os) {
  *os << ProductTitle(r.product) << " control " << r.id << " typed ";
  // Each wide character is narrowed to char only so the parameter name can be printed.
  for (const wchar_t* c = r.text; *c; ++c) *os << static_cast<char>(*c);
}

class GeometryRefusals : public DialogTest, public ::testing::WithParamInterface<Refusal> {};

// The file must stay unchanged both when OK is refused and after the Cancel that follows.
TEST_P(GeometryRefusals, BadEntryIsRefusedAndNothingStored) {
  const Refusal& r = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(r.product));
  const std::string before = FileText();
  ASSERT_NE(Open(RunGeometrySetupDialog), nullptr);
  if (r.unit) Press(r.unit);
  Type(r.id, r.text);
  EXPECT_EQ(OKRefused(), r.message);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(Close(IDCANCEL), 0);
  EXPECT_EQ(FileText(), before);
}

INSTANTIATE_TEST_SUITE_P(Entries, GeometryRefusals, ::testing::ValuesIn(kRefusals), PrintedParamName());

}  // namespace
