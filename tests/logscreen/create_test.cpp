// What the logging screen's creation builds: its children with their ids,
// classes, styles, labels and fonts, and which channel selector buttons are
// shown and checked.
#include <gtest/gtest.h>

#include <string>

#include "app/logscreen/logscreen.h"
#include "app/logscreen/layout.h"
#include "app/logscreen/neighbours.h"
#include "logscreen_fixture.h"
#include "settings/settings.h"

namespace {

// Class name of a window, read into a zeroed 64-character buffer, so a failed read gives an empty
// string and longer names are cut to 63 characters.
std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

// Window text, read the same way; texts longer than 63 characters are cut short.
std::wstring TextOf(HWND hwnd) {
  wchar_t text[64] = {};
  GetWindowTextW(hwnd, text, 64);
  return text;
}

// Every display is checked for its parent, class, control id and the WS_CHILD and WS_BORDER
// styles. Straight after creation only the numbers, speed and map displays are visible. The three
// curve displays share id 600.
TEST(Create, DisplayWindowsWithTheirClassesIdsAndStyles) {
  CreateLoggingScreen({PRODUCT_RI61DI2, 1280, 800});
  struct Child {
    HWND hwnd;
    const wchar_t* className;
    int id;
    bool visible;
  };
  const Child children[] = {
      {gCurveWnd1, L"CurveWnd", 600, false},  {gCurveWnd2, L"CurveWnd", 600, false},
      {gCurveWnd3, L"CurveWnd", 600, false},  {gDecayWnd, L"DecayWnd", 610, false},
      {gBarQWnd, L"BarQWnd", 620, false},     {gBarIWnd, L"BarIWnd", 630, false},
      {gNumbersWnd, L"NumbersWnd", 650, true}, {gSpeedWnd, L"SpeedWnd", 651, true},
      {gMapWnd, L"MapWnd", 652, true},        {gColorBarWnd, L"ColorBarWnd", 653, false},
  };
  for (const Child& c : children) {
    ASSERT_NE(c.hwnd, nullptr) << Narrow(c.className);
    EXPECT_EQ(GetParent(c.hwnd), gScreenLogWnd);
    EXPECT_EQ(ClassOf(c.hwnd), c.className);
    EXPECT_EQ(GetDlgCtrlID(c.hwnd), c.id) << Narrow(c.className);
    const LONG style = GetWindowLongW(c.hwnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_EQ((style & WS_VISIBLE) != 0, c.visible) << Narrow(c.className);
  }
  // ChildRect gives the colour bar's position in the screen's client coordinates: it starts at x
  // 40 and is 142 pixels wide.
  const RECT bar = ChildRect(gColorBarWnd);
  EXPECT_EQ(bar.left, 40);
  EXPECT_EQ(bar.right - bar.left, 142);
}

// The monitoring and stand-by rows share the ids 460 to 463, and so does the pause button. Only
// the monitoring row is visible, since creation leaves the screen in the monitoring state. Only
// the second monitoring label differs between the two products.
TEST(Create, ButtonRowsLabelsAndIdsByProduct) {
  struct Case {
    int product;
    const wchar_t* second;
  };
  // The nine map buttons follow with the consecutive ids 470 to 478.
  for (const Case& c : {Case{PRODUCT_RI61RE2, L"N&ull"}, Case{PRODUCT_RA31, L"Map &Size"}}) {
    CreateLoggingScreen({c.product, 1280, 800});
    const wchar_t* monitoring[4] = {L"&File", c.second, L"E&xit", L"&Menu"};
    const wchar_t* standBy[4] = {L"&Go", L"&QLine", L"E&xit", L"&Menu"};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(TextOf(gSoftButtons[i]), monitoring[i]);
      EXPECT_EQ(GetDlgCtrlID(gSoftButtons[i]), 460 + i);
      EXPECT_TRUE(GetWindowLongW(gSoftButtons[i], GWL_STYLE) & WS_VISIBLE);
      EXPECT_EQ(TextOf(gStandByButtons[i]), standBy[i]);
      EXPECT_EQ(GetDlgCtrlID(gStandByButtons[i]), 460 + i);
      EXPECT_FALSE(GetWindowLongW(gStandByButtons[i], GWL_STYLE) & WS_VISIBLE);
    }
    EXPECT_EQ(TextOf(gPauseButton), L"P A U S E");
    EXPECT_EQ(GetDlgCtrlID(gPauseButton), 460);
    const wchar_t* map[9] = {L"&Lf",  L"&Rt",      L"U&p",           L"&Dn",         L"Zm&+",
                             L"Zm&-", L"&Fit All", L"Enter Rev&iew", L"&Exit Review"};
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(TextOf(gMapButtons[i]), map[i]);
      EXPECT_EQ(GetDlgCtrlID(gMapButtons[i]), 470 + i);
    }
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// Each product creates its own number of first-row channel buttons, with ids 480 upward, and
// leaves the remaining slots null. Only the RI61-RE2 fills the three slots of the second row.
TEST(Create, ChannelSelectorButtonsCreatedPerProduct) {
  struct Case {
    int product, count, secondRow;
  };
  const Case cases[] = {{PRODUCT_MG601, 3, 0}, {PRODUCT_RI61RE2, 3, 3}, {PRODUCT_RI61DI2, 4, 0},
                        {PRODUCT_RI38, 2, 0},    {PRODUCT_RI384, 8, 0},   {PRODUCT_CS21, 8, 0}};
  for (const Case& c : cases) {
    CreateLoggingScreen({c.product, 1280, 800});
    for (int i = 0; i < 8; ++i) {
      // This check relies on CreateLoggingScreen nulling both arrays; otherwise slots above the
      // count would keep handles from the previous product's screen.
      EXPECT_EQ(gChannelCheckBoxes[i] != nullptr, i < c.count) << c.product << " box " << i;
      if (i < c.count) {
        EXPECT_EQ(GetDlgCtrlID(gChannelCheckBoxes[i]), 480 + i);
      }
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gChannelCheckBoxes2[i] != nullptr, i < c.secondRow);
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// The 1101x700 screen gives the buttons a 28-pixel font and the 1100x1100 screen an 18-pixel one.
TEST(Create, ButtonFontFollowsScreenSize) {
  struct Case {
    int width, height;
    int pixels;
  };
  // Reads the button's font through WM_GETFONT and returns its LOGFONT height. A zero from
  // GetObjectW means the handle was not a font, and the check fails.
  auto pixels = [](HWND button) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    EXPECT_NE(GetObjectW(font, sizeof lf, &lf), 0);
    return lf.lfHeight;
  };
  for (const Case& c : {Case{1101, 700, 28}, Case{1100, 1100, 18}}) {
    CreateLoggingScreen({PRODUCT_RA31, c.width, c.height});
    // The layout gives a map button a smaller font where its caption does
    // not fit (the screen fit tests): it is made with the buttons' font.
    EXPECT_EQ(pixels(gMapButtons[8]), c.pixels) << c.width << "x" << c.height;
    LayOutAndPaint();
    for (HWND button : {gSoftButtons[0], gStandByButtons[3], gPauseButton})
      EXPECT_EQ(pixels(button), c.pixels) << c.width << "x" << c.height;
    DestroyWindow(GetParent(gScreenLogWnd));
  }
}

// One row of the channel-selector table. view goes to gColorMapView; gps, map and nav become the
// creation's GPS, map-visibility and navigation-edition flags; component and sensors are set after
// creation.
struct ShowCase {
  const char* name;
  int product;
  int view, gps, map, nav, component, sensors;
  const char* shown;    // one char per first-row button: '-' hidden, 'o' shown, 'x' shown and checked
  const char* second;   // the RI61-RE2 second row
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

// For example, "view_out_of_range" sets view 7 on the RA31 and expects both buttons shown with
// neither checked; "ra31_inphase_second_only" with component 1 expects only the second one,
// checked.
const ShowCase kShowCases[] = {
    {"ri61di2_view3", PRODUCT_RI61DI2, 3, 1, 1, 0, 0, 0, "ooxo", ""},
    {"ri38_none", PRODUCT_RI38, 1, 1, 1, 0, 0, 0, "--", ""},
    {"mg601_none", PRODUCT_MG601, 1, 1, 1, 0, 0, 0, "---", ""},
    {"ri384_view2_fifth", PRODUCT_RI384, 2, 1, 1, 0, 0, 0, "ooooxooo", ""},
    {"ra31_inphase_second_only", PRODUCT_RA31, 2, 1, 1, 0, 1, 0, "-x", ""},
    {"gps_disabled_hides", PRODUCT_RI61DI2, 1, 0, 0, 0, 0, 0, "----", ""},
    {"map_hidden_hides", PRODUCT_RI61DI2, 1, 1, 0, 0, 0, 0, "----", ""},
    {"navigation_hides", PRODUCT_RI61DI2, 1, 1, 1, 1, 0, 0, "----", ""},
    {"re2_two_coils", PRODUCT_RI61RE2, 2, 1, 1, 0, 0, 1, "oxo", "oxo"},
    {"view_out_of_range", PRODUCT_RA31, 7, 1, 1, 0, 0, 0, "oo", ""},
};

class ShowChannels : public ::testing::TestWithParam<ShowCase> {};

// The view, component and sensor count are set after creation, because CreateLoggingScreen
// restores setting defaults and resets gComponent.
TEST_P(ShowChannels, ShowsAndChecksTheViewsButton) {
  const ShowCase c = GetParam();
  CreateLoggingScreen({c.product, 1280, 800, c.map, c.gps, c.nav});
  gColorMapView = c.view;
  gComponent = c.component;
  gSensorCount = c.sensors;
  LayOutAndPaint();
  ShowChannelCheckBoxes(1);
  // The pattern's length sets how many buttons are checked. Check state is compared only for shown
  // buttons.
  for (int i = 0; c.shown[i]; ++i) {
    EXPECT_EQ(IsWindowVisible(gChannelCheckBoxes[i]) != 0, c.shown[i] != '-') << "button " << i;
    if (c.shown[i] != '-') {
      EXPECT_EQ(IsChecked(gChannelCheckBoxes[i]), c.shown[i] == 'x') << "button " << i;
    }
  }
  // For the second row, check state is compared whether or not the button is shown.
  for (int i = 0; c.second[i]; ++i) {
    EXPECT_EQ(IsWindowVisible(gChannelCheckBoxes2[i]) != 0, c.second[i] != '-') << "second " << i;
    EXPECT_EQ(IsChecked(gChannelCheckBoxes2[i]), c.second[i] == 'x') << "second " << i;
  }
  // Hiding the selectors must hide every first-row button that the pattern covers.
  ShowChannelCheckBoxes(0);
  for (int i = 0; c.shown[i]; ++i) EXPECT_FALSE(IsWindowVisible(gChannelCheckBoxes[i]));
}

// The case name becomes the test's suffix, so each name must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ShowChannels, ::testing::ValuesIn(kShowCases),
                         [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// With MapWnd unregistered, building the displays in WM_CREATE fails and CreateWindowExW returns
// null. The next CreateLoggingScreen registers the class again.
TEST(Create, AMissingDisplayFailsTheScreensCreation) {
  CreateLoggingScreen({PRODUCT_RA31, 1280, 800});
  HWND frame = GetParent(gScreenLogWnd);
  DestroyWindow(gScreenLogWnd);
  ASSERT_TRUE(UnregisterClassW(L"MapWnd", nullptr));
  HWND screen = CreateWindowExW(0, L"TestScreenLogWnd", L"Log", WS_CHILD, 0, 0, 1280, 800, frame,
                                reinterpret_cast<HMENU>(4), nullptr, nullptr);
  EXPECT_EQ(screen, nullptr);
}

}  // namespace
