// The colour swath of a fix interval and the track painter: what each fix
// records in the data file and paints on the tiles.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/logscreen/commands.h"
#include "io/gps_fix_projection.h"
#include "io/tilt_meter.h"
#include "map/track_painter.h"
#include "map_fixture.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

void FillSwathRow(std::initializer_list<int> entries) {
  int i = 0;
  for (int e : entries) gReadingColors[0][i++] = e;
  gSwathRow = 0;
  gSwathLastIndex = i - 1;
  gSwathActive = 1;
}

// Columns 0..9 of the swath painted between the lines x = 0 and x = 10.
std::vector<COLORREF> SwathColumns(int y) {
  std::vector<COLORREF> colours;
  for (int x = 0; x < 10; ++x) {
    int column, row, tx, ty;
    PixelToTile(x, y, &column, &row, &tx, &ty);
    colours.push_back(MapTest::TilePixel(MAP_LAYER_TRACK, column, row, tx, ty));
  }
  return colours;
}

void PaintTenStrokes() {
  HDC dc = BeginMapDrawing();
  DrawColorSwath(dc, 10, 0, 10, 20, 0, 0, 0, 20);
  EndMapDrawing(dc);
}

TEST_F(MapTest, EveryReadingOfTheIntervalGetsItsBand) {
  FillSwathRow({0, 10, 20, 30, 40});
  PaintTenStrokes();
  std::vector<COLORREF> columns = SwathColumns(10);
  std::set<COLORREF> seen(columns.begin(), columns.end());
  EXPECT_EQ(seen, (std::set<COLORREF>{gPaletteColors[0], gPaletteColors[10], gPaletteColors[20], gPaletteColors[30],
                                      gPaletteColors[40]}));
  EXPECT_EQ(columns.back(), gPaletteColors[40]);  // the last reading too

  DeleteMapTiles();
  FillSwathRow({33});  // one reading colours the whole interval
  PaintTenStrokes();
  for (COLORREF c : SwathColumns(10)) EXPECT_EQ(c, gPaletteColors[33]);

  DeleteMapTiles();
  gSwathActive = 0;  // an interval without readings paints nothing
  PaintTenStrokes();
  FillSwathRow({5});
  HDC dc = BeginMapDrawing();
  DrawColorSwath(dc, 0, 0, 0, 20, 0, 0, 0, 20);  // no movement in pixels
  EndMapDrawing(dc);
  EXPECT_EQ(MapTileCount(), 0);
}

// A sensor line wider than any map window shows (a corrupt position record,
// a wrong setting) paints nothing: its strokes would each cross thousands
// of tiles. Lines up to eight windows wide are painted.
TEST_F(MapTest, ASensorLineWiderThanEightMapWindowsPaintsNoSwath) {
  const int wide = 8 * std::min(gTileWidth, gTileHeight);
  FillSwathRow({7});
  auto paint = [](int width, int across) {
    HDC dc = BeginMapDrawing();
    DrawColorSwath(dc, 10, 0, 10 + across, width, 0, 0, across, width);
    EndMapDrawing(dc);
  };
  paint(wide, 0);
  EXPECT_EQ(TrackAt(5, wide - 1), gPaletteColors[7]);
  for (auto [width, across] : {std::pair{wide + 1, 0}, std::pair{1000000, 0}, std::pair{20, 1000000}}) {
    DeleteMapTiles();
    paint(width, across);
    EXPECT_EQ(MapTileCount(), 0) << width << " " << across;
  }
}

TEST_F(MapTest, TwoSensorsShareTheSwathHalfAndHalf) {
  FillSwathRow({PackTwoColorIndexes(3, 47)});  // 239
  HDC dc = BeginMapDrawing();
  DrawTwoSensorColorSwath(dc, 10, 0, 10, 20, 0, 0, 0, 20);
  EndMapDrawing(dc);
  EXPECT_EQ(TrackAt(5, 4), gPaletteColors[47]);   // the half toward edge 1
  EXPECT_EQ(TrackAt(5, 16), gPaletteColors[3]);   // the half toward edge 2
}

