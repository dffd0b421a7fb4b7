// Background files drawn into the background tiles: symbols and labels that
// cross tile edges continue in the next tiles, lines break where the file
// says, points beyond the map are counted, and the operator hears what was
// not drawn. Temporary names never collide with a loaded file's.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/message_box.h"
#include "map/background_internal.h"
#include "map/map_internal.h"
#include "map_fixture.h"

namespace {

struct Box {
  std::wstring title, text;
};
std::vector<Box> gBoxes;
int CaptureBox(HWND, const WCHAR*, const WCHAR* title, const WCHAR* text) {
  gBoxes.push_back({title, text});
  return 1;
}

const COLORREF kBlack = RGB(0, 0, 0);

std::wstring gTestChosenFile;
BOOL ChooseTestFile(OPENFILENAMEW* request) {
  lstrcpynW(request->lpstrFile, gTestChosenFile.c_str(), static_cast<int>(request->nMaxFile));
  return TRUE;
}

class BackgroundDrawing : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    ASSERT_EQ(0, system(("mkdir -p " + root_ + "/C/Temp").c_str()));
    lstrcpynW(gTempFolder, L"C:\\Temp\\", MAX_PATH);
    gMessageBoxHook = CaptureBox;
    gBackgroundChooserHook = ChooseTestFile;
    gBoxes.clear();
    gBackgroundColor = kBlack;
    CreateMapMarkerPens(1);
    gBackgroundPointSize = 1;
    gBackgroundFileCount = 0;
    gBgFileType = 1;
    gBgCoordType = 1;  // column files: UTM metres, comma-separated, X then Y
    gBgDelimiter = 1;
    gBgEastingColumn = 0;
    gBgNorthingColumn = 1;
    gMapUnits = 0;
    gDataExtent = {-1e30, 1e30, -1e30, 1e30};
  }
  void TearDown() override {
    DeleteAllBackgroundTempFiles();
    gMessageBoxHook = nullptr;
    gBackgroundChooserHook = nullptr;
    MapTest::TearDown();
  }

  // Writes the records into the temporary file of the next slot, as a
  // conversion leaves it, and runs the loader of the style.
  int Load(const std::vector<std::vector<double>>& points, int style, const std::vector<std::string>& labels = {}) {
    const int slot = gBackgroundFileCount;
    swprintf(gBackgroundFileNames[slot], BACKGROUND_NAME_CHARS, L"FILE%d.ASC", slot);
    swprintf(gBackgroundTempNames[slot], BACKGROUND_NAME_CHARS, L"FILE%dASC.$%02d", slot, slot);
    EXPECT_EQ(CreateBackgroundTempFile(slot), 1);
    BackgroundWriter* writer = new BackgroundWriter;
    for (size_t i = 0; i < points.size(); ++i) {
      const std::string label = i < labels.size() ? labels[i] : "";
      WriteBackgroundRecord(writer, points[i][0], points[i][1], static_cast<int>(label.size()), label.c_str());
    }
    EXPECT_TRUE(FinishBackgroundWriter(writer));
    delete writer;
    gBgRecordCount = static_cast<int>(points.size());
    gBgSkippedLines = 0;
    return RunLoader(style);
  }
  // A column file as the load command takes it: chosen, converted into the
  // next slot's temporary file and loaded in the style.
  int LoadColumnFile(const std::string& bytes, int style) {
    WriteHostFile("SITE.TXT", bytes);
    gTestChosenFile = L"C:\\SITE.TXT";
    EXPECT_EQ(OpenAsciiBackgroundFile(nullptr), 1);
    EXPECT_EQ(CreateBackgroundTempFile(gBackgroundFileCount), 1);
    ConvertAsciiBackgroundFile(gBgFileType);
    return RunLoader(style);
  }
  // The loader of the style on the next slot's temporary file; a file it
  // keeps takes the slot.
  int RunLoader(int style) {
    const int slot = gBackgroundFileCount;
    gBgDisplayStyle = style;
    const int result =
        BackgroundStyleDrawsLines(style) ? LoadBackgroundLines(nullptr) : LoadBackgroundPoints(nullptr);
    EXPECT_EQ(gBackgroundTempFile, INVALID_HANDLE_VALUE);
    if (result == 1) {
      gBackgroundFileStyles[slot] = style;
      gBackgroundFileKinds[slot] = gBgFileType;
      ++gBackgroundFileCount;
    }
    return result;
  }

  // The background layer at a map pixel: white where nothing was drawn.
  static COLORREF BackgroundAt(int x, int y) {
    int column, row, tx, ty;
    PixelToTile(x, y, &column, &row, &tx, &ty);
    const COLORREF c = TilePixel(MAP_LAYER_BACKGROUND, column, row, tx, ty);
    return c == CLR_INVALID ? RGB(255, 255, 255) : c;
  }
  static COLORREF LocalAt(int column, int row, int x, int y) {
    return TilePixel(MAP_LAYER_BACKGROUND, column, row, x, y);
  }
  void NoGrid() { gGridInterval = 1e9; UpdateGridSpacing(); }
};

