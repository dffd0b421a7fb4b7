// The settings summary page as drawn: where each text lands, in which font.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <automation_draw.h>

#include "common/product.h"
#include "settings/frame_fonts.h"
#include "settings/settings.h"
#include "settings_fixture.h"

namespace {

// Registers the window class on every call; a repeated registration fails, but the class from the
// first call stays registered, so the popup is still created at the screen origin with the given
// client size.
HWND MakeWindow(int width, int height) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"SummaryTestWnd";
  RegisterClassW(&wc);
  return CreateWindowExW(0, L"SummaryTestWnd", L"Summary", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                         nullptr, nullptr, nullptr, nullptr);
}

// Builds the fonts the tests put into gFont20Light and gFont16Regular: height in pixels, weight
// 200 for light or 400 for regular, and every other attribute zero.
HFONT MakeFont(int height, int weight) {
  return CreateFontW(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
}

// Measures in the font currently selected into hdc. If the call fails, size keeps its zeros and
// the width is 0.
int Width(HDC hdc, const wchar_t* text) {
  SIZE size = {0, 0};
  GetTextExtentPoint32W(hdc, text, (int)wcslen(text), &size);
  return size.cx;
}

// Returns the first text drawn in the window whose string equals text exactly. On no match it adds
// a non-fatal failure and returns an empty DrawnText, so the caller's position checks fail rather
// than crash.
plat::DrawnText Find(HWND hwnd, const wchar_t* text) {
  for (const plat::DrawnText& t : plat::GetWindowTexts(hwnd))
    if (t.text == text) return t;
  ADD_FAILURE() << "not drawn: " << std::string(text, text + wcslen(text));
  return {};
}

// Expected geometry of one page layout. labelWidth is the distance from a label to its value,
// headStep the spacing from title to head to first row, rowStep the spacing between rows, and
// height and weight the title's font.
struct Layout {
  int labelWidth, headStep, rowStep, height, weight;
};

// Checks the title, the heads and each listed text at (column, row).
void CheckPage(int product, int portrait, int screenHeight, int left, int right, int top,
               const Layout& layout, int firstRowLabel) {
  // The product defaults come first so that the fonts and layout globals set next are the ones the
  // drawing sees.
  ApplyProductDefaults(product, 0);
  gFont20Light = MakeFont(20, 200);
  gFont16Regular = MakeFont(16, 400);
  gPortraitLayout = portrait;
  gScreenHeight = screenHeight;
  HWND hwnd = MakeWindow(right + 20, 600);
  HDC hdc = GetDC(hwnd);
  DrawSettingsSummary(hdc, left, right, top);
  // Worked example: the area 0..1024 gives centre 512, so the right labels start at max(300, 552)
  // = 552 unless label plus "Pseudo GGA" would pass 1024.
  int centre = left + (right - left) / 2;
  // The left block, a label column and the widest number, ends 40 pixels left of the centre but
  // never starts left of x = 40. The widths are measured in whatever font the drawing left
  // selected in hdc.
  int leftLabels = std::max(40, centre - layout.labelWidth - Width(hdc, L"1885.000") - 40);
  int rightWidth = layout.labelWidth + Width(hdc, L"Pseudo GGA");
  int rightLabels = std::max(300, centre + 40);
  // In the 0..500 area, max(300, 290) = 300; if 130 plus the width of "Pseudo GGA" passes 200, the
  // column is pulled left so its values end at right.
  if (rightLabels + rightWidth > right) rightLabels = right - rightWidth;
  int titleWidth = Width(hdc, L"CURRENT PROGRAM SETTINGS");
  ReleaseDC(hwnd, hdc);

  plat::DrawnText title = Find(hwnd, L"CURRENT PROGRAM SETTINGS");
  // Integer division: an odd title width puts the extra pixel on the right.
  EXPECT_EQ(title.rect.left, centre - titleWidth / 2);
  EXPECT_EQ(title.rect.top, top);
  EXPECT_EQ(title.height, layout.height);
  EXPECT_EQ(title.weight, layout.weight);
  EXPECT_EQ(Find(hwnd, L"SURVEY PARAMETERS").rect.left, leftLabels);
  plat::DrawnText system = Find(hwnd, L"SYSTEM SETUP");
  EXPECT_EQ(system.rect.left, rightLabels + 50);
  EXPECT_EQ(system.rect.top, top + layout.headStep);

  int rowTop = top + 2 * layout.headStep;
  // RA31 pages have no survey mode row, so their first left label is the update rate and every
  // later left row moves up by one.
  plat::DrawnText first = Find(hwnd, firstRowLabel ? L"Survey Mode:" : L"Update Rate:");
  EXPECT_EQ(first.rect.left, leftLabels);
  EXPECT_EQ(first.rect.top, rowTop);
  plat::DrawnText data = Find(hwnd, L"GPS Data:");
  EXPECT_EQ(data.rect.left, rightLabels);
  EXPECT_EQ(data.rect.top, rowTop + (firstRowLabel ? 5 : 4) * layout.rowStep);
  plat::DrawnText gga = Find(hwnd, L"GGA");
  EXPECT_EQ(gga.rect.left, rightLabels + layout.labelWidth);
  EXPECT_EQ(gga.rect.top, data.rect.top);
  plat::DrawnText line = Find(hwnd, L"Survey Line:");
  EXPECT_EQ(Find(hwnd, L"1").rect.left, leftLabels + layout.labelWidth);
  EXPECT_EQ(line.rect.top, rowTop + (firstRowLabel ? 2 : 1) * layout.rowStep);
  DestroyWindow(hwnd);
}

TEST(SettingsSummaryPage, LandscapeRI61DI2) {
  // A 1024-wide landscape page uses the large font: 20 pixels, weight 200, with 25-pixel steps.
  CheckPage(PRODUCT_RI61DI2, 0, 768, 0, 1024, 40, {160, 25, 25, 20, 200}, 1);
}

TEST(SettingsSummaryPage, LandscapeRA31) {
  CheckPage(PRODUCT_RA31, 0, 768, 0, 1024, 40, {160, 25, 25, 20, 200}, 0);
}

// A portrait screen lower than 900 pixels gets 16-pixel regular text with 23/18-pixel steps. The
// 500-wide area forces the right column back from the edge.
TEST(SettingsSummaryPage, LowPortraitRA31InANarrowArea) {
  CheckPage(PRODUCT_RA31, 1, 800, 0, 500, 30, {130, 23, 18, 16, 400}, 0);
}

// A portrait screen 900 pixels high or higher has the normal page: every
// text in gFont20Light (20 pixels, light), the heads 25 pixels apart, rows
// 25 apart, label columns 160 wide, 40 pixels from the centre (400 in an
// area 0..800). The left block's width takes the width of "1885.000" in
// that font, measured here.
TEST(SettingsSummaryPage, TallPortraitUsesTheLargeFont) {
  for (int screenHeight : {900, 1200}) {
    SCOPED_TRACE(screenHeight);
    ApplyProductDefaults(PRODUCT_RI61DI2, 0);
    gFont20Light = MakeFont(20, 200);
    gFont16Regular = MakeFont(16, 400);
    gPortraitLayout = 1;
    gScreenHeight = screenHeight;
    HWND hwnd = MakeWindow(820, 600);
    // Drops texts recorded by earlier draws so that Find sees only this page.
    plat::ForgetAllTexts();
    HDC hdc = GetDC(hwnd);
    DrawSettingsSummary(hdc, 0, 800, 10);
    // A separate font identical to gFont20Light, so the widths do not depend on which font the
    // drawing left in hdc.
    HFONT large = MakeFont(20, 200);
    SelectObject(hdc, large);
    const int number = Width(hdc, L"1885.000"), title = Width(hdc, L"CURRENT PROGRAM SETTINGS");
    ReleaseDC(hwnd, hdc);
    DeleteObject(large);
    // With centre 400, e.g. a number width of 70 gives 400 - 40 - 230 = 130.
    const int leftLabels = 400 - 40 - (160 + number);

    struct At {
      const wchar_t* text;
      int left, top;
    };
    // Tops follow the steps from top 10: head at 35, rows at 60 + 25·k (110 is row 2, 185 is row
    // 5). The right labels sit at max(300, 440) = 440 with their values 160 further at 600.
    const At texts[] = {
        {L"CURRENT PROGRAM SETTINGS", 400 - title / 2, 10},
        {L"SURVEY PARAMETERS", leftLabels, 35},
        {L"SYSTEM SETUP", 440 + 50, 35},
        {L"Survey Mode:", leftLabels, 60},
        {L"AUTO", leftLabels + 160, 60},
        {L"RI61-DI2 Port:", 440, 60},
        {L"COM4", 600, 60},
        {L"Survey Line:", leftLabels, 110},
        {L"Sensor Size:", 440, 110},
        {L"Station Increment:", leftLabels, 185},
        {L"1.000", leftLabels + 160, 185},
        {L"GPS Data:", 440, 185},
        {L"GGA", 600, 185},
    };
    for (const At& t : texts) {
      const plat::DrawnText drawn = Find(hwnd, t.text);
      EXPECT_EQ(drawn.rect.left, t.left) << std::string(t.text, t.text + wcslen(t.text));
      EXPECT_EQ(drawn.rect.top, t.top) << std::string(t.text, t.text + wcslen(t.text));
      EXPECT_EQ(drawn.height, 20);
      EXPECT_EQ(drawn.weight, 200);
    }
    DestroyWindow(hwnd);
  }
}

// The page as the start screen draws it on each screen the program
// supports (the frame's client areas of 1280x800, 1024x768, 600x1024 and
// 800x1280 screens), for every product with its defaults and with the
// widest values its settings can show: every text inside the area, and no
// label running into its value or a value into the next label.
TEST(SettingsSummaryPage, FitsTheStartScreenOfEverySupportedScreen) {
  struct Area {
    int width, height, portrait;
  };
  const Area areas[] = {{1280, 733, 0}, {1024, 701, 0}, {600, 957, 1}, {800, 1213, 1}};
  const int products[] = {PRODUCT_MG601, PRODUCT_RI61RE2, PRODUCT_RI61DI2, PRODUCT_RA31,  PRODUCT_RI38,
                          PRODUCT_DI34,  PRODUCT_RI38VI2, PRODUCT_RI384,   PRODUCT_CS21};
  gFont20Light = MakeFont(20, 200);
  gFont16Regular = MakeFont(16, 400);
  // Captured once and restored before every draw, so the widest case's -12345.5 and 12.5 never
  // reach a later defaults case.
  const double startStation = gStartStation, stationIncrement = gStationIncrement;
  for (const Area& area : areas) {
    HWND hwnd = MakeWindow(area.width, area.height);
    for (int product : products) {
      for (bool widest : {false, true}) {
        ApplyProductDefaults(product, 0);
        gStartStation = startStation;
        gStationIncrement = stationIncrement;
        if (widest) {
          gSensorCount = 1;  // the MG601's "Sensors Separation:" row
          gRI61Type = 2;     // "Standard N.C.C"
          gSensorSize = 1;   // "0.5 x 1.0 m"
          gDI34Reference = 2;
          gPauseKey = 2;     // "<Space Bar>"
          gGPSEnabled = 6;   // "Average 20"
          gNMEAType = 7;     // "Pseudo GGA"
          gComponent = 0;    // "Conductivity"
          gDipoleMode = 1;   // "Horizontal"
          gGPSComPort = 11;
          gStartStation = -12345.5;
          gStationIncrement = 12.5;
        }
        gPortraitLayout = area.portrait;
        gScreenHeight = area.height;
        // Portrait areas keep 24 pixels free on the right and landscape ones 220; a 1280 area
        // draws within 20..1060.
        const int left = 20, right = area.portrait ? area.width - 24 : area.width - 220;
        plat::ForgetAllTexts();
        HDC hdc = GetDC(hwnd);
        DrawSettingsSummary(hdc, left, right, 30);
        ReleaseDC(hwnd, hdc);
        std::vector<plat::DrawnText> texts = plat::GetWindowTexts(hwnd);
        // Sorting by top and then left makes neighbours on one row adjacent, so the gap check only
        // needs the next element.
        std::sort(texts.begin(), texts.end(), [](const plat::DrawnText& a, const plat::DrawnText& b) {
          return a.rect.top != b.rect.top ? a.rect.top < b.rect.top : a.rect.left < b.rect.left;
        });
        for (size_t i = 0; i < texts.size(); ++i) {
          const plat::DrawnText& t = texts[i];
          const std::string name(t.text.begin(), t.text.end());
          SCOPED_TRACE(std::to_string(area.width) + "x" + std::to_string(area.height) + " product " +
                       std::to_string(product) + (widest ? " widest" : " defaults") + ": " + name);
          EXPECT_GE(t.rect.left, left);
          EXPECT_LE(t.rect.right, right);
          // Only texts with an identical top count as one row; a gap of at least 4 pixels
          // separates a label from its value.
          if (i + 1 < texts.size() && texts[i + 1].rect.top == t.rect.top) {
            EXPECT_GE(texts[i + 1].rect.left - t.rect.right, 4) << "runs into the next text";
          }
        }
      }
    }
    DestroyWindow(hwnd);
  }
}

}  // namespace
