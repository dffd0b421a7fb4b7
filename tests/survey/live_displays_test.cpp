// The live displays of a real survey: the program run as the operator runs
// it, with the RI61-DI2 (polled, stream and wheel readers) and a 10 Hz GPS
// receiver played on emulated ports. The numbers, bars and profile show what
// the instrument sent, the speed bar what the receiver reported, and a
// profile cleared after a dialog comes back from the data file as it was.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "common/build_switches.h"
#include "datafile/datafile.h"
#include "devsim.h"
#include "displays/displays.h"
#include "instruments/ri61/ri61.h"
#include "line_checks.h"
#include "map/map_services.h"
#include "settings/settings.h"
#include "tests/e2e/program_fixture.h"
#include "tests/support/soft_buttons.h"
#include "tools/devsim/ri61.h"

namespace {

struct ReaderMode {
  const char* name;
  const char* instrumentMode;  // devsim's handshake answer
  int surveyMode;
  double referenceDivisor;  // a streaming RI61-DI2 sends its reference scaled by its gain
};

void PrintTo(const ReaderMode& m, std::ostream* os) { *os << m.name; }

// Eight frames the instrument cycles through, inside the RI61-DI2's
// default range of 0 to 500 mV: channel 1 climbs and drops, channel 2
// falls, channel 3 steps, channel 4 stays.
std::vector<devsim::RI61Frame> Frames() {
  std::vector<devsim::RI61Frame> frames;
  for (int i = 0; i < 8; ++i)
    frames.push_back(devsim::MakeRI61Frame('T', 0, static_cast<int16_t>(18 + i), static_cast<int16_t>(14 - i),
                                           static_cast<int16_t>(4 + i % 2), 1, 1500, 80));
  return frames;
}

// The frames as the program may receive them: in wheel mode the instrument
// sends every other one with a wheel letter, which has gains of its own.
std::vector<devsim::RI61Frame> FramesAsReceived() {
  std::vector<devsim::RI61Frame> frames = Frames();
  for (devsim::RI61Frame f : Frames()) {
    f[0] = 'J';
    frames.push_back(f);
  }
  return frames;
}

int Word(const std::string& r, int at) {
  return static_cast<int16_t>(static_cast<uint16_t>((static_cast<uint8_t>(r[at]) << 8) | static_cast<uint8_t>(r[at + 1])));
}

// The millivolts of the four channels, worked out here from the
// instrument's words: counts x 4.8333 (decade byte 0) x the letter's gain x
// the normalization target over the reference, for a standard RI61-DI2
// without nulling.
void Millivolts(const std::string& r, double reference, double mv[4]) {
  const bool wheelLetter = r[0] == 'J' || r[0] == 'K' || r[0] == 'j' || r[0] == 'k';
  const double gains[4] = {wheelLetter ? 0.9025 : 2.0, wheelLetter ? 1.363 : 2.0, wheelLetter ? 2.043 : 2.0,
                           wheelLetter ? 12.152 : 2.0};
  const double normalization = (wheelLetter ? 1800.0 : 3000.0) / reference;
  for (int k = 0; k < 4; ++k) mv[k] = Word(r, 2 + 2 * k) * 4.8333 * gains[k] * normalization;
}

// A frame as sent: its reference word, as the reader takes it.
void FrameMillivolts(const devsim::RI61Frame& f, double divisor, double mv[4]) {
  const std::string r(f.begin(), f.end());
  Millivolts(r, Word(r, 10) / divisor, mv);
}

// A reading record: the reference mean it was normalized with, as kept.
void RecordMillivolts(const std::string& r, double mv[4]) {
  Millivolts(r, Word(r, 10) + static_cast<int8_t>(r[12]) / 100.0, mv);
}

int Row(double mv, double pixelsPerUnit) { return static_cast<int>((gScaleMax1 - mv) * pixelsPerUnit); }

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

bool IsReading(const std::string& r) { return std::string("TDEFMNPQJKjk").find(r[0]) != std::string::npos; }

// The pixels of a window's client area, read on the program's own thread so
// that no reading is drawn meanwhile.
struct Pixels {
  int width = 0, height = 0;
  std::vector<COLORREF> at;
  COLORREF operator()(int x, int y) const { return at[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Pixels& o) const = default;
};

Pixels ReadPixels(HDC hdc, HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  Pixels p;
  p.width = client.right;
  p.height = client.bottom;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.at.push_back(GetPixel(hdc, x, y));
  return p;
}

Pixels WindowPixels(HWND hwnd) {
  Pixels p;
  AutomationRunOnUiThread([&] {
    HDC hdc = GetDC(hwnd);
    p = ReadPixels(hdc, hwnd);
    ReleaseDC(hwnd, hdc);
  });
  return p;
}

class LiveDisplaysTest : public ProgramTest, public ::testing::WithParamInterface<ReaderMode> {
 protected:
  void TearDown() override {
    // The program, its devices, then their folder (see SurveyProgramTest).
    AutomationStopProgram();
    if (instrument_) devsim::Stop(instrument_);
    if (gps_) devsim::Stop(gps_);
    ProgramTest::TearDown();
  }

