// The coordinate chain (map units to pixels to tiles) and the tile store:
// tiles exist only where something was drawn, marks continue across tile
// edges, and each rebuild mode clears what it says.
#include <algorithm>
#include <climits>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "map/map_internal.h"
#include "map_fixture.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST_F(MapTest, PixelToTileAndBack) {
  struct Case {
    int x, y, column, row, tileX, tileY;
  };
  const Case cases[] = {
      {0, 0, 1000, 1000, W - 1, H - 1},       // the origin: last column and row of tile 1000/1000
      {1, 0, 1001, 1000, 0, H - 1},           // one east: first column of the next tile
      {0, -1, 1000, 999, W - 1, 0},           // one south: top row of the tile below
      {-W, 0, 999, 1000, W - 1, H - 1},       // one tile west
      {-W + 1, 0, 1000, 1000, 0, H - 1},      // first column of the origin tile
      {W, H - 1, 1001, 1000, W - 1, 0},       // last column, top row of tile 1001/1000
      {W + 1, H, 1002, 1001, 0, H - 1},       // across both edges at once
      {-1, -H, 1000, 999, W - 2, H - 1},      // bottom row of the tile below
      {-1, -H - 1, 1000, 998, W - 2, 0},
      {-3 * W - 5, 5 * H + 7, 997, 1005, W - 6, H - 8},
      {250 * W, -250 * H, 1250, 750, W - 1, H - 1},
  };
  for (const Case& c : cases) {
    int column, row, tx, ty;
    PixelToTile(c.x, c.y, &column, &row, &tx, &ty);
    std::string at = std::to_string(c.x) + "," + std::to_string(c.y);
    EXPECT_EQ(column, c.column) << at;
    EXPECT_EQ(row, c.row) << at;
    EXPECT_EQ(tx, c.tileX) << at;
    EXPECT_EQ(ty, c.tileY) << at;
    // The same pixel seen from the neighbouring tiles lies just outside them.
    int lx, ly;
    PixelToTileLocal(c.x, c.y, c.column + 1, c.row, &lx, &ly);
    EXPECT_EQ(lx, c.tileX - W) << at;
    PixelToTileLocal(c.x, c.y, c.column, c.row - 1, &lx, &ly);
    EXPECT_EQ(ly, c.tileY - H) << at;
  }
}

TEST_F(MapTest, WorldToPixelsTruncatesTowardZeroAfterAddingAHalf) {
  gMapOrigin = {5000000.0, 600000.0};
  gPixelsPerUnit = 10.0;
  struct Case {
    double metresEast;
    int x;
  };
  const Case cases[] = {{0.0, 0},    {0.04, 0},    {0.06, 1},       {0.14, 1},
                        {-0.14, 0},  // 1.4 px west: 0
                        {-0.16, -1},  // 1.6 px west: -1
                        {-0.06, 0},  {12.34, 123}, {-12.34, -122}};
  for (const Case& c : cases) {
    int x1, y1, x2, y2;
    WorldToPixels(&x1, &y1, &x2, &y2, 600000.0 + c.metresEast, 5000000.0 + c.metresEast, 600000.0, 5000000.0);
    EXPECT_EQ(x1, c.x) << c.metresEast;
    EXPECT_EQ(y1, c.x) << c.metresEast;
    EXPECT_EQ(x2, 0);
  }
  // A wild position lands far outside the store instead of wrapping.
  EXPECT_GT(WorldToPixelX(600000.0 + 1.0e15), 1000000000 - 1);
  EXPECT_LT(WorldToPixelY(5000000.0 - 1.0e15), -1000000000 + 1);
  EXPECT_EQ(CompareTileIndex(3, 5), -1);
  EXPECT_EQ(CompareTileIndex(5, 5), 0);
  EXPECT_EQ(CompareTileIndex(7, 5), 1);
}

