// The CS-21's painters: the attitude indicator's horizon and clip, the
// numbers panel, and the status fields.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/logscreen/layout.h"
#include "automation_draw.h"
#include "cs21_test_support.h"
#include "tests/platform/gdi_fixture.h"

namespace {

const COLORREF kSky = RGB(100, 170, 255);
const COLORREF kGround = RGB(190, 140, 60);
const COLORREF kWhite = RGB(255, 255, 255);

std::string PngPath(const std::string& name) {
  const char* build = std::getenv("ZOZOZ_BUILD_DIR");
  std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "cs21_png";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

TEST(CS21Attitude, TheHorizonMovesWithPitchAndTurnsWithRoll) {
  struct Case {
    double pitch, roll;
    double hx, hy;     // horizon centre
    double dx, dy;     // direction of the horizon towards its first end
  };
  const double r18 = 18.0 * M_PI / 180.0;
  const Case cases[] = {
      {0, 0, 100, 100, 1, 0},                         // level, through the centre
      {9, 0, 100, 90, 1, 0},                          // 45 degrees sent, 0.2 r up
      {-9, 0, 100, 110, 1, 0},                        // and down
      {0, 18, 100, 100, std::cos(r18), std::sin(r18)},  // 90 degrees sent: right end down
      {NAN, INFINITY, 100, 100, 1, 0},                // no number: level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pitch << " " << c.roll);
    AttitudeHorizon h = ComputeAttitudeHorizon(100, 100, 50, c.pitch, c.roll);
    EXPECT_NEAR(h.hx, c.hx, 1e-9);
    EXPECT_NEAR(h.hy, c.hy, 1e-9);
    EXPECT_NEAR((h.x1 - h.hx) / 200.0, c.dx, 1e-9);
    EXPECT_NEAR((h.y1 - h.hy) / 200.0, c.dy, 1e-9);
    EXPECT_NEAR(h.x2 - h.hx, -(h.x1 - h.hx), 1e-9);
    EXPECT_LT(h.ny, 0.0);  // the sky above
  }
}

// Sky above and ground below the horizon, nothing outside the circle, the
// rim and the aircraft symbol in black; each attitude is kept as a PNG.
TEST(CS21Attitude, SkyAndGroundStayInsideTheCircle) {
  struct Case {
    const char* name;
    double pitch, roll;
    POINT sky, ground;
  };
  const Case cases[] = {
      {"level", 0, 0, {50, 40}, {50, 80}},
      {"nose_up", 9, 0, {50, 45}, {50, 55}},        // the horizon 10 pixels up
      {"nose_down", -9, 0, {50, 65}, {50, 75}},
      {"roll_right", 0, 18, {95, 65}, {25, 55}},    // right end down
      {"roll_left_nose_up", 5, -18, {25, 45}, {95, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemCanvas canvas(120, 120);
    DrawAttitudeIndicator(canvas.dc, 60, 60, 50, c.pitch, c.roll);
    plat::SaveBitmapPng(canvas.bitmap, PngPath(std::string("attitude_") + c.name + ".png").c_str());
    EXPECT_EQ(canvas.At(c.sky.x, c.sky.y), kSky);
    EXPECT_EQ(canvas.At(c.ground.x, c.ground.y), kGround);
    // The corners lie outside the circle and keep the background.
    for (POINT p : {POINT{3, 3}, POINT{116, 3}, POINT{3, 116}, POINT{116, 116}}) EXPECT_EQ(canvas.At(p.x, p.y), kWhite);
    EXPECT_EQ(canvas.At(60, 58), RGB(0, 0, 0));  // the aircraft's fin
    EXPECT_EQ(canvas.At(60, 10), RGB(0, 0, 0));  // the rim
    RECT ink = canvas.Ink();
    EXPECT_GE(ink.left, 8);
    EXPECT_LE(ink.right, 112);
  }
}

class CS21Panels : public CS21DataFileTest {
 protected:
  void SetUp() override {
    CS21DataFileTest::SetUp();
    RegisterCurveWndClass(nullptr);
    screen_ = CreateWindowExW(0, L"CurveWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                              nullptr);
    numbers_ = CreateWindowExW(0, L"CurveWnd", L"", WS_POPUP | WS_VISIBLE, 400, 0, 200, 300, nullptr, nullptr,
                               nullptr, nullptr);
    gScreenLogWnd = screen_;
    gNumbersWnd = numbers_;
    gLoggingState = LOG_MONITORING;
    gTextLinePitch = 20;
    gNumbersTextRect = {10, 10, 190, 290};
    gCS21PanelRectB = {10, 7, 110, 80};
    gCS21PanelRectA = {10, 80, 110, 160};
    for (int i = 0; i < 4; ++i) gCS21StatusRects[i] = {200, 150 + 20 * i, 260, 170 + 20 * i};
    for (int i = 0; i < 7; ++i) gCS21InversionRects[i] = {10 + 50 * i, 2, 55 + 50 * i, 20};
    gPanelIndent = 44;
    gIndicatorTop = 10;
    gIndicatorLeft = 20;
    plat::ForgetAllTexts();
  }
  void TearDown() override {
    gScreenLogWnd = gNumbersWnd = nullptr;
    DestroyWindow(screen_);
    DestroyWindow(numbers_);
    CS21DataFileTest::TearDown();
  }
  static std::wstring Text(HWND w, const RECT& field) {
    for (const plat::DrawnText& t : plat::GetWindowTexts(w))
      if (t.rect.left >= field.left && t.rect.top >= field.top && t.rect.top < field.bottom) return t.text;
    return L"";
  }
  HWND screen_ = nullptr, numbers_ = nullptr;
};

TEST_F(CS21Panels, TypeOneFillsTheFirstFourRowsAndTypeTwoTheLastFour) {
  Hand(kCS21Cycle[0], 1);
  Hand(kCS21Cycle[1], 2);
  std::vector<std::wstring> shown;
  for (const plat::DrawnText& t : plat::GetWindowTexts(numbers_)) shown.push_back(t.text);
  const std::vector<std::wstring> expected = {L" 1060.00", L"  730.00", L" 1440.00", L"  820.00",
                                              L" 1260.00", L"  830.00", L" 1640.00", L"   20.00"};
  EXPECT_EQ(shown, expected);
  // Without the inversion panel nothing else is drawn on the screen.
  EXPECT_TRUE(plat::GetWindowTexts(screen_).empty());
  gInversionPanel = 1;
  Hand(kCS21Cycle[0], 3);
  EXPECT_EQ(Text(screen_, gCS21InversionRects[0]), L"T1: 24.19   ");
  EXPECT_EQ(Text(screen_, gCS21InversionRects[6]), L"Itr 6  ");
}

// The values clear their column only from the labels' end: "HI  #1:" keeps
// its colon where the panel's value area starts under it.
TEST_F(CS21Panels, ValuesLeaveTheLabelsWhole) {
  gNumbersLeftMargin = 10;
  gCS21PanelRectB.left = gCS21PanelRectA.left = 20;
  HDC hdc = GetDC(numbers_);
  DrawNumbersLabels(hdc);
  const int labelsRight = NumbersLabelsRight(hdc);
  ASSERT_GT(labelsRight, gCS21PanelRectB.left);
  auto labelInk = [&] {
    const COLORREF panel = GetPixel(hdc, 1, gCS21PanelRectB.bottom - 2);
    int ink = 0;
    for (int y = gNumbersTextRect.top; y < gCS21PanelRectA.bottom; ++y)
      for (int x = gCS21PanelRectB.left; x < labelsRight; ++x) ink += GetPixel(hdc, x, y) != panel;
    return ink;
  };
  const int before = labelInk();
  EXPECT_GT(before, 0);
  Hand(kCS21Cycle[0], 1);
  Hand(kCS21Cycle[1], 2);
  EXPECT_EQ(labelInk(), before);
  ReleaseDC(numbers_, hdc);
}

// A roll beyond a quarter turn shows and draws as level.
TEST_F(CS21Panels, TheStatusFieldsAndALevelIndicatorForAnImpossibleRoll) {
  Hand("$PDLMA,12.1,25.0,45.0,120.0*4F", 1);
  EXPECT_EQ(Text(screen_, gCS21StatusRects[CS21_ROW_PITCH]), L" 45.0");
  EXPECT_EQ(Text(screen_, gCS21StatusRects[CS21_ROW_ROLL]), L"  0.0");
  EXPECT_EQ(Text(screen_, gCS21StatusRects[CS21_ROW_BATTERY]), L" 12.1");
  EXPECT_EQ(Text(screen_, gCS21StatusRects[CS21_ROW_TEMPERATURE]), L" 25.0");
  // Centre (54, 64), radius 40: pitch 45 lifts the horizon 0.2 r = 8 pixels,
  // level across the circle.
  HDC hdc = GetDC(screen_);
  EXPECT_EQ(GetPixel(hdc, 30, 50), kSky);
  EXPECT_EQ(GetPixel(hdc, 78, 50), kSky);
  EXPECT_EQ(GetPixel(hdc, 30, 60), kGround);
  EXPECT_EQ(GetPixel(hdc, 78, 60), kGround);
  ReleaseDC(screen_, hdc);
  plat::SaveWindowPng(screen_, PngPath("status_fields.png").c_str());
}

}  // namespace