  void StartWithDevices(const char* screen) {
    ASSERT_NO_FATAL_FAILURE(Start(screen));
    std::filesystem::create_directories(root_ + "/C/DATA");
    std::string error;
    devsim::RI61Options ri61;
    ri61.port = 4;
    ri61.mode = GetParam().instrumentMode;
    ri61.frames = Frames();
    instrument_ = devsim::StartRI61(ri61, &error);
    ASSERT_NE(instrument_, nullptr) << error;
    devsim::GPSOptions gps;
    gps.port = 6;
    gps.rateHz = 10.0;
    gps_ = devsim::StartGPS(gps, &error);
    ASSERT_NE(gps_, nullptr) << error;
    const int surveyMode = GetParam().surveyMode;
    ASSERT_TRUE(AutomationRunOnUiThread([surveyMode] {
      gRI61NormSamples = 3;  // a short normalization
      gSurveyMode = surveyMode;
      gTriggerMode = gSurveyMode;
      // A loaded machine may stall the instrument's data past the 200 ms that
      // count as a lost connection; the file would then hold a break the live
      // profile never drew, and the reloaded one would differ.
      gConnTimeoutMs = 3000;
    }));
  }

  // Logging, File, Go: recording until the file holds enough readings.
  void RecordReadings(const char* fileName, int readings) {
    HWND logging = AutomationFindWindow(L"Button", L"&Logging", 420, frame_);
    ASSERT_TRUE(AutomationClick(logging));
    screen_ = AutomationWaitForWindow(L"ScreenLogWnd", nullptr);
    ASSERT_NE(screen_, nullptr);
    ASSERT_TRUE(PressSoftButton(L"&File"));
    std::wstring path = L"C:\\DATA\\";
    for (const char* c = fileName; *c; ++c) path += static_cast<wchar_t>(*c);
    ASSERT_TRUE(AutomationAnswerFileDialog(path.c_str()));
    ASSERT_TRUE(PressSoftButton(L"&Go"));
    file_ = root_ + "/C/DATA/" + fileName;
    ASSERT_TRUE(AutomationWaitUntil([&] { return static_cast<int>(ReadingsOfLastSegment().size()) >= readings; },
                                    3 * kAutomationPatienceMs));
  }

  std::string FileBytes() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::vector<std::string> ReadingsOfLastSegment() {
    std::vector<std::string> readings;
    for (const std::string& r : Records(FileBytes())) {
      if (r.compare(0, 12, MarkerText(L"$STARTED")) == 0) readings.clear();
      if (IsReading(r)) readings.push_back(r);
    }
    return readings;
  }

  void SaveScreen(const std::string& name) {
    const char* build = getenv("ZOZOZ_BUILD_DIR");
    const std::string folder = std::string(build ? build : "/tmp") + "/displays_png";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(plat::SaveWindowPng(screen_, (folder + "/" + name + ".png").c_str()));
  }

