// The live view on a map window at each fix: while nothing but the cursor
// changed, only the cross is moved, and the window then holds exactly what
// showing the whole view again gives.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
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

// A solid pen or brush kept for the run: the map's drawing remembers pens by handle,
// as it may for the palette's, which live as long.
HPEN KeptPen(int width, COLORREF colour) {
  static std::map<std::tuple<int, COLORREF>, HPEN> pens;
  HPEN& pen = pens[{width, colour}];
  if (!pen) pen = CreatePen(PS_SOLID, width, colour);
  return pen;
}

HBRUSH KeptBrush(COLORREF colour) {
  static std::map<COLORREF, HBRUSH> brushes;
  HBRUSH& brush = brushes[colour];
  if (!brush) brush = CreateSolidBrush(colour);
  return brush;
}

// The map pixel the live view shows at window pixel (x, y).
MapPixelPoint MapPixelAt(int x, int y) { return {gMapViewWindow.xMin + x, gMapViewWindow.yMax - 1 - y}; }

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

TEST_F(CursorShowTest, AfterGoAShowTakesFromTheTilesWhatWasDrawnAndTheWindowIsTheWholeView) {
  Fix(0.0, 0.0);
  Fix(0.2, 0.0);
  // The tiles in and around the view, made white: a tile made shows the
  // whole view, which the strokes below must not need.
  const MapViewTile v = gViewTile;
  for (int c = v.column - 1; c <= v.column + 2; ++c)
    for (int r = v.row - 2; r <= v.row + 1; ++r) ASSERT_NE(MapTilePixels(c, r, MAP_LAYER_TRACK), nullptr);
  std::vector<uint32_t> whole;
  ASSERT_EQ(::DifferenceFromWholeShow(&whole), "");

  // Window pixels; tiles meet at x 50 and y 40, and the cross stands at
  // (51, 39). Each case is one fix's drawing, in a colour of its own.
  enum Kind { kStroke, kTrackLine, kTrackDot };
  struct Mark {
    int x1, y1, x2, y2, width;
    Kind kind;
  };
  struct Case {
    const char* what;
    std::vector<Mark> marks;
  } const cases[] = {
      {"across the edge between columns", {{40, 10, 60, 14, 2, kStroke}}},
      {"across the edge between rows", {{80, 30, 84, 50, 2, kStroke}}},
      {"along the edge between rows", {{10, 40, 30, 40, 2, kStroke}}},
      {"out past the left", {{-6, 60, 8, 66, 2, kStroke}}},
      {"out past the right", {{90, 20, 104, 22, 2, kStroke}}},
      {"out past the top", {{20, -5, 24, 6, 2, kStroke}}},
      {"out past the bottom", {{62, 72, 64, 84, 2, kStroke}}},
      {"a wide pen", {{20, 60, 35, 52, 9, kStroke}}},
      {"a pen too wide to write straight", {{70, 62, 76, 60, 21, kStroke}}},
      {"far apart", {{5, 5, 8, 6, 2, kStroke}, {90, 70, 93, 72, 3, kStroke}}},
      {"a track line", {{30, 20, 44, 28, 2, kTrackLine}}},
      {"a track dot", {{64, 18, 66, 22, 1, kTrackDot}}},
  };
  const COLORREF colours[] = {RGB(0, 0, 255), RGB(0, 160, 0), RGB(128, 0, 128)};
  int shownInPart = 0, k = 0;
  for (const Case& c : cases) {
    const COLORREF colour = colours[k++ % 3];
    const unsigned changes = MapViewChanges();
    HDC dc = BeginMapDrawing();
    for (const Mark& m : c.marks) {
      const MapPixelPoint a = MapPixelAt(m.x1, m.y1), b = MapPixelAt(m.x2, m.y2);
      HPEN pen = KeptPen(m.width, colour);
      if (m.kind == kStroke) DrawSwathStroke(dc, a.x, a.y, b.x, b.y, pen);
      if (m.kind == kTrackLine) DrawSegmentAcrossTiles(dc, a.x, a.y, b.x, b.y, pen);
      if (m.kind == kTrackDot) DrawTrackDot(dc, a.x, a.y, b.x, b.y, pen, KeptBrush(colour));
    }
    EndMapDrawing(dc);
    ShowViewWithCursor();
    if (MapViewChanges() == changes) ++shownInPart;
    ASSERT_EQ(::DifferenceFromWholeShow(&whole), "") << c.what;
    // The drawing is where the case says: in the window at its middle.
    const Mark& m = c.marks[0];
    const uint32_t pixel = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    EXPECT_EQ(whole[static_cast<size_t>((m.y1 + m.y2) / 2) * W + (m.x1 + m.x2) / 2], pixel) << c.what;
  }
  EXPECT_EQ(shownInPart, static_cast<int>(std::size(cases)));
}

TEST_F(CursorShowTest, TheSwathOfEachFixIsShownAloneUntilTheViewScrolls) {
  Fix(0.0, 0.0);
  Fix(0.2, 0.0);
  gColorMapView = 1;
  gSwathEdge1 = gSwathEdge2 = 1.2;
  auto swathFix = [&](double east, double north, int colour) {
    gReadingColors[0][0] = colour;
    gReadingColors[0][1] = colour + 7;
    gSwathRow = 0;
    gSwathLastIndex = 1;
    gSwathActive = 1;
    Fix(east, north, LOG_LOGGING);
  };
  // Along the view in small steps, the swath crossing the tiles' edges;
  // compared only now and then, so that shows in part follow each other.
  double east = -3.0;
  int shownInPart = 0;
  for (int i = 0; i < 12; ++i, east += 0.5) {
    const unsigned changes = MapViewChanges();
    const MapViewTile before = gViewTile;
    swathFix(east, 0.3 * (i % 3), 3 * i);
    const bool viewStayed = gViewTile.offsetX == before.offsetX && gViewTile.offsetY == before.offsetY;
    if (viewStayed && MapViewChanges() == changes) ++shownInPart;
    if (i % 4 == 3) {
      EXPECT_EQ(DifferenceFromWholeShow(), "") << "fix " << i;
    }
  }
  EXPECT_GE(shownInPart, 6);
  // On to the window's edge: the fix that scrolls the view has drawn too.
  const MapViewTile before = gViewTile;
  int colour = 40;
  while (gViewTile.offsetX == before.offsetX && east < 20.0) {
    east += 0.5;
    swathFix(east, 0.6, colour++);
  }
  EXPECT_NE(gViewTile.offsetX, before.offsetX);
  EXPECT_EQ(DifferenceFromWholeShow(), "") << "after a scroll";
  swathFix(east - 0.3, 0.2, colour++);
  swathFix(east - 0.6, 0.4, colour++);
  EXPECT_EQ(DifferenceFromWholeShow(), "") << "back from the edge";
  gColorMapView = 0;
}

}  // namespace