// Position records as written: letter and value of each '{' record.
std::vector<std::pair<char, std::string>> PositionRecords(const std::string& bytes) {
  std::vector<std::pair<char, std::string>> out;
  for (size_t at = 0; at + 27 <= bytes.size(); at += 27)
    if (bytes[at] == '{') out.emplace_back(bytes[at + 1], bytes.substr(at + 2, 14));
  return out;
}

class PainterTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\TRACK.T61"));
    gGPSOffsetX = gGPSOffsetY = 0.0;
    gGPSOffsetYSign = 0;
    gSwathEdge1 = gSwathEdge2 = 0.5;
    StartTrackAtGo();
  }
  void Fix(double easting, double northing, double step) {
    PaintTrackSwath(nullptr, LOG_LOGGING, northing, easting, step);
  }
  std::vector<std::pair<char, std::string>> Recorded() {
    DataFileSync();
    return PositionRecords(ReadHostFile("DATA/TRACK.T61"));
  }
};

TEST_F(PainterTest, FirstFixPlacesTheViewSecondStartsTheTrackThirdPaints) {
  Fix(0.0, 0.0, 0.0);
  EXPECT_EQ(gViewTile.column, 1000);
  EXPECT_EQ(gViewTile.row, 1000);
  EXPECT_EQ(gViewTile.offsetX, W / 2);
  EXPECT_EQ(gViewTile.offsetY, H / 2);
  EXPECT_TRUE(Recorded().empty());

  Fix(1.0, 0.0, 1.0);
  ASSERT_EQ(Recorded().size(), 1u);
  EXPECT_EQ(Recorded()[0].first, '0');
  EXPECT_EQ(MapTileCount(), 0);  // nothing painted yet

  Fix(2.0, 0.0, 1.0);
  const std::vector<std::pair<char, std::string>> expected = {
      {'0', "         0.000"}, {'a', "         1.000"}, {'b', "         0.500"}, {'c', "         1.000"},
      {'d', "        -0.500"}, {'e', "         2.000"}, {'f', "         0.500"}, {'g', "         2.000"},
      {'h', "        -0.500"}};
  EXPECT_EQ(Recorded(), expected);
  EXPECT_EQ(TrackAt(10, 0), gPositionColor);  // a mark at each sensor line's middle
  EXPECT_EQ(TrackAt(20, 0), gPositionColor);
  EXPECT_EQ(TrackAt(15, 0), kWhite);

  Fix(2.0, 0.0, 0.0);  // no movement: nothing recorded
  EXPECT_EQ(Recorded().size(), expected.size());
  Fix(3.0, 0.0, 1.0);
  ASSERT_EQ(Recorded().size(), expected.size() + 4);
  EXPECT_EQ(Recorded().back(), (std::pair<char, std::string>{'h', "        -0.500"}));
}

TEST_F(PainterTest, ReadingsOfAFixWithoutMovementWaitForTheNextFix) {
  gColorMapView = 1;
  Fix(0.0, 0.0, 0.0);
  gColourCollectStarted = 1;
  gCollectRow = 0;
  gReadingsSinceFix = 3;
  HandOverColourRow(1, 1);
  ASSERT_EQ(gSwathActive, 1);
  Fix(0.0, 0.0, 0.0);
  EXPECT_EQ(gCollectRow, 0);
  EXPECT_EQ(gReadingsSinceFix, 3);
  EXPECT_EQ(gSwathActive, 0);
}

TEST_F(PainterTest, ATrackLeavingTheTilesRaisesMapFullOnce) {
  Fix(0.0, 0.0, 0.0);
  Fix(1.0, 0.0, 1.0);
  EXPECT_EQ(gMapTrackState, 0);
  // 10 map units a tile: tile 1996 is the last the map may grow into.
  Fix(10000.0, 0.0, 9999.0);
  EXPECT_EQ(gMapTrackState, 1);
  EXPECT_LE(gTileColumnMax, MAP_TILE_STORE_SIDE - 1);
  gMapTrackState = 2;  // the operator was warned at the pause
  Fix(20000.0, 0.0, 10000.0);
  EXPECT_EQ(gMapTrackState, 2);
}

