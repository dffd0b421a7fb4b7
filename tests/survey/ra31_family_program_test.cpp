// The RA31-VE2, RI38, DI34-3 and RI38-VI2 products run as the operator runs
// them, their instrument and the GPS receiver played on emulated ports: a
// line logged and every reading record matched to what the instrument sent,
// the RA31-VE2's in-phase colour map in the steps of its own range and
// rebuilt from the file as it was drawn live, the DI34-3's Manual-mode
// station with its confirmation, and the RI38-VI2 field calibration with
// its offset records.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "automation_dialogs.h"
#include "automation_draw.h"
#include "common/app_globals.h"
#include "common/build_switches.h"
#include "devsim.h"
#include "instruments/ra31/ra31_family.h"
#include "instruments/ri61/ri61.h"
#include "instruments/shared/calibration_block.h"
#include "map/map_services.h"
#include "map_tiles.h"
#include "settings/settings.h"
#include "tests/e2e/program_fixture.h"
#include "tests/support/soft_buttons.h"
#include "tools/devsim/ra31_family.h"

namespace {

const int kRecord = 27;
const WPARAM kCalibrationItem = 516;  // the popup menu's "Ca&libration"

class RA31FamilyProgramTest : public ProgramTest {
 protected:
  void TearDown() override {
    // The program, its devices, then their folder (see SurveyProgramTest).
    AutomationStopProgram();
    for (devsim::Device* device : {instrument_, gps_})
      if (device) devsim::Stop(device);
    ProgramTest::TearDown();
  }
  void StartWith(int product, devsim::RA31FamilyOptions options) {
    ASSERT_NO_FATAL_FAILURE(Start("1280x800", product));
    std::filesystem::create_directories(root_ + "/C/DATA");
    std::string error;
    options.port = gInstrumentComPort + 1;
    instrument_ = devsim::StartRA31Family(options, &error);
    ASSERT_NE(instrument_, nullptr) << error;
    devsim::GPSOptions gps;
    gps.port = gGPSComPort + 1;
    gps.rateHz = 5.0;
    gps_ = devsim::StartGPS(gps, &error);
    ASSERT_NE(gps_, nullptr) << error;
  }
  bool StartLogging() {
    HWND logging = AutomationFindWindow(L"Button", L"&Logging", 420, frame_);
    if (!logging || !AutomationClick(logging)) return false;
    screen_ = AutomationWaitForWindow(L"ScreenLogWnd", nullptr);
    return screen_ && AutomationWaitUntil([&] { return AutomationIsVisible(screen_); });
  }
  // File, named in the save dialog; the header's size.
  size_t OpenFile(const wchar_t* path, const char* name) {
    if (!PressSoftButton(L"&File") || !AutomationAnswerFileDialog(path)) return 0;
    if (!FindSoftButton(L"&Go")) return 0;
    return DataFile(name).size();
  }
  bool ExitRun() {
    HWND exit = FindSoftButton(L"E&xit");
    if (!exit) return false;
    AutomationClick(exit, 200);
    HWND question = AutomationWaitForDialog(L"MESSAGEYESNO");
    return question && AutomationPressButton(question, 1) &&
           AutomationWaitUntil([&] { return !AutomationIsVisible(screen_); });
  }
  std::string DataFile(const char* name) {
    std::ifstream in(root_ + "/C/DATA/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The file's records from offset on whose kind is one of kinds.
  static std::vector<std::string> Records(const std::string& bytes, size_t from, const std::string& kinds) {
    std::vector<std::string> found;
    for (size_t at = from; at + kRecord <= bytes.size(); at += kRecord)
      if (kinds.find(bytes[at]) != std::string::npos) found.push_back(bytes.substr(at, kRecord));
    return found;
  }
  // The number last drawn in the line's station-count field, blanks cut.
  std::wstring LineCountShown() {
    std::wstring shown = L"none";
    for (const plat::DrawnText& t : plat::GetWindowTexts(screen_))
      if (t.rect.left == gLineCountRect.left && t.rect.top == gLineCountRect.top)
        shown = t.text.substr(0, t.text.find(L' '));
    return shown;
  }
  devsim::Device* instrument_ = nullptr;
  devsim::Device* gps_ = nullptr;
  HWND screen_ = nullptr;
};

// Each reading record is one record the instrument sent, with the tick after
// it, and together they are an unbroken run of what it sent: none lost, none
// twice.
void ExpectUnbrokenRun(const std::vector<std::string>& readings, const std::vector<std::string>& sent,
                       size_t recordBytes) {
  ASSERT_GE(readings.size(), 5u);
  auto same = [&](const std::string& record, const std::string& r) {
    return record.compare(1, recordBytes - 1, r, 1, recordBytes - 1) == 0;
  };
  // The instrument's values repeat: the run starts where all of it matches.
  size_t start = 0;
  for (; start + readings.size() <= sent.size(); ++start) {
    size_t i = 0;
    while (i < readings.size() && same(readings[i], sent[start + i])) ++i;
    if (i == readings.size()) break;
  }
  ASSERT_LE(start + readings.size(), sent.size()) << "no unbroken run of sent records";
  for (const std::string& record : readings) {
    EXPECT_EQ(record.substr(recordBytes, 16 - recordBytes), std::string(16 - recordBytes, ' '));
    EXPECT_EQ(record.find_first_not_of(" 0123456789", 16), 26u);
    EXPECT_EQ(record[26], '\n');
  }
}

// The in-phase map of the RA31-VE2 (view 2) over range 2, -12.5 to 12.5 ppt:
// 0.5 ppt a step, so the instrument's in-phase values (x -0.0025 of the
// record's second field) spread over many steps. Range 1 (0 to 1000 mS/m, 20
// a step) would put them all in the lowest one or two.
const double kInphaseMin = -12.5, kInphaseMax = 12.5;

// Every colour of the map's swath is the step of an in-phase value recorded
// in the line, and it shows several.
void ExpectInphaseSteps(const std::vector<std::string>& readings) {
  std::set<COLORREF> recorded;
  const double step = (kInphaseMax - kInphaseMin) / 50;
  for (const std::string& record : readings) {
    const double inphase = std::atoi(record.substr(7, 5).c_str()) * -0.0025;
    recorded.insert(gPaletteColors[std::clamp(static_cast<int>((inphase - kInphaseMin) / step), 0, 49)]);
  }
  const std::set<COLORREF> palette(gPaletteColors, gPaletteColors + 50);
  std::set<COLORREF> shown;
  std::string others;
  for (const auto& [colour, pixels] : TrackTileColours()) {
    if (!palette.count(colour)) continue;
    shown.insert(colour);
    if (!recorded.count(colour))
      others += std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
                std::to_string(GetBValue(colour)) + ": " + std::to_string(pixels) + " pixels; ";
  }
  EXPECT_GE(shown.size(), 3u);
  EXPECT_EQ(others, "") << "colours of no recorded in-phase value";
}

struct LineCase {
  int product;
  const char* instrument;
  int recordBytes;
  int noiseEvery;  // lines without 'T' and short lines between the records
  int mapView;     // the colour map drawn while logging and checked after; 0: none
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.instrument; }

class RA31FamilyLineTest : public RA31FamilyProgramTest, public ::testing::WithParamInterface<LineCase> {};

// With a colour map, the line goes on for a few sensor lines; after the
// pause the map's colours are checked and the map is rebuilt from the file.
TEST_P(RA31FamilyLineTest, ALineHoldsEveryRecordTheInstrumentSentWhileLogging) {
  const LineCase& c = GetParam();
  devsim::RA31FamilyOptions options;
  options.instrument = c.instrument;
  options.recordBytes = c.recordBytes;
  options.noiseEvery = c.noiseEvery;
  ASSERT_NO_FATAL_FAILURE(StartWith(c.product, options));
  // Every reading recorded.
  AutomationRunOnUiThread([] {
    gReadingInterval = 0.05;
    ComputeReadingsPerRecord();
  });
  if (c.mapView) {
    ASSERT_TRUE(AutomationRunOnUiThread([&] {
      gColorMapView = c.mapView;
      gScaleMin1 = 0.0;
      gScaleMax1 = 1000.0;
      gScaleMin2 = kInphaseMin;
      gScaleMax2 = kInphaseMax;
    }));
  }
  ASSERT_TRUE(StartLogging());
  size_t header = OpenFile(L"C:\\DATA\\LINE1.DAT", "LINE1.DAT");
  ASSERT_GT(header, 0u);
  ASSERT_TRUE(PressSoftButton(L"&Go"));
  ASSERT_NE(FindSoftButton(L"P A U S E"), nullptr);
  // Enough readings for a run, however slow the machine, and with a map
  // enough sensor lines for a few swaths.
  auto sensorLines = [](const std::vector<std::string>& positions) {
    return std::count_if(positions.begin(), positions.end(), [](const std::string& r) { return r[1] == 'h'; });
  };
  ASSERT_TRUE(AutomationWaitUntil(
      [&] {
        const std::string bytes = DataFile("LINE1.DAT");
        return Records(bytes, header, "Tt23456").size() >= 8 &&
               (!c.mapView || sensorLines(Records(bytes, header, "{")) >= 3);
      },
      30000));
  ASSERT_TRUE(PressSoftButton(L"P A U S E"));
  if (c.mapView) {
    ExpectInphaseSteps(Records(DataFile("LINE1.DAT"), header, "T23456"));
    ASSERT_NO_FATAL_FAILURE(ExpectMapRebuiltFromFileEqualsLive(screen_, root_));
  }
  ASSERT_TRUE(ExitRun());
  std::string bytes = DataFile("LINE1.DAT");
  EXPECT_EQ(bytes.size() % kRecord, 0u);
  ExpectUnbrokenRun(Records(bytes, header, "Tt23456"), devsim::RA31FamilyRecordsSent(instrument_),
                    static_cast<size_t>(c.recordBytes));
}

INSTANTIATE_TEST_SUITE_P(Instruments, RA31FamilyLineTest,
                         ::testing::Values(LineCase{PRODUCT_RA31, "ra31", 12, 4, 2}, LineCase{PRODUCT_RI38, "ri38", 7, 0, 0},
                                           LineCase{PRODUCT_RI38VI2, "ri38vi2", 14, 0, 0}),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                           return std::string(info.param.instrument);
                         });

TEST_F(RA31FamilyProgramTest, DI34ManualStationIsWrittenOnlyWhenTheOperatorAccepts) {
  devsim::RA31FamilyOptions options;
  options.instrument = "di34";
  options.steady = true;  // the averages checked below
  ASSERT_NO_FATAL_FAILURE(StartWith(PRODUCT_DI34, options));
  gSurveyMode = SURVEY_MANUAL;
  gDipoleMode = 1;  // V 20 m, and V 10 m: two samples a station
  gReadingsPerStation = 3;
  gReplaceRecordValues = 1;
  // A pause of a loaded test machine must not pass for the instrument
  // switching itself off to save its battery.
  gConnTimeoutMs = 3000;
  ASSERT_TRUE(StartLogging());
  size_t header = OpenFile(L"C:\\DATA\\STN.D34", "STN.D34");
  ASSERT_GT(header, 0u);
  ASSERT_TRUE(PressSoftButton(L"&Go"));

  for (int answer : {IDCANCEL, IDOK}) {
    for (int press = 0; press < 2; ++press) {
      devsim::PressRA31Record(instrument_);
      Sleep(600);
    }
    HWND dialog = AutomationWaitForDialog(L"CONFIRMSTATION");
    ASSERT_NE(dialog, nullptr);
    int rows = 0;
    for (const AutomationControl& control : AutomationReadDialog(dialog))
      if (control.id >= 701 && control.id <= 706 && control.visible) {
        ++rows;
        wchar_t head[32];
        swprintf(head, 32, L"%d      Vertical         20", rows);
        EXPECT_EQ(control.text.substr(0, 26), head);
      }
    EXPECT_EQ(rows, 2);
    ASSERT_TRUE(AutomationPressButton(dialog, answer));
    ASSERT_TRUE(DialogGone());
    std::vector<std::string> samples = Records(DataFile("STN.D34"), header, "T23456");
    // The line's station count on the top line counts accepted stations only.
    EXPECT_EQ(LineCountShown(), answer == IDOK ? L"1" : L"0");
    if (answer == IDCANCEL) {
      EXPECT_TRUE(samples.empty());  // a repeated station leaves nothing
      continue;
    }
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0][0], 'T');
    EXPECT_EQ(samples[1][0], '2');
    for (const std::string& s : samples) {
      // The averaged raw values in the instrument's own five columns.
      int first = std::atoi(s.substr(2, 5).c_str()), second = std::atoi(s.substr(7, 5).c_str());
      EXPECT_TRUE(s[2] == '-' && first <= -400 && first >= -439) << s;
      EXPECT_TRUE(s[7] == '+' && second >= 200 && second <= 239) << s;
      EXPECT_EQ(s[26], '\n');
    }
  }
  ASSERT_TRUE(PressSoftButton(L"P A U S E"));
  ASSERT_TRUE(ExitRun());
}

