// The live map on the logging screen as GPS fixes arrive (the screen takes
// one a second, so the test takes some seconds): while the view stays put
// before Go only the cursor cross moves, and before and after Go the map
// window holds what showing the whole view again gives.
#include <string>
#include <vector>

#include "map/map_internal.h"
#include "map/map_services.h"
#include "map/track_painter.h"
#include "tests/survey/program_with_devices.h"

namespace {

// The map window's pixels, read on the program's thread.
std::vector<uint32_t> MapWindowPixels() {
  const int w = gTileWidth, h = gTileHeight;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC to = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(to, copy);
  HDC from = GetDC(gMapWnd);
  BitBlt(to, 0, 0, w, h, from, 0, 0, SRCCOPY);
  ReleaseDC(gMapWnd, from);
  GdiFlush();
  const uint32_t* p = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> pixels(p, p + static_cast<size_t>(w) * h);
  SelectObject(to, old);
  DeleteDC(to);
  DeleteObject(copy);
  return pixels;
}

// Between two fixes on the program's thread: where the map window differs
// from the whole view shown again with the cursor; "" when alike.
std::string DifferenceFromWholeShow() {
  std::string out = "not run";
  AutomationRunOnUiThread([&] {
    std::vector<uint32_t> shown = MapWindowPixels();
    NoteMapViewChange();
    ShowViewWithCursor();
    std::vector<uint32_t> whole = MapWindowPixels();
    out = "";
    for (size_t i = 0; i < shown.size() && out.empty(); ++i)
      if (shown[i] != whole[i])
        out = "differs at (" + std::to_string(i % gTileWidth) + ", " + std::to_string(i / gTileWidth) + ")";
  });
  return out;
}

struct LiveView {
  MapPixelPoint cursor;
  MapViewTile tile;
  unsigned changes;
  int tiles;
};

LiveView ReadLiveView() {
  LiveView v{};
  AutomationRunOnUiThread([&] { v = {gViewStartOffset, gViewTile, MapViewChanges(), MapTileCount()}; });
  return v;
}

class LiveCursorTest : public SurveyProgramTest {
 protected:
  // Waits for the next fix that moves the cursor; false after the time-out.
  bool NextFix(LiveView* now) {
    const LiveView before = ReadLiveView();
    return AutomationWaitUntil(
        [&] {
          *now = ReadLiveView();
          return now->cursor.x != before.cursor.x || now->cursor.y != before.cursor.y;
        },
        10000);
  }
};

TEST_F(LiveCursorTest, TheMapWindowIsTheWholeViewAsFixesArriveBeforeAndAfterGo) {
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  std::filesystem::create_directories(root_ + "/C/DATA");
  std::string error;
  ASSERT_TRUE(StartInstrument(&error)) << error;
  gps_ = devsim::StartGPS(ZigZagGPS(), &error);
  ASSERT_NE(gps_, nullptr) << error;
  gRI61NormSamples = 3;
  gConnTimeoutMs = kLoadedMachineTimeoutMs;
  ASSERT_TRUE(AutomationRunOnUiThread([] { gMapSize = 40; }));
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\CURSOR.T61"));
  ASSERT_TRUE(AutomationWaitUntil([] {
    int ready = 0;
    AutomationRunOnUiThread([&] { ready = gPainterReady; });
    return ready == 1;
  }));

  // Before Go: fixes whose view stayed put showed nothing but the cross.
  int crossOnly = 0;
  for (int i = 0; i < 4; ++i) {
    LiveView before = ReadLiveView(), after{};
    ASSERT_TRUE(NextFix(&after));
    const bool viewStayed = after.tile.column == before.tile.column && after.tile.row == before.tile.row &&
                            after.tile.offsetX == before.tile.offsetX && after.tile.offsetY == before.tile.offsetY;
    if (viewStayed && after.changes == before.changes) ++crossOnly;
    if (i % 2 == 1) {
      EXPECT_EQ(DifferenceFromWholeShow(), "") << "fix " << i << " before Go";
    }
  }
  EXPECT_GE(crossOnly, 2);

  // After Go, with the track drawn into the tiles.
  ASSERT_TRUE(Press(L"&Go"));
  ASSERT_NE(SoftButton(L"P A U S E"), nullptr);
  LiveView now{};
  ASSERT_TRUE(AutomationWaitUntil([&] { return (now = ReadLiveView()).tiles > 0; }, 20000));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(NextFix(&now));
    EXPECT_EQ(DifferenceFromWholeShow(), "") << "fix " << i << " after Go";
  }
  SaveSurveyScreen("live_cursor.png");
  ASSERT_TRUE(Press(L"P A U S E"));
}

}  // namespace
