// The RI61-RE2 with its target alarm on and a marker key held while a line
// is recorded: each reading redraws the MARKER field and the alarm boxes,
// and both stay whole, the lit box red and the word MARKER readable, on the
// screens whose top line is short (the other screens and the map-hidden
// view are checked by the logging screen's fit test).
#include <algorithm>
#include <cstdio>
#include <string>

#include "program_with_devices.h"

namespace {

// A steady reading far above the alarm level on the left (or only) coil and
// far below it on the right one, so every reading lights the left coil's
// box.
constexpr int16_t kEarly = 3000, kLate = 600, kRightEarly = 100, kRightLate = 20, kReference = 2000;

struct MarkerCase {
  const char* name;
  const char* screen;
  int coils;
  int navEdition;
};
void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.name; }

// Ink of black text: black, or dark grey where it is smoothed.
bool Ink(COLORREF c) { return std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 128; }

class RE2MarkerAlarmTest : public SurveyProgramTest, public ::testing::WithParamInterface<MarkerCase> {
 protected:
  // Every pixel of the box is red.
  std::string BoxNotRed(const RECT& box) {
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        if (plat::ProbeWindowPixel(screen_, x, y) != RGB(255, 0, 0)) {
          char line[96];
          std::snprintf(line, sizeof line, "box [%ld,%ld,%ld,%ld] not red at (%d,%d)", static_cast<long>(box.left),
                        static_cast<long>(box.top), static_cast<long>(box.right), static_cast<long>(box.bottom), x, y);
          return line;
        }
    return {};
  }
  // The word MARKER is on the screen whole: its text is still recorded,
  // nothing but its grey ink on the button face lies in its box (a box's
  // red or white over it would), and each sixth of the box holds ink.
  std::string MarkerNotWhole() {
    plat::DrawnText marker;
    if (!plat::FindWindowText(screen_, L"MARKER", &marker)) return "MARKER not shown";
    const RECT& r = marker.rect;
    const int face = GetRValue(GetSysColor(COLOR_BTNFACE));
    char line[128];
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = plat::ProbeWindowPixel(screen_, x, y);
        if (GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && GetRValue(c) <= face) continue;
        std::snprintf(line, sizeof line, "MARKER [%ld,%ld,%ld,%ld] painted over at (%d,%d)", static_cast<long>(r.left),
                      static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom), x, y);
        return line;
      }
    const int width = r.right - r.left;
    for (int part = 0; part < 6; ++part) {
      bool ink = false;
      for (int x = r.left + part * width / 6; x < r.left + (part + 1) * width / 6 && !ink; ++x)
        for (int y = r.top; y < r.bottom && !ink; ++y) ink = Ink(plat::ProbeWindowPixel(screen_, x, y));
      if (ink) continue;
      std::snprintf(line, sizeof line, "MARKER [%ld,%ld,%ld,%ld] has no ink in its part %d of 6",
                    static_cast<long>(r.left), static_cast<long>(r.top), static_cast<long>(r.right),
                    static_cast<long>(r.bottom), part + 1);
      return line;
    }
    return {};
  }
};

TEST_P(RE2MarkerAlarmTest, TheLitAlarmBoxAndTheMarkerAreBothShown) {
  const MarkerCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(
      StartRE2Streaming(c.coils, kEarly, kLate, kRightEarly, kRightLate, kReference, c.navEdition, c.screen));
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    gRE2AlarmType = 1;  // Simple: lit while the reading is above the level
    gRE2AlarmAudio = 0;
    gRE2AlarmChannel = 0;
    gRE2AmplitudeAlarm = 100.0;
  }));
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\RE2MARK.RX2"));
  // A digit held down marks the readings while it is held.
  ASSERT_TRUE(AutomationKeyEvent('1', true));

  RECT box{};
  ASSERT_TRUE(AutomationRunOnUiThread([&] { box = gChannelIndicatorInnerRects[0]; }));
  std::string fault;
  const bool shown = AutomationWaitUntil([&] {
    fault = BoxNotRed(box);
    if (fault.empty()) fault = MarkerNotWhole();
    return fault.empty();
  });
  SaveSurveyScreen((std::string("re2_marker_alarm_") + c.name + ".png").c_str());
  AutomationKeyEvent('1', false);
  EXPECT_TRUE(shown) << fault;
}

INSTANTIATE_TEST_SUITE_P(Screens, RE2MarkerAlarmTest,
                         ::testing::Values(MarkerCase{"one_coil_1024x768_nav", "1024x768", 1, 1},
                                           MarkerCase{"two_coils_1024x600", "1024x600", 2, 0},
                                           MarkerCase{"two_coils_800x600", "800x600", 2, 0},
                                           MarkerCase{"one_coil_800x600_nav", "800x600", 1, 1}),
                         [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

}  // namespace