TEST_F(RA31FamilyProgramTest, RI38VI2FieldCalibrationWritesTheNewOffsets) {
  devsim::RA31FamilyOptions options;
  options.instrument = "ri38vi2";
  options.steady = true;  // the levels the offsets below come from
  // Each two-second phase wants 30 readings: at three times the instrument's
  // own rate a loaded machine that stalls for a second still sees them.
  options.hz = 64.0;
  ASSERT_NO_FATAL_FAILURE(StartWith(PRODUCT_RI38VI2, options));
  ASSERT_TRUE(StartLogging());
  size_t header = OpenFile(L"C:\\DATA\\CAL.V2", "CAL.V2");
  ASSERT_GT(header, 0u);
  ASSERT_TRUE(PostMessageW(screen_, WM_COMMAND, kCalibrationItem, 0));
  HWND question = AutomationWaitForDialog(L"MESSAGEYESNO");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(AutomationPressButton(question, 1));  // on the monopod, vertical
  ASSERT_TRUE(AutomationWaitUntil([] { return gCalibStep == 2; }));
  devsim::SetRA31FamilyDipole(instrument_, 'H');
  ASSERT_TRUE(AutomationWaitUntil([] { return gCalibMode == CALIB_MODE_NONE; }));
  // Vertical 40 and horizontal 15 on the 1.0 m coil give 40 - 2 x 15; the
  // in-phase offsets are the averages of their dipole.
  EXPECT_NEAR(gCalibOffsets[10], 10.0, 1e-9);
  EXPECT_NEAR(gCalibOffsets[8], 10.0, 1e-9);
  EXPECT_NEAR(gCalibOffsets[2], 20 * 0.028819, 1e-9);
  EXPECT_NEAR(gCalibOffsets[6], 10 * 0.028819, 1e-9);
  EXPECT_NEAR(gCalibOffsets[0], 10 * 0.00720475, 1e-9);
  EXPECT_NEAR(gCalibOffsets[4], 5 * 0.00720475, 1e-9);
  std::vector<std::string> offsets = Records(DataFile("CAL.V2"), header, "O");
  ASSERT_EQ(offsets.size(), 6u);
  const char* expected[6] = {"O1    10.000      0.000   \n", "O2    10.000      0.000   \n",
                             "O3     0.576      0.000   \n", "O4     0.072      0.000   \n",
                             "O5     0.288      0.000   \n", "O6     0.036      0.000   \n"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(offsets[i], expected[i]);
  ASSERT_TRUE(ExitRun());
}

}  // namespace
