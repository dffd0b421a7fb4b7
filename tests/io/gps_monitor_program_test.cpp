// The GPS monitor in the running program, on an emulated receiver: the
// operator sees the live sentences, sends a command typed in the dialog,
// pulls the cable and plugs it back, and leaves with the port closed.
#include <automation.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devsim.h"
#include "gps_monitor_list.h"
#include "io/gps_monitor_frame_services.h"
#include "io/gps_monitor_window.h"
#include "io/gps_reader.h"
#include "io/serial_ports.h"
#include "sentence_helpers.h"
#include "settings/settings.h"

// The automation layer starts the program through its entry point, which it
// refers to only weakly: name it here so the program is linked in.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
extern int (*const gMonitorProgramEntry)(HINSTANCE, HINSTANCE, LPWSTR, int);
int (*const gMonitorProgramEntry)(HINSTANCE, HINSTANCE, LPWSTR, int) = wWinMain;

namespace {

const int kDevicePort = 2;  // COM2: stored as port index 1

std::vector<std::wstring> Listed() {
  std::vector<std::wstring> lines;
  AutomationRunOnUiThread([&] { lines = MonitorListLines(); });
  return lines;
}

bool IsSentence(const std::wstring& line) { return line.rfind(L"$GP", 0) == 0; }

// Sentences listed after the last "NO DATA" (all of them when there is none).
long SentencesSinceSilence() {
  std::vector<std::wstring> lines = Listed();
  auto last = std::find(lines.rbegin(), lines.rend(), L"NO DATA");
  return std::count_if(lines.rbegin(), last, IsSentence);
}

// Opens the monitor as the main menu does. The frame makes the monitor
// window at its creation; a program without it gets one made here as the
// frame would.
void OpenMonitor(HWND frame) {
  HWND monitor = AutomationFindWindow(L"MonitorGPSWnd", nullptr, GPS_MONITOR_WINDOW_ID);
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    gGPSEnabled = 1;
    gGPSComPort = kDevicePort - 1;
    gGPSMonitorSilenceMs = 300;
    if (monitor != nullptr) return;
    RECT client;
    GetClientRect(frame, &client);
    gFrameWnd = frame;
    gScreenWidth = client.right;
    gScreenHeight = client.bottom;
    RegisterMonitorGPSClass(nullptr);
    gMonitorGPSWnd = CreateWindowExW(0, L"MonitorGPSWnd", L"Monitor GPS", WS_CHILD, 0, 0, client.right, client.bottom,
                                     frame, reinterpret_cast<HMENU>(GPS_MONITOR_WINDOW_ID), nullptr, nullptr);
    if (!OpenGPSPort()) return;
    gGPSThread = CreateThread(nullptr, 0, GPSMonitorThread, nullptr, 0, nullptr);
    gScreenMode = SCREEN_GPS_MONITOR;
    ShowWindow(gMonitorGPSWnd, SW_SHOW);
    SetFocus(gMonitorGPSWnd);
  }));
  if (monitor != nullptr) {
    HWND menuButton = AutomationFindWindow(L"button", L"GPS M&onitoring", -1, frame);
    ASSERT_NE(menuButton, nullptr);
    ASSERT_TRUE(AutomationClick(menuButton));
  }
  ASSERT_TRUE(AutomationWaitUntil([] { return gMonitorGPSWnd != nullptr && AutomationIsVisible(gMonitorGPSWnd); }));
}

// Presses "&Send", waits for the dialog and gives it back.
HWND OpenSendDialog() {
  if (!AutomationClick(gGPSMonitorButtons[GPS_MONITOR_SEND])) return nullptr;
  return AutomationWaitForWindow(nullptr, L"Send Message to GPS Receiver");
}

TEST(GPSMonitorProgram, ListsLiveSentencesSendsTypedCommandsAndRecoversAPulledCable) {
  UseFreshRoot();
  devsim::GPSOptions options;
  options.port = kDevicePort;
  options.rateHz = 5.0;
  std::string error;
  devsim::Device* device = devsim::StartGPS(options, &error);
  ASSERT_NE(device, nullptr) << error;
  ASSERT_TRUE(AutomationStartProgram());
  HWND frame = AutomationFindWindow(L"Zozoz", nullptr);
  ASSERT_NE(frame, nullptr);
  OpenMonitor(frame);
  ASSERT_TRUE(AutomationWaitUntil([] { return SentencesSinceSilence() >= 3; }));

  // The dialog offers the monitor's command line; Cancel sends nothing.
  HWND dialog = OpenSendDialog();
  ASSERT_NE(dialog, nullptr);
  HWND dialogEdit = AutomationFindWindow(L"edit", nullptr, GPS_MESSAGE_EDIT_ID, dialog);
  ASSERT_NE(dialogEdit, nullptr);
  EXPECT_EQ(AutomationWindowText(dialogEdit), L"$PASHS,NME,SAT,A,ON");
  ASSERT_TRUE(AutomationClick(AutomationFindWindow(L"button", L"Cancel", IDCANCEL, dialog)));
  ASSERT_TRUE(AutomationWaitUntil([] { return !AutomationFindWindow(nullptr, L"Send Message to GPS Receiver"); }));

  // A command typed over the offered one reaches the receiver whole, and the
  // stream goes on after it.
  dialog = OpenSendDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AutomationType(L"$PASHS,RST"));
  ASSERT_TRUE(AutomationClick(AutomationFindWindow(L"button", L"OK", IDOK, dialog)));
  EXPECT_TRUE(AutomationWaitUntil([&] { return devsim::Received(device) == "$PASHS,RST\r\n"; }))
      << devsim::Received(device);
  EXPECT_EQ(AutomationWindowText(gGPSMonitorEdit), L"$PASHS,RST");
  long listed = static_cast<long>(Listed().size());
  EXPECT_TRUE(AutomationWaitUntil([&] { return static_cast<long>(Listed().size()) > listed + 2; }));

  // A pulled cable shows as silence; plugged back, the stream returns.
  devsim::SetScenario(device, devsim::Scenario::PulledCable);
  ASSERT_TRUE(AutomationWaitUntil([] { return SentencesSinceSilence() == 0; }));
  devsim::SetScenario(device, devsim::Scenario::Normal);
  EXPECT_TRUE(AutomationWaitUntil([] { return SentencesSinceSilence() >= 3; }));

  // Exit closes the port and ends the reader.
  ASSERT_TRUE(AutomationClick(gGPSMonitorButtons[GPS_MONITOR_EXIT]));
  ASSERT_TRUE(AutomationWaitUntil([] { return !AutomationIsVisible(gMonitorGPSWnd); }));
  AutomationRunOnUiThread([] {
    EXPECT_EQ(gGPSPort, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(gGPSThread == nullptr || gGPSThread == INVALID_HANDLE_VALUE);
    EXPECT_EQ(gScreenMode, SCREEN_MENU);
  });
  AutomationStopProgram();
  devsim::Stop(device);
}

}  // namespace
