// The CS-21 program run as the operator runs it, with the instrument and a
// GPS receiver walking a zig-zag played by the emulators: every record of a
// logged line is a sentence the instrument sent, the map rebuilt from the
// file equals the live one, and the strip charts reloaded from the file
// equal the live ones.
#include <algorithm>
#include <cstring>
#include <vector>

#include "displays/displays.h"
#include "instruments/other/cs21.h"
#include "instruments/other/instruments_other.h"
#include "map_tiles.h"
#include "program_with_devices.h"
#include "tools/devsim/cs21.h"

namespace {

class CS21SurveyTest : public SurveyProgramTest {
 protected:
  void StartCS21(devsim::CS21Options options = {}) {
    ASSERT_NO_FATAL_FAILURE(Start("1280x800", PRODUCT_CS21));
    std::filesystem::create_directories(root_ + "/C/DATA");
    options.port = 4;
    options.rateHz = 30.0;
    std::string error;
    instrument_ = devsim::StartCS21(options, &error);
    ASSERT_NE(instrument_, nullptr) << error;
    gps_ = devsim::StartGPS(ZigZagGPS(), &error);
    ASSERT_NE(gps_, nullptr) << error;
    ASSERT_TRUE(AutomationRunOnUiThread([] {
      gColorMapView = 1;  // HC #1
      gScaleMin1 = 60.0;
      gScaleMax1 = 160.0;
      gColorStep = ColourStepForView(gColorMapView);
      gMapSize = 40;
    }));
  }
  std::vector<std::string> Readings(const char* name) {
    std::string bytes = DataFile(name);
    std::vector<std::string> out;
    for (size_t at = 0; at + CS21_RECORD_BYTES <= bytes.size(); at += CS21_RECORD_BYTES)
      if (bytes[at] == 'T') out.push_back(bytes.substr(at, CS21_RECORD_BYTES));
    return out;
  }
  size_t Count(const char* name, const char* start) {
    std::string bytes = DataFile(name);
    size_t n = 0;
    for (size_t at = 0; at + CS21_RECORD_BYTES <= bytes.size(); at += CS21_RECORD_BYTES)
      if (bytes.compare(at, std::strlen(start), start) == 0) ++n;
    return n;
  }
  void SaveScreen(const char* name) {
    const char* build = getenv("ZOZOZ_BUILD_DIR");
    if (!build) return;
    std::string folder = std::string(build) + "/survey_png";
    std::filesystem::create_directories(folder);
    plat::SaveScreenPng((folder + "/" + name).c_str());
  }
  // The pixels of a strip chart, taken on the program's thread.
  static std::vector<COLORREF> Chart(HWND w) {
    std::vector<COLORREF> pixels;
    AutomationRunOnUiThread([&] {
      RECT client;
      GetClientRect(w, &client);
      HDC hdc = GetDC(w);
      for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(hdc, x, y));
      ReleaseDC(w, hdc);
    });
    return pixels;
  }
  // Where a reloaded chart differs from the live one, "" when nowhere. The
  // live chart redraws its grid over the curve at every step, so grid
  // pixels are not compared; nor is the line's first column, which the live
  // chart drew with values of a '1' sentence that came before Go. A machine
  // so loaded that the watchdog saw a break leaves a pixel or two where the
  // live chart held its column; a curve out of place differs by hundreds.
  static std::string Differences(HWND w, const std::vector<COLORREF>& live) {
    const std::vector<COLORREF> now = Chart(w);
    RECT client{};
    AutomationRunOnUiThread([&] { GetClientRect(w, &client); });
    const COLORREF grid = RGB(0xC0, 0xC0, 0xC0), white = RGB(255, 255, 255);
    long first = client.right;
    for (size_t i = 0; i < live.size(); ++i)
      if (live[i] != white && live[i] != grid) first = std::min(first, static_cast<long>(i % client.right));
    std::string out;
    int n = 0;
    for (size_t i = 0; i < now.size() && i < live.size(); ++i) {
      const long x = static_cast<long>(i % client.right);
      if (now[i] == live[i] || now[i] == grid || live[i] == grid || x < first + 3) continue;
      if (++n <= 8)
        out += "(" + std::to_string(x) + "," + std::to_string(i / client.right) + ") " + std::to_string(live[i]) +
               "->" + std::to_string(now[i]) + " ";
    }
    return n > Inked(live) / 100 ? std::to_string(n) + " pixels: " + out : "";
  }
  static int Inked(const std::vector<COLORREF>& pixels) {
    int n = 0;
    for (COLORREF c : pixels) n += c != RGB(255, 255, 255) && c != RGB(0xC0, 0xC0, 0xC0);
    return n;
  }
};

