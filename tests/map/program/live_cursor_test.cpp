// The live map on the logging screen as GPS fixes arrive (the screen takes
// one a second, so the test takes some seconds): while the view stays put
// before Go only the cursor cross moves, and before and after Go the map
// window holds what showing the whole view again gives.
#include <string>
#include <vector>

#include "map/map_internal.h"
#include "map/map_services.h"
#include "map/track_painter.h"
#include "tests/map/map_window_pixels.h"
#include "tests/survey/program_with_devices.h"

namespace {

// Between two fixes on the program's thread: where the map window differs
// from the whole view shown again with the cursor; "" when alike.
std::string DifferenceOnTheProgramsThread() {
  std::string out = "not run";
  AutomationRunOnUiThread([&] {
    std::vector<uint32_t> whole;
    out = DifferenceFromWholeShow(&whole);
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

// Whether the fix between the two readings showed only part of the view:
// the view stayed put and nothing but the fix's own drawing changed.
bool ShownInPart(const LiveView& before, const LiveView& after) {
  const bool viewStayed = after.tile.column == before.tile.column && after.tile.row == before.tile.row &&
                          after.tile.offsetX == before.tile.offsetX && after.tile.offsetY == before.tile.offsetY;
  return viewStayed && after.changes == before.changes;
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
    if (ShownInPart(before, after)) ++crossOnly;
    if (i % 2 == 1) {
      EXPECT_EQ(DifferenceOnTheProgramsThread(), "") << "fix " << i << " before Go";
    }
  }
  EXPECT_GE(crossOnly, 2);

  // After Go, with the track drawn into the tiles.
  ASSERT_TRUE(Press(L"&Go"));
  ASSERT_NE(SoftButton(L"P A U S E"), nullptr);
  LiveView now{};
  ASSERT_TRUE(AutomationWaitUntil([&] { return (now = ReadLiveView()).tiles > 0; }, 20000));
  // Most fixes draw into tiles that are there already, and show again only
  // what they drew.
  int inPart = 0;
  for (int i = 0; i < 3; ++i) {
    const LiveView before = ReadLiveView();
    ASSERT_TRUE(NextFix(&now));
    if (ShownInPart(before, now)) ++inPart;
    if (i > 0) {
      EXPECT_EQ(DifferenceOnTheProgramsThread(), "") << "fix " << i << " after Go";
    }
  }
  EXPECT_GE(inPart, 2);
  SaveSurveyScreen("live_cursor.png");
  ASSERT_TRUE(Press(L"P A U S E"));
}

}  // namespace
