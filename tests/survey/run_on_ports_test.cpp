// A whole line on emulated ports: the RI61-DI2 and the GPS receiver played on
// pseudo-terminals, the run started, File, Go, PAUSE, Go, PAUSE and the stop,
// and the data file checked record by record against what the devices sent.
#include <algorithm>
#include <functional>

#include "devsim.h"
#include "instruments/ri61/ri61.h"
#include "io/gps_position_handler.h"
#include "line_checks.h"
#include "survey_fixture.h"
#include "tools/devsim/ri61.h"

namespace {

// The logging screen's messages this test needs, routed as its table does.
LRESULT CALLBACK ScreenProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: return ScreenLogOnTimer(hwnd, message, wParam, lParam);
    case WM_USER + 10: return OnRI61Reading(hwnd, message, wParam, lParam);
    case WM_USER + 11: return OnGPSPosition(hwnd, message, wParam, lParam);
    case WM_USER + 17: return OnGPSGSA(hwnd, message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// Handles this thread's messages for ms milliseconds.
void Pump(DWORD ms) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(2);
  }
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > ms) return false;
    Pump(5);
  }
  return true;
}

class RunOnPortsTest : public SurveyTest {
 protected:
  void SetUp() override {
    SurveyTest::SetUp();
    WNDCLASSW wc{};
    wc.lpfnWndProc = ScreenProc;
    wc.lpszClassName = L"SurveyRunScreen";
    RegisterClassW(&wc);
    gScreenLogWnd = CreateWindowExW(0, L"SurveyRunScreen", L"", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(gScreenLogWnd, nullptr);
    gInstrumentComPort = 3;  // COM4
    gGPSComPort = 5;         // COM6
    gRI61NormSamples = 3;    // a short normalization
    devsim::RI61Options ri61;
    ri61.port = 4;
    std::string error;
    instrument_ = devsim::StartRI61(ri61, &error);
    ASSERT_NE(instrument_, nullptr) << error;
  }
  void TearDown() override {
    SurveyTest::TearDown();
    devsim::Stop(instrument_);
    if (gps_) devsim::Stop(gps_);
    DestroyWindow(gScreenLogWnd);
  }
  void StartGPS() {
    devsim::GPSOptions options;
    options.port = 6;
    options.rateHz = 5.0;
    std::string error;
    gps_ = devsim::StartGPS(options, &error);
    ASSERT_NE(gps_, nullptr) << error;
  }
  // The run is measuring once the normalization has ended.
  void StartAndNormalize() {
    StartSurveyRun();
    ASSERT_EQ(gLoggingState, LOG_MONITORING) << (gBoxes.empty() ? L"" : gBoxes.back().text).size();
    ASSERT_EQ(gRI61Handshake, 1);
    ASSERT_TRUE(PumpUntil([] { return gRI61Phase == RI61_PHASE_MEASURING; }, 5000));
  }
  devsim::Device* instrument_ = nullptr;
  devsim::Device* gps_ = nullptr;
};

TEST_F(RunOnPortsTest, ALineRecordsWhatTheInstrumentAndReceiverSentBetweenGoAndPause) {
  StartGPS();
  gGPSEnabled = 1;
  StartAndNormalize();
  gDialogAnswers = {L"C:\\DATA\\RUN1.T61"};
  RunSoftButton(0);  // File
  ASSERT_EQ(gLoggingState, LOG_STANDBY);
  size_t headerBytes = FileBytes("RUN1.T61").size();
  for (int segment = 0; segment < 2; ++segment) {
    RunSoftButton(0);  // Go
    ASSERT_EQ(gLoggingState, LOG_LOGGING);
    Pump(1500);
    RunSoftButton(0);  // PAUSE
    ASSERT_EQ(gLoggingState, LOG_STANDBY);
    Pump(300);
  }
  gBoxAnswers = {1};
  RunSoftButton(2);  // Exit, Yes
  ASSERT_EQ(gLoggingState, LOG_STOPPED);

  std::string bytes = FileBytes("RUN1.T61");
  ASSERT_EQ(bytes.size() % 27, 0u);
  LineSummary line = CheckRecordedLine(bytes.substr(headerBytes), devsim::RI61FramesSent(instrument_));
  EXPECT_EQ(line.markers, 4);
  // Polled every reading interval for about three seconds of recording.
  EXPECT_GE(line.readings, 3000 / gReadingIntervalMs / 2) << gReadingIntervalMs;
  EXPECT_GT(line.sentences, 0);
}

TEST_F(RunOnPortsTest, ASilentInstrumentIsMarkedAndRecordingGoesOnWhenItReturns) {
  StartAndNormalize();
  gDialogAnswers = {L"C:\\DATA\\RUN2.T61"};
  RunSoftButton(0);  // File
  RunSoftButton(0);  // Go
  Pump(500);
  devsim::SetScenario(instrument_, devsim::Scenario::Silence);  // the cable off the instrument
  Pump(800);
  devsim::SetScenario(instrument_, devsim::Scenario::Normal);  // and back on
  size_t before = FileBytes("RUN2.T61").size();
  ASSERT_TRUE(PumpUntil(
      [&] {
        DataFileSync();
        std::vector<std::string> tail = Records(FileBytes("RUN2.T61").substr(before));
        return std::count_if(tail.begin(), tail.end(), [](const std::string& r) { return r[0] == 'T'; }) >= 5;
      },
      8000));
  RunSoftButton(0);  // PAUSE
  gBoxAnswers = {1};
  RunSoftButton(2);

  std::vector<std::string> records = Records(FileBytes("RUN2.T61"));
  auto isBreak = [](const std::string& r) { return r.compare(0, 12, MarkerText(L"1CONN BRK 1")) == 0; };
  auto firstBreak = std::find_if(records.begin(), records.end(), isBreak);
  ASSERT_NE(firstBreak, records.end());
  EXPECT_TRUE(std::any_of(firstBreak, records.end(), [](const std::string& r) { return r[0] == 'T'; }));
  EXPECT_TRUE(std::any_of(records.begin(), firstBreak, [](const std::string& r) { return r[0] == 'T'; }));
}

int WheelReadingsAfter(const std::vector<std::string>& records, size_t from) {
  int n = 0;
  for (size_t i = from; i < records.size(); ++i)
    if (std::string("JKjk").find(records[i][0]) != std::string::npos) ++n;
  return n;
}

TEST_F(RunOnPortsTest, WheelModeHandsThePortToTheWheelReaderOnEveryGo) {
  gSurveyMode = SURVEY_WHEEL;
  StartAndNormalize();
  gDialogAnswers = {L"C:\\DATA\\RUN4.T61"};
  RunSoftButton(0);  // File
  for (int segment = 0; segment < 2; ++segment) {
    SCOPED_TRACE(segment);
    size_t before = Records(FileBytes("RUN4.T61")).size();
    RunSoftButton(0);  // Go: the instrument is put into wheel mode
    ASSERT_EQ(gLoggingState, LOG_LOGGING);
    Pump(1500);
    RunSoftButton(0);  // PAUSE: back to polling
    ASSERT_EQ(gLoggingState, LOG_STANDBY);
    EXPECT_GE(WheelReadingsAfter(Records(FileBytes("RUN4.T61")), before), 3);
  }
  std::string received = devsim::Received(instrument_);
  EXPECT_EQ(std::count(received.begin(), received.end(), 'W'), 2);  // one wheel handshake per Go
  EXPECT_TRUE(gBoxes.empty());
}

TEST_F(RunOnPortsTest, AQuickRestartFindsTheInstrumentAndOneReader) {
  StartAndNormalize();
  for (int run = 0; run < 3; ++run) {
    ASSERT_EQ(StopLogging(1), 1);
    EXPECT_EQ(gInstrumentThread, nullptr);
    EXPECT_EQ(gRI61WheelThread, nullptr);
    StartAndNormalize();  // the handshake is answered on the freed port
  }
  EXPECT_TRUE(gBoxes.empty());
}

// Each sentence record carries the sentence the receiver sent: the text and
// its checksum (the reader once cleared its line before writing it).
TEST_F(RunOnPortsTest, SentenceRecordsCarryTheReceiversSentences) {
  StartGPS();
  gGPSEnabled = 1;
  StartAndNormalize();
  gDialogAnswers = {L"C:\\DATA\\RUN3.T61"};
  RunSoftButton(0);
  RunSoftButton(0);
  Pump(1500);
  RunSoftButton(0);
  std::vector<std::string> records = Records(FileBytes("RUN3.T61"));
  std::vector<std::string> sentences;
  for (const std::string& r : records) {
    if (r[0] == '@') sentences.push_back(r.substr(1, 25));
    if (r[0] == '#' && !sentences.empty()) sentences.back() += r.substr(1, 25);
  }
  ASSERT_FALSE(sentences.empty());
  for (std::string text : sentences) {
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    ASSERT_GT(text.size(), 4u);
    EXPECT_EQ(text.substr(0, 3), "$GP");
    unsigned sum = 0;
    size_t star = text.find('*');
    ASSERT_NE(star, std::string::npos) << text;
    for (size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(text[i]);
    char hex[3];
    snprintf(hex, sizeof hex, "%02X", sum);
    EXPECT_EQ(text.substr(star + 1, 2), hex) << text;
  }
}

}  // namespace
