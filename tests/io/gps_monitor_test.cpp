// The GPS monitor's reader on an emulated receiver: lines listed as they
// arrive, "NO DATA" in silence, commands sent, the port closed cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devsim.h"
#include "io/gps_monitor.h"
#include "io/gps_reader.h"
#include "io/serial_ports.h"
#include "screen_pump.h"
#include "sentence_helpers.h"
#include "settings/settings.h"

namespace {

std::vector<std::wstring> gListed;

// Each WM_GPS_MONITOR_LINE drains every queued line until TakeMonitorLine returns false, so one
// message can list several lines; gListed keeps them in arrival order.
LRESULT CALLBACK MonitorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GPS_MONITOR_LINE) {
    WCHAR line[GPS_MONITOR_LINE_CHARS];
    while (TakeMonitorLine(line, GPS_MONITOR_LINE_CHARS)) gListed.push_back(line);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Bytes go through FeedMonitorByte one at a time; when it reports a finished sentence its text is
// taken and the assembly is reset, while the collecting flag carries on across sentences.
std::vector<std::string> Collect(const std::string& bytes) {
  SentenceAssembly assembly;
  ResetSentenceAssembly(&assembly);
  int collecting = 0;
  std::vector<std::string> lines;
  for (unsigned char byte : bytes) {
    if (FeedMonitorByte(&assembly, &collecting, byte)) {
      lines.push_back(assembly.text);
      ResetSentenceAssembly(&assembly);
    }
  }
  return lines;
}

TEST(GPSMonitor, ListsSentencesFromDollarToChecksum) {
  const std::string gga = "$GPGGA,133524,4336.5940,N,07936.6403,W,8,11,2.0,142.5,M,-35.4,M,,*74";
  // Bytes before the "$" and the trailing line of noise produce no sentence.
  EXPECT_EQ(Collect("noise" + gga + "\r\nmore noise\r\n"), std::vector<std::string>{gga});
  EXPECT_EQ(Collect(gga + "\n"), std::vector<std::string>{gga});  // LF alone keeps the last digit
  // A 250-character run with no end is dropped rather than listed.
  EXPECT_TRUE(Collect("$" + std::string(250, 'A') + "\r\n").empty());
  // A later "$" starts a fresh sentence even after an overlong one.
  EXPECT_EQ(Collect("$" + std::string(250, 'A') + "$GPVTG,1*00\r\n"), std::vector<std::string>{"$GPVTG,1*00"});
}

TEST(GPSMonitor, CommandsAreSentWholeAndBounded) {
  char bytes[GPS_COMMAND_CHARS + 3];
  EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(FormatGPSCommand(L"$PASHS,NME,SAT,A,ON", bytes, sizeof bytes))),
            "$PASHS,NME,SAT,A,ON\r\n");
  // At 150 characters the command is cut to GPS_COMMAND_CHARS - 1 characters, and CR LF is still
  // appended, so the result fits the buffer with room to spare.
  std::wstring longCommand(150, L'X');
  int length = FormatGPSCommand(longCommand.c_str(), bytes, sizeof bytes);
  EXPECT_EQ(length, GPS_COMMAND_CHARS - 1 + 2);
  EXPECT_EQ(std::string(bytes + length - 2), "\r\n");
}

TEST(GPSMonitor, ListsTheLiveStreamSendsCommandsAndCloses) {
  UseFreshRoot();
  gMonitorGPSWnd = MakeTestWindow(L"GPSMonitorTestWnd", MonitorProc);
  ASSERT_NE(gMonitorGPSWnd, nullptr);
  devsim::GPSOptions options;
  options.port = 2;
  options.rateHz = 10.0;
  std::string error;
  devsim::Device* device = devsim::StartGPS(options, &error);
  ASSERT_NE(device, nullptr) << error;
  // Port index 1 is the emulated receiver on COM2.
  gGPSComPort = 1;
  ASSERT_EQ(StartGPSMonitor(), 1);
  ASSERT_TRUE(PumpUntil([] { return gListed.size() >= 5; }, 5000));
  EXPECT_EQ(gListed[1].substr(0, 3), L"$GP");

  EXPECT_EQ(SendGPSCommand(L"$PASHS,NME,SAT,A,ON"), 1);
  EXPECT_TRUE(PumpUntil([&] { return devsim::Received(device) == "$PASHS,NME,SAT,A,ON\r\n"; }, 2000));

  // A short silence threshold lets "NO DATA" appear well inside the 3000 ms wait.
  gGPSMonitorSilenceMs = 400;
  devsim::SetScenario(device, devsim::Scenario::Silence);
  ASSERT_TRUE(PumpUntil([] { return !gListed.empty() && gListed.back() == L"NO DATA"; }, 3000));

  devsim::SetScenario(device, devsim::Scenario::Normal);
  // Closing must both release the port handle and clear the reader thread.
  EXPECT_EQ(CloseGPSMonitorPort(), 1);
  EXPECT_EQ(gGPSPort, INVALID_HANDLE_VALUE);
  EXPECT_EQ(gGPSThread, nullptr);
  devsim::Stop(device);
}

}  // namespace