// A fix far from the last one (a GPS glitch, a wrong setting) leaves a gap
// in the colour map instead of a band of guessed colours through every tile
// on the way; steps a survey can make are painted whole.
TEST_F(PainterTest, AJumpFarAcrossTheMapPaintsNoSwath) {
  gColorMapView = 1;
  auto fixWithReading = [&](double easting, double northing, double step) {
    FillSwathRow({5});
    Fix(easting, northing, step);
  };
  fixWithReading(0.0, 0.0, 0.0);
  fixWithReading(1.0, 0.0, 1.0);
  fixWithReading(2.0, 0.0, 1.0);
  EXPECT_EQ(TrackAt(15, 0), gPaletteColors[5]);
  int tiles = MapTileCount();
  // 80-pixel tiles: a step of 250 units (2,500 pixels) is painted, tile by tile.
  fixWithReading(252.0, 0.0, 250.0);
  EXPECT_GT(MapTileCount(), tiles + 25);
  EXPECT_EQ(TrackAt(1300, 0), gPaletteColors[5]);
  // 300 units there and back, and a glitch 8,000 units off: no tiles at all.
  tiles = MapTileCount();
  fixWithReading(552.0, 0.0, 300.0);
  fixWithReading(252.0, 0.0, 300.0);
  fixWithReading(252.0, 8000.0, 8000.0);
  fixWithReading(503.0, 0.0, 8000.0);
  EXPECT_EQ(MapTileCount(), tiles);
  EXPECT_EQ(TrackAt(4000, 0), kWhite);
  fixWithReading(504.0, 0.0, 1.0);  // and the survey goes on
  EXPECT_EQ(TrackAt(5035, 0), gPaletteColors[5]);
}

TEST_F(PainterTest, ASensorBehindTheAntennaStaysOnThePathTravelled) {
  gGPSOffsetY = 1.0;
  gGPSOffsetYSign = 1;
  Fix(0.0, 0.0, 0.0);
  double e = 0.0, n = 0.0;
  int most = 0;
  // East for 5 units, then north for 0.5, fixes 0.1 apart.
  for (int i = 0; i < 55; ++i) {
    if (i < 50)
      e += 0.1;
    else
      n += 0.1;
    Fix(e, n, 0.1);
    most = std::max(most, gTrackHistoryCount);
  }
  EXPECT_LE(most, 41);
  // 1.0 behind along the path: 0.5 back up the north leg and 0.5 along the
  // east one, at easting 4.5 on the east leg, facing east.
  std::vector<std::pair<char, std::string>> records = Recorded();
  ASSERT_GE(records.size(), 4u);
  auto value = [&](size_t fromEnd) { return std::stod(records[records.size() - fromEnd].second); };
  EXPECT_NEAR(value(4), 4.5, 0.002);   // '{e' edge-1 easting
  EXPECT_NEAR(value(3), 0.5, 0.002);   // '{f' edge-1 northing
  EXPECT_NEAR(value(1), -0.5, 0.002);  // '{h' edge-2 northing
}

