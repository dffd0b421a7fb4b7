// Survey Setup driven as the operator would, for every product: what it
// shows, what OK writes, that Cancel writes nothing, and what it refuses.
#include "common/app_globals.h"
#include "common/product.h"
#include "dialog_fixture.h"
#include "instruments/ri61/ri61.h"
#include "settings/settings.h"
#include "settings/setup_dialogs.h"
#include "param_names.h"

namespace {

// Control IDs the tests use to address fields and labels of the running Survey Setup dialog.
enum { ID_MODE = 1110, ID_READINGS = 1111, ID_DIPOLE = 1173, ID_LINE = 1113, ID_LINE_INCREMENT = 1114,
       ID_SEQUENCE = 1115, ID_DIRECTION = 1116, ID_START = 1117, ID_INCREMENT = 1118, ID_INCREMENT_LABEL = 1119,
       ID_NULL = 1242, ID_READINGS_LABEL = 720, ID_DIPOLE_LABEL = 721, ID_OFFSET_X = 912 };

struct SurveyCase {
  int product;
  // Name of the dialog template the product's dialog must be built from; CS21 shares RI38-VI2's.
  const wchar_t* layout;
  bool readings;  // a readings-per-second field
};

const SurveyCase kProducts[] = {
    {PRODUCT_MG601, L"SURVEYSETUP601", false},    {PRODUCT_RI61RE2, L"SURVEYSETUPRE2", true},
    {PRODUCT_RI61DI2, L"SURVEYSETUP", true},      {PRODUCT_RA31, L"SURVEYSETUP31", true},
    {PRODUCT_RI38, L"SURVEYSETUP38", true},       {PRODUCT_DI34, L"SURVEYSETUP34", true},
    {PRODUCT_RI38VI2, L"SURVEYSETUP38VI2", true}, {PRODUCT_RI384, L"SURVEYSETUP384", false},
    {PRODUCT_CS21, L"SURVEYSETUP38VI2", true},
};

// Lets gtest print a case as its product title instead of raw bytes.
void PrintTo(const SurveyCase& c, std::ostream* os) { *os << ProductTitle(c.product); }

class SurveySetupProducts : public DialogTest, public ::testing::WithParamInterface<SurveyCase> {};

TEST_P(SurveySetupProducts, ShowsTheSettingsCancelKeepsThemOKWritesTheEdits) {
  const SurveyCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(c.product));
  const std::string before = FileText();
  // Taken before opening, because the Cancel check compares against the increment in force before
  // any edit.
  const double increment = gStationIncrementSaved;

  ASSERT_NE(Open(RunSurveySetupDialog), nullptr);
  EXPECT_EQ(AutomationDialogTemplate(dialog_), c.layout);
  EXPECT_EQ(Text(ID_LINE), gLineName);
  EXPECT_EQ(Text(ID_LINE_INCREMENT), Shown("%.2f", gLineIncrement));
  EXPECT_EQ(Control(ID_SEQUENCE).selection, gLineSequence);
  EXPECT_EQ(Control(ID_DIRECTION).selection, gLineDirection);
  EXPECT_EQ(Control(ID_DIRECTION).items.size(), 4u);
  EXPECT_EQ(Text(ID_START), Shown("%.3f", gStartStationSaved));
  EXPECT_EQ(Text(ID_INCREMENT), Shown("%.3f", increment));
  if (c.readings) {
    // The rate is shown as the reciprocal of the interval, e.g. 0.2 s gives "5.00".
    EXPECT_EQ(Text(ID_READINGS), Shown("%.2f", 1.0 / gReadingInterval));
  }
  // Only some templates have the null control; a zero hwnd means this layout lacks it.
  if (Control(ID_NULL).hwnd) {
    EXPECT_EQ(Control(ID_NULL).selection, gNullApply);
  }

  // Edits, then Cancel: nothing changes.
  Type(ID_LINE, L"X9");
  Type(ID_START, L"77");
  Choose(ID_DIRECTION, 3);
  // Close returns 0 for Cancel and 1 for OK; after Cancel the typed line name, start and direction
  // must leave no trace in memory or in the file.
  EXPECT_EQ(Close(IDCANCEL), 0);
  EXPECT_EQ(FileText(), before);
  EXPECT_STREQ(gLineName, L"1");
  EXPECT_EQ(gStationIncrement, increment);

  ASSERT_NE(Open(RunSurveySetupDialog), nullptr);
  Type(ID_LINE, L"L7");
  Type(ID_LINE_INCREMENT, L"2");
  Type(ID_START, L"12.5");
  Type(ID_INCREMENT, L"-0.5");
  EXPECT_EQ(Close(IDOK), 1);
  // RI61-DI2 keeps the start in gStartStationSaved and the increment in its per-mode array slot 0;
  // every other product writes gStartStation and gStationIncrementAuto.
  const void* start = c.product == PRODUCT_RI61DI2 ? static_cast<const void*>(&gStartStationSaved) : &gStartStation;
  const void* stored = c.product == PRODUCT_RI61DI2 ? static_cast<const void*>(&gDI2StationIncrement[0])
                                                    : &gStationIncrementAuto;
  // The file may differ from before only on the lines holding these four values.
  ExpectFileChange(before, FileText(),
                   {{gLineName, "L7"}, {&gLineIncrement, "2.000000"}, {start, "12.500000"}, {stored, "-0.500000"}});
  EXPECT_EQ(gCurrentStation, 12.5);
  EXPECT_EQ(gStationIncrement, -0.5);
  EXPECT_EQ(gStationIncrementSaved, -0.5);
}

INSTANTIATE_TEST_SUITE_P(Products, SurveySetupProducts, ::testing::ValuesIn(kProducts), PrintedParamName());

using SurveySetup = DialogTest;