TEST_F(MapTest, TilesExistOnlyWhereSomethingWasDrawn) {
  EXPECT_EQ(MapTileCount(), 0);
  // A diagonal across 40 x 40 tiles, and a dot 300 tiles away.
  HDC dc = BeginMapDrawing();
  DrawSegmentAcrossTiles(dc, 0, 0, 40 * W, 40 * H, gPenBlackA);
  DrawTrackDotAcrossTiles(dc, 1300, 1000, 50, 40, gPositionPen, gPositionBrush);
  EndMapDrawing(dc);
  int tiles = MapTileCount();
  EXPECT_GE(tiles, 41);
  EXPECT_LE(tiles, 4 * 41);  // the line's own tiles and the dot's, not the 300 x 40 box
  EXPECT_EQ(gTileColumnMax, 1300);
  EXPECT_EQ(TrackAt(20 * W, 20 * H), RGB(0, 0, 0));

  // A rebuild at another scale keeps nothing of the old tiles in memory.
  RebuildMapTiles(0);
  EXPECT_EQ(MapTileCount(), tiles);  // the track is kept
  RebuildMapTiles(2);
  EXPECT_EQ(MapTileCount(), 0);
  EXPECT_EQ(gTileColumnMax, 1300);  // the used range only grows until deleted

  gViewTile.column = 1003;
  gViewTile.row = 998;
  DeleteMapTiles();
  EXPECT_EQ(gTileColumnMin, 1003);
  EXPECT_EQ(gTileColumnMax, 1003);
  EXPECT_EQ(gTileRowMin, 998);
  EXPECT_EQ(gTileRowMax, 998);
}

TEST_F(MapTest, NothingIsDrawnOutsideTheStore) {
  HDC dc = BeginMapDrawing();
  EXPECT_FALSE(SelectMapTile(dc, -1, 1000, MAP_LAYER_TRACK));
  EXPECT_FALSE(SelectMapTile(dc, 1000, MAP_TILE_STORE_SIDE, MAP_LAYER_BACKGROUND));
  // A line from the origin to far beyond the store's east edge.
  DrawSegmentAcrossTiles(dc, 0, 40, 1500 * W, 40, gPenBlackA);
  DrawSegmentAcrossTiles(dc, INT_MIN / 2, INT_MIN / 2, INT_MIN / 2 + 10, INT_MIN / 2, gPenBlackA);
  EndMapDrawing(dc);
  EXPECT_EQ(gTileColumnMax, MAP_TILE_STORE_SIDE - 1);
  EXPECT_EQ(MapTileCount(), 1000);
  EXPECT_EQ(TrackAt(999 * W, 40), RGB(0, 0, 0));
}

TEST_F(MapTest, MarksContinueAcrossTileEdges) {
  HDC dc = BeginMapDrawing();
  // A line across the edge between tiles 1000 and 1001 (x = 0 | 1).
  DrawSegmentAcrossTiles(dc, -5, 10, 6, 10, gPenBlackA);
  // A dot of radius 2 on the corner of four tiles.
  gPositionSize = 2;
  DrawTrackDotAcrossTiles(dc, 1001, 1000, 0, H - 1, gPositionPen, gPositionBrush);
  EndMapDrawing(dc);
  for (int x = -5; x < 6; ++x) EXPECT_EQ(TrackAt(x, 10), RGB(0, 0, 0)) << x;
  EXPECT_EQ(TrackAt(6, 10), kWhite);  // a line leaves out its end pixel
  for (int x : {-1, 0, 1, 2})
    for (int y : {-1, 0, 1}) EXPECT_NE(TrackAt(x, y), kWhite) << x << "," << y;
  EXPECT_EQ(MapTileCount(), 4);
}

TEST_F(MapTest, EachRebuildModeClearsItsLayers) {
  struct Case {
    int mode;
    bool trackKept, backgroundKept;
  };
  const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
  for (const Case& c : cases) {
    DeleteMapTiles();
    HDC dc = BeginMapDrawing();
    DrawSegmentAcrossTiles(dc, -20, 10, -10, 10, gPenBlackA);
    // A mark on the background layer, as a background file leaves one.
    ASSERT_TRUE(SelectMapTile(dc, 1000, 1000, MAP_LAYER_BACKGROUND));
    SetPixel(dc, 5, 5, RGB(255, 0, 0));
    EndMapDrawing(dc);
    RebuildMapTiles(c.mode);
    EXPECT_EQ(TrackAt(-15, 10) == RGB(0, 0, 0), c.trackKept) << c.mode;
    COLORREF background = TilePixel(MAP_LAYER_BACKGROUND, 1000, 1000, 5, 5);
    EXPECT_EQ(background == RGB(255, 0, 0), c.backgroundKept) << c.mode;
  }
}

