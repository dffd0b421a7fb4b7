// The program as the operator runs it: the default product with an RI61-DI2
// and a GPS receiver on emulated ports, driven through its buttons and
// dialogs. Logging, File (named in the save dialog), Go, PAUSE, Go, PAUSE,
// Exit; then the data file read back record by record. What the logging
// screen shows through Go and PAUSE.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/app_globals.h"
#include "automation_sound.h"
#include "devsim.h"
#include "instruments/em/ri61.h"
#include "line_checks.h"
#include "settings/settings.h"
#include "tests/e2e/program_fixture.h"
#include "tests/support/soft_buttons.h"
#include "tools/devsim/ri61.h"

namespace {

class SurveyProgramTest : public ProgramTest {
 protected:
  void TearDown() override {
    ProgramTest::TearDown();
    if (instrument_) devsim::Stop(instrument_);
    if (gps_) devsim::Stop(gps_);
  }
  // The program with its devices on the ports of the default settings.
  void StartWithDevices() {
    ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
    std::filesystem::create_directories(root_ + "/C/DATA");
    std::string error;
    devsim::RI61Options ri61;
    ri61.port = 4;
    instrument_ = devsim::StartRI61(ri61, &error);
    ASSERT_NE(instrument_, nullptr) << error;
    devsim::GPSOptions gps;
    gps.port = 6;
    gps.rateHz = 5.0;
    gps_ = devsim::StartGPS(gps, &error);
    ASSERT_NE(gps_, nullptr) << error;
    gRI61NormSamples = 3;  // a short normalization
  }
  // The shown and enabled soft button with this text (the rows share ids).
  HWND SoftButton(const wchar_t* text) { return FindSoftButton(text); }
  bool Press(const wchar_t* text) { return PressSoftButton(text); }
  std::string DataFile(const char* name) {
    std::ifstream in(root_ + "/C/DATA/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Logging, File named, and the screen waiting in Stand By for Go.
  void ReachStandBy(const wchar_t* path) {
    ASSERT_NO_FATAL_FAILURE(StartWithDevices());
    ASSERT_TRUE(AutomationClick(AutomationFindWindow(L"Button", L"&Logging", 420, frame_)));
    screen_ = AutomationWaitForWindow(L"ScreenLogWnd", nullptr);
    ASSERT_NE(screen_, nullptr);
    ASSERT_TRUE(Press(L"&File"));
    ASSERT_TRUE(AutomationAnswerFileDialog(path));
    ASSERT_NE(SoftButton(L"&Go"), nullptr);
  }
  devsim::Device* instrument_ = nullptr;
  devsim::Device* gps_ = nullptr;
  HWND screen_ = nullptr;
};

TEST_F(SurveyProgramTest, OperatorRecordsALineWithTwoSegments) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices());
  HWND logging = AutomationFindWindow(L"Button", L"&Logging", 420, frame_);
  ASSERT_NE(logging, nullptr);
  ASSERT_TRUE(AutomationClick(logging));
  HWND screen = AutomationWaitForWindow(L"ScreenLogWnd", nullptr);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(AutomationWaitUntil([&] { return AutomationIsVisible(screen); }, 10000));

  // File waits for the normalization and the first fix, then asks for a name.
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\E2E1.T61"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  size_t headerBytes = DataFile("E2E1.T61").size();
  ASSERT_GT(headerBytes, 0u);

  for (int segment = 0; segment < 2; ++segment) {
    ASSERT_TRUE(Press(L"&Go"));
    ASSERT_NE(SoftButton(L"P A U S E"), nullptr);
    Sleep(1500);
    ASSERT_TRUE(Press(L"P A U S E"));
    ASSERT_NE(SoftButton(L"&Go"), nullptr);
  }
  // The question box holds the click until it is answered.
  HWND exit = SoftButton(L"E&xit");
  ASSERT_NE(exit, nullptr);
  AutomationClick(exit, 200);
  HWND question = AutomationWaitForDialog(L"MESSAGEYESNO");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(AutomationPressButton(question, 1));  // Yes
  ASSERT_TRUE(AutomationWaitUntil([&] { return !AutomationIsVisible(screen); }, 10000));
  EXPECT_TRUE(AutomationWaitUntil([&] { return AutomationIsVisible(logging); }));  // back on the start screen