TEST_F(SurveySetup, RI61DI2WheelModeUsesItsOwnIncrement) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_RI61DI2));
  const std::string before = FileText();
  ASSERT_NE(Open(RunSurveySetupDialog), nullptr);
  EXPECT_EQ(Control(ID_MODE).items, (std::vector<std::wstring>{L"Auto", L"Wheel", L"Manual"}));
  // Mode index 1 is Wheel: the rate field reads "Not Available", and the increment field switches
  // to the wheel value, slot 1 of the RI61-DI2 increment array.
  Choose(ID_MODE, 1);
  EXPECT_EQ(Text(ID_READINGS), L"Not Available");
  EXPECT_EQ(Text(ID_INCREMENT_LABEL), L"Wheel Increment:");
  EXPECT_EQ(Text(ID_INCREMENT), L"0.200");
  Type(ID_INCREMENT, L"0.25");
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_EQ(gStationIncrementWheel, 0.25);
  EXPECT_EQ(gTriggerMode, 1);
  ExpectFileChange(before, FileText(), {{&gSurveyMode, "1"}, {&gDI2StationIncrement[1], "0.250000"}});
}

TEST_F(SurveySetup, ReadingRateSetsTheIntervalAndDI34ManualCountsReadings) {
  ASSERT_NO_FATAL_FAILURE(Prepare(PRODUCT_DI34));
  ASSERT_NE(Open(RunSurveySetupDialog), nullptr);
  Type(ID_READINGS, L"3");
  Choose(ID_DIPOLE, 5);  // Horizontal-40m
  EXPECT_EQ(Close(IDOK), 1);
  // 3 readings per second gives 1000 / 3, held as 333 ms.
  EXPECT_EQ(gReadingIntervalMs, 333);
  EXPECT_EQ(gDI34DipoleLetter, 'H');
  EXPECT_EQ(gDI34Spacing, 40);

  ASSERT_NE(Open(RunSurveySetupDialog), nullptr);
  // Picking the second mode entry stores survey mode 2, the manual mode, which relabels the fields
  // to samples per reading and configurations.
  Choose(ID_MODE, 1);
  EXPECT_EQ(Text(ID_READINGS_LABEL), L"Samples/Rdg:");
  EXPECT_EQ(Text(ID_DIPOLE_LABEL), L"Configurations:");
  EXPECT_EQ(Control(ID_DIPOLE).items.back(), L"6 readings");
  // Zero, above 999 and non-numbers all get the same message; OK stays refused until 25 is typed.
  for (const wchar_t* bad : {L"0", L"1000", L"many"}) {
    Type(ID_READINGS, bad);
    EXPECT_EQ(OKRefused(), L"Samples/Rdg must be a number from 1 to 999.") << bad;
  }
  Type(ID_READINGS, L"25");
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_EQ(gSurveyMode, 2);
  EXPECT_EQ(gReadingsPerStation, 25);
  EXPECT_EQ(gReplaceRecordValues, 1);
}

// Each bad entry is refused with a message naming the field and what it
// takes; nothing is stored until every entry is good.
struct Refusal {
  int product;
  int id;
  const wchar_t* text;
  const wchar_t* message;
};

// Each entry names the product, the field, the bad entry and the start of the expected message;
// the line message continues past its colon.
const Refusal kRefusals[] = {
    {PRODUCT_RI61DI2, ID_READINGS, L"0", L"Readings/second must be a number from 0.01 to 20."},
    {PRODUCT_RI61DI2, ID_READINGS, L"fast", L"Readings/second must be a number from 0.01 to 20."},
    {PRODUCT_RI61DI2, ID_READINGS, L"25", L"Readings/second must be a number from 0.01 to 20."},
    {PRODUCT_RI61DI2, ID_LINE, L"", L"Survey Line must have 1 to 12 characters:"},
    {PRODUCT_RI61DI2, ID_LINE_INCREMENT, L"5000", L"Line Increment must be a number from -1000 to 1000."},
    {PRODUCT_RI61DI2, ID_START, L"1e7", L"Start Station must be a number from -999999 to 999999."},
    {PRODUCT_RI61DI2, ID_INCREMENT, L"0", L"Station Increment must be a number from -99.999 to 99.999, not 0."},
    {PRODUCT_RI61DI2, ID_INCREMENT, L"1 m", L"Station Increment must be a number from -99.999 to 99.999, not 0."},
    {PRODUCT_RI61RE2, ID_OFFSET_X, L"150", L"GPS X Offset (m) must be a number from -99.99 to 99.99."},
};

class SurveySetupRefusals : public DialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(SurveySetupRefusals, EachBadEntryIsRefusedAndNothingStored) {
  const int product = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(product));
  const std::string before = FileText();
  ASSERT_NE(Open(RunSurveySetupDialog), nullptr);
  // Typed first, but not stored until the final OK succeeds, which proves that refused OKs store
  // nothing.
  Type(ID_LINE, L"L8");
  for (const Refusal& r : kRefusals) {
    if (r.product != product) continue;
    std::wstring good = Text(r.id);
    Type(r.id, r.text);
    // rfind at position 0 checks that the message starts with the expected text. The good text is
    // then typed back, so each refusal comes from one field only.
    EXPECT_EQ(OKRefused().rfind(r.message, 0), 0u) << r.text;
    Type(r.id, good.c_str());
  }
  EXPECT_STREQ(gLineName, L"1");
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(Close(IDOK), 1);
  EXPECT_STREQ(gLineName, L"L8");
}

INSTANTIATE_TEST_SUITE_P(Products, SurveySetupRefusals, ::testing::Values(PRODUCT_RI61DI2, PRODUCT_RI61RE2),
                         [](const ::testing::TestParamInfo<int>& info) { return ProductTitle(info.param); });

}  // namespace