// Ten pixels per map unit: a point at (2, 3) units is map pixel (20, 30).
TEST_F(BackgroundDrawing, PointsAreDrawnAtTheirPlaceInTheStyleAsked) {
  NoGrid();
  ASSERT_EQ(Load({{2, 3}, {-4, -5}}, 4), 1);  // medium squares, radius 3
  // Pixels are truncated toward zero: (-4, -5) units is pixel (-39, -49).
  EXPECT_EQ(BackgroundAt(20 + 2, 30), kBlack);
  EXPECT_EQ(BackgroundAt(-39 - 3, -49), kBlack);  // negative eastings are points
  EXPECT_NE(BackgroundAt(20 + 5, 30), kBlack);
  EXPECT_TRUE(gBoxes.empty());
}

TEST_F(BackgroundDrawing, LinesBreakWhereTheFileSays) {
  NoGrid();
  const double B = kBackgroundBreak;
  ASSERT_EQ(Load({{1, 1}, {5, 1}, {B, B}, {5, 3}, {1, 3}}, 9), 1);
  EXPECT_EQ(BackgroundAt(30, 10), kBlack);  // P1-P2
  EXPECT_EQ(BackgroundAt(30, 30), kBlack);  // P3-P4
  EXPECT_NE(BackgroundAt(50, 20), kBlack);  // no P2-P3
  EXPECT_TRUE(gBoxes.empty());
}

TEST_F(BackgroundDrawing, ASymbolOnATileCornerIsDrawnInAllFourTiles) {
  NoGrid();
  // Map pixel (0, 0) is the corner of tiles 1000/1000, 1001/1000, 1000/999
  // and 1001/999.
  ASSERT_EQ(Load({{0, 0}}, 2), 1);  // large dots
  EXPECT_EQ(LocalAt(1000, 1000, W - 1, H - 1), kBlack);
  EXPECT_EQ(LocalAt(1001, 1000, 0, H - 1), kBlack);
  EXPECT_EQ(LocalAt(1000, 999, W - 1, 0), kBlack);
  EXPECT_EQ(LocalAt(1001, 999, 0, 0), kBlack);
}

