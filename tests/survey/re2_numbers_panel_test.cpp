// The RI61-RE2's numbers panel as the operator reads it: with one coil or
// two, in either edition and on every screen the program supports, each
// value the instrument sent stands on the row of the label that names it.
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "program_with_devices.h"

namespace {

// Channel words the instrument repeats: early and late of the left (or the
// only) coil, early and late of the right one; decade byte 0xFF (every
// channel x100) and a steady reference of 2000.
constexpr int16_t kLeftEarly = 2000, kLeftLate = 500, kRightEarly = 1200, kRightLate = 250;
constexpr int16_t kReference = 2000;

// Millivolts of a channel word: counts x 20 / 100, normalized to 1585.6
// over the reference, no null values.
double Millivolts(int16_t counts) { return counts * 20.0 / 100.0 * 1585.6 / kReference; }

struct PanelCase {
  const char* name;
  const char* screen;
  int coils;
  int navEdition;
};
void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

struct Row {
  const wchar_t* label;
  double value;
};

// The labels with the values that belong beside them.
std::vector<Row> ExpectedRows(int coils, double leftCoef, double rightCoef) {
  const double le = Millivolts(kLeftEarly), ll = Millivolts(kLeftLate);
  const double re = Millivolts(kRightEarly), rl = Millivolts(kRightLate);
  if (coils == 1) return {{L"ChE:", le}, {L"ChL:", ll}, {L"ChF:", le - leftCoef * ll}};
  return {{L"LE:", le}, {L"LL:", ll}, {L"LF:", le - leftCoef * ll},
          {L"RE:", re}, {L"RL:", rl}, {L"RF:", re - rightCoef * rl}};
}

bool IsNumber(const std::wstring& text, double* value) {
  wchar_t* end = nullptr;
  *value = std::wcstod(text.c_str(), &end);
  return end != text.c_str() && *end == 0 && text.find(L'.') != std::wstring::npos;
}

// What is wrong with the panel as drawn now: per label, the values found on
// its row right of it when they are not just its own. Empty when each
// value stands beside its label.
std::string Misplaced(const std::vector<plat::DrawnText>& texts, const std::vector<Row>& rows) {
  std::string faults;
  for (const Row& row : rows) {
    const plat::DrawnText* label = nullptr;
    for (const plat::DrawnText& t : texts)
      if (t.text == row.label) label = &t;
    char line[160];
    if (!label) {
      std::snprintf(line, sizeof line, "%ls not shown; ", row.label);
      faults += line;
      continue;
    }
    std::vector<double> onRow;
    for (const plat::DrawnText& t : texts) {
      double v;
      const int middle = (t.rect.top + t.rect.bottom) / 2;
      if (IsNumber(t.text, &v) && middle >= label->rect.top && middle < label->rect.bottom &&
          t.rect.left >= label->rect.right)
        onRow.push_back(v);
    }
    if (onRow.size() == 1 && std::fabs(onRow[0] - row.value) < 0.06) continue;
    std::snprintf(line, sizeof line, "%ls (%.1f expected) shows", row.label, row.value);
    faults += line;
    for (double v : onRow) {
      std::snprintf(line, sizeof line, " %.1f", v);
      faults += line;
    }
    faults += "; ";
  }
  return faults;
}

std::string AllTexts(const std::vector<plat::DrawnText>& texts) {
  std::string all;
  for (const plat::DrawnText& t : texts) {
    char line[160];
    std::snprintf(line, sizeof line, "\"%ls\" at (%ld,%ld)-(%ld,%ld)\n", t.text.c_str(), static_cast<long>(t.rect.left),
                  static_cast<long>(t.rect.top), static_cast<long>(t.rect.right), static_cast<long>(t.rect.bottom));
    all += line;
  }
  return all;
}

class RE2NumbersPanelTest : public SurveyProgramTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(RE2NumbersPanelTest, EachValueStandsOnTheRowOfItsLabel) {
  const PanelCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(
      StartRE2Streaming(c.coils, kLeftEarly, kLeftLate, kRightEarly, kRightLate, kReference, c.navEdition, c.screen));
  double leftCoef = 0, rightCoef = 0;
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    leftCoef = gFilterCoefLeft;
    rightCoef = gFilterCoefRight;
  }));
  ASSERT_TRUE(StartLogging());

  const std::vector<Row> rows = ExpectedRows(c.coils, leftCoef, rightCoef);
  std::vector<plat::DrawnText> texts;
  std::string faults;
  const bool placed = AutomationWaitUntil([&] {
    AutomationRunOnUiThread([&] { texts = plat::GetWindowTexts(gNumbersWnd); });
    faults = Misplaced(texts, rows);
    return faults.empty();
  });
  SaveSurveyScreen((std::string("re2_numbers_") + c.name + ".png").c_str());
  EXPECT_TRUE(placed) << faults << "\nthe panel's texts:\n" << AllTexts(texts);
}

INSTANTIATE_TEST_SUITE_P(Screens, RE2NumbersPanelTest,
                         ::testing::Values(PanelCase{"one_coil_1280x800", "1280x800", 1, 0},
                                           PanelCase{"two_coils_1280x800", "1280x800", 2, 0},
                                           PanelCase{"one_coil_1024x768_nav", "1024x768", 1, 1},
                                           PanelCase{"two_coils_1024x768_nav", "1024x768", 2, 1},
                                           PanelCase{"one_coil_800x600", "800x600", 1, 0},
                                           PanelCase{"two_coils_800x600_nav", "800x600", 2, 1},
                                           PanelCase{"one_coil_600x1024_nav", "600x1024", 1, 1},
                                           PanelCase{"two_coils_600x1024", "600x1024", 2, 0},
                                           PanelCase{"one_coil_800x1280", "800x1280", 1, 0},
                                           PanelCase{"two_coils_800x1280_nav", "800x1280", 2, 1}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

}  // namespace
