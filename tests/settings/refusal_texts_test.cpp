// Every entry a setup dialog refuses: the operator types what the field does
// not take and presses OK. The box names the field and the range it accepts,
// the same text whatever was typed; the dialog stays open and nothing is
// stored.
#include "common/product.h"
#include "dialog_fixture.h"
#include "message_box_recorder.h"
#include "settings/settings.h"
#include "settings/setup_dialogs.h"

namespace {

// Survey setup
enum { SURVEY_MODE = 1110, READINGS = 1111, SURVEY_LINE = 1113, SURVEY_LINE_INCREMENT = 1114, SURVEY_START = 1117,
       SURVEY_INCREMENT = 1118, SURVEY_OFFSET_X = 912, SURVEY_OFFSET_Y = 913 };
// System setup
enum { SENSORS = 910, FACTOR_LEFT = 914, FACTOR_RIGHT = 915, TILT_STATE = 1127, HEIGHT = 1309 };
// Geometry
enum { GEOMETRY_X = 1151, GEOMETRY_Y = 1152, GEOMETRY_THIRD = 1153, CENTIMETERS = 1156, FEET = 1157 };
// GPS port setup and warning mask
enum { DILUTION = 1247, MASK_DILUTION = 1252 };
// Alarm
enum { ALARM_TYPE = 901, LEVEL = 900, MIN_LEVEL = 902, MAX_LEVEL = 903 };
// Reading and speed scales
enum { MIN1 = 1174, MAX1 = 1177, MIN2 = 1183, MAX2 = 1185, NEW_SPEED = 1192 };
// New line, new station, comment
enum { NEW_LINE = 1106, LINE_INCREMENT = 1107, LINE_START = 1108, LINE_INCREMENT_STATION = 1109, NEW_STATION = 1188,
       COMMENT = 1190 };

// Caption of every box in the table except the filter factor ones, which carry their own caption.
const wchar_t kWarning[] = L"WARNING";
// Starts with CR LF, so the character rule always sits on its own line below the count.
const wchar_t kKeyboardOnly[] = L"\r\nletters, digits, spaces and signs of the keyboard only.";

// What makes the field usable before it is typed into: a list choice, or a
// button pressed (a radio of units).
struct Before {
  // 0 means the field is usable as soon as the dialog opens, and the test skips this step.
  int id = 0;
  int choice = -1;  // -1: press the button
};

// One field of one dialog for one product. Each entry in typed is entered into the same open
// dialog, and each must bring exactly the same text and caption.
struct RefusalCase {
  const char* name;
  int product;
  // Opens the dialog under test; passed to Open.
  INT_PTR (*run)(HWND owner);
  Before before;
  int id;
  std::vector<const wchar_t*> typed;
  const wchar_t* caption;
  // Compared whole, so one changed character or line break fails the case.
  std::wstring text;
};

// Builds the character-count refusal; Chars(L"Comment", 11) gives "Comment must have 1 to 11
// characters:" followed by the keyboard line.
std::wstring Chars(const wchar_t* field, int most) {
  return std::wstring(field) + L" must have 1 to " + std::to_wstring(most) + L" characters:" + kKeyboardOnly;
}

// The entered value is echoed between parentheses. The cases pass "1200.0" for a typed "1200", so
// a number comes back with one decimal, while "abc" and "1e300" come back as typed. The previous
// value named in the text stays fixed.
std::wstring FilterFactor(const wchar_t* side, const wchar_t* entered) {
  return std::wstring(L"Entered Filter Factor for ") + side + L" Coil ( " + entered +
         L" )\r\n is out of valid range ( 125 to 1000 ).\r\nProgram restores previous value ( 310.0 )\r\n";
}

// Each entry becomes one test instance named by its name, so names must be unique. Different
// dialogs can expect the same text: SurveyOffsetX and GeometryXMetres both expect the metre offset
// range.
const RefusalCase kCases[] = {
    // Survey Setup
    {"ReadingsPerSecond", PRODUCT_RI61DI2, RunSurveySetupDialog, {}, READINGS, {L"0", L"25", L"-3", L"fast"}, kWarning,
     L"Readings/second must be a number from 0.01 to 20."},
    {"SamplesPerReading", PRODUCT_DI34, RunSurveySetupDialog, {SURVEY_MODE, 1}, READINGS, {L"0", L"1000", L"many"},
     kWarning, L"Samples/Rdg must be a number from 1 to 999."},
    {"SurveyLine", PRODUCT_RI61DI2, RunSurveySetupDialog, {}, SURVEY_LINE, {L"", L"L\u00e9"},
     kWarning, Chars(L"Survey Line", 12)},
    {"SurveyLineIncrement", PRODUCT_RI61DI2, RunSurveySetupDialog, {}, SURVEY_LINE_INCREMENT,
     {L"5000", L"-1000.5", L"next"}, kWarning, L"Line Increment must be a number from -1000 to 1000."},
    {"SurveyStartStation", PRODUCT_RI61DI2, RunSurveySetupDialog, {}, SURVEY_START, {L"1e7", L"-1000000", L""},
     kWarning, L"Start Station must be a number from -999999 to 999999."},
    {"SurveyStationIncrement", PRODUCT_RI61DI2, RunSurveySetupDialog, {}, SURVEY_INCREMENT, {L"0", L"150", L"1 m"},
     kWarning, L"Station Increment must be a number from -99.999 to 99.999, not 0."},
    {"SurveyOffsetX", PRODUCT_RI61RE2, RunSurveySetupDialog, {}, SURVEY_OFFSET_X, {L"150", L"-100", L"x"}, kWarning,
     L"GPS X Offset (m) must be a number from -99.99 to 99.99."},
    {"SurveyOffsetY", PRODUCT_RI61RE2, RunSurveySetupDialog, {}, SURVEY_OFFSET_Y, {L"100", L"-150", L"inf"}, kWarning,
     L"GPS Y Offset (m) must be a number from -99.99 to 99.99."},
    // System Setup
    {"AntennaHeight", PRODUCT_RI61DI2, RunSystemSetupDialog, {TILT_STATE, 1}, HEIGHT, {L"12", L"-1", L"high"},
     kWarning, L"GPS Antenna Height (metres) must be a number from 0 to 9.99."},
    {"FilterFactorLeftHigh", PRODUCT_RI61RE2, RunSystemSetupDialog, {}, FACTOR_LEFT, {L"1200"},
     L"Filter Factor Left Coil", FilterFactor(L"Left", L"1200.0")},
    {"FilterFactorLeftLow", PRODUCT_RI61RE2, RunSystemSetupDialog, {}, FACTOR_LEFT, {L"0", L"0.0"},
     L"Filter Factor Left Coil", FilterFactor(L"Left", L"0.0")},
    // No number: the text as typed, never a number nobody typed.
    {"FilterFactorLeftText", PRODUCT_RI61RE2, RunSystemSetupDialog, {}, FACTOR_LEFT, {L"abc"},
     L"Filter Factor Left Coil", FilterFactor(L"Left", L"abc")},
    {"FilterFactorLeftHuge", PRODUCT_RI61RE2, RunSystemSetupDialog, {}, FACTOR_LEFT, {L"1e300"},
     L"Filter Factor Left Coil", FilterFactor(L"Left", L"1e300")},
    {"FilterFactorRight", PRODUCT_RI61RE2, RunSystemSetupDialog, {SENSORS, 1}, FACTOR_RIGHT, {L"99"},
     L"Filter Factor Right Coil", FilterFactor(L"Right", L"99.0")},
    // Geometry, in the unit on show
    {"GeometryXMetres", PRODUCT_RI61DI2, RunGeometrySetupDialog, {}, GEOMETRY_X, {L"150", L"-99.995", L"east"},
     kWarning, L"GPS X Offset (m) must be a number from -99.99 to 99.99."},
    {"GeometryYCentimetres", PRODUCT_RI61DI2, RunGeometrySetupDialog, {CENTIMETERS}, GEOMETRY_Y,
     {L"10000", L"-10000", L""}, kWarning, L"GPS Y Offset (cm) must be a number from -9999 to 9999."},
    {"GeometryXFeet", PRODUCT_RI61DI2, RunGeometrySetupDialog, {FEET}, GEOMETRY_X, {L"400", L"-329"}, kWarning,
     L"GPS X Offset (ft) must be a number from -328.05 to 328.05."},
    {"GeometrySeparation", PRODUCT_MG601, RunGeometrySetupDialog, {}, GEOMETRY_THIRD, {L"0", L"100", L"wide"},
     kWarning, L"Separation (m) must be a number from 0.01 to 99.99."},
    {"GeometryHeight", PRODUCT_RI384, RunGeometrySetupDialog, {}, GEOMETRY_THIRD, {L"-1", L"10", L"?"}, kWarning,
     L"RI38-4 Height (m) must be a number from 0 to 9.99."},
    // GPS
    {"Dilution", PRODUCT_RI61DI2, RunGPSPortSetupDialog, {}, DILUTION, {L"0", L"100", L"x"}, kWarning,
     L"Dilution must be a number from 0.1 to 99.9."},
    {"MaskDilution", PRODUCT_RI38, RunGPSMaskDialog, {}, MASK_DILUTION, {L"0.05", L"120", L""}, kWarning,
     L"Dilution must be a number from 0.1 to 99.9."},
    // RI61-RE2 alarm
    {"AlarmLevel", PRODUCT_RI61RE2, RunAlarmSetupDialog, {ALARM_TYPE, 1}, LEVEL, {L"-1", L"100001", L"loud"},
     kWarning, L"Amplitude Alarm Level (mV) must be a number from 0 to 100000."},
    {"AlarmMinimum", PRODUCT_RI61RE2, RunAlarmSetupDialog, {ALARM_TYPE, 2}, MIN_LEVEL, {L"-5", L"1e6", L"low"},
     kWarning, L"Minimum Amplitude Level (mV) must be a number from 0 to 100000."},
    {"AlarmMaximum", PRODUCT_RI61RE2, RunAlarmSetupDialog, {ALARM_TYPE, 2}, MAX_LEVEL, {L"-5", L"1e6", L"high"},
     kWarning, L"Maximum Amplitude Level (mV) must be a number from 0 to 100000."},
    {"AlarmBand", PRODUCT_RI61RE2, RunAlarmSetupDialog, {ALARM_TYPE, 2}, MIN_LEVEL, {L"100000"}, kWarning,
     L"Minimum Amplitude Level must not be above Maximum Amplitude Level."},
    // Scales
    {"ScaleMinimum", PRODUCT_RI61DI2, RunReadingScaleDialog, {}, MIN1, {L"-2000000", L"min"}, kWarning,
     L"Minimum must be a number from -1000000 to 1000000."},
    {"ScaleMaximum", PRODUCT_RI61DI2, RunReadingScaleDialog, {}, MAX1, {L"2e6", L""}, kWarning,
     L"Maximum must be a number from -1000000 to 1000000."},
    {"ScaleSpan", PRODUCT_RI61DI2, RunReadingScaleDialog, {}, MAX1, {L"-600", L"0.05"}, kWarning,
     L"Maximum must be at least 0.1 above Minimum."},
    {"ScaleConductivity", PRODUCT_RA31, RunReadingScaleDialog, {}, MAX1, {L"2e6", L"x"}, kWarning,
     L"Conductivity Maximum must be a number from -1000000 to 1000000."},
    {"ScaleInphase", PRODUCT_RA31, RunReadingScaleDialog, {}, MIN2, {L"-2e6", L"x"}, kWarning,
     L"Inphase Minimum must be a number from -1000000 to 1000000."},
    {"SpeedScale", PRODUCT_RI61DI2, RunSpeedScaleDialog, {}, NEW_SPEED, {L"0", L"1001", L"fast"}, kWarning,
     L"New Speed Bar Scale must be a number from 0.1 to 1000."},
    // New line, new station, comment
    {"NewLine", PRODUCT_RI38, RunNewLineDialog, {}, NEW_LINE, {L"", L"N\u00ba5"}, kWarning,
     Chars(L"New Line", 12)},
    {"NewLineIncrement", PRODUCT_RI38, RunNewLineDialog, {}, LINE_INCREMENT, {L"1001", L"x"}, kWarning,
     L"Line Increment must be a number from -1000 to 1000."},
    {"NewLineStartStation", PRODUCT_RI38, RunNewLineDialog, {}, LINE_START, {L"-1e6", L"x"}, kWarning,
     L"Start Station must be a number from -999999 to 999999."},
    {"NewLineStationIncrement", PRODUCT_RI38, RunNewLineDialog, {}, LINE_INCREMENT_STATION, {L"0", L"-100"},
     kWarning, L"Station Increment must be a number from -99.999 to 99.999, not 0."},
    {"NewStation", PRODUCT_RI38, RunNewStationDialog, {}, NEW_STATION, {L"1000000", L"", L"x"}, kWarning,
     L"New Station must be a number from -999999 to 999999."},
    {"Comment", PRODUCT_RI38, RunCommentDialog, {}, COMMENT, {L"", L"20\u00b0C"}, kWarning,
     Chars(L"Comment", 11)},
};

// Google Test prints a parameter through this; only the name is printed, not the function pointer
// and wide strings.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalTexts : public DialogTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTexts, TheBoxNamesTheFieldAndItsRangeWhateverWasTyped) {
  const RefusalCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(c.product));
  // Snapshot of the settings file before anything is typed; compared after the loop to show that
  // no refusal stored a value.
  const std::string before = FileText();
  ASSERT_NE(Open(c.run), nullptr);
  // The preparing step runs only when the case names a control, using Choose for a list entry and
  // Press for a button.
  if (c.before.id != 0) {
    if (c.before.choice >= 0)
      ASSERT_TRUE(Choose(c.before.id, c.before.choice));
    else
      ASSERT_TRUE(Press(c.before.id));
  }
  // A disabled field would take no typing, and the case would test nothing.
  ASSERT_TRUE(Control(c.id).enabled);
  // The dialog is not reopened between entries, so after each refusal it must still be open and
  // take the next entry.
  for (const wchar_t* typed : c.typed) {
    // Failure messages name the entry that was being tested.
    SCOPED_TRACE(testing::Message() << "typed \"" << std::wstring(typed) << "\"");
    ASSERT_TRUE(Type(c.id, typed));
    EXPECT_EQ(OKRefused(), c.text);
    // The caption of the same refusal box, checked separately from its text.
    EXPECT_EQ(gRecordedBoxCaption, c.caption);
  }
  EXPECT_EQ(FileText(), before);
  // Cancel must close the dialog with 0, after every entry was refused.
  EXPECT_EQ(Close(IDCANCEL), 0);
}

// Test names come from the case names, and Google Test accepts only letters, digits and
// underscores in them.
INSTANTIATE_TEST_SUITE_P(Fields, RefusalTexts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
