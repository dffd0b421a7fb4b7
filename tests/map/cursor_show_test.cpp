// The live view on a map window at each fix: while nothing but the cursor
// changed, only the cross is moved, and the window then holds exactly what
// showing the whole view again gives.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "map/map_internal.h"
#include "map/track_painter.h"
#include "map_fixture.h"
#include "map_window_pixels.h"

namespace {

class CursorShowTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\CURSOR.T61"));
    gGPSOffsetX = gGPSOffsetY = 0.0;
    gGPSOffsetYSign = 0;
    gSwathEdge1 = gSwathEdge2 = 0.5;
    gCursorBandPixels = 10;
    gCursorSizeIndex = 3;
    SetCursorSize();
    gCursorColor = RGB(255, 0, 0);
    CreateMapMarkerPens(1);
    StartTrackAtGo();
    static bool registered = RegisterMapWndClass(GetModuleHandleW(nullptr)) == 0;
    ASSERT_TRUE(registered);
    window_ = CreateWindowExW(0, L"MapWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, W + 2, H + 2, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    gMapWnd = window_;
    gMapVisible = 1;
  }
  void TearDown() override {
    gMapWnd = nullptr;
    gMapVisible = 0;
    if (window_) DestroyWindow(window_);
    gCursorColor = RGB(0, 0, 0);
    CreateMapMarkerPens(1);
    MapTest::TearDown();
  }
  // A fix at (easting, northing) map units; `state` LOG_LOGGING paints.
  void Fix(double easting, double northing, int state = LOG_STANDBY) {
    const double step = gPainterReady ? std::hypot(easting - lastEasting_, northing - lastNorthing_) : 0.0;
    lastEasting_ = easting;
    lastNorthing_ = northing;
    PaintTrackSwath(gMapWnd, state, northing, easting, step);
  }
  // Where the window differs from the whole view shown again with the
  // cursor; "" when alike.
  std::string DifferenceFromWholeShow() {
    std::vector<uint32_t> whole;
    const std::string difference = ::DifferenceFromWholeShow(&whole);
    // The view's white and the cross, read back from the window.
    const size_t cross = static_cast<size_t>(gViewStartOffset.y) * W + gViewStartOffset.x;
    if (cross >= whole.size() || whole[cross] != 0xFF0000u) return "no red cross at the fix";
    if (std::count(whole.begin(), whole.end(), 0xFFFFFFu) == 0) return "no white in the view";
    return difference;
  }
  HWND window_ = nullptr;
  double lastEasting_ = 0.0, lastNorthing_ = 0.0;
};

TEST_F(CursorShowTest, BeforeGoOnlyTheCrossMovesAndTheWindowIsTheWholeView) {
  Fix(0.0, 0.0);
  const MapViewTile view = gViewTile;
  // The cross at window pixel (49, 39) lies where four tiles meet, on grid
  // lines every 20 pixels; it moves along and across those edges.
  struct Step {
    double easting, northing;
  } const steps[] = {{0.3, 0.0}, {1.2, 0.0}, {1.2, -0.9}, {-0.6, -0.9}, {-2.1, 1.5}, {-2.1, 1.5}, {0.4, 0.2}};
  for (const Step& s : steps) {
    const unsigned changes = MapViewChanges();
    Fix(s.easting, s.northing);
    EXPECT_EQ(MapViewChanges(), changes) << "a whole show at " << s.easting << ", " << s.northing;
  }
  EXPECT_EQ(gViewTile.column, view.column);
  EXPECT_EQ(gViewTile.offsetX, view.offsetX);
  EXPECT_EQ(DifferenceFromWholeShow(), "");

  // A larger cross, then a smaller one: the old cross goes whole.
  gCursorSizeIndex = 5;
  SetCursorSize();
  Fix(0.9, 0.5);
  gCursorSizeIndex = 0;
  SetCursorSize();
  Fix(1.0, 0.5);
  EXPECT_EQ(DifferenceFromWholeShow(), "");
}

TEST_F(CursorShowTest, AnythingElseOnTheWindowOrTheTilesShowsTheWholeView) {
  Fix(0.0, 0.0);
  Fix(0.2, 0.0);
  // Logging: each fix paints the track into the tiles, 15 pixels from the
  // last mark (beyond the old cross).
  double east = -2.5;
  for (int i = 0; i < 5; ++i, east += 1.5) {
    Fix(east, 0.1 * i, LOG_LOGGING);
    EXPECT_EQ(DifferenceFromWholeShow(), "") << "fix " << i << " after Go";
  }
  EXPECT_GT(MapTileCount(), 0);
  // And the colour swath, written straight into the tiles' pixels.
  gColorMapView = 1;
  for (int i = 0; i < 5; ++i) {
    east -= 1.5;
    gReadingColors[0][0] = 5;
    gReadingColors[0][1] = 30;
    gSwathRow = 0;
    gSwathLastIndex = 1;
    gSwathActive = 1;
    Fix(east, -1.5, LOG_LOGGING);
    EXPECT_EQ(DifferenceFromWholeShow(), "") << "swath fix " << i;
  }
  gColorMapView = 0;

  struct Case {
    const char* what;
    void (*change)();
  } const cases[] = {
      {"a notice", [] { ShowWaitingForGPS(); }},
      {"the window cleared", [] { ClearMapArea(gMapWnd); }},
      {"a paint", [] {
         InvalidateRect(gMapWnd, nullptr, TRUE);
         UpdateWindow(gMapWnd);
       }},
      {"the review view", [] { ShowMapTiles(gViewTile.column + 1, gViewTile.row, 0, 0); }},
      {"a new grid", [] {
         gGridInterval = 3.0;
         UpdateGridSpacing();
       }},
      {"the track cleared", [] { RebuildMapTiles(1); }},
  };
  for (const Case& c : cases) {
    c.change();
    east -= 0.1;
    Fix(east, 0.3);
    EXPECT_EQ(DifferenceFromWholeShow(), "") << c.what;
  }

  // Towards the window's right edge until the view scrolls, then on.
  const MapViewTile before = gViewTile;
  while (gViewTile.offsetX == before.offsetX && east < 10.0) {
    east += 0.4;
    Fix(east, 0.6);
  }
  EXPECT_NE(gViewTile.offsetX, before.offsetX);
  EXPECT_EQ(DifferenceFromWholeShow(), "") << "after a scroll";
  Fix(east - 0.2, 0.6);
  Fix(east - 0.3, 0.4);
  EXPECT_EQ(DifferenceFromWholeShow(), "");
}

}  // namespace
