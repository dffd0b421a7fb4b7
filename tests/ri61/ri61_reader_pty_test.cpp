// The RI61 readers on a real serial port: the device emulator plays the
// instrument on a pseudo-terminal, the reader runs on its own thread and
// hands each frame to a window of the test thread with SendMessageW.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "common/build_switches.h"
#include "instruments/ri61/ri61_port.h"
#include "pty_link.h"
#include "ri61_test_state.h"
#include "tools/devsim/ri61.h"

namespace {

std::vector<devsim::RI61Frame> gHandedOver;
bool gRunHandler;  // the window runs the real reading handler too

LRESULT CALLBACK ScreenProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RI61_READING) {
    devsim::RI61Frame f;
    std::copy(gRecordBuf, gRecordBuf + 13, f.begin());
    gHandedOver.push_back(f);
    if (gRunHandler) OnRI61Reading(hwnd, message, wParam, lParam);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Long enough for a loaded machine running the sanitizer build; the waits
// end as soon as what they wait for holds.
constexpr DWORD kPatienceMs = 20000;

// Handles messages until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeoutMs) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(1);
  }
  return true;
}

// True when `got` appears in `sent` in order and without gaps.
bool ContiguousIn(const std::vector<devsim::RI61Frame>& got, const std::vector<devsim::RI61Frame>& sent) {
  return !got.empty() && std::search(sent.begin(), sent.end(), got.begin(), got.end()) != sent.end();
}

class ReaderOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zozoz-ri61-pty-XXXXXX";
    root_ = mkdtemp(pattern);
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    gProduct = PRODUCT_RI61DI2;
    gInstrumentComPort = 6;  // COM7
    gHandedOver.clear();
    gRunHandler = false;
    gRI61ReadByte = ReadRI61PortByte;
    gRecordsPerMessage = 1;
    gReadingCounter = 0;
    gRI61ResyncRequest = 0;
    gScreenLogWnd = CreateRI61TestWindow(L"RI61PtyScreenWnd", ScreenProc, 10, 10);
  }

  void TearDown() override {
    StopReader();
    devsim::Stop(device_);
    DestroyWindow(gScreenLogWnd);
    if (gRI61PollEvent) CloseHandle(gRI61PollEvent);
    gRI61PollEvent = nullptr;
    (void)system(("rm -rf " + root_).c_str());
  }

  void StartDevice(devsim::RI61Options options) {
    options.port = 7;
    std::string error;
    device_ = devsim::StartRI61(options, &error);
    ASSERT_NE(device_, nullptr) << error;
    ASSERT_EQ(OpenInstrumentPort(0), 1);
  }

  void StartReader(LPTHREAD_START_ROUTINE reader) {
    thread_ = CreateThread(nullptr, 0, reader, nullptr, 0, nullptr);
    ASSERT_NE(thread_, nullptr);
  }

  // The survey stop: the port closes, the reader ends on its own.
  bool StopReader() {
    if (gRI61PollEvent) SetEvent(gRI61PollEvent);
    CloseSerialPort(&gInstrumentPort);
    if (!thread_) return true;
    bool ended = PumpUntil([this] { return WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0; }, kPatienceMs);
    CloseHandle(thread_);
    thread_ = nullptr;
    return ended;
  }

  std::string root_;
  devsim::Device* device_ = nullptr;
  HANDLE thread_ = nullptr;
};

TEST_F(ReaderOnPty, StreamModeHandsOverEveryFrameInOrder) {
  devsim::RI61Options options;
  options.mode = "stream";
  StartDevice(options);
  ASSERT_EQ(HandshakeRI61('H', 'X'), 1);
  EXPECT_EQ(gRI61Handshake, 0);
  gRecordsPerMessage = 1;
  StartReader(RI61StreamReaderThread);
  ASSERT_TRUE(PumpUntil([] { return gHandedOver.size() >= 15; }, kPatienceMs));
  EXPECT_TRUE(ContiguousIn(gHandedOver, devsim::RI61FramesSent(device_)));
  EXPECT_TRUE(StopReader());
}

TEST_F(ReaderOnPty, PolledModeOneFramePerPoll) {
  StartDevice({});
  ASSERT_EQ(HandshakeRI61('H', 'X'), 1);
  EXPECT_EQ(gRI61Handshake, 1);
  gRI61PollEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  StartReader(RI61PolledReaderThread);
  // What timer 1 does: poll when the reader is ready.
  for (int poll = 0; poll < 5; ++poll) {
    ASSERT_TRUE(PumpUntil([] { return gRI61PollReady == 1; }, kPatienceMs));
    gRI61PollReady = 0;
    TransmitCommChar(gInstrumentPort, 'A');
    SetEvent(gRI61PollEvent);
    ASSERT_TRUE(PumpUntil([poll] { return gHandedOver.size() > static_cast<size_t>(poll); }, kPatienceMs));
  }
  EXPECT_EQ(gHandedOver.size(), 5u);
  EXPECT_EQ(gHandedOver, devsim::RI61FramesSent(device_));
  EXPECT_TRUE(StopReader());
  EXPECT_EQ(gInstrumentReaderState, 1);
}

