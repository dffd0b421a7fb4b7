// The MG601 program run as the operator runs it, with the gradiometer and a
// GPS receiver walking a zig-zag played by the emulators: every record of a
// logged line is a sentence the instrument sent, the map and both strip
// charts rebuilt from the file equal the live ones, and silence and a
// pulled cable are marked in the file while the line goes on afterwards.
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "displays/displays.h"
#include "map/map_services.h"
#include "instruments/sentence/mg601.h"
#include "instrument_survey.h"
#include "tools/devsim/mg601.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

class MG601SurveyTest : public InstrumentSurveyTest {
 protected:
  void StartMG601(devsim::MG601Options options, int sensors) {
    options.port = 4;
    options.sensors = sensors;
    ASSERT_NO_FATAL_FAILURE(StartOnZigZag(
        PRODUCT_MG601, MG601_RECORD_BYTES, [&](std::string* error) { return devsim::StartMG601(options, error); },
        {0.0, 500.0}, [sensors] { gSensorCount = sensors == 2 ? 1 : 0; }));
  }
  // The pixels of a chart in the pen colour of its curve, over the columns
  // the newest readings use.
  static Pixels CurvePixels(HWND chart, int pen, int columns) {
    Pixels found;
    COLORREF colour = static_cast<COLORREF>(gChannelColor[pen]);
    RECT client;
    GetClientRect(chart, &client);
    const int right = gProfilePlotWidth - 10;
    for (int x = right - columns; x <= right; ++x)
      for (int y = 0; y < client.bottom; ++y)
        if (plat::ProbeWindowPixel(chart, x, y) == colour) found.insert({x, y});
    return found;
  }
};

TEST_F(MG601SurveyTest, EveryRecordIsASentenceSentAndMapAndChartsComeBackFromTheFile) {
  devsim::MG601Options options;
  options.rateHz = 20.0;
  options.cutEvery = 9;  // a sentence cut short now and then is never recorded
  ASSERT_NO_FATAL_FAILURE(StartMG601(options, 2));
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\LINE1.601"));
  // Line noise for a while: the sentences between the garbage still count.
  devsim::SetScenario(instrument_, devsim::Scenario::Garbage);
  ASSERT_TRUE(AutomationWaitUntil([&] { return Records("LINE1.601", "T").size() >= 20; }, 20000));
  devsim::SetScenario(instrument_, devsim::Scenario::Normal);
  ASSERT_NO_FATAL_FAILURE(LogUntilPositions("LINE1.601", 5, "mg601_logging.png"));

  // Every reading record holds a whole sentence sent, in the order sent,
  // none left out between the first and the last.
  std::vector<std::string> readings = Records("LINE1.601", "T");
  ASSERT_GE(readings.size(), 40u);
  auto recordOf = [](const std::string& sentence) {
    std::string text = "T$P" + sentence.substr(5);
    return text + std::string(16 - text.size(), ' ');
  };
  EXPECT_TRUE(RecordsFollowSent(readings, devsim::MG601SentencesSent(instrument_),
                                [&](const std::string& record, const std::string& sent) {
                                  return record.substr(0, 16) == recordOf(sent);
                                }));
  for (const std::string& record : readings) {
    EXPECT_EQ(record[26], '\n');
    EXPECT_GT(std::strtoul(record.substr(16, 10).c_str(), nullptr, 10), 0ul);
  }

  ASSERT_NO_FATAL_FAILURE(ExpectMapRebuiltFromFileEqualsLive(screen_, root_));

  // Both charts wiped and reloaded from the file: each curve lies on the
  // pixels it had live.
  const int columns = 2 * static_cast<int>(std::min<size_t>(readings.size(), 150)) - 4;
  Pixels live1, live2, reloaded1, reloaded2;
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    live1 = CurvePixels(gCurveWnd2, 0, columns);
    live2 = CurvePixels(gCurveWnd3, 1, columns);
    for (HWND chart : {gCurveWnd2, gCurveWnd3}) {
      HDC hdc = GetDC(chart);
      RECT all{0, 0, 4000, 4000};
      FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      ReleaseDC(chart, hdc);
    }
    ReloadMG601Profile(gCurveWnd2, gCurveWnd3);
    reloaded1 = CurvePixels(gCurveWnd2, 0, columns);
    reloaded2 = CurvePixels(gCurveWnd3, 1, columns);
  }));
  EXPECT_GT(live1.size(), static_cast<size_t>(columns / 2));
  EXPECT_EQ(reloaded1, live1);
  EXPECT_EQ(reloaded2, live2);
}

TEST_F(MG601SurveyTest, SilenceAndAPulledCableAreMarkedAndTheLineGoesOn) {
  devsim::MG601Options options;
  options.rateHz = 20.0;
  ASSERT_NO_FATAL_FAILURE(StartMG601(options, 1));
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\BREAK1.601"));
  ASSERT_TRUE(AutomationWaitUntil([&] { return Records("BREAK1.601", "T").size() >= 5; }, 20000));

  devsim::SetScenario(instrument_, devsim::Scenario::Silence);
  ASSERT_TRUE(AutomationWaitUntil([&] { return !Records("BREAK1.601", "X1CONN BRK 1").empty(); }, 10000));
  devsim::SetScenario(instrument_, devsim::Scenario::Normal);
  size_t before = Records("BREAK1.601", "T").size();
  ASSERT_TRUE(AutomationWaitUntil([&] { return Records("BREAK1.601", "T").size() >= before + 5; }, 10000));

  devsim::SetScenario(instrument_, devsim::Scenario::PulledCable);
  ASSERT_TRUE(AutomationWaitUntil([&] { return Records("BREAK1.601", "X1CONN BRK 1").size() >= 2; }, 10000));
  devsim::SetScenario(instrument_, devsim::Scenario::Normal);
  before = Records("BREAK1.601", "T").size();
  ASSERT_TRUE(AutomationWaitUntil([&] { return Records("BREAK1.601", "T").size() >= before + 5; }, 15000))
      << "no reading after the cable was plugged in again";
  SaveSurveyScreen("mg601_one_sensor.png");
  ASSERT_TRUE(Press(L"P A U S E"));
  // The file holds whole records only.
  EXPECT_EQ(DataFile("BREAK1.601").size() % MG601_RECORD_BYTES, 0u);
}

}  // namespace
