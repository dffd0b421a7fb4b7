// Survey start and stop on emulated ports: every reason a start refuses, and
// a stop that leaves no reader behind.
#include <dirent.h>

#include "automation.h"
#include "devsim.h"
#include "message_box_recorder.h"
#include "survey_fixture.h"

namespace {

// Threads of this process now.
int ThreadCount() {
  int n = 0;
  DIR* dir = opendir("/proc/self/task");
  if (!dir) return -1;
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') ++n;
  closedir(dir);
  return n;
}

class StartTest : public SurveyTest {
 protected:
  void SetUp() override {
    SurveyTest::SetUp();
    gInstrumentComPort = 3;  // COM4
    gGPSComPort = 5;         // COM6
    gTiltComPort = 6;        // COM7
    InstallMessageBoxRecorder();
    gRecordedBoxCount = 0;
  }
  void TearDown() override {
    SurveyTest::TearDown();
    for (devsim::Device* device : devices_) devsim::Stop(device);
  }
  // A line on COMn that sends GPS sentences: a port that opens, and an
  // instrument that never answers.
  void PlugLine(int port) {
    devsim::GPSOptions options;
    options.port = port;
    std::string error;
    devsim::Device* device = devsim::StartGPS(options, &error);
    ASSERT_NE(device, nullptr) << error;
    devices_.push_back(device);
  }
  std::vector<devsim::Device*> devices_;
};

TEST_F(StartTest, RefusalsBeforeAnyPortOpens) {
  struct Case {
    int instrument, gps, tilt;
    int instrumentPort, gpsPort, tiltPort;
    const wchar_t* caption;
    const wchar_t* text;
  };
  const Case cases[] = {
      {0, 0, 0, 3, 5, 6, L"EM AND GPS DISABLED", L"Instrument Disabled and GPS Disabled"},
      {1, 1, 0, 5, 5, 6, L"Serial Port Issue",
       L"Serial Port COM6 Assigned to Instrument and GPS, please change port selection."},
      {1, 1, 1, 3, 5, 5, L"Serial Port Issue",
       L"Serial Port COM6 Assigned to GPS and Tilt Meter, please change port selection."},
      {1, 1, 1, 3, 5, 3, L"Serial Port Issue",
       L"Serial Port COM4 Assigned to Instrument and Tilt Meter, please change port selection."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    gBoxes.clear();
    gInstrumentEnabled = c.instrument;
    gGPSEnabled = c.gps;
    gTiltEnabled = c.tilt;
    gInstrumentComPort = c.instrumentPort;
    gGPSComPort = c.gpsPort;
    gTiltComPort = c.tiltPort;
    StartSurveyRun();
    ASSERT_EQ(gBoxes.size(), 1u);  // the refusal alone: no port was tried
    EXPECT_EQ(gBoxes[0].caption, c.caption);
    EXPECT_EQ(gBoxes[0].text, c.text);
    EXPECT_EQ(gLoggingState, LOG_STOPPED);
    EXPECT_EQ(gInstrumentPort, INVALID_HANDLE_VALUE);
  }
}

TEST_F(StartTest, PortMissingOrBusyIsReportedOnceAndNothingStaysOpen) {
  StartSurveyRun();  // nothing on COM4
  EXPECT_EQ(gRecordedBoxCount, 1);  // four tries, one box
  EXPECT_EQ(gRecordedBoxText, L"Port COM4 does not exists");
  EXPECT_EQ(gLoggingState, LOG_STOPPED);

  PlugLine(4);
  PlugLine(6);
  HANDLE holder = OpenSerialPortByIndex(5);  // another program holds the GPS port
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  gGPSEnabled = 1;
  gProduct = PRODUCT_MG601;  // needs no answer, so only the GPS port can fail
  StartSurveyRun();
  EXPECT_EQ(gRecordedBoxCount, 2);
  EXPECT_EQ(gRecordedBoxText, L"COM6 is in use by other process");
  EXPECT_EQ(gLoggingState, LOG_STOPPED);
  EXPECT_EQ(gInstrumentPort, INVALID_HANDLE_VALUE);
  EXPECT_EQ(gInstrumentThread, nullptr);
  HANDLE instrument = OpenSerialPortByIndex(3);  // the instrument port was given back
  EXPECT_NE(instrument, INVALID_HANDLE_VALUE);
  CloseHandle(instrument);
  CloseHandle(holder);
}

TEST_F(StartTest, AnInstrumentThatDoesNotAnswerIsReportedAndItsPortFreed) {
  PlugLine(4);  // a line that never answers the handshake
  StartSurveyRun();
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0].caption, L"Connection Issue");
  EXPECT_EQ(gBoxes[0].text, L"Instrument OFF or Disconnected, or wrong COM port selected");
  EXPECT_EQ(gLoggingState, LOG_STOPPED);
  HANDLE instrument = OpenSerialPortByIndex(3);
  EXPECT_NE(instrument, INVALID_HANDLE_VALUE);
  CloseHandle(instrument);
}

TEST_F(StartTest, ARestartRightAfterAStopFindsOneReaderPerPort) {
  PlugLine(4);
  PlugLine(6);
  gProduct = PRODUCT_MG601;
  gGPSEnabled = 1;
  int idle = ThreadCount();
  StartSurveyRun();
  ASSERT_EQ(gLoggingState, LOG_MONITORING);
  ASSERT_NE(gInstrumentThread, nullptr);
  ASSERT_NE(gGPSThread, nullptr);
  int running = idle + 2;  // the instrument and GPS readers
  EXPECT_TRUE(AutomationWaitUntil([&] { return ThreadCount() == running; }));

  for (int run = 0; run < 3; ++run) {
    EXPECT_EQ(StopLogging(1), 1);
    EXPECT_EQ(gLoggingState, LOG_STOPPED);
    EXPECT_EQ(gInstrumentThread, nullptr);
    EXPECT_EQ(gGPSThread, nullptr);
    // Both readers have ended, not just been told to (the system may take a
    // moment to clear a thread that has returned).
    EXPECT_TRUE(AutomationWaitUntil([&] { return ThreadCount() == idle; }));
    StartSurveyRun();
    ASSERT_EQ(gLoggingState, LOG_MONITORING);
    EXPECT_TRUE(AutomationWaitUntil([&] { return ThreadCount() == running; }));
    EXPECT_TRUE(gBoxes.empty());
  }
}

}  // namespace