TEST_F(MapTest, GridLinesFollowTheMapNotTheTiles) {
  // Every 2 map units = 20 pixels; a line falls on x = 0, the origin tile's
  // last column, and must not be repeated in the first column of the next.
  gGridInterval = 2.0;
  gMapSize = 10;
  gTileWidth = W;
  gGridType = 0;
  UpdateGridSpacing();
  EXPECT_DOUBLE_EQ(gGridSpacingPixels, W * 2.0 / 10);
  HDC dc = BeginMapDrawing();
  ASSERT_TRUE(SelectMapTile(dc, 1000, 1000, MAP_LAYER_BACKGROUND));
  ASSERT_TRUE(SelectMapTile(dc, 1001, 1000, MAP_LAYER_BACKGROUND));
  EndMapDrawing(dc);
  const COLORREF silver = RGB(0xC0, 0xC0, 0xC0);
  auto background = [&](int x, int y) {
    int column, row, tx, ty;
    PixelToTile(x, y, &column, &row, &tx, &ty);
    return TilePixel(MAP_LAYER_BACKGROUND, column, row, tx, ty);
  };
  for (int x = -W + 1; x <= W; ++x) EXPECT_EQ(background(x, 5) == silver, x % 20 == 0) << x;
  for (int y = 0; y < H; ++y) EXPECT_EQ(background(7, y) == silver, y % 20 == 0) << y;

  // Parallel lines at angle 0: lines along north only.
  gGridType = 1;
  gLinesAngle = 0.0;
  UpdateGridSpacing();
  EXPECT_EQ(gGridMode, 2);
  RebuildMapTiles(0);
  dc = BeginMapDrawing();
  ASSERT_TRUE(SelectMapTile(dc, 1000, 1000, MAP_LAYER_BACKGROUND));
  EndMapDrawing(dc);
  EXPECT_EQ(background(-20, 7), silver);
  EXPECT_EQ(background(-7, 20), kWhite);
}

// A tile goes out of use when a dozen others are drawn into after it, and
// is packed; shown or drawn into again it is unpacked as it was, and what is
// drawn then is kept when it goes out of use once more.
TEST_F(MapTest, ATileOutOfUseComesBackAsItWasDrawn) {
  auto drawOnTheOriginTile = [](int y, HPEN pen) {
    HDC dc = BeginMapDrawing();
    DrawSegmentAcrossTiles(dc, -90, y, -10, y + 30, pen);
    DrawTrackDotAcrossTiles(dc, 1000, 1000, 30, y % H, gPositionPen, gPositionBrush);
    EXPECT_TRUE(SelectMapTile(dc, 1000, 1000, MAP_LAYER_BACKGROUND));
    SetPixel(dc, 5, y % H, RGB(1, 2, 3));
    EndMapDrawing(dc);
  };
  // Forty tiles east of it: more than the store keeps live.
  auto drawFarAway = [](int y) {
    HDC dc = BeginMapDrawing();
    DrawSegmentAcrossTiles(dc, W + 1, y, 41 * W, y, gPenBlackA);
    EndMapDrawing(dc);
  };
  auto originTile = [] {
    TileImages images = LayerImages(MAP_LAYER_TRACK);
    TileImages background = LayerImages(MAP_LAYER_BACKGROUND);
    return std::make_pair(images[{1000, 1000}], background[{1000, 1000}]);
  };
  drawOnTheOriginTile(10, gPalettePens[7]);
  const auto drawn = originTile();
  drawFarAway(5);
  EXPECT_EQ(originTile(), drawn);

  drawOnTheOriginTile(40, gPalettePens[40]);
  const auto drawnAgain = originTile();
  EXPECT_NE(drawnAgain, drawn);
  drawFarAway(25);
  EXPECT_EQ(originTile(), drawnAgain);
  EXPECT_GT(MapTileCount(), 40);
}