  std::string bytes = DataFile("E2E1.T61");
  LineSummary line = CheckRecordedLine(bytes.substr(headerBytes), devsim::RI61FramesSent(instrument_));
  EXPECT_EQ(line.markers, 4);
  EXPECT_GE(line.readings, 5);
  EXPECT_GT(line.sentences, 0);
}

TEST_F(SurveyProgramTest, APulledInstrumentCableIsShownAndRungAndRecordingGoesOnAfterIt) {
  ASSERT_NO_FATAL_FAILURE(ReachStandBy(L"C:\\DATA\\E2E2.T61"));
  ASSERT_TRUE(Press(L"&Go"));
  HWND numbers = gNumbersWnd;
  ASSERT_NE(numbers, nullptr);
  AutomationClearSoundRecords();
  devsim::SetScenario(instrument_, devsim::Scenario::Silence);  // the cable off the instrument
  EXPECT_TRUE(AutomationWaitUntil([&] { return plat::FindWindowText(numbers, L"Connection,", nullptr); }, 5000));
  EXPECT_TRUE(AutomationWaitUntil(
      [] {
        for (const std::wstring& s : AutomationSoundsPlayed())
          if (s == L"SOUND_RING") return true;
        return false;
      },
      5000));
  devsim::SetScenario(instrument_, devsim::Scenario::Normal);  // and back on
  size_t before = DataFile("E2E2.T61").size();
  EXPECT_TRUE(AutomationWaitUntil(
      [&] {
        std::vector<std::string> tail = Records(DataFile("E2E2.T61").substr(before));
        return std::count_if(tail.begin(), tail.end(), [](const std::string& r) { return r[0] == 'T'; }) >= 3;
      },
      10000));
  ASSERT_TRUE(Press(L"P A U S E"));
  std::vector<std::string> records = Records(DataFile("E2E2.T61"));
  EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                          [](const std::string& r) { return r.compare(0, 12, MarkerText(L"1CONN BRK 1")) == 0; }));
}

TEST_F(SurveyProgramTest, NoInstrumentAnswerIsReportedAndTheStartScreenStays) {
  ASSERT_NO_FATAL_FAILURE(Start("1280x800"));
  devsim::RI61Options ri61;
  ri61.port = 4;
  ri61.answer = "none";
  std::string error;
  instrument_ = devsim::StartRI61(ri61, &error);
  ASSERT_NE(instrument_, nullptr) << error;
  gGPSEnabled = 0;
  HWND logging = AutomationFindWindow(L"Button", L"&Logging", 420, frame_);
  ASSERT_TRUE(AutomationClick(logging));
  HWND box = AutomationWaitForDialog(L"MESSAGEOK", 10000);
  ASSERT_NE(box, nullptr);
  bool named = false;
  for (const AutomationControl& c : AutomationReadDialog(box))
    if (c.text == L"Instrument OFF or Disconnected, or wrong COM port selected") named = true;
  EXPECT_TRUE(named);
  ASSERT_TRUE(AutomationPressButton(box, 1));
  EXPECT_TRUE(AutomationWaitUntil([&] { return AutomationIsVisible(logging); }));
}

// The live display windows of the logging screen that are shown now.
std::vector<HWND> ShownDisplayWindows(HWND screen) {
  static const wchar_t* const kDisplays[] = {L"CurveWnd", L"DecayWnd", L"BarQWnd",  L"BarIWnd",
                                              L"NumbersWnd", L"SpeedWnd", L"MapWnd", L"ColorBarWnd"};
  std::vector<HWND> shown;
  for (HWND child : AutomationListWindows(screen)) {
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    for (const wchar_t* display : kDisplays)
      if (lstrcmpiW(name, display) == 0 && AutomationIsVisible(child)) shown.push_back(child);
  }
  return shown;
}