// The straight placement puts the sensor line across the step just made,
// at centre S = C - a u: C the fix, u the unit direction from the previous
// fix, a the antenna's offset along the track (negative: the sensor ahead)
// plus the one its pitch gives (tan(pitch) x the 1.65 m antenna height: 1.65
// at 45 degrees). Edge 1 lies 0.5 to the left of S, along n = (-uy, ux),
// edge 2 0.5 to the right. Fixes 5 apart from (10, 20): the third records
// the lines at the second fix ('{a'..'{d') and at itself ('{e'..'{h'); the
// fourth, taken level, its own line at the offset alone. So heading north
// with the offset -2 the third fix (10, 30) records S = (10, 32), its edges
// at (9.5, 32) and (10.5, 32).
TEST_F(PainterTest, AStraightPlacedSensorLineLiesTheDistanceAlongTheTrackFromTheFix) {
  struct Case {
    const char* heading;
    double ux, uy;
    double offset, pitch;
    double along;  // a while the antenna pitches
  };
  const Case cases[] = {
      {"north", 0.0, 1.0, -2.0, 0.0, -2.0},
      {"east", 1.0, 0.0, -2.0, 0.0, -2.0},
      {"3:4 north-east", 0.6, 0.8, -2.0, 0.0, -2.0},
      {"north", 0.0, 1.0, 0.0, 45.0, 1.65},
      {"east", 1.0, 0.0, 0.0, -45.0, -1.65},
      {"3:4 north-east", 0.6, 0.8, 0.0, 45.0, 1.65},
      {"3:4 north-east", 0.6, 0.8, -2.0, 45.0, -0.35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.heading << ", offset " << c.offset << ", pitch " << c.pitch);
    const size_t before = Recorded().size();
    gGPSOffsetY = c.offset;
    gGPSOffsetYSign = c.offset < 0.0 ? -1 : 0;  // as the survey start takes it
    gPainterReady = 0;
    StartTrackAtGo();
    for (int k = 0; k <= 3; ++k) {
      TiltAntennaOffsets(0.0, k == 3 ? 0.0 : c.pitch, 1.65, 1.0, &gTiltOffsetX, &gTiltOffsetY);
      Fix(10.0 + 5.0 * k * c.ux, 20.0 + 5.0 * k * c.uy, k == 0 ? 0.0 : 5.0);
    }
    // Edge 1 and edge 2 of the line at fix k, centre a before it.
    auto line = [&](int k, double a) {
      const double sx = 10.0 + 5.0 * k * c.ux - a * c.ux, sy = 20.0 + 5.0 * k * c.uy - a * c.uy;
      return std::vector<double>{sx - 0.5 * c.uy, sy + 0.5 * c.ux, sx + 0.5 * c.uy, sy - 0.5 * c.ux};
    };
    std::vector<double> expected = line(1, c.along), atFix2 = line(2, c.along), atFix3 = line(3, c.offset);
    expected.insert(expected.end(), atFix2.begin(), atFix2.end());
    expected.insert(expected.end(), atFix3.begin(), atFix3.end());
    const std::vector<std::pair<char, std::string>> records = Recorded();
    ASSERT_EQ(records.size(), before + 13);
    EXPECT_EQ(records[before].first, '0');
    const std::string letters = "abcdefghefgh";
    for (size_t i = 0; i < letters.size(); ++i) {
      EXPECT_EQ(records[before + 1 + i].first, letters[i]) << i;
      EXPECT_NEAR(std::stod(records[before + 1 + i].second), expected[i], 0.0006) << "'{" << letters[i] << "' " << i;
    }
  }
  gTiltOffsetX = gTiltOffsetY = 0.0;
}