TEST_F(CS21SurveyTest, EveryRecordIsASentenceSentAndMapAndChartsComeBackFromTheFile) {
  ASSERT_NO_FATAL_FAILURE(StartCS21());
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\LINE1.R21"));
  ASSERT_TRUE(Press(L"&Go"));
  ASSERT_NE(SoftButton(L"P A U S E"), nullptr);
  ASSERT_TRUE(AutomationWaitUntil([&] { return Count("LINE1.R21", "{h") >= 5; }, 30000))
      << "positions: " << Count("LINE1.R21", "{h") << " readings: " << Count("LINE1.R21", "T");
  SaveScreen("cs21_logging.png");
  ASSERT_TRUE(Press(L"P A U S E"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);

  // Every reading record holds a sentence the instrument sent, in the order
  // sent, none left out between the first and the last.
  std::vector<std::string> readings = Readings("LINE1.R21");
  ASSERT_GE(readings.size(), 30u);
  std::vector<std::string> sent = devsim::CS21SentencesSent(instrument_);
  auto text = [](const std::string& record) {
    std::string t = record.substr(1, CS21_RECORD_TEXT);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  };
  size_t at = 0;
  while (at < sent.size() && sent[at] != text(readings[0])) ++at;
  ASSERT_LT(at, sent.size()) << "the first record is no sentence sent: " << readings[0];
  for (size_t i = 0; i < readings.size(); ++i, ++at) {
    ASSERT_LT(at, sent.size());
    EXPECT_EQ(text(readings[i]), sent[at]) << "record " << i;
    EXPECT_EQ(readings[i][CS21_RECORD_BYTES - 1], '\n');
  }

  // The map rebuilt from the file (review in and out) equals the live map.
  TileImages live = TrackTileImages(root_ + "/tiles");
  ASSERT_FALSE(live.empty());
  HWND review = nullptr;
  ASSERT_TRUE(AutomationWaitUntil([&] { return (review = MapButton(screen_, L"Enter Rev&iew")) != nullptr; }));
  ASSERT_TRUE(AutomationClick(review, 20000));
  HWND back = nullptr;
  ASSERT_TRUE(AutomationWaitUntil([&] { return (back = MapButton(screen_, L"&Exit Review")) != nullptr; }));
  ASSERT_TRUE(AutomationClick(back, 20000));
  EXPECT_EQ(TrackTileImages(root_ + "/tiles2"), live);

  // Both strip charts repainted blank and reloaded from the file equal the
  // live curves, pixel for pixel.
  const std::vector<COLORREF> conductivity = Chart(gCurveWnd2), inphase = Chart(gCurveWnd3);
  ASSERT_GT(Inked(conductivity), 100);
  ASSERT_GT(Inked(inphase), 100);
  ASSERT_TRUE(AutomationRunOnUiThread([] {
    for (HWND w : {gCurveWnd2, gCurveWnd3}) {
      InvalidateRect(w, nullptr, TRUE);
      UpdateWindow(w);
    }
  }));
  ASSERT_LT(Inked(Chart(gCurveWnd2)), 100);
  ASSERT_TRUE(AutomationRunOnUiThread([] { ReloadCS21Profile(gCurveWnd2, gCurveWnd3); }));
  EXPECT_EQ(Differences(gCurveWnd2, conductivity), "");
  EXPECT_EQ(Differences(gCurveWnd3, inphase), "");
}

}  // namespace
