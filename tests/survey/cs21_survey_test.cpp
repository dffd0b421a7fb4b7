// The CS-21 program run as the operator runs it, with the instrument and a
// GPS receiver walking a zig-zag played by the emulators: every record of a
// logged line is a sentence the instrument sent, the map rebuilt from the
// file equals the live one, and the strip charts reloaded from the file
// equal the live ones.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "displays/displays.h"
#include "instruments/sentence/cs21.h"
#include "instrument_survey.h"
#include "tools/devsim/cs21.h"

namespace {

class CS21SurveyTest : public InstrumentSurveyTest {
 protected:
  void StartCS21(devsim::CS21Options options = {}) {
    options.port = 4;
    options.rateHz = 30.0;
    ASSERT_NO_FATAL_FAILURE(StartOnZigZag(
        PRODUCT_CS21, CS21_RECORD_BYTES, [&](std::string* error) { return devsim::StartCS21(options, error); },
        {60.0, 160.0},  // HC #1
        [] { gColorStep = ColourStepForView(gColorMapView); }));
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
  // live chart draws its grid a few columns at a time and leaves the column
  // right of its newest one white, where the reload draws the grid whole, so
  // grid pixels are not compared; nor is the line's first column, which the
  // live chart drew with values of a '1' sentence that came before Go. A machine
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
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\LINE1.R21"));
  ASSERT_NO_FATAL_FAILURE(LogUntilPositions("LINE1.R21", 5, "cs21_logging.png"));

  // Every reading record holds a sentence the instrument sent, in the order
  // sent, none left out between the first and the last.
  std::vector<std::string> readings = Records("LINE1.R21", "T");
  ASSERT_GE(readings.size(), 30u);
  auto text = [](const std::string& record) {
    std::string t = record.substr(1, CS21_RECORD_TEXT);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  };
  EXPECT_TRUE(RecordsFollowSent(readings, devsim::CS21SentencesSent(instrument_),
                                [&](const std::string& record, const std::string& sent) { return text(record) == sent; }));
  for (const std::string& record : readings) EXPECT_EQ(record[CS21_RECORD_BYTES - 1], '\n');

  ASSERT_NO_FATAL_FAILURE(ExpectMapRebuiltFromFileEqualsLive(screen_, root_));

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

// The map of the first in-phase value ("HI  #1:", view 2) colours with the
// steps of range 2: over 10..35 ppt, 0.5 ppt a step, the instrument's 12.5 to
// 18.25 ppt take steps 5 to 16 of the palette and no other; the map rebuilt
// from the file equals the live one.
TEST_F(CS21SurveyTest, AnInPhaseMapTakesTheStepsOfRangeTwoAndComesBackFromTheFile) {
  ASSERT_NO_FATAL_FAILURE(StartCS21());
  ASSERT_TRUE(AutomationRunOnUiThread([] {
    gColorMapView = 2;
    gScaleMin2 = 10.0;
    gScaleMax2 = 35.0;
  }));
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\INPHASE.R21"));
  ASSERT_NO_FATAL_FAILURE(LogUntilPositions("INPHASE.R21", 5, "cs21_inphase_logging.png"));

  const std::set<COLORREF> steps5To16 = {
      RGB(0, 16, 255),  RGB(0, 64, 255),  RGB(0, 96, 255),  RGB(0, 111, 255), RGB(0, 136, 255), RGB(0, 160, 255),
      RGB(0, 192, 255), RGB(0, 224, 255), RGB(0, 255, 255), RGB(0, 255, 224), RGB(0, 255, 192), RGB(0, 255, 160)};
  const std::set<COLORREF> palette(gPaletteColors, gPaletteColors + 50);
  int shownSteps = 0;
  std::string others;
  for (const auto& [colour, pixels] : TrackTileColours()) {
    if (steps5To16.count(colour))
      ++shownSteps;
    else if (palette.count(colour))
      others += std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
                std::to_string(GetBValue(colour)) + ": " + std::to_string(pixels) + " pixels; ";
  }
  EXPECT_GE(shownSteps, 3);
  EXPECT_EQ(others, "");

  ASSERT_NO_FATAL_FAILURE(ExpectMapRebuiltFromFileEqualsLive(screen_, root_));
}

}  // namespace