// Circles and squares inside their tile are written from the pixels of
// their first drawing: for every style and size, points in small groups
// scattered over many tiles give the very pixels drawing each through the
// DC gives, and the same pixels in the opposite order, where each point
// follows another one (its tile found the other way).
TEST_F(BackgroundDrawing, SymbolsWrittenFromTheirFirstDrawingEqualTheDrawnOnes) {
  std::mt19937 random(11);
  auto hundredths = [&](int span) { return (static_cast<int>(random() % (2 * span + 1)) - span) / 100.0; };
  std::vector<std::vector<double>> points;
  for (int group = 0; group < 60; ++group) {
    const double x = hundredths(2500), y = hundredths(2500);
    for (int i = 0; i < 5; ++i) points.push_back({x + hundredths(150), y + hundredths(150)});
  }
  const std::vector<std::vector<double>> reversed(points.rbegin(), points.rend());
  auto draw = [&](const std::vector<std::vector<double>>& file, int style, bool stamps) {
    DeleteMapTiles();
    gBackgroundFileCount = 0;
    gBackgroundSymbolStamps = stamps;
    EXPECT_EQ(Load(file, style), 1) << style;
    gBackgroundSymbolStamps = true;
    return LayerImages(MAP_LAYER_BACKGROUND);
  };
  for (int size : {1, 3})
    for (int style = 0; style <= 11; ++style) {
      gBackgroundPointSize = size;
      const TileImages stamped = draw(points, style, true);
      EXPECT_GT(stamped.size(), 20u);
      EXPECT_EQ(ImagesDiffer(stamped, draw(points, style, false)), "") << "style " << style << " size " << size;
      if (style >= 9) continue;  // lines join the points in the file's order
      EXPECT_EQ(ImagesDiffer(stamped, draw(reversed, style, true)), "") << "style " << style << " size " << size;
    }
}

TEST_F(BackgroundDrawing, ALabelAcrossATileEdgeContinuesInTheNextTile) {
  NoGrid();
  gBgFileType = 2;
  // Two pixels left of the edge between columns 1000 and 1001.
  ASSERT_EQ(Load({{-0.2, 5}}, 0, {"WWWWW"}), 1);
  int dark = 0;
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < H; ++y)
      if (LocalAt(1001, 1000, x, y) == kBlack) ++dark;
  EXPECT_GT(dark, 20);
}

TEST_F(BackgroundDrawing, TheOperatorHearsWhatCouldNotBeDrawn) {
  // Tile 1996 ends near 99,700 units at ten pixels per unit.
  const double far = 200000.0, B = kBackgroundBreak;
  EXPECT_EQ(Load({{far, 0}, {0, far}}, 1), -1);
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0].title, L"STOP");
  EXPECT_EQ(gBoxes[0].text, L"All points in background file are invalid\r\n");
  EXPECT_EQ(gBackgroundFileCount, 0);

  gBoxes.clear();
  ASSERT_EQ(Load({{1, 1}, {B, B}, {far, 0}}, 1), 1);
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0].title, L"WARNING");
  EXPECT_EQ(gBoxes[0].text, L"Number of points in background file: 3\r\nNumber of invalid points: 1\r\n");

  gBoxes.clear();
  EXPECT_EQ(Load({}, 1), -1);
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0].title, L"FILE ERROR");
  EXPECT_EQ(gBoxes[0].text, L"Check background file structure.");

  // A lines file of only breaks has nothing to show.
  gBoxes.clear();
  EXPECT_EQ(Load({{B, B}, {B, B}}, 10), -1);
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0].title, L"STOP");
}

// Every pixel of a tile, row by row.
std::vector<COLORREF> TilePixels(int column, int row) {
  std::vector<COLORREF> pixels;
  HBITMAP tile = MapTileBitmap(MAP_LAYER_BACKGROUND, column, row);
  if (!tile) return pixels;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, tile);
  for (int y = 0; y < gTileHeight; ++y)
    for (int x = 0; x < gTileWidth; ++x) pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteDC(dc);
  return pixels;
}

// Makes the background tile, as a shape drawn there or the view would.
void MakeBackgroundTile(int column, int row) {
  HDC dc = BeginMapDrawing();
  SelectMapTile(dc, column, row, MAP_LAYER_BACKGROUND);
  EndMapDrawing(dc);
}