TEST_F(ReaderOnPty, GarbageCutFramesAndAResyncOnTheWay) {
  devsim::RI61Options options;
  options.mode = "stream";
  options.cutEvery = 4;
  options.scenario = devsim::Scenario::Garbage;
  StartDevice(options);
  ASSERT_EQ(HandshakeRI61('H', 'X'), 1);
  StartReader(RI61StreamReaderThread);
  ASSERT_TRUE(PumpUntil([] { return gHandedOver.size() >= 10; }, kPatienceMs));
  // Every frame handed over was sent whole; none was made up from noise.
  std::vector<devsim::RI61Frame> sent = devsim::RI61FramesSent(device_);
  for (const auto& f : gHandedOver) EXPECT_NE(std::find(sent.begin(), sent.end(), f), sent.end());
  // The instrument falls silent and the watchdog asks for a resync: the
  // reader repeats the handshake, then reads on when the instrument speaks.
  devsim::SetScenario(device_, devsim::Scenario::Silence);
  PumpUntil([] { return false; }, 250);
  gRI61ResyncRequest = 1;
  ASSERT_TRUE(PumpUntil([this] { return devsim::Received(device_) == "HXHX"; }, kPatienceMs));
  devsim::SetScenario(device_, devsim::Scenario::Garbage);
  ASSERT_TRUE(PumpUntil([] { return gRI61ResyncRequest == 0; }, kPatienceMs));
  size_t before = gHandedOver.size();
  EXPECT_TRUE(PumpUntil([before] { return gHandedOver.size() >= before + 5; }, kPatienceMs));
  EXPECT_TRUE(StopReader());
}

TEST_F(ReaderOnPty, EachFrameSentBecomesOneReadingRecord) {
  ASSERT_EQ(0, system(("mkdir -p " + root_ + "/C/DATA").c_str()));
  ASSERT_TRUE(DataFileOpen(L"C:\\DATA\\PTY.T61"));
  UseRI61Logging();
  gLoggingStartTick = GetTickCount();
  gRunHandler = true;
  devsim::RI61Options options;
  options.mode = "stream";
  options.scenario = devsim::Scenario::Garbage;
  StartDevice(options);
  ASSERT_EQ(HandshakeRI61('H', 'X'), 1);
  gRI61Handshake = 1;  // keep the reference as sent, so the ring stays at 1500
  gLastDataTick = gLoggingStartTick;  // as the survey start stamps it
  StartReader(RI61StreamReaderThread);
  ASSERT_TRUE(PumpUntil([] { return gHandedOver.size() >= 20; }, kPatienceMs));
  ASSERT_TRUE(StopReader());
  DataFileClose();

  std::ifstream in(root_ + "/C/DATA/PTY.T61", std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(file.size(), 27 * gHandedOver.size());
  EXPECT_TRUE(ContiguousIn(gHandedOver, devsim::RI61FramesSent(device_)));
  for (size_t i = 0; i < gHandedOver.size(); ++i) {
    const std::string record = file.substr(27 * i, 27);
    const devsim::RI61Frame& f = gHandedOver[i];
    EXPECT_EQ(record.substr(0, 10), std::string(f.begin(), f.begin() + 10)) << i;
    EXPECT_EQ(record.substr(10, 3), std::string("\x05\xDC\x00", 3)) << i;  // the ring mean, 1500.00
    EXPECT_EQ(record.substr(13, 3), std::string(f.begin() + 10, f.end())) << i;
    EXPECT_EQ(record[26], '\n') << i;
    EXPECT_NE(record.substr(16, 10).find_first_of("0123456789"), std::string::npos) << i;
  }
}

TEST_F(ReaderOnPty, PulledCableNeitherSpinsNorCrashesAndTheStopStillEndsTheReader) {
  devsim::RI61Options options;
  options.mode = "stream";
  StartDevice(options);
  ASSERT_EQ(HandshakeRI61('H', 'X'), 1);
  StartReader(RI61StreamReaderThread);
  ASSERT_TRUE(PumpUntil([] { return gHandedOver.size() >= 3; }, kPatienceMs));
  devsim::SetScenario(device_, devsim::Scenario::PulledCable);
  PumpUntil([] { return false; }, 300);
  size_t after = gHandedOver.size();
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(gHandedOver.size(), after);
  EXPECT_EQ(WaitForSingleObject(thread_, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // still waiting for data
  EXPECT_TRUE(StopReader());
}

// A frame that reaches the port in two pieces is handed over whole, whether
// the second piece comes later than the port's read time-out or later even
// than the silence the reader sleeps through between frames.
TEST_F(ReaderOnPty, AFrameSplitAcrossReadsIsHandedOverWhole) {
  devsim::PtyLink line;
  std::string error;
  ASSERT_TRUE(devsim::OpenPtyLink(7, &line, &error)) << error;
  ASSERT_EQ(OpenInstrumentPort(0), 1);
  gLastDataTick = GetTickCount();
  StartReader(RI61StreamReaderThread);
  const DWORD gapsMs[] = {60, 400};
  for (DWORD gap : gapsMs) {
    SCOPED_TRACE(gap);
    auto frame = MakeRI61Frame('T', 0, static_cast<int16_t>(gap), 2, 3, 4, 1500, 80);
    std::string bytes(frame.begin(), frame.end());
    bytes += "\x7F\x7F";
    const size_t before = gHandedOver.size();
    devsim::WriteToLine(&line, bytes.substr(0, 6));
    PumpUntil([] { return false; }, gap);
    devsim::WriteToLine(&line, bytes.substr(6));
    ASSERT_TRUE(PumpUntil([before] { return gHandedOver.size() > before; }, kPatienceMs));
    EXPECT_EQ(gHandedOver.size(), before + 1);
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), gHandedOver.back().begin()));
  }
  EXPECT_TRUE(StopReader());
  devsim::ClosePtyLink(&line);
}

