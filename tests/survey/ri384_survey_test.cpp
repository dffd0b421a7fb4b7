// The RI38-4 program run as the operator runs it, with the instrument and a
// GPS receiver walking a zig-zag played by the emulators: every record of a
// logged line is a frame the instrument sent, the map rebuilt from the file
// equals the live one, a calibration answered prompt by prompt gives its
// offsets and calibration lines, and the drift control prompts once its
// frames are in.
#include <cstring>
#include <vector>

#include "app/logscreen/commands.h"
#include "instruments/ri61/ri61.h"
#include "displays/displays.h"
#include "instruments/ri38_4/ri384.h"
#include "instruments/shared/calibration_block.h"
#include "instrument_survey.h"
#include "tools/devsim/ri384.h"

namespace {

class RI384SurveyTest : public InstrumentSurveyTest {
 protected:
  // C1 and I1 ramp so that every frame differs and the map shows colours.
  void StartRI384(devsim::RI384Options options, bool ramp = true) {
    options.port = 4;
    if (ramp && options.frames.empty()) {
      for (int i = 0; i < 200; ++i) {
        uint16_t c1 = static_cast<uint16_t>(0x7F00 + 4 * i);
        options.frames.push_back(devsim::MakeRI384Frame(
            'T', 6, {0x8130, 0xD1BA, 0x8120, 0xCFC8, c1, static_cast<uint16_t>(0x8000 + i), 0x8110, 0xCFB4, 0x38, 0x39, 0xE6, 0xE6}));
      }
    }
    ASSERT_NO_FATAL_FAILURE(StartOnZigZag(
        PRODUCT_RI384, RI384_RECORD_BYTES, [&](std::string* error) { return devsim::StartRI384(options, error); },
        {-30.0, 30.0},  // C1
        [] {
          gUpdateRateIndex = 0;  // a record per frame
          ComputeReadingsPerRecord();
        }));
  }
  // An item of the Menu button's popup menu, chosen as the operator does.
  bool MenuItem(int item) {
    return Press(L"&Menu") && AutomationWaitForPopupMenu() != nullptr && AutomationChoosePopupMenuItem(item);
  }
  // The next box of that template, answered; its caption checked.
  bool Answer(const wchar_t* templateName, const wchar_t* caption, int button, uint32_t timeoutMs = 15000) {
    HWND box = AutomationWaitForDialog(templateName, timeoutMs);
    if (!box) return false;
    bool named = false;
    for (const AutomationControl& c : AutomationReadDialog(box))
      if (c.text.find(caption) != std::wstring::npos) named = true;
    if (!named) {
      wchar_t title[128] = L"";
      GetWindowTextW(box, title, 128);
      named = std::wstring(title) == caption;
    }
    return AutomationPressButton(box, button) && named;
  }
};

TEST_F(RI384SurveyTest, EveryRecordIsAFrameSentAndTheMapComesBackFromTheFile) {
  ASSERT_NO_FATAL_FAILURE(StartRI384({}));
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\LINE1.38A"));
  ASSERT_NO_FATAL_FAILURE(LogUntilPositions("LINE1.38A", 5, "ri384_logging.png"));

  // Every reading record holds a frame the instrument sent, in the order
  // sent, none left out between the first and the last. Frames cycle
  // through 200 distinct ones: the record follows the frame.
  std::vector<std::string> readings = Records("LINE1.38A", "T");
  ASSERT_GE(readings.size(), 20u);
  EXPECT_TRUE(RecordsFollowSent(readings, devsim::RI384FramesSent(instrument_),
                                [](const std::string& record, const devsim::RI384Frame& sent) {
                                  return std::memcmp(sent.data(), record.data(), 26) == 0;
                                }));
  for (const std::string& record : readings) {
    EXPECT_EQ(record.substr(26, 9), std::string(9, '\0'));
    EXPECT_EQ(record[46], '\n');
  }

  ASSERT_NO_FATAL_FAILURE(ExpectMapRebuiltFromFileEqualsLive(screen_, root_));

  // The conductivity chart wiped and reloaded from the file: C1 passes
  // through the row of each of the newest records, newest at the right.
  std::vector<int> rows;
  int newest = 0, height = 0;
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    HDC hdc = GetDC(gCurveWnd2);
    RECT all{0, 0, 4000, 4000};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(gCurveWnd2, hdc);
    ReloadRI384Profile(gCurveWnd2, gCurveWnd3);
    newest = gProfilePlotWidth - 10;
    RECT client;
    GetClientRect(gCurveWnd2, &client);
    height = client.bottom;
    RI384Offsets none = {};
    for (auto r = readings.rbegin(); r != readings.rend() && rows.size() < 20; ++r) {
      int valid[16], status;
      double values[16], inversion[4];
      RI384Values v;
      ParseRI384Record(reinterpret_cast<const unsigned char*>(r->data()), none, valid, values, &v, inversion, &status);
      rows.push_back(DisplayRow(values[0], gScaleMax1, gProfilePixelsPerUnit1));
    }
  }));
  int drawn = 0;
  for (size_t age = 0; age < rows.size(); ++age) {
    if (rows[age] < 0 || rows[age] >= height) continue;
    COLORREF c = plat::ProbeWindowPixel(gCurveWnd2, newest - 2 * static_cast<int>(age), rows[age]);
    EXPECT_NE(c, RGB(0, 0, 0)) << "record " << age << " back";
    EXPECT_NE(c, RGB(255, 255, 255)) << "record " << age << " back";
    ++drawn;
  }
  EXPECT_GE(drawn, 10);
}

