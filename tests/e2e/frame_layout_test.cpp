// The frame and its main menu on screens of every shape: where they stand
// and how large they are, as a user sees them.
#include "program_fixture.h"

namespace {

// Position and size rather than edges, so ExpectBox can compare the four fields one by one and a
// failure names the one that is off.
struct Box {
  int x, y, width, height;
};

struct ScreenCase {
  const char* screen;
  Box frame;        // outer rectangle on the screen
  int clientWidth;  // client area under the 29-pixel caption
  // Frame height less the caption: 762 - 29 = 733 on the 1920x1080 screen, 730 - 29 = 701 on
  // 1366x768.
  int clientHeight;
  Box logging;  // button 420, client coordinates
  Box exit;     // button 429
  int buttonFontHeight;
};

// Both 1280-wide frames sit centred across their screens: (1920 - 1280) / 2 = 320 and (1366 -
// 1280) / 2 = 43. On the two portrait screens Exit stands left of Logging on the same row.
const ScreenCase kScreens[] = {
    {"1920x1080", {320, 140, 1280, 762}, 1280, 733, {821, 30, 213, 112}, {1037, 490, 213, 112}, 28},
    {"1366x768", {43, 0, 1280, 730}, 1280, 701, {821, 30, 213, 105}, {1037, 462, 213, 105}, 28},
    {"1024x768", {0, 0, 1024, 730}, 1024, 701, {651, 30, 170, 105}, {824, 462, 170, 105}, 18},
    {"1280x800", {0, 0, 1280, 762}, 1280, 733, {821, 30, 213, 112}, {1037, 490, 213, 112}, 28},
    {"800x600", {0, 0, 800, 562}, 800, 533, {600, 30, 170, 36}, {600, 381, 170, 36}, 18},
    {"600x1024", {0, 0, 600, 986}, 600, 957, {160, 794, 417, 131}, {20, 794, 137, 131}, 18},
    {"800x1280", {0, 0, 800, 1242}, 800, 1213, {210, 1013, 567, 170}, {20, 1013, 187, 170}, 24},
};

// Lets gtest print a failing case by its screen name instead of its raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.screen; }

class FrameLayoutTest : public ProgramTest, public ::testing::WithParamInterface<ScreenCase> {};

// Offsets the child's outer rectangle from the frame's client corner, so both rectangles must come
// in the same coordinates for the subtraction to hold.
Box ClientBox(HWND frame, HWND child) {
  RECT client = AutomationClientRect(frame);
  RECT r = AutomationWindowRect(child);
  return {r.left - client.left, r.top - client.top, r.right - r.left, r.bottom - r.top};
}

void ExpectBox(const Box& expected, const Box& actual, const char* what) {
  EXPECT_EQ(expected.x, actual.x) << what;
  EXPECT_EQ(expected.y, actual.y) << what;
  EXPECT_EQ(expected.width, actual.width) << what;
  EXPECT_EQ(expected.height, actual.height) << what;
}

TEST_P(FrameLayoutTest, FrameAndMenuButtonsFitTheScreen) {
  const ScreenCase& c = GetParam();
  // A failed start ends the test here, before any rectangle of a missing frame is read.
  ASSERT_NO_FATAL_FAILURE(Start(c.screen));
  RECT outer = AutomationWindowRect(frame_);
  ExpectBox(c.frame, {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top}, "frame");
  RECT client = AutomationClientRect(frame_);
  EXPECT_EQ(c.clientWidth, client.right - client.left);
  EXPECT_EQ(c.clientHeight, client.bottom - client.top);
  EXPECT_EQ(L"Zozoz61DI2", AutomationWindowText(frame_));

  HWND logging = AutomationFindWindow(nullptr, L"&Logging", 420, frame_);
  HWND exit = AutomationFindWindow(nullptr, L"E&xit", 429, frame_);
  // Without a Logging button nothing below can be checked, so the test is skipped; Exit is
  // required only once Logging exists.
  if (!logging) GTEST_SKIP() << "the window system has no push buttons yet";
  ASSERT_NE(exit, nullptr);
  ExpectBox(c.logging, ClientBox(frame_, logging), "Logging button");
  ExpectBox(c.exit, ClientBox(frame_, exit), "Exit button");
  EXPECT_TRUE(AutomationIsVisible(logging));

  LOGFONTW font{};
  // The font is read on the UI thread into the captured LOGFONTW. If nothing is filled it stays
  // zeroed and both checks below fail.
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    HFONT f = reinterpret_cast<HFONT>(SendMessageW(logging, WM_GETFONT, 0, 0));
    GetObjectW(f, sizeof font, &font);
  }));
  EXPECT_EQ(c.buttonFontHeight, font.lfHeight);
  EXPECT_EQ(600, font.lfWeight);
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           std::string name = info.param.screen;
                           // Every 'x' becomes '_', so "1920x1080" yields the test name
                           // Screen1920_1080.
                           for (char& ch : name) {
                             if (ch == 'x') ch = '_';
                           }
                           return "Screen" + name;
                         });

}  // namespace