TEST_F(MapTest, MapKeysPanZoomAndFit) {
  gMapReviewMode = 1;
  gCursorBandPixels = 76;
  gTileColumnMin = gTileRowMin = 995;
  gTileColumnMax = gTileRowMax = 1005;
  struct Case {
    int command;
    int column, row, offsetX, offsetY;  // the review view before
    int expectColumn, expectRow, expectX, expectY;
  };
  const Case pans[] = {
      {CMD_MAP_LEFT, 1000, 1000, 50, 40, 1000, 1000, 43, 40},   // 7 pixels with a band of 76
      {CMD_MAP_RIGHT, 1000, 1000, 50, 40, 1000, 1000, 57, 40},
      {CMD_MAP_UP, 1000, 1000, 50, 40, 1000, 1000, 50, 33},
      {CMD_MAP_DOWN, 1000, 1000, 50, 40, 1000, 1000, 50, 47},
      {CMD_MAP_LEFT, 1000, 1000, 3, 40, 999, 1000, 3 - 7 + W, 40},  // into the next tile west
      {CMD_MAP_UP, 1000, 1000, 50, 3, 1000, 1001, 50, 3 - 7 + H},  // into the next tile north
      {CMD_MAP_LEFT, 995, 1000, 3, 40, 995, 1000, 3, 40},       // past the used tiles: nothing
      {CMD_MAP_DOWN, 1000, 996, 50, H - 3, 1000, 996, 50, H - 3},
  };
  for (const Case& c : pans) {
    gViewTileCol = c.column;
    gViewTileRow = c.row;
    gViewTileOffsetX = c.offsetX;
    gViewTileOffsetY = c.offsetY;
    HandleMapKey(c.command);
    EXPECT_EQ(gViewTileCol, c.expectColumn) << c.command;
    EXPECT_EQ(gViewTileRow, c.expectRow) << c.command;
    EXPECT_EQ(gViewTileOffsetX, c.expectX) << c.command;
    EXPECT_EQ(gViewTileOffsetY, c.expectY) << c.command;
  }

  struct Zoom {
    LONG size;
    int command;
    LONG expected;
  };
  const Zoom zooms[] = {{40, CMD_MAP_ZOOM_IN, 38}, {10, CMD_MAP_ZOOM_IN, 9},  {1, CMD_MAP_ZOOM_IN, 1},
                        {1, CMD_MAP_ZOOM_OUT, 2},  {40, CMD_MAP_ZOOM_OUT, 42}, {10, CMD_MAP_ZOOM_OUT, 11}};
  for (const Zoom& z : zooms) {
    gMapSize = z.size;
    HandleMapKey(z.command);
    EXPECT_EQ(gMapSize, z.expected) << z.size;
    EXPECT_DOUBLE_EQ(gPixelsPerUnit, static_cast<double>(W) / z.expected);
  }

  // Every position in one point, band index 1: size 10, the point in the middle.
  gCursorBandIndex = 1;
  gMapOrigin = {100.0, 200.0};
  gDataExtent = {130.0, 130.0, 250.0, 250.0};
  HandleMapKey(CMD_MAP_FIT_ALL);
  EXPECT_EQ(gMapSize, 10);
  int px = WorldToPixelX(250.0), py = WorldToPixelY(130.0);
  int column, row, tx, ty;
  PixelToTile(px - W / 2, py + H / 2 - 1, &column, &row, &tx, &ty);
  EXPECT_EQ(gViewTileCol, column);
  EXPECT_EQ(gViewTileRow, row);
  EXPECT_EQ(gViewTileOffsetX, tx);
  EXPECT_EQ(gViewTileOffsetY, ty);
}

// Zooming in and then out again gives back the reviewed view it started
// from, wherever that lies around the map's origin and whatever the size.
TEST_F(MapTest, ZoomingInAndOutAgainGivesBackTheView) {
  gMapReviewMode = 1;
  gTileColumnMin = gTileRowMin = 990;
  gTileColumnMax = gTileRowMax = 1010;
  struct View {
    int column, row, offsetX, offsetY;
  };
  const View views[] = {{1000, 1000, 50, 40}, {999, 1001, 3, 77}, {1003, 996, 99, 0}, {996, 1004, 0, 1}};
  for (LONG size : {40L, 20L, 10L, 100L})
    for (const View& v : views) {
      gMapSize = size;
      gPixelsPerUnit = static_cast<double>(W) / size;
      gViewTileCol = v.column;
      gViewTileRow = v.row;
      gViewTileOffsetX = v.offsetX;
      gViewTileOffsetY = v.offsetY;
      HandleMapKey(CMD_MAP_ZOOM_IN);
      HandleMapKey(CMD_MAP_ZOOM_OUT);
      const std::string at = std::to_string(size) + " m, " + std::to_string(v.column) + "/" + std::to_string(v.row);
      EXPECT_EQ(gMapSize, size) << at;
      EXPECT_EQ(gViewTileCol, v.column) << at;
      EXPECT_EQ(gViewTileRow, v.row) << at;
      EXPECT_EQ(gViewTileOffsetX, v.offsetX) << at;
      EXPECT_EQ(gViewTileOffsetY, v.offsetY) << at;
    }
}

}  // namespace
