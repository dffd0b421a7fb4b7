// The settings summary page as drawn: where each text lands, in which font.
#include <gtest/gtest.h>

#include <windows.h>

#include <automation_draw.h>

#include "app/product.h"
#include "settings/frame_fonts.h"
#include "settings/settings.h"
#include "settings_fixture.h"

namespace {

HWND MakeWindow(int width, int height) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"SummaryTestWnd";
  RegisterClassW(&wc);
  return CreateWindowExW(0, L"SummaryTestWnd", L"Summary", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                         nullptr, nullptr, nullptr, nullptr);
}

HFONT MakeFont(int height, int weight) {
  return CreateFontW(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
}

int Width(HDC hdc, const wchar_t* text) {
  SIZE size = {0, 0};
  GetTextExtentPoint32W(hdc, text, (int)wcslen(text), &size);
  return size.cx;
}

plat::DrawnText Find(HWND hwnd, const wchar_t* text) {
  for (const plat::DrawnText& t : plat::GetWindowTexts(hwnd))
    if (t.text == text) return t;
  ADD_FAILURE() << "not drawn: " << std::string(text, text + wcslen(text));
  return {};
}

struct Layout {
  int labelWidth, headStep, rowStep, height, weight;
};

// Checks the title, the heads and each listed text at (column, row).
void CheckPage(int product, int portrait, int screenHeight, int left, int right, int top,
               const Layout& layout, int firstRowLabel) {
  ApplyProductDefaults(product, 0);
  gFont20Light = MakeFont(20, 200);
  gFont16Regular = MakeFont(16, 400);
  gPortraitLayout = portrait;
  gScreenHeight = screenHeight;
  HWND hwnd = MakeWindow(right + 20, 600);
  HDC hdc = GetDC(hwnd);
  DrawSettingsSummary(hdc, left, right, top);
  int centre = left + (right - left) / 2;
  int leftLabels = std::max(40, centre - layout.labelWidth - Width(hdc, L"1885.000") - 40);
  int rightWidth = layout.labelWidth + Width(hdc, L"Pseudo GGA");
  int rightLabels = std::max(300, centre + 40);
  if (rightLabels + rightWidth > right) rightLabels = right - rightWidth;
  int titleWidth = Width(hdc, L"CURRENT PROGRAM SETTINGS");
  ReleaseDC(hwnd, hdc);

  plat::DrawnText title = Find(hwnd, L"CURRENT PROGRAM SETTINGS");
  EXPECT_EQ(title.rect.left, centre - titleWidth / 2);
  EXPECT_EQ(title.rect.top, top);
  EXPECT_EQ(title.height, layout.height);
  EXPECT_EQ(title.weight, layout.weight);
  EXPECT_EQ(Find(hwnd, L"SURVEY PARAMETERS").rect.left, leftLabels);
  plat::DrawnText system = Find(hwnd, L"SYSTEM SETUP");
  EXPECT_EQ(system.rect.left, rightLabels + 50);
  EXPECT_EQ(system.rect.top, top + layout.headStep);

  int rowTop = top + 2 * layout.headStep;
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
  CheckPage(PRODUCT_RI61DI2, 0, 768, 0, 1024, 40, {160, 25, 25, 20, 200}, 1);
}

TEST(SettingsSummaryPage, LandscapeRA31) {
  CheckPage(PRODUCT_RA31, 0, 768, 0, 1024, 40, {160, 25, 25, 20, 200}, 0);
}

TEST(SettingsSummaryPage, LowPortraitRA31InANarrowArea) {
  CheckPage(PRODUCT_RA31, 1, 800, 0, 500, 30, {130, 23, 18, 16, 400}, 0);
}

TEST(SettingsSummaryPage, TallPortraitUsesTheLargeFont) {
  CheckPage(PRODUCT_RI61DI2, 1, 1200, 0, 800, 10, {160, 25, 25, 20, 200}, 1);
}

}  // namespace