// Swath strokes are written into the tiles' pixels: they cover exactly the
// pixels, and make exactly the tiles, that the same lines drawn through a
// DC with their pens do, whatever their direction, length and width, across
// tile edges and corners.
TEST_F(MapTest, SwathStrokesAreTheLinesOfTheirPenPixelForPixel) {
  struct Stroke {
    int x1, y1, x2, y2;
    HPEN pen;
  };
  HPEN wide3 = CreatePen(PS_SOLID, 3, RGB(10, 200, 30));
  HPEN wide6 = CreatePen(PS_SOLID, 6, RGB(200, 10, 30));
  HPEN thin = CreatePen(PS_SOLID, 1, RGB(90, 90, 250));
  std::vector<Stroke> strokes = {
      {5, 5, 5, 5, gPalettePens[3]},         // no length: a round dot
      {-40, 20, -28, 20, gPalettePens[4]},   // level
      {-30, 5, -30, 17, gPalettePens[5]},    // upright
      {-20, 30, -8, 42, gPalettePens[6]},    // diagonal
      {-6, 3, 6, 4, gPalettePens[7]},        // across the edge of tiles 1000 and 1001
      {2, -6, -1, 5, gPalettePens[8]},       // across the corner of four tiles
      {-W + 2, H - 2, -W - 9, H + 7, wide3}, // an odd width across another corner
      {30, 50, 41, 27, wide6},
      {-60, 60, -55, 61, thin},              // a thin pen goes through the DC
      {-3000, 35, 300, 36, gPalettePens[9]}, // longer than the strokes written directly
  };
  std::mt19937 random(7);
  auto near = [&](int span) { return static_cast<int>(random() % (2 * span + 1)) - span; };
  for (int i = 0; i < 600; ++i) {
    const int x = near(2 * W), y = near(2 * H);
    HPEN pen = i % 7 == 0 ? wide3 : i % 11 == 0 ? wide6 : gPalettePens[i % 50];
    strokes.push_back({x, y, x + near(30), y + near(30), pen});
  }
  auto drawAll = [&](void (*draw)(HDC, int, int, int, int, HPEN)) {
    DeleteMapTiles();
    HDC dc = BeginMapDrawing();
    for (const Stroke& s : strokes) draw(dc, s.x1, s.y1, s.x2, s.y2, s.pen);
    EndMapDrawing(dc);
    return LayerImages(MAP_LAYER_TRACK);
  };
  const TileImages written = drawAll(DrawSwathStroke);
  const TileImages drawn = drawAll(DrawSegmentAcrossTiles);
  EXPECT_GT(drawn.size(), 20u);
  EXPECT_EQ(ImagesDiffer(written, drawn), "");
  for (HPEN pen : {wide3, wide6, thin}) DeleteObject(pen);
}

// A mark along a segment is drawn into exactly the tiles of the store that
// the segment, widened by the pen's reach, meets: walking along the segment
// finds the same tiles as trying every tile of its bounding box.
TEST_F(MapTest, TheTilesAlongASegmentAreTheTilesItMeets) {
  struct Case {
    int x1, y1, x2, y2, margin;
  };
  const Case cases[] = {
      {5, 5, 6, 6, 2},                         // inside one tile
      {-3, 0, 3, 0, 0},                        // across the origin's corner
      {0, 0, 0, 0, 3},                         // a point on four tiles' corner
      {-1234, 77, 4321, 75, 3},                // nearly level, many columns
      {17, -2500, 19, 3100, 2},                // nearly upright, many rows
      {-5000, -4000, 5000, 4000, 3},           // through tile corners
      {-2500, 900, 3700, -1300, 1},            // falling
      {W, H - 1, W + 1, H, 0},                 // one pixel across both edges
      {-99000, -5000, 2000000000, 40000, 3},   // far out of the store on one side
      {-2000000000, -2000000000, 2000000000, 2000000000, 2},  // through the whole store
  };
  for (const Case& c : cases) {
    std::set<std::pair<int, int>> walked;
    ForMapTilesAlong(c.x1, c.y1, c.x2, c.y2, c.margin, [&](int column, int row) {
      EXPECT_TRUE(walked.insert({column, row}).second) << "a tile visited twice";
    });
    // Every tile of the store in the segment's bounding box, tried one by one.
    int c0, r0, c1, r1, lx, ly;
    PixelToTile(std::min(c.x1, c.x2) - c.margin, std::min(c.y1, c.y2) - c.margin, &c0, &r0, &lx, &ly);
    PixelToTile(std::max(c.x1, c.x2) + c.margin, std::max(c.y1, c.y2) + c.margin, &c1, &r1, &lx, &ly);
    c0 = std::max(c0, 0), r0 = std::max(r0, 0);
    c1 = std::min(c1, MAP_TILE_STORE_SIDE - 1), r1 = std::min(r1, MAP_TILE_STORE_SIDE - 1);
    std::set<std::pair<int, int>> met;
    if (c0 == c1 && r0 == r1) met.insert({c0, r0});  // a mark within one tile is drawn there
    for (int column = c0; column <= c1; ++column)
      for (int row = r0; row <= r1; ++row)
        if (MapSegmentMeetsTile(c.x1, c.y1, c.x2, c.y2, c.margin, column, row)) met.insert({column, row});
    EXPECT_EQ(walked, met) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

}  // namespace