// The display windows whose inside shows the screen's own grey: a panel the
// screen's erase wiped and nothing painted again. Each is probed at five
// points of its client area.
std::vector<std::wstring> WipedDisplays(HWND screen) {
  const COLORREF grey = GetSysColor(COLOR_BTNFACE);
  std::vector<std::wstring> wiped;
  for (HWND w : ShownDisplayWindows(screen)) {
    RECT c = AutomationClientRect(w);
    int cx = c.right - c.left, cy = c.bottom - c.top;
    const POINT probes[] = {{cx / 2, cy / 2}, {cx / 4, cy / 4}, {3 * cx / 4, cy / 4}, {cx / 4, 3 * cy / 4},
                            {3 * cx / 4, 3 * cy / 4}};
    int greys = 0;
    for (POINT p : probes)
      if (plat::ProbeWindowPixel(w, p.x, p.y) == grey) ++greys;
    if (greys == 5) {
      wchar_t name[64] = {};
      GetClassNameW(w, name, 64);
      wiped.push_back(name);
    }
  }
  return wiped;
}

// The pause hint's first line as the screen shows it: its text is on record
// and ink is seen in its box.
bool ShowsPauseHint(HWND screen) {
  plat::DrawnText hint;
  if (!plat::FindWindowText(screen, L"Tap/Click PAUSE button or", &hint)) return false;
  const COLORREF grey = GetSysColor(COLOR_BTNFACE);
  for (int y = hint.rect.top; y < hint.rect.bottom; ++y)
    for (int x = hint.rect.left; x < hint.rect.right; ++x)
      if (plat::ProbeWindowPixel(screen, x, y) != grey) return true;
  return false;
}

// Waits for the screen to settle with every panel painted and the pause hint
// shown (or not); a settled screen is what the operator sees.
::testing::AssertionResult ScreenSettles(HWND screen, bool hint) {
  bool settled = AutomationWaitUntil(
      [&] { return WipedDisplays(screen).empty() && ShowsPauseHint(screen) == hint; }, 3000);
  if (settled) return ::testing::AssertionSuccess();
  std::wstring names;
  for (const std::wstring& n : WipedDisplays(screen)) names += n + L" ";
  return ::testing::AssertionFailure() << "grey panels: " << std::string(names.begin(), names.end())
                                       << "; pause hint shown: " << ShowsPauseHint(screen);
}

// The screen as the operator sees it, for a person to look at.
void SaveScreenshot(const char* name) {
  const char* build = getenv("ZOZOZ_BUILD_DIR");
  if (!build) return;
  std::string folder = std::string(build) + "/survey_png";
  std::filesystem::create_directories(folder);
  plat::SaveScreenPng((folder + "/" + name).c_str());
}

TEST_F(SurveyProgramTest, DisplayPanelsAndThePauseHintStayPaintedThroughGoAndPause) {
  ASSERT_NO_FATAL_FAILURE(ReachStandBy(L"C:\\DATA\\E2E3.T61"));
  ASSERT_FALSE(ShownDisplayWindows(screen_).empty());
  EXPECT_TRUE(ScreenSettles(screen_, false));

  ASSERT_TRUE(Press(L"&Go"));
  ASSERT_NE(SoftButton(L"P A U S E"), nullptr);
  EXPECT_TRUE(ScreenSettles(screen_, true));
  SaveScreenshot("logging_at_go.png");

  // The screen repainted whole while Logging draws the hint again.
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    InvalidateRect(screen_, nullptr, TRUE);
    UpdateWindow(screen_);
  }));
  EXPECT_TRUE(ScreenSettles(screen_, true));

  // A button leaving the screen uncovers only its own place.
  HWND pause = SoftButton(L"P A U S E");
  ASSERT_TRUE(AutomationRunOnUiThread([&] { ShowWindow(pause, SW_HIDE); }));
  EXPECT_TRUE(ScreenSettles(screen_, true));
  ASSERT_TRUE(AutomationRunOnUiThread([&] { ShowWindow(pause, SW_SHOW); }));

  ASSERT_TRUE(Press(L"P A U S E"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  EXPECT_TRUE(ScreenSettles(screen_, false));
  SaveScreenshot("standby_after_pause.png");
}

}  // namespace