// Lines lying exactly on grid lines stay on top of them: every frame has
// its in-phase values at 0 (on the in-phase chart's zero line) and its
// conductivities at 15 (on a tick of the -30 to 30 range), live and after
// the charts were reloaded from the file (Exit answered No) and went on.
TEST_F(RI384SurveyTest, FlatLinesOnTheZeroAndGridLinesStayVisibleLiveAndAfterAReload) {
  devsim::RI384Options options;
  const uint16_t c = 33152, i = 32768;  // words: (value / 8 + 160) x 1024 / 5
  options.frames = {devsim::MakeRI384Frame('T', 6, {c, i, c, i, c, i, c, i, 0x38, 0x39, 0xE6, 0xE6})};
  ASSERT_NO_FATAL_FAILURE(StartRI384(options, false));
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(RecordInto(L"C:\\DATA\\FLAT.38A"));
  ASSERT_TRUE(AutomationWaitUntil([&] { return Count("FLAT.38A", "T") >= 30; }, 30000));

  int newest = 0, zeroRow = 0, tickRow = 0;
  bool onTick = false, spansZero = false;
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    newest = gProfilePlotWidth - 10;
    spansZero = gScaleMin2 < 0.0 && gScaleMax2 > 0.0;
    zeroRow = gAxisTicksProfile2[1];
    tickRow = DisplayRow(15.0, gScaleMax1, gProfilePixelsPerUnit1);
    for (int k = 1; k <= gAxisTicksProfile1[0]; ++k) onTick = onTick || gAxisTicksProfile1[k] == tickRow;
  }));
  ASSERT_TRUE(onTick) << "row " << tickRow;
  ASSERT_TRUE(spansZero);
  // The columns of the newest 20 readings where a chart's row shows no line.
  auto hidden = [&](HWND chart, int row) {
    std::string out;
    for (int x = newest - 40; x < newest; ++x) {
      const COLORREF p = plat::ProbeWindowPixel(chart, x, row);
      if (p == RGB(255, 255, 255) || p == RGB(0xC0, 0xC0, 0xC0)) out += std::to_string(x) + " ";
    }
    return out;
  };
  SaveSurveyScreen("ri384_flat_lines.png");
  EXPECT_EQ(hidden(gCurveWnd3, zeroRow), "") << "in-phase on the zero line, live";
  EXPECT_EQ(hidden(gCurveWnd2, tickRow), "") << "conductivity on a tick, live";

  // PAUSE, then Exit answered No: the run stays, its charts reloaded from
  // the file.
  ASSERT_TRUE(Press(L"P A U S E"));
  HWND exit = SoftButton(L"E&xit");
  ASSERT_NE(exit, nullptr);
  AutomationClick(exit, 200);
  HWND question = AutomationWaitForDialog(L"MESSAGEYESNO");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(AutomationPressButton(question, IDCANCEL));  // No
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  const size_t before = Count("FLAT.38A", "T");
  ASSERT_TRUE(Press(L"&Go"));
  ASSERT_TRUE(AutomationWaitUntil([&] { return Count("FLAT.38A", "T") >= before + 10; }, 30000));
  SaveSurveyScreen("ri384_flat_lines_reloaded.png");
  EXPECT_EQ(hidden(gCurveWnd3, zeroRow), "") << "in-phase on the zero line, after the reload";
  EXPECT_EQ(hidden(gCurveWnd2, tickRow), "") << "conductivity on a tick, after the reload";
}

