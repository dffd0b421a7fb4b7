// The colour legend beside the map: 50 steps from the lowest at the bottom
// to the highest at the top, and five values of the readings scale.
#include <automation_draw.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/product.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

HWND ShowLegend() {
  static bool registered = RegisterColorBarWndClass(GetModuleHandleW(nullptr)) == 0;
  EXPECT_TRUE(registered);
  HWND bar = CreateWindowExW(0, L"ColorBarWnd", L"", WS_POPUP | WS_VISIBLE, 30, 25, 244, 296, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  UpdateWindow(bar);
  return bar;
}

std::vector<std::wstring> TextsTopToBottom(HWND bar) {
  std::vector<plat::DrawnText> texts = plat::GetWindowTexts(bar);
  std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.rect.top < b.rect.top; });
  std::vector<std::wstring> out;
  for (const plat::DrawnText& t : texts) out.push_back(t.text);
  return out;
}

TEST(ColourBar, StepsRiseFromTheBottomWithTheScaleBeside) {
  CreateStandardPens();
  CreatePalettePens();
  gProduct = PRODUCT_RI61DI2;
  gScaleMin1 = 0.0;
  gScaleMax1 = 500.0;
  HWND bar = ShowLegend();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(TextsTopToBottom(bar), (std::vector<std::wstring>{L"500.00", L"375.00", L"250.00", L"125.00", L"0.00"}));
  // Steps of 5 pixels from t = 28 to 278, step 0 at the bottom.
  EXPECT_EQ(plat::ProbeWindowPixel(bar, 85, 275), gPaletteColors[0]);
  EXPECT_EQ(plat::ProbeWindowPixel(bar, 85, 31), gPaletteColors[49]);
  EXPECT_EQ(plat::ProbeWindowPixel(bar, 85, 153), gPaletteColors[24]);
  DestroyWindow(bar);

  // The RA31-VE2 shows its second component beside, under both titles.
  gProduct = PRODUCT_RA31;
  gScaleMin2 = -10.0;
  gScaleMax2 = 30.0;
  bar = ShowLegend();
  std::vector<std::wstring> texts = TextsTopToBottom(bar);
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Conductivity [mS/m]"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Inphase [ppt]"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"-10.00"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"30.00"), texts.end());
  EXPECT_EQ(plat::ProbeWindowPixel(bar, 85 + 132, 275), gPaletteColors[0]);
  DestroyWindow(bar);
}

}  // namespace