  devsim::Device* instrument_ = nullptr;
  devsim::Device* gps_ = nullptr;
  HWND screen_ = nullptr;
  std::string file_;
};

// The four values shown are those of one frame the instrument sent.
void ExpectNumbersOfASentFrame(double divisor) {
  std::vector<plat::DrawnText> values;
  AutomationRunOnUiThread([&] {
    for (const plat::DrawnText& t : plat::GetWindowTexts(gNumbersWnd))
      if (t.text.find(L'.') != std::wstring::npos) values.push_back(t);
  });
  // Top to bottom: a row whose text stayed was drawn before the others.
  std::sort(values.begin(), values.end(),
            [](const plat::DrawnText& a, const plat::DrawnText& b) { return a.rect.top < b.rect.top; });
  std::vector<std::wstring> shown;
  for (const plat::DrawnText& t : values) shown.push_back(t.text);
  ASSERT_EQ(shown.size(), 4u);
  bool matched = false;
  for (const devsim::RI61Frame& f : FramesAsReceived()) {
    double mv[4];
    FrameMillivolts(f, divisor, mv);
    bool all = true;
    for (int k = 0; k < 4; ++k) {
      wchar_t text[32];
      std::swprintf(text, 32, L"%10.1f", mv[k]);
      all = all && shown[k] == text;
    }
    matched = matched || all;
  }
  EXPECT_TRUE(matched) << "shown: " << Narrow(shown[0]) << " " << Narrow(shown[1]) << " " << Narrow(shown[2]) << " "
                       << Narrow(shown[3]);
}

// Each bar's top is the row of its channel in one frame the instrument sent.
void ExpectBarsOfASentFrame(double divisor) {
  Pixels bars = WindowPixels(gDecayWnd);
  ASSERT_GT(bars.width, 0);
  int tops[4];
  for (int k = 0; k < 4; ++k) {
    const int x = gBarLeft[k] + gBarWidth / 2;
    tops[k] = -1;
    for (int y = 0; y < bars.height && tops[k] < 0; ++y)
      if (bars(x, y) == gChannelColor[k]) tops[k] = y;
  }
  bool matched = false;
  for (const devsim::RI61Frame& f : FramesAsReceived()) {
    double mv[4];
    FrameMillivolts(f, divisor, mv);
    bool all = true;
    // A value above the range fills its bar to the top.
    for (int k = 0; k < 4; ++k) all = all && tops[k] == std::max(0, Row(mv[k], gBarPixelsPerUnit1));
    matched = matched || all;
  }
  EXPECT_TRUE(matched) << "bar tops " << tops[0] << " " << tops[1] << " " << tops[2] << " " << tops[3];
}

TEST_P(LiveDisplaysTest, DisplaysFollowTheInstrumentAndTheReceiverAndTheProfileComesBackFromTheFile) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices("1280x800"));
  ASSERT_NO_FATAL_FAILURE(RecordReadings("LIVE.T61", 40));
  ASSERT_EQ(gRI61Type, 0);
  SaveScreen(std::string("ri61di2_recording_") + GetParam().name);

  ExpectNumbersOfASentFrame(GetParam().referenceDivisor);
  ExpectBarsOfASentFrame(GetParam().referenceDivisor);

  // The speed bar is blue as far as the shown speed reaches on its scale
  // (to a pixel: the text shows the speed rounded to hundredths).
  wchar_t speedText[64] = L"";
  Pixels speedBar;
  AutomationRunOnUiThread([&] {
    for (const plat::DrawnText& t : plat::GetWindowTexts(gScreenLogWnd))
      if (t.rect.left == gSpeedTextRect.left && t.rect.top == gSpeedTextRect.top)
        std::swprintf(speedText, 64, L"%ls", t.text.c_str());
    HDC hdc = GetDC(gSpeedWnd);
    speedBar = ReadPixels(hdc, gSpeedWnd);
    ReleaseDC(gSpeedWnd, hdc);
  });
  const double speed = std::wcstod(speedText, nullptr);
  ASSERT_GT(speed, 0.5) << Narrow(speedText);
  const int blue = gSpeedBarWidth - static_cast<int>((gSpeedScaleMax - speed) * gSpeedPixelsPerUnit);
  const int row = speedBar.height / 2;
  EXPECT_EQ(speedBar(blue - 2, row), RGB(0, 0, 255)) << blue;
  EXPECT_EQ(speedBar(blue + 1, row), RGB(255, 255, 255)) << blue;

