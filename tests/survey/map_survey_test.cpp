// The colour map of a survey line recorded through the program, with the
// RI61-DI2 and a GPS receiver walking a zig-zag played by the emulators: the
// map keys move and zoom the reviewed map, a map rebuilt from the data file
// equals the live one pixel for pixel, and a continued file carries on the
// track. A screenshot of the mapped survey with its colour legend is saved
// for a person to look at.
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "datafile/datafile.h"
#include "io/gps_fix_projection.h"
#include "map/map_services.h"
#include "map_tiles.h"
#include "program_with_devices.h"

namespace {

class MapSurveyTest : public SurveyProgramTest {
 protected:
  // The RI61-DI2 sends channel 1 as a ramp; the GPS walks 12 m lines 3 m
  // apart at 2 m/s, ten sentences a second (the screen takes a fix of them
  // about once a second).
  void StartOnAZigZag() {
    ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
    std::filesystem::create_directories(root_ + "/C/DATA");
    std::string error;
    devsim::RI61Options ri61;
    ri61.port = 4;
    for (int i = 0; i < 120; ++i) {
      int16_t c1 = static_cast<int16_t>(-300 + 5 * i);
      ri61.frames.push_back(devsim::MakeRI61Frame('T', 0, c1, 80, -40, 20, 1500, 80));
    }
    instrument_ = devsim::StartRI61(ri61, &error);
    ASSERT_NE(instrument_, nullptr) << error;
    gps_ = devsim::StartGPS(ZigZagGPS(), &error);
    ASSERT_NE(gps_, nullptr) << error;
    gRI61NormSamples = 3;
    ASSERT_TRUE(AutomationRunOnUiThread([] {
      gColorMapView = 1;
      gScaleMin1 = -6000.0;
      gScaleMax1 = 6000.0;
      gMapSize = 40;
    }));
  }

  // Records until the file holds that many sensor lines, then pauses.
  void RecordLines(const char* name, size_t lines) {
    ASSERT_TRUE(Press(L"&Go"));
    ASSERT_NE(SoftButton(L"P A U S E"), nullptr);
    ASSERT_TRUE(AutomationWaitUntil([&] { return CountRecords(DataFile(name), "{h") >= lines; }, 30000))
        << "lines recorded: " << CountRecords(DataFile(name), "{h") << " fixes: " << CountRecords(DataFile(name), "!")
        << " readings: " << CountRecords(DataFile(name), "T");
    ASSERT_TRUE(Press(L"P A U S E"));
    ASSERT_NE(SoftButton(L"&Go"), nullptr);
  }

  static size_t CountRecords(const std::string& bytes, const char* start) {
    size_t n = 0;
    for (size_t at = 0; at + 27 <= bytes.size(); at += 27)
      if (bytes.compare(at, std::strlen(start), start) == 0) ++n;
    return n;
  }

  // Every track tile as PNG bytes, taken on the program's own thread.
  TileImages TrackTiles() { return TrackTileImages(root_ + "/tiles"); }

  bool PressMapButton(const wchar_t* text) {
    HWND b = nullptr;
    AutomationWaitUntil([&] { return (b = MapButton(screen_, text)) != nullptr; });
    return b && AutomationClick(b, 20000);
  }

  // The reviewed map: the review view and the map size.
  struct Review {
    int column, row, offsetX, offsetY;
    LONG size;
  };
  Review ReadReview() {
    Review r{};
    AutomationRunOnUiThread(
        [&] { r = {gViewTileCol, gViewTileRow, gViewTileOffsetX, gViewTileOffsetY, gMapSize}; });
    return r;
  }