// Ten pixels per unit and 100 x 80-pixel tiles: the tile window 3..1996
// reaches about 9,960 units east and 7,970 units north of the origin.
TEST_F(BackgroundDrawing, AFarApartLineMakesOnlyTheTilesItIsSeenIn) {
  NoGrid();
  // A thick line from corner to corner, through map pixels (50, 40) and
  // (50000, 40000).
  ASSERT_EQ(Load({{-8750, -7000}, {8750, 7000}}, 11), 1);
  EXPECT_TRUE(gBoxes.empty());
  // The dots at both ends; not the ~3,900 tiles along the line.
  EXPECT_LE(MapTileCount(), 8);

  // A tile the line passes through shows it once something makes the tile:
  // a shape drawn there (here a second file), or the view (below).
  ASSERT_EQ(Load({{1, 1}}, 0), 1);  // tile 1001/1000, map pixels 1..100 x 0..79
  EXPECT_EQ(BackgroundAt(50, 40), kBlack);
  EXPECT_EQ(BackgroundAt(10, 10), kBlack);
  EXPECT_NE(BackgroundAt(50, 0), kBlack);

  HWND map = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, W + 2, H + 2, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(map, nullptr);
  gMapWnd = map;
  const int before = MapTileCount();
  ShowMapTiles(1500, 1200, 0, 0);  // off the line: its grid, no tile kept
  EXPECT_EQ(MapTileCount(), before);
  ShowMapTiles(1500, 1500, 0, 0);  // map pixels 49901..50000 x 40000..40079
  EXPECT_EQ(MapTileCount(), before + 1);
  EXPECT_EQ(LocalAt(1500, 1500, W - 1, H - 1), kBlack);  // pixel (50000, 40000)
  gMapWnd = nullptr;
  DestroyWindow(map);

  // A rebuild forgets the line with the rest of the layer; the redraw that
  // follows it keeps it again.
  RebuildMapTiles(0);
  MakeBackgroundTile(1500, 1500);
  EXPECT_NE(LocalAt(1500, 1500, W - 1, H - 1), kBlack);
  DrawBackgroundFiles();
  EXPECT_EQ(LocalAt(1500, 1500, W - 1, H - 1), kBlack);
  MakeBackgroundTile(1501, 1501);  // pixel (50100, 40080) is its last column and row
  EXPECT_EQ(LocalAt(1501, 1501, W - 1, H - 1), kBlack);
}

// The same files drawn with every line into all its tiles at once, and with
// long lines kept for later: every tile the first made has the same pixels
// in the second once made, whether it existed when the line was drawn or
// came after.
TEST_F(BackgroundDrawing, ALineKeptForLaterDrawsTheSamePixelsAsOneDrawnAtOnce) {
  // Small tiles, so that many are compared pixel by pixel: 40 x 32 pixels,
  // 4 x 3.2 map units.
  gTileWidth = 40, gTileHeight = 32, gTileStepX = 39, gTileStepY = 31;
  gMapWindowWidth = 42, gMapWindowHeight = 34;
  const double B = kBackgroundBreak;
  auto loadAll = [&]() {
    gBgFileType = 2;
    ASSERT_EQ(Load({{1.2, 0.8}, {-16, 4.4}, {10, -7.6}}, 4, {"AB", "WWWWW", "x"}), 1);  // squares with labels
    gBgFileType = 1;
    ASSERT_EQ(Load({{0, 0}, {72, 12}, {B, B}, {-2, -2}, {-8, 56}, {-9, 58}, {60, -60}}, 9), 1);
    ASSERT_EQ(Load({{-36, 20}, {36, 19}, {37, -40}, {-30, -42}}, 10), 1);
    ASSERT_EQ(Load({{-40, -40}, {64, 52}}, 11), 1);
  };
  const int keep = gBackgroundTilesDrawnAtOnce;
  gBackgroundTilesDrawnAtOnce = 1000000;
  loadAll();
  std::map<std::pair<int, int>, std::vector<COLORREF>> atOnce;
  for (int c = 950; c <= 1050; ++c)
    for (int r = 950; r <= 1050; ++r)
      if (MapTileBitmap(MAP_LAYER_BACKGROUND, c, r)) atOnce[{c, r}] = TilePixels(c, r);
  ASSERT_GT(atOnce.size(), 150u);

  DeleteMapTiles();
  DeleteAllBackgroundTempFiles();
  gBackgroundFileCount = 0;
  gBackgroundTilesDrawnAtOnce = keep;
  loadAll();
  EXPECT_LT(MapTileCount(), static_cast<int>(atOnce.size()) / 2);
  for (const auto& [tile, pixels] : atOnce) {
    MakeBackgroundTile(tile.first, tile.second);
    EXPECT_TRUE(TilePixels(tile.first, tile.second) == pixels) << tile.first << "/" << tile.second;
  }
  // And after a rebuild's redraw, which draws the files again over no tiles.
  RebuildMapTiles(0);
  DrawBackgroundFiles();
  for (const auto& [tile, pixels] : atOnce) {
    MakeBackgroundTile(tile.first, tile.second);
    EXPECT_TRUE(TilePixels(tile.first, tile.second) == pixels) << tile.first << "/" << tile.second;
  }
}

