// The GPS reader on an emulated receiver: positions reach the logging screen
// about once a second, sentences are recorded while logging, and a pulled
// cable is marked, reported once and recovered when the cable is back.
#include <gtest/gtest.h>

#include <string>

#include "devsim.h"
#include "io/gps_reader.h"
#include "io/gps_sentence_routing.h"
#include "io/logging_screen_services.h"
#include "message_box_recorder.h"
#include "recorded_file.h"
#include "io/nmea_field_map.h"
#include "io/serial_ports.h"
#include "screen_pump.h"
#include "sentence_helpers.h"
#include "settings/settings.h"

namespace {

int gPositions = 0;
int gLinkLost = 0;
std::string gLastPosition;

LRESULT CALLBACK ScreenProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GPS_POSITION) {
    ++gPositions;
    gLastPosition = gGPSSentence;
    return 0;
  }
  if (message == WM_GPS_LINK_LOST) {
    ++gLinkLost;
    return 0;
  }
  if (message == WM_GPS_PORT_ERROR) return OnGPSPortError(hwnd, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Each test counts its own receiver's positions and outages.
class GPSReader : public ::testing::Test {
 protected:
  void SetUp() override {
    gPositions = 0;
    gLinkLost = 0;
    gLastPosition.clear();
  }
};

TEST_F(GPSReader, HandsOnPositionsRecordsSentencesAndRecoversAPulledCable) {
  const std::string root = UseFreshRoot();
  ASSERT_TRUE(OpenRecordedFile(root));
  gScreenLogWnd = MakeTestWindow(L"GPSReaderTestWnd", ScreenProc);
  ASSERT_NE(gScreenLogWnd, nullptr);

  devsim::GPSOptions options;
  options.port = 6;
  options.rateHz = 5.0;
  std::string error;
  devsim::Device* device = devsim::StartGPS(options, &error);
  ASSERT_NE(device, nullptr) << error;
  gGPSComPort = 5;
  gNMEAType = NMEA_GGA;
  SelectGPSSentenceFields();
  gLoggingState = LOG_LOGGING;
  gGPSRecordAll = 1;
  gGPSLinkWatchdogMs = 1000;
  ASSERT_EQ(OpenGPSPort(), 1);
  ASSERT_EQ(CreateGPSReaderThread(), 1);
  ResumeThread(gGPSThread);

  ASSERT_TRUE(PumpUntil([] { return gPositions >= 3; }, 8000));
  EXPECT_EQ(gLastPosition.substr(0, 6), "$GPGGA");
  EXPECT_EQ(CountSentenceTimes(root, 'p'), gPositions);          // every handed-on fix is flagged
  EXPECT_GE(CountSentenceTimes(root, ' '), 2 * gPositions - 2);  // the other fixes of a 5 Hz receiver are kept too
  EXPECT_EQ(gGPSReaderState, 2);

  int boxes = gRecordedBoxCount;
  devsim::SetScenario(device, devsim::Scenario::PulledCable);
  ASSERT_TRUE(PumpUntil([] { return gLinkLost >= 2; }, 8000));
  EXPECT_EQ(CountRecorded(root, "XGPS CONN B"), gLinkLost);
  EXPECT_EQ(gRecordedBoxCount, boxes + 1);  // one box for the outage, not one per retry
  EXPECT_EQ(gRecordedBoxText, L"Port COM6 does not exists");

  devsim::SetScenario(device, devsim::Scenario::Normal);
  int before = gPositions;
  ASSERT_TRUE(PumpUntil([&] { return gPositions >= before + 2; }, 10000));

  // Stopped while positions keep coming: the reader may be waiting in its
  // hand-over, which the stop serves.
  EXPECT_EQ(StopGPSReader(), 1);
  EXPECT_EQ(gGPSReaderState, 1);
  EXPECT_EQ(gGPSThread, nullptr);
  EXPECT_EQ(gGPSPort, INVALID_HANDLE_VALUE);
  devsim::Stop(device);
  DataFileClose();
}

// A receiver that falls silent with its cable in: the reader sleeps through
// the silence, yet the watchdog finds it when it is due (the last fix came at
// most a burst before the silence), marks it and reopens the port.
TEST_F(GPSReader, ASilentReceiverIsFoundWhenTheWatchdogIsDue) {
  const std::string root = UseFreshRoot();
  ASSERT_TRUE(OpenRecordedFile(root));
  gScreenLogWnd = MakeTestWindow(L"GPSSilenceTestWnd", ScreenProc);
  devsim::GPSOptions options;
  options.port = 6;
  options.rateHz = 10.0;
  std::string error;
  devsim::Device* device = devsim::StartGPS(options, &error);
  ASSERT_NE(device, nullptr) << error;
  gGPSComPort = 5;
  gNMEAType = NMEA_GGA;
  SelectGPSSentenceFields();
  gLoggingState = LOG_LOGGING;
  gGPSLinkWatchdogMs = 1000;
  ASSERT_EQ(OpenGPSPort(), 1);
  ASSERT_EQ(CreateGPSReaderThread(), 1);
  ResumeThread(gGPSThread);
  ASSERT_TRUE(PumpUntil([] { return gPositions >= 1; }, 8000));

  devsim::SetScenario(device, devsim::Scenario::Silence);
  const DWORD silentFrom = GetTickCount();
  ASSERT_TRUE(PumpUntil([] { return gLinkLost >= 1; }, 5000));
  EXPECT_GE(GetTickCount() - silentFrom, 1000u - 150u);
  EXPECT_EQ(CountRecorded(root, "XGPS CONN B"), 1);

  devsim::SetScenario(device, devsim::Scenario::Normal);
  int before = gPositions;
  EXPECT_TRUE(PumpUntil([&] { return gPositions > before; }, 5000));  // read on the reopened port
  EXPECT_EQ(StopGPSReader(), 1);
  devsim::Stop(device);
  DataFileClose();
}

}  // namespace
