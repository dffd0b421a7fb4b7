// The tilt meter on its emulated device: port, rate command, reader and
// handler, and the records of good and bad sentences while logging.
#include <gtest/gtest.h>

#include <automation_draw.h>

#include <cmath>
#include <string>

#include "devsim.h"
#include "io/logging_screen_services.h"
#include "message_box_recorder.h"
#include "recorded_file.h"
#include "io/tilt_meter.h"
#include "screen_pump.h"
#include "sentence_helpers.h"
#include "settings/settings.h"

namespace {

// Counts WM_TILT_READING messages that reach the test window; the records and drawn values are
// checked against it.
int gReadings = 0;
int gStaleNotices = 0;

// Stands in for the logging screen's window procedure. It passes each reading on to the real
// OnTiltReading so its effects can be checked, and only counts stale notices.
LRESULT CALLBACK ScreenProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TILT_READING) {
    ++gReadings;
    return OnTiltReading(hwnd, message, wParam, lParam);
  }
  if (message == WM_TILT_STALE) {
    ++gStaleNotices;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(TiltMeter, ConfirmsItsRateThenFeedsAnglesAndRecords) {
  const std::string root = UseFreshRoot();
  ASSERT_TRUE(OpenRecordedFile(root));
  gScreenLogWnd = MakeTestWindow(L"TiltTestWnd", ScreenProc);
  devsim::TiltOptions options;
  options.port = 4;
  options.roll = 10.0;
  options.pitch = -5.0;
  std::string error;
  devsim::Device* device = devsim::StartTilt(options, &error);
  ASSERT_NE(device, nullptr) << error;
  // Port settings are zero-based, so 3 opens the emulator's COM4. Fields 5 and 6 are the sentence
  // fields read as roll and pitch.
  gTiltComPort = 3;
  gTiltFieldA = 5;
  gTiltFieldB = 6;
  gGPSAntennaHeight = 1.65;
  gTiltCorrectionFactor = 1.0;
  gLoggingState = LOG_LOGGING;
  // Roll and pitch values are found among the drawn texts by the top-left corner of these rects.
  gTiltValueRects[0] = RECT{10, 10, 90, 30};
  gTiltValueRects[1] = RECT{10, 40, 90, 60};
  ASSERT_EQ(OpenTiltPort(), 1);
  // Index 4 formats as "[1D20\r"; the emulator's received bytes show it went out unchanged.
  ASSERT_EQ(SetTiltOutputRate(4), 1);
  EXPECT_EQ(devsim::Received(device), "[1D20\r");
  gTiltThread = CreateThread(nullptr, 0, TiltReaderThread, nullptr, 0, nullptr);
  ASSERT_NE(gTiltThread, nullptr);
  PumpFor(600);
  EXPECT_GE(gReadings, 5);
  EXPECT_NEAR(gTiltRoll, 10.0, 0.6);
  // Expected offsets are x = -h·tan(roll) and y = h·tan(pitch). With pitch near -5°, y ≈ 1.65 ×
  // -0.0875 ≈ -0.144, which is why it must be negative.
  EXPECT_NEAR(gTiltOffsetX, -1.65 * std::tan(gTiltRoll * 0.0174532925199433), 1e-9);
  EXPECT_NEAR(gTiltOffsetY, 1.65 * std::tan(gTiltPitch * 0.0174532925199433), 1e-9);
  EXPECT_LT(gTiltOffsetY, 0.0);
  // With logging on, each handled reading is expected to leave exactly one '~' record.
  EXPECT_EQ(CountRecorded(root, "~"), gReadings);
  std::wstring shown[2];
  for (const plat::DrawnText& t : plat::GetWindowTexts(gScreenLogWnd))
    for (int i = 0; i < 2; ++i)
      if (t.rect.left == gTiltValueRects[i].left && t.rect.top == gTiltValueRects[i].top) shown[i] = t.text;
  EXPECT_NEAR(std::stod(shown[0]), 10.0, 0.6) << shown[0];
  EXPECT_NEAR(std::stod(shown[1]), -5.0, 0.3) << shown[1];
  EXPECT_EQ(shown[0][0], L'+');

  // After the switch, at most one reading already under way may still arrive, while the rejected
  // lines show up as '\' raw-line records.
  devsim::SetScenario(device, devsim::Scenario::BadChecksum);
  int readings = gReadings;
  PumpFor(400);
  EXPECT_LE(gReadings, readings + 1);
  EXPECT_GE(CountRecorded(root, "\\"), 3);

  // Silent: the reader sleeps, yet the stale notice comes when it is due,
  // once, and the meter is read again when it speaks.
  devsim::SetScenario(device, devsim::Scenario::Silence);
  const DWORD silentFrom = GetTickCount();
  // The notice may take up to 6000 ms, but must not come before 1500 ms of silence. The further
  // 300 ms of pumping proves it is sent only once.
  ASSERT_TRUE(PumpUntil([] { return gStaleNotices >= 1; }, 6000));
  EXPECT_GE(GetTickCount() - silentFrom, 1500u);
  PumpFor(300);
  EXPECT_EQ(gStaleNotices, 1);
  devsim::SetScenario(device, devsim::Scenario::Normal);
  readings = gReadings;
  EXPECT_TRUE(PumpUntil([readings] { return gReadings > readings; }, 3000));
  // A stop returns 1, leaves the reader state at 1 and clears the thread handle.
  EXPECT_EQ(StopTiltReader(), 1);
  EXPECT_EQ(gTiltReaderState, 1);
  EXPECT_EQ(gTiltThread, nullptr);
  devsim::Stop(device);
}

TEST(TiltMeter, AMissingOrSilentTiltMeterIsRefused) {
  UseFreshRoot();
  gTiltComPort = 150;
  int boxes = gRecordedBoxCount;
  EXPECT_EQ(OpenTiltPort(), 0);
  EXPECT_EQ(gRecordedBoxCount, boxes + 1);
  // A tilt port that fails to open uses its own caption and text, not the serial error texts.
  // Index 150 is named COM151.
  EXPECT_EQ(gRecordedBoxCaption, L"Serial Port Issue");
  EXPECT_EQ(gRecordedBoxText, L"Cannot open Tilt port COM151");

  devsim::TiltOptions options;
  options.port = 9;
  // With the "lf-first" reply, the emulator's answer ends its line before the confirmation text,
  // so the rate is refused.
  options.reply = "lf-first";
  std::string error;
  devsim::Device* device = devsim::StartTilt(options, &error);
  ASSERT_NE(device, nullptr) << error;
  gTiltComPort = 8;
  ASSERT_EQ(OpenTiltPort(), 1);
  EXPECT_EQ(SetTiltOutputRate(2), 0);  // the reply's line ended before the confirmation
  HANDLE port = gTiltPort;
  gTiltPort = INVALID_HANDLE_VALUE;
  CloseHandle(port);
  devsim::Stop(device);
}

}  // namespace