TEST_F(BackgroundDrawing, ATemporaryFileCutShortIsAReadError) {
  gBgDisplayStyle = 1;
  lstrcpynW(gBackgroundFileNames[0], L"SHORT.ASC", BACKGROUND_NAME_CHARS);
  lstrcpynW(gBackgroundTempNames[0], L"SHORTASC.$00", BACKGROUND_NAME_CHARS);
  ASSERT_EQ(CreateBackgroundTempFile(0), 1);
  char record[BACKGROUND_RECORD_LENGTH];
  FormatBackgroundRecord(record, 1, 1, 0, "");
  DWORD written = 0;
  WriteFile(gBackgroundTempFile, record, BACKGROUND_RECORD_LENGTH, &written, nullptr);
  gBgRecordCount = 2;
  EXPECT_EQ(LoadBackgroundPoints(nullptr), -1);
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0].text, L" Unexpected error B$1\r\n processing file:\r\n SHORT.ASC");
}

TEST_F(BackgroundDrawing, ARebuildDrawsEveryLoadedFileAgain) {
  NoGrid();
  ASSERT_EQ(Load({{2, 2}}, 0), 1);
  ASSERT_EQ(Load({{1, 4}, {5, 4}}, 11), 1);
  RebuildMapTiles(0);
  EXPECT_NE(BackgroundAt(20, 20), kBlack);
  DrawBackgroundFiles();
  EXPECT_EQ(BackgroundAt(20, 20), kBlack);
  EXPECT_EQ(BackgroundAt(30, 40), kBlack);
}

TEST_F(BackgroundDrawing, TemporaryNamesAreFormedSafelyAndNeverShared) {
  // Three loaded files; the one in slot 1 was removed and the others closed
  // up, so the third file now sits in slot 1 but keeps its name "$02".
  gBackgroundFileCount = 2;
  lstrcpynW(gBackgroundTempNames[0], L"LINE7ASC.$00", BACKGROUND_NAME_CHARS);
  lstrcpynW(gBackgroundTempNames[1], L"LINE7ASC.$02", BACKGROUND_NAME_CHARS);
  ASSERT_EQ(0, system(("mkdir -p " + root_ + "/C/DIR").c_str()));
  WriteHostFile("LINE7.ASC", "1,2\n");
  WriteHostFile("DIR/odd name..x", "1,2\n");
  struct Case {
    std::wstring chosen, name;
  };
  const Case cases[] = {
      {L"C:\\LINE7.ASC", L"LINE7ASC.$03"},  // slot 2 would give "$02", in use
      {L"C:\\DIR\\odd name..x", L"odd_name_x.$02"},
  };
  for (const Case& c : cases) {
    gTestChosenFile = c.chosen;
    ASSERT_EQ(OpenAsciiBackgroundFile(nullptr), 1);
    CloseBackgroundSource();
    EXPECT_EQ(std::wstring(gBackgroundTempNames[2]), c.name);
  }
  EXPECT_EQ(std::wstring(gBackgroundFolder), L"C:\\DIR\\");
  EXPECT_EQ(std::wstring(gBackgroundFileNames[2]), L"odd name..x");
}