// The reader sleeps between frames only until a silence would count as a
// break: the resync the watchdog asks for then is taken up at once, not after
// another wait.
TEST_F(ReaderOnPty, ResyncAskedWhenTheSilenceBecomesABreakIsTakenUpAtOnce) {
  gConnTimeoutMs = 1500;
  devsim::RI61Options options;
  options.mode = "stream";
  StartDevice(options);
  ASSERT_EQ(HandshakeRI61('H', 'X'), 1);
  StartReader(RI61StreamReaderThread);
  ASSERT_TRUE(PumpUntil([] { return gHandedOver.size() >= 3; }, kPatienceMs));
  devsim::SetScenario(device_, devsim::Scenario::Silence);
  ASSERT_TRUE(PumpUntil([] { return GetTickCount() - gLastDataTick > 1500; }, kPatienceMs));
  gRI61ResyncRequest = 1;  // what the watchdog does on its next tick
  const DWORD asked = GetTickCount();
  ASSERT_TRUE(PumpUntil([this] { return devsim::Received(device_) == "HXHX"; }, kPatienceMs));
  EXPECT_LT(GetTickCount() - asked, 1000u);
  EXPECT_TRUE(StopReader());
  gConnTimeoutMs = 200;
}

// A reader suspended for the switch to the wheel while it waited for a frame
// leaves its long wait on the port; the handshake that follows reads with the
// port's own short time-outs all the same.
TEST_F(ReaderOnPty, TheHandshakeReadsWithThePortsOwnTimeOuts) {
  devsim::RI61Options options;
  options.mode = "stream";
  StartDevice(options);
  COMMTIMEOUTS usual{};
  ASSERT_TRUE(GetCommTimeouts(gInstrumentPort, &usual));
  COMMTIMEOUTS waiting = usual;
  waiting.ReadIntervalTimeout = MAXDWORD;
  waiting.ReadTotalTimeoutMultiplier = MAXDWORD;
  waiting.ReadTotalTimeoutConstant = 5000;
  ASSERT_TRUE(SetCommTimeouts(gInstrumentPort, &waiting));
  ASSERT_EQ(HandshakeRI61('H', 'W'), 1);
  COMMTIMEOUTS after{};
  ASSERT_TRUE(GetCommTimeouts(gInstrumentPort, &after));
  EXPECT_EQ(after.ReadIntervalTimeout, usual.ReadIntervalTimeout);
  EXPECT_EQ(after.ReadTotalTimeoutMultiplier, usual.ReadTotalTimeoutMultiplier);
  EXPECT_EQ(after.ReadTotalTimeoutConstant, usual.ReadTotalTimeoutConstant);
}

// The wheel reader sleeps while the wheel stands: a frame after a long
// standstill is handed over, and the stop ends the reader in its wait.
TEST_F(ReaderOnPty, TheWheelReaderWaitsForTheWheelAndEndsAtTheStop) {
  devsim::PtyLink line;
  std::string error;
  ASSERT_TRUE(devsim::OpenPtyLink(7, &line, &error)) << error;
  ASSERT_EQ(OpenInstrumentPort(0), 1);
  StartReader(RI61WheelReaderThread);
  PumpUntil([] { return false; }, 1300);
  auto frame = MakeRI61Frame('J', 0, 1, 2, 3, 4, 1500, 80);
  devsim::WriteToLine(&line, std::string(frame.begin(), frame.end()) + "\x7F\x7F");
  ASSERT_TRUE(PumpUntil([] { return gHandedOver.size() == 1; }, kPatienceMs));
  EXPECT_TRUE(std::equal(frame.begin(), frame.end(), gHandedOver[0].begin()));
  EXPECT_TRUE(StopReader());
  EXPECT_EQ(gInstrumentReaderState, 1);
  devsim::ClosePtyLink(&line);
}

}  // namespace