  // The screen with the readings scale dialog open, whose legend shows.
  void SaveMapScreenshot(const char* name) {
    ASSERT_TRUE(Press(L"&Menu"));
    ASSERT_NE(AutomationWaitForPopupMenu(), nullptr);
    ASSERT_TRUE(AutomationChoosePopupMenuItem(505));
    HWND dialog = AutomationWaitForDialog(L"READINGSCALE");
    ASSERT_NE(dialog, nullptr);
    HWND bar = AutomationFindWindow(L"ColorBarWnd", nullptr);
    ASSERT_TRUE(bar && AutomationIsVisible(bar));
    EXPECT_TRUE(AutomationWaitUntil([&] { return plat::FindWindowText(bar, L"6000.00", nullptr); }));
    EXPECT_TRUE(plat::FindWindowText(bar, L"-6000.00", nullptr));
    SaveSurveyScreen(name);
    ASSERT_TRUE(AutomationPressButton(dialog, IDCANCEL));
  }
};

TEST_F(MapSurveyTest, TheLiveMapEqualsTheMapRebuiltFromItsFileAndTheKeysMoveIt) {
  ASSERT_NO_FATAL_FAILURE(StartOnAZigZag());
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\MAP1.T61"));
  ASSERT_NO_FATAL_FAILURE(RecordLines("MAP1.T61", 14));

  TileImages live = TrackTiles();
  ASSERT_FALSE(live.empty());
  // The swath shows the ramp's colours on the map window.
  HWND map = AutomationFindWindow(L"MapWnd", nullptr);
  ASSERT_NE(map, nullptr);
  std::set<COLORREF> palette(gPaletteColors, gPaletteColors + 50), shown;
  RECT client = AutomationClientRect(map);
  for (int y = 0; y < client.bottom - client.top; y += 3)
    for (int x = 0; x < client.right - client.left; x += 3) {
      COLORREF c = plat::ProbeWindowPixel(map, x, y);
      if (palette.count(c)) shown.insert(c);
    }
  EXPECT_GE(shown.size(), 5u);
  ASSERT_NO_FATAL_FAILURE(SaveMapScreenshot("map_survey.png"));

  // The keys, in review: each moves or sizes the reviewed map.
  ASSERT_TRUE(PressMapButton(L"Enter Rev&iew"));
  struct Key {
    const wchar_t* button;
    int dx, dy;   // change of the review view's offsets (same tile)
    LONG size;    // map size after it, 0: unchanged
  };
  int band = 0;
  ASSERT_TRUE(AutomationRunOnUiThread([&] { band = gCursorBandPixels; }));
  const int p = static_cast<int>(1.05 * band * 0.1 - 0.5);  // the pan step
  const Key keys[] = {{L"&Lf", -p, 0, 0}, {L"&Rt", p, 0, 0}, {L"U&p", 0, -p, 0}, {L"&Dn", 0, p, 0},
                      {L"Zm&-", 0, 0, 42}, {L"Zm&+", 0, 0, 40}};
  Review beforeZoom{};
  const std::string unzoomed = root_ + "/map_before_zoom.png", rezoomed = root_ + "/map_after_zoom.png";
  for (const Key& k : keys) {
    Review before = ReadReview();
    if (k.size == 42) {
      beforeZoom = before;
      ASSERT_TRUE(plat::SaveWindowPng(map, unzoomed.c_str()));
    }
    ASSERT_TRUE(PressMapButton(k.button));
    Review after = ReadReview();
    if (k.size) {
      EXPECT_EQ(after.size, k.size);
    } else if (after.column == before.column && after.row == before.row) {
      EXPECT_EQ(after.offsetX - before.offsetX, k.dx);
      EXPECT_EQ(after.offsetY - before.offsetY, k.dy);
    } else {
      EXPECT_EQ(std::abs(after.column - before.column) + std::abs(after.row - before.row), 1);
    }
  }
  // Out and in again: the map at its size, rebuilt from the file, and the
  // view where it was, the grid and the track on the same pixels.
  EXPECT_EQ(TrackTiles(), live);
  Review rezoom = ReadReview();
  EXPECT_EQ(rezoom.column, beforeZoom.column);
  EXPECT_EQ(rezoom.row, beforeZoom.row);
  EXPECT_EQ(rezoom.offsetX, beforeZoom.offsetX);
  EXPECT_EQ(rezoom.offsetY, beforeZoom.offsetY);
  ASSERT_TRUE(plat::SaveWindowPng(map, rezoomed.c_str()));
  EXPECT_TRUE(ReadBytes(rezoomed) == ReadBytes(unzoomed)) << "the map window moved: " << unzoomed << ", " << rezoomed;

  ASSERT_TRUE(PressMapButton(L"&Fit All"));
  EXPECT_LT(ReadReview().size, 40);  // 12 m lines fit a smaller map
  ASSERT_TRUE(PressMapButton(L"&Exit Review"));
  EXPECT_EQ(ReadReview().size, 40);
  EXPECT_EQ(TrackTiles(), live);
}

TEST_F(MapSurveyTest, AContinuedFileCarriesOnItsTrack) {
  ASSERT_NO_FATAL_FAILURE(StartOnAZigZag());
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\MAP2.T61"));
  ASSERT_NO_FATAL_FAILURE(RecordLines("MAP2.T61", 6));
  HWND exit = SoftButton(L"E&xit");
  ASSERT_NE(exit, nullptr);
  AutomationClick(exit, 200);
  HWND question = AutomationWaitForDialog(L"MESSAGEYESNO");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(AutomationPressButton(question, 1));  // Yes
  ASSERT_TRUE(AutomationWaitUntil([&] { return !AutomationIsVisible(screen_); }));
  std::string recorded = DataFile("MAP2.T61");

  // A new run: the file is chosen again, its positions counted and its
  // track replayed before anything is added.
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\MAP2.T61"));
  HWND box = AutomationWaitForDialog(L"MESSAGEOK");
  ASSERT_NE(box, nullptr);
  bool counted = false;
  for (const AutomationControl& c : AutomationReadDialog(box))
    if (c.text.find(L"Total Number of GPS Positions:") != std::wstring::npos) counted = true;
  EXPECT_TRUE(counted);
  ASSERT_TRUE(AutomationPressButton(box, IDOK));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  std::string continued = DataFile("MAP2.T61");
  ASSERT_GT(continued.size(), recorded.size());
  EXPECT_EQ(continued.compare(0, recorded.size(), recorded), 0);  // nothing before the end was touched
  EXPECT_EQ(continued[recorded.size()], 'k');                     // the new header block's tag
  // The old track is on the map again (around this run's first fix).
  EXPECT_FALSE(TrackTiles().empty());

  ASSERT_NO_FATAL_FAILURE(RecordLines("MAP2.T61", 12));
  TileImages both = TrackTiles();
  // The whole file, both blocks, rebuilds into the map drawn live.
  ASSERT_TRUE(PressMapButton(L"Enter Rev&iew"));
  ASSERT_TRUE(PressMapButton(L"Zm&-"));
  ASSERT_TRUE(PressMapButton(L"Zm&+"));
  EXPECT_EQ(TrackTiles(), both);
}

}  // namespace