TEST_F(RI384SurveyTest, ACalibrationAnsweredPromptByPromptGivesItsOffsetsAndLines) {
  devsim::RI384Options options;
  options.frames = {devsim::RI384PositionFrame("vertical")};
  ASSERT_NO_FATAL_FAILURE(StartRI384(options, false));
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\CAL1.38A"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  const size_t header = DataFile("CAL1.38A").size();

  ASSERT_TRUE(MenuItem(ID_POPUP_ITEM_FIRST + 15));  // Calibration
  ASSERT_TRUE(Answer(L"MESSAGEYESNO", L"CALIBRATION", IDOK));
  // Five seconds on the monopod, then the unit rotated as the prompt asks.
  ASSERT_TRUE(Answer(L"MESSAGEOK", L"Horizontal Calibration", IDOK, 20000));
  devsim::SetRI384Frames(instrument_, {devsim::RI384PositionFrame("horizontal")});
  ASSERT_TRUE(Answer(L"MESSAGEOKCANCEL", L"Instrument Calibration", IDOK, 20000));
  ASSERT_TRUE(Answer(L"MESSAGEYESNO", L"Removing Carrier Effect Calibration", IDCANCEL));  // No
  ASSERT_TRUE(Answer(L"MESSAGEOK", L"Instrument Calibration Completed", IDOK));
  ASSERT_TRUE(AutomationWaitUntil([] { return gCalibMode == CALIB_MODE_NONE; }));

  double offsets[12];
  int level = 0;
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    std::memcpy(offsets, gCalibOffsets, sizeof offsets);
    level = gRI384CalibLevel;
  }));
  EXPECT_EQ(level, 1);
  // The frames stood still, so each offset is exact: I at r = 10 vertical,
  // 0 horizontal; C = 10 - 2 x 20.
  const double inphase[4] = {0.0716, 0.161, 0.286, 0.222};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(offsets[k], inphase[k], 1e-9) << k;
    EXPECT_NEAR(offsets[4 + k], -inphase[k], 1e-9) << k;  // decoded with the new I offsets
    EXPECT_NEAR(offsets[8 + k], -30.0, 1e-9) << k;
  }
  std::string file = DataFile("CAL1.38A");
  ASSERT_EQ(file.size(), header + 28 * 47);
  EXPECT_EQ(file.substr(header, 23), "O1   -30.000      0.000");
  EXPECT_EQ(file.substr(header + 4 * 47, 23), "O5     0.072      0.000");
  EXPECT_NE(ReadBytes(SettingsFile()).find("-30"), std::string::npos);
}

TEST_F(RI384SurveyTest, DriftControlPromptsOnceItsFramesAreIn) {
  devsim::RI384Options options;
  options.rateHz = 50.0;
  ASSERT_NO_FATAL_FAILURE(StartRI384(options, false));
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\DRIFT1.38A"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  const size_t header = DataFile("DRIFT1.38A").size();
  ASSERT_TRUE(MenuItem(ID_POPUP_ITEM_FIRST + 19));  // Apply Drift Control
  ASSERT_TRUE(Answer(L"MESSAGEOKCANCEL", L"Confirm Drift Control Procedure", IDOK));
  ASSERT_TRUE(AutomationWaitUntil([] { return gDriftCount >= 50; }, 10000));
  SaveSurveyScreen("ri384_drift.png");
  // Not before its hundred frames: at 50 frames a second the hundredth may
  // come at any moment, so a prompt seen now must have its frames already.
  const bool prompted = AutomationFindWindow(L"#32770", nullptr) != nullptr;
  const int framesThen = gDriftCount;
  EXPECT_TRUE(!prompted || framesThen >= 100) << "prompted after " << framesThen << " frames";
  ASSERT_TRUE(Answer(L"MESSAGEOKCANCEL", L"Drift Procedure - DONE", IDOK));
  ASSERT_TRUE(AutomationWaitUntil([] { return gCalibMode == CALIB_MODE_NONE; }));
  EXPECT_EQ(gDriftCount, 100);
  std::string file = DataFile("DRIFT1.38A");
  ASSERT_EQ(file.size(), header + 4 * 47);
  EXPECT_EQ(file.substr(header, 2), "OT");
}

}  // namespace