// ---- Column files loaded as the operator loads them ----

// The operator is warned of a column file only when points of it lie beyond
// the map. Lines with nothing on them (blanks, tabs, the DOS end-of-file
// byte) are never mentioned; damaged lines are named only beside the
// invalid points.
TEST_F(BackgroundDrawing, AColumnFileWarnsOnlyOfPointsBeyondTheMap) {
  NoGrid();
  const std::wstring none;
  struct Case {
    const char* what;
    int style;
    std::string file;
    std::wstring warning;
  };
  const std::vector<Case> cases = {
      {"a last line of blanks and the end-of-file byte, points", 1, "1,1\r\n2,2\r\n   \r\n\x1A", none},
      {"the same, joined", 9, "1,1\r\n2,2\r\n   \r\n\x1A", none},
      {"tabs and control characters between points", 9, "1,1\n\t \t\n\x1A\n2,2\n", none},
      {"a damaged line alone", 1, "1,1\n2,2x\n3,3\n", none},
      {"a damaged line beside an invalid point", 1, "1,1\n2,2x\n200000,3\n",
       L"Number of points in background file: 2\r\nNumber of invalid points: 1\r\n"
       L"Number of unreadable lines skipped: 1\r\n"},
      {"empty lines beside an invalid point", 9, "1,1\n  \n200000,3\n\x1A",
       L"Number of points in background file: 2\r\nNumber of invalid points: 1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gBoxes.clear();
    EXPECT_EQ(LoadColumnFile(c.file, c.style), 1);
    if (c.warning.empty()) {
      EXPECT_TRUE(gBoxes.empty()) << (gBoxes.empty() ? "" : testing::PrintToString(gBoxes[0].text));
      continue;
    }
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0].title, L"WARNING");
    EXPECT_EQ(gBoxes[0].text, c.warning);
  }
  EXPECT_EQ(gBackgroundFileCount, static_cast<int>(cases.size()));
}

// A line of a column file that begins with 'b' breaks a joined outline as
// one beginning with 'B' does: its record is a break (X and Y -99999.000,
// no label) and no segment joins the points on either side of it.
TEST_F(BackgroundDrawing, ALowerCaseBBreaksTheOutlineAsTheUpperCaseOneDoes) {
  NoGrid();
  const std::string breakRecord = "    -99999.000,    -99999.000,0,     \n";
  for (const char* mark : {"B", "b"}) {
    SCOPED_TRACE(mark);
    DeleteMapTiles();
    DeleteAllBackgroundTempFiles();
    gBoxes.clear();
    ASSERT_EQ(LoadColumnFile(std::string("1,1\n5,1\n") + mark + "\n5,3\n1,3\n", 9), 1);
    std::string tempName;
    for (const WCHAR* c = gBackgroundTempNames[0]; *c; ++c) tempName += static_cast<char>(*c);
    const std::string records = ReadHostFile("Temp/" + tempName);
    ASSERT_EQ(records.size(), 5u * BACKGROUND_RECORD_LENGTH);
    EXPECT_EQ(records.substr(2 * BACKGROUND_RECORD_LENGTH, BACKGROUND_RECORD_LENGTH), breakRecord);
    EXPECT_EQ(BackgroundAt(30, 10), kBlack);  // P1-P2
    EXPECT_EQ(BackgroundAt(30, 30), kBlack);  // P3-P4
    EXPECT_NE(BackgroundAt(50, 20), kBlack);  // no P2-P3
    EXPECT_TRUE(gBoxes.empty());
  }
}

}  // namespace
