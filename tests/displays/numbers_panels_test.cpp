// Numbers panels, speed bar and channel titles: what each product's panel
// says, the mismatch lamps, how far the speed bar is blue, and the title
// over the map.
#include <automation_draw.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display_fixture.h"

#include "displays/field_shown.h"

namespace {

class NumbersPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeDisplayPens(1);
    RegisterNumbersWndClass(nullptr);
    RegisterPanelClass(nullptr, L"TestScreen", DefWindowProcW);
    gScreenLogWnd = Window(L"TestScreen", 400, 200);
    gNumbersWnd = Window(L"NumbersWnd", 120, 140);
    gTextLinePitch = 18;
    gNumbersLeftMargin = 10;
    gNumbersTextRect = {32, 7, 110, 140};
    gNumbersPanelRect = {0, 0, 110, 140};
    gNumbersRects[0] = {300, 10, 316, 26};
    gNumbersRects[1] = {320, 10, 336, 26};
    gLoggingState = LOG_MONITORING;
    gSessionDipoleLetter = 'V';
  }
  void TearDown() override {
    for (HWND w : windows_) DestroyWindow(w);
    gScreenLogWnd = gNumbersWnd = nullptr;
  }
  HWND Window(const wchar_t* cls, int width, int height) {
    HWND w = CreateWindowExW(0, cls, L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr,
                             nullptr);
    windows_.push_back(w);
    return w;
  }
  // The panel's texts top to bottom, after the painter ran on its DC. Each
  // painter draws the panel whole, as after a paint.
  template <typename Painter>
  std::vector<std::wstring> Drawn(Painter paint) {
    plat::ForgetAllTexts();
    ForgetFieldsShown();
    HDC hdc = GetDC(gNumbersWnd);
    paint(hdc);
    ReleaseDC(gNumbersWnd, hdc);
    std::vector<std::wstring> texts;
    for (const plat::DrawnText& t : plat::GetWindowTexts(gNumbersWnd)) texts.push_back(t.text);
    return texts;
  }
  COLORREF Lamp(int index) {
    const RECT& r = gNumbersRects[index];
    return plat::ProbeWindowPixel(gScreenLogWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  COLORREF Panel() { return plat::ProbeWindowPixel(gNumbersWnd, 3, 3); }
  std::vector<HWND> windows_;
};

using Texts = std::vector<std::wstring>;

TEST_F(NumbersPanels, LabelsOfEachProduct) {
  struct Case {
    int product, sensorCount;
    Texts labels;
  };
  const Case cases[] = {
      {PRODUCT_MG601, 1, {L"G #1:", L"G #2:"}},
      {PRODUCT_MG601, 0, {L"G #1:"}},
      {PRODUCT_RI61RE2, 1, {L"LE:", L"LL:", L"LF:", L"RE:", L"RL:", L"RF:"}},
      {PRODUCT_RI61RE2, 0, {L"ChE:", L"ChL:", L"ChF:"}},
      {PRODUCT_RI61DI2, 0, {L"Ch1", L"Ch2", L"Ch3", L"Ch4"}},
      {PRODUCT_CS21, 0, {L"HC #1:", L"HI  #1:", L"PC #1:", L"PI  #1:", L"HC #2:", L"HI  #2:", L"PC #2:", L"PI  #2:"}},
      {PRODUCT_RA31, 0, {}},
  };
  for (const Case& c : cases) {
    gProduct = c.product;
    gSensorCount = c.sensorCount;
    EXPECT_EQ(Drawn([](HDC hdc) { DrawNumbersLabels(hdc); }), c.labels) << c.product;
  }
  // Blue labels on white, on green while recording.
  EXPECT_EQ(plat::GetWindowTexts(gNumbersWnd).size(), 0u);
  gProduct = PRODUCT_RI61DI2;
  Drawn([](HDC hdc) { DrawNumbersLabels(hdc); });
  EXPECT_EQ(plat::GetWindowTexts(gNumbersWnd)[0].color, RGB(0, 0, 255));
  EXPECT_EQ(Panel(), RGB(255, 255, 255));
  gLoggingState = LOG_LOGGING;
  Drawn([](HDC hdc) { DrawNumbersLabels(hdc); });
  EXPECT_EQ(Panel(), RGB(0, 255, 0));
}

TEST_F(NumbersPanels, ValuesOfEachProduct) {
  gSurveyMode = SURVEY_AUTO;
  gDI34DipoleLetter = 'V';
  gDI34Spacing = 20;
  struct Case {
    const char* what;
    void (*paint)(HDC);
    Texts texts;
  };
  const Case cases[] = {
      {"RI61-DI2", [](HDC h) { DrawNumbersValues(h, 1234.56, -7.04, 0.0, 99999.9); },
       {L"    1234.6", L"      -7.0", L"       0.0", L"   99999.9"}},
      {"RA31-VE2", [](HDC h) { DrawRA31Numbers(h, 0, 'V', 10, 123.456, -4.5, 0); },
       {L"Dipole: Vertical", L"Gain:    10", L"C:   123.46", L"I:     -4.50"}},
      {"RA31-VE2 in-phase only", [](HDC h) { DrawRA31Numbers(h, 1, 'H', 100, 123.456, -4.5, 0); },
       {L"Dipole: Horiz.", L"Gain:   100", L"I:     -4.50"}},
      {"RA31-VE2 batteries", [](HDC h) { DrawRA31Numbers(h, 0, 'V', 10, 12.5, 11.25, 1); },
       {L"Battery Levels", L"      [Volts]", L"B:    12.50", L"B:    11.25"}},
      {"DI34-3", [](HDC h) { DrawDI34Numbers(h, 2, 'V', 30, 45.678, 20); },
       {L"Dipole: Vertical", L"Sep:    20 m", L"Gain:    30", L"C:    45.68"}},
      {"RI38 conductivity", [](HDC h) { DrawRI38Numbers(h, 0, 'V', 100, 12.5, 0); },
       {L"Dipole: Vertical", L"Gain:   100", L"C:    12.50"}},
      {"RI38 in-phase", [](HDC h) { DrawRI38Numbers(h, 1, 'V', 100, -2.25, 2); },
       {L"Dipole: Vertical", L"Gain:   100", L"I:     -2.25"}},
      {"RI38-VI2", [](HDC h) { DrawRI38VI2Numbers(h, 'H', 10.0, 2.5, 20.0, -1.0); },
       {L"CH:    10.00", L"IH:      2.50", L"ch:    20.00", L"ih:     -1.00"}},
  };
  gRI38VI2Type = 0;
  for (const Case& c : cases) EXPECT_EQ(Drawn(c.paint), c.texts) << c.what;
  gRI38VI2Type = 1;  // the single-spacing instrument: no second pair
  EXPECT_EQ(Drawn([](HDC h) { DrawRI38VI2Numbers(h, 'V', 10.0, 2.5, 20.0, -1.0); }),
            (Texts{L"CV:    10.00", L"IV:      2.50"}));
}

TEST_F(NumbersPanels, LampsShowAReadingThatDiffersFromTheSetUp) {
  const COLORREF orange = RGB(255, 96, 0), face = GetSysColor(COLOR_BTNFACE);
  HDC hdc = GetDC(gNumbersWnd);
  DrawRA31Numbers(hdc, 0, 'H', 10, 1.0, 1.0, 0);  // the run is set to vertical
  EXPECT_EQ(Lamp(1), orange);
  DrawRA31Numbers(hdc, 0, 'V', 10, 1.0, 1.0, 0);
  EXPECT_EQ(Lamp(1), face);
  // An in-phase reading when conductivity is set up: the mode lamp, and
  // while recording the whole panel, turn orange.
  gLoggingState = LOG_LOGGING;
  DrawRI38Numbers(hdc, 0, 'V', 100, 1.0, 2);
  EXPECT_EQ(Lamp(0), orange);
  EXPECT_EQ(Panel(), orange);
  DrawRI38Numbers(hdc, 0, 'V', 100, 1.0, 0);
  EXPECT_EQ(Lamp(0), face);
  EXPECT_EQ(Panel(), RGB(0, 255, 0));
  // The DI34-3's spacing lamp, outside Manual mode only.
  gDI34DipoleLetter = 'V';
  gDI34Spacing = 20;
  gSurveyMode = SURVEY_AUTO;
  DrawDI34Numbers(hdc, 0, 'V', 1, 1.0, 40);
  EXPECT_EQ(Lamp(0), orange);
  EXPECT_EQ(Lamp(1), face);
  ReleaseDC(gNumbersWnd, hdc);
}

TEST_F(NumbersPanels, TheSpeedBarIsBlueAsFarAsTheSpeedReaches) {
  gSpeedBarWidth = 200;
  gSpeedBarHeight = 8;
  struct Case {
    int blank;
    int blueEnd;  // first white column, the width when none
  } cases[] = {{150, 50}, {0, 200}, {-40, 200} /* beyond the scale */, {200, 0}, {5000, 0}, {INT32_MIN, 200}};
  for (const auto& c : cases) {
    MemCanvas bar(220, 8);
    bar.Clear(RGB(1, 2, 3));
    DrawSpeedBar(bar.dc, c.blank);
    for (int x = 0; x < 200; ++x)
      ASSERT_EQ(bar.At(x, 4), x < c.blueEnd ? RGB(0, 0, 255) : RGB(255, 255, 255)) << c.blank << " at " << x;
    EXPECT_EQ(bar.At(200, 4), RGB(1, 2, 3));  // nothing beyond the bar
  }
}

TEST_F(NumbersPanels, TheMapTitleNamesTheShownChannelWhileTheMapIsShown) {
  gStateLineRect = {20, 2, 150, 20};
  gMapSizeRect = {450, 2, 580, 20};
  gMarkerRect = {160, 0, 200, 20};
  gChannelTitleRect = {180, 0, 220, 20};
  // No RI38-4 fields on the top line until the last part sets them.
  gStatusFieldRects[STATUS_DIPOLE] = {};
  gRI384CalibRect = {};
  struct Case {
    int product, view, review;
    const wchar_t* title;
  } cases[] = {
      {PRODUCT_RI61DI2, 4, 0, L"Channel 4/T"},        {PRODUCT_RI61DI2, 2, 1, L"Review Ch2"},
      {PRODUCT_RI61RE2, 3, 0, L"Ch F"},               {PRODUCT_RA31, 2, 1, L"Review Inphase"},
      {PRODUCT_RI384, 8, 1, L"Review Coil4 Inphase"}, {PRODUCT_RI38VI2, 3, 0, L"Conductivity 0.5 m"},
      {PRODUCT_RI61DI2, 5, 0, nullptr} /* beyond the list */, {PRODUCT_CS21, 1, 0, nullptr},
  };
  gComponent = 0;
  gDipoleMode = 0;
  for (const auto& c : cases) {
    gProduct = c.product;
    gColorMapView = c.view;
    gMapReviewMode = c.review;
    gMapVisible = 1;
    plat::ForgetAllTexts();
    HDC hdc = GetDC(gScreenLogWnd);
    DrawMapChannelTitle(hdc);
    ReleaseDC(gScreenLogWnd, hdc);
    std::vector<plat::DrawnText> texts = plat::GetWindowTexts(gScreenLogWnd);
    if (!c.title) {
      EXPECT_TRUE(texts.empty()) << c.product << " " << c.view;
      continue;
    }
    ASSERT_EQ(texts.size(), 1u) << c.product << " " << c.view;
    EXPECT_EQ(texts[0].text, c.title);
    // Centred between the marker field and the map size.
    EXPECT_NEAR((texts[0].rect.left + texts[0].rect.right) / 2, 325, 1);
  }
  // The RI38 names component and dipole; hidden map: the box is cleared,
  // nothing written.
  gProduct = PRODUCT_RI38;
  gColorMapView = 1;
  gMapReviewMode = 0;
  gComponent = 2;
  gDipoleMode = 1;
  gMapVisible = 0;
  plat::ForgetAllTexts();
  HDC hdc = GetDC(gScreenLogWnd);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(hdc, &gChannelTitleRect, red);
  DrawMapChannelTitle(hdc);
  EXPECT_TRUE(plat::GetWindowTexts(gScreenLogWnd).empty());
  EXPECT_NE(plat::ProbeWindowPixel(gScreenLogWnd, 200, 10), RGB(255, 0, 0));
  gMapVisible = 1;
  DrawMapChannelTitle(hdc);
  ReleaseDC(gScreenLogWnd, hdc);
  DeleteObject(red);
  ASSERT_EQ(plat::GetWindowTexts(gScreenLogWnd).size(), 1u);
  EXPECT_EQ(plat::GetWindowTexts(gScreenLogWnd)[0].text, L"Inphase HDM");

  // The RI38-4's dipole and calibration fields on the top line: the title
  // takes the room between them, or gives way where there is none.
  gProduct = PRODUCT_RI384;
  gStatusFieldRects[STATUS_DIPOLE] = {200, 2, 260, 20};
  gRI384CalibRect = {420, 2, 450, 20};
  plat::ForgetAllTexts();
  hdc = GetDC(gScreenLogWnd);
  DrawMapChannelTitle(hdc);
  ASSERT_EQ(plat::GetWindowTexts(gScreenLogWnd).size(), 1u);
  EXPECT_NEAR((plat::GetWindowTexts(gScreenLogWnd)[0].rect.left + plat::GetWindowTexts(gScreenLogWnd)[0].rect.right) / 2,
              340, 1);
  gRI384CalibRect = {280, 2, 450, 20};
  plat::ForgetAllTexts();
  DrawMapChannelTitle(hdc);
  EXPECT_TRUE(plat::GetWindowTexts(gScreenLogWnd).empty());

  // A title box reaching over the fields (the layout's, or an earlier
  // room's) is cleared around them: what they show stays, here and after a
  // title that gave way.
  gRI384CalibRect = {280, 2, 380, 20};
  gMapSizeRect = {385, 2, 400, 20};
  gChannelTitleRect = {150, 0, 400, 20};
  TextOutW(hdc, 205, 3, L"Horiz", 5);
  TextOutW(hdc, 300, 3, L"OFF", 3);
  DrawMapChannelTitle(hdc);
  DrawMapChannelTitle(hdc);
  ReleaseDC(gScreenLogWnd, hdc);
  std::vector<std::wstring> shown;
  for (const plat::DrawnText& t : plat::GetWindowTexts(gScreenLogWnd)) shown.push_back(t.text);
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"Horiz", L"OFF"}));
}

}  // namespace