  // Recording paused, the profile stays: each channel passes through the
  // row of each recorded reading, newest at the right.
  ASSERT_TRUE(PressSoftButton(L"P A U S E"));
  ASSERT_NE(FindSoftButton(L"&Go"), nullptr);
  std::vector<std::string> readings = ReadingsOfLastSegment();
  SaveScreen(std::string("ri61di2_paused_") + GetParam().name);
  Pixels live = WindowPixels(gCurveWnd1);
  const int newest = gProfilePlotWidth - 10;
  std::vector<std::array<int, 4>> rows;  // newest first
  for (auto r = readings.rbegin(); r != readings.rend(); ++r) {
    double mv[4];
    RecordMillivolts(*r, mv);
    rows.push_back({});
    for (int k = 0; k < 4; ++k) rows.back()[k] = Row(mv[k], gProfilePixelsPerUnit1);
  }
  // Where another channel's segments on either side pass within a few
  // pixels of a point, the later one covers it: those points are not probed.
  auto crowded = [&](size_t age, int k) {
    const size_t from = age > 0 ? age - 1 : 0, to = std::min(age + 1, rows.size() - 1);
    for (int other = 0; other < 4; ++other) {
      if (other == k) continue;
      int low = rows[age][other], high = low;
      for (size_t a = from; a <= to; ++a) low = std::min(low, rows[a][other]), high = std::max(high, rows[a][other]);
      if (rows[age][k] >= low - 4 && rows[age][k] <= high + 4) return true;
    }
    return false;
  };
  int probed = 0;
  for (size_t age = 0; age < rows.size() && newest - 2 * static_cast<int>(age) >= 0; ++age) {
    for (int k = 0; k < 4; ++k) {
      const int x = newest - 2 * static_cast<int>(age), y = rows[age][k];
      if (y < 0 || y >= live.height || crowded(age, k)) continue;
      EXPECT_EQ(live(x, y), gChannelColor[k]) << "channel " << k + 1 << ", reading " << age << " back";
      ++probed;
    }
  }
  EXPECT_GE(probed, 40);

  // The operator asks to leave and thinks better of it: the profile window
  // is cleared and its curves come back from the data file, as they were.
  AutomationRunOnUiThread([] {
    HDC hdc = GetDC(gCurveWnd1);
    RECT all{0, 0, 4000, 4000};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(gCurveWnd1, hdc);
  });
  HWND exit = FindSoftButton(L"E&xit");
  ASSERT_NE(exit, nullptr);
  AutomationClick(exit, 200);
  HWND question = AutomationWaitForDialog(L"MESSAGEYESNO");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(AutomationPressButton(question, IDCANCEL));  // No
  ASSERT_TRUE(AutomationWaitDialogClosed(question));
  Pixels reloaded;
  AutomationWaitUntil([&] {
    reloaded = WindowPixels(gCurveWnd1);
    return std::count(reloaded.at.begin(), reloaded.at.end(), RGB(0, 0, 0)) == 0;
  });
  ASSERT_EQ(reloaded.width, live.width);
  int differing = 0, firstX = live.width, lastX = -1;
  for (size_t i = 0; i < live.at.size(); ++i) {
    if (live.at[i] == reloaded.at[i]) continue;
    ++differing;
    firstX = std::min(firstX, static_cast<int>(i % live.width));
    lastX = std::max(lastX, static_cast<int>(i % live.width));
  }
  std::string notes;  // what the file holds besides readings, for the failure's message
  for (const std::string& r : Records(FileBytes()))
    if (!IsReading(r)) notes += r.substr(0, 26) + "\n";
  if (differing > 0) SaveScreen(std::string("ri61di2_reloaded_") + GetParam().name);
  EXPECT_EQ(differing, 0) << "pixels of the reloaded profile that differ from the live one, from x " << firstX
                          << " to " << lastX << "; the file's other records:\n"
                          << notes;
}

const ReaderMode kModes[] = {
    {"polled", "polled", SURVEY_AUTO, 1.0},
    {"stream", "stream", SURVEY_AUTO, 1.047},
    {"wheel", "polled", SURVEY_WHEEL, 1.0},
};

INSTANTIATE_TEST_SUITE_P(Readers, LiveDisplaysTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ReaderMode>& info) { return std::string(info.param.name); });

}  // namespace
