// The reader threads' loops, run on the test thread over a scripted byte
// source: what they hand over, when they stamp the ticks, and how they end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plat_testclock.h"
#include "instruments/ri61/ri61_port.h"
#include "ri61_test_support.h"

namespace {

// The script: a byte, or kNothing for a read that times out. At its end the
// port is closed and reads fail, as after the survey stop.
const int kNothing = -1;
std::vector<int> gScript;
size_t gScriptPos;
int gFailedReads;
bool gManualClock;

int ScriptedRead(HANDLE, unsigned char* byte) {
  if (gScriptPos >= gScript.size()) {
    gInstrumentPort = INVALID_HANDLE_VALUE;
    ++gFailedReads;
    return -1;
  }
  int next = gScript[gScriptPos++];
  if (gManualClock) PlatAdvanceClock(1);
  if (next == kNothing) {
    if (gManualClock)
      PlatAdvanceClock(20);
    else
      Sleep(20);  // a read time-out
    return 0;
  }
  *byte = static_cast<unsigned char>(next);
  return 1;
}

// The stream reader's waiting read: the script says when a byte comes.
int ScriptedReadWithin(HANDLE port, DWORD, unsigned char* byte) { return ScriptedRead(port, byte); }

void Append(std::vector<int>& to, const std::vector<int>& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

std::vector<int> Wire(unsigned char letter, int16_t c1) {
  auto f = MakeRI61Frame(letter, 0, c1, 2, 3, 4, 1500, 80);
  std::vector<int> v(f.begin(), f.end());
  v.push_back(0x7F);
  v.push_back(0x7F);
  return v;
}

struct Sent {
  UINT message;
  std::string record;  // gRecordBuf as the handler saw it, up to its NUL
  DWORD lastDataTick, lastRecordTick;
};
std::vector<Sent> gSent;

// Stands in for the logging screen: notes each reading message with what the
// handler would find in the hand-over globals.
LRESULT CALLBACK TestScreenProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_RI61_READING && message <= WM_RI61RE2_DUAL_READING) {
    gSent.push_back({message, std::string(gRecordBuf, 14), gLastDataTick, gLastRecordTick});
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gRI61ReadByte = ScriptedRead;
    gRI61ReadByteWithin = ScriptedReadWithin;
    gScript.clear();
    gScriptPos = 0;
    gFailedReads = 0;
    gInstrumentPort = reinterpret_cast<HANDLE>(5);
    gRecordsPerMessage = 1;
    gReadingCounter = 0;
    gRI61ResyncRequest = 0;
    gProduct = PRODUCT_RI61DI2;
    gSent.clear();
    gScreenLogWnd = CreateRI61TestWindow(L"RI61TestScreenWnd", TestScreenProc, 10, 10);
    ASSERT_NE(gScreenLogWnd, nullptr);
    // Polls are always due: the reader never waits for the timer.
    gRI61PollEvent = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    PlatUseManualClock();
    gManualClock = true;
  }
  void TearDown() override {
    PlatUseRealClock();
    gRI61ReadByte = ReadRI61PortByte;
    gRI61ReadByteWithin = ReadRI61PortByteWithin;
    DestroyWindow(gScreenLogWnd);
    CloseHandle(gRI61PollEvent);
    gRI61PollEvent = nullptr;
  }

  std::vector<Sent>& sent = gSent;
};

TEST_F(ReaderTest, StreamReaderSendsEveryNthFrameAndStampsEveryFrame) {
  gRecordsPerMessage = 3;
  for (int i = 1; i <= 7; ++i) {
    Append(gScript, {0x00, 'Q', 0x7F});  // noise between frames
    Append(gScript, Wire('T', static_cast<int16_t>(i)));
  }
  RI61StreamReaderThread(nullptr);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].message, static_cast<UINT>(WM_RI61_READING));
  EXPECT_EQ(sent[0].record[3], 3);  // channel 1 low byte: the third frame
  EXPECT_EQ(sent[1].record[3], 6);
  EXPECT_EQ(static_cast<unsigned char>(sent[1].record[13]), 0x7F);
  // Each reading carries the tick of its own frame (the handler records it),
  // and the data tick moved with the seventh frame, after the last message.
  EXPECT_EQ(sent[0].lastDataTick, sent[0].lastRecordTick);
  EXPECT_EQ(sent[1].lastDataTick, sent[1].lastRecordTick);
  EXPECT_GT(gLastDataTick.load(), sent[1].lastDataTick);
  EXPECT_EQ(gReadingCounter, 1);
  EXPECT_EQ(gFailedReads, 1);  // ended at the first failed read after the close
}

TEST_F(ReaderTest, StreamReaderMessageByProduct) {
  gProduct = PRODUCT_RI61RE2;
  gSensorCount = 1;
  gScript = Wire('T', 1);
  RI61StreamReaderThread(nullptr);
  gScript = Wire('T', 2);
  gScriptPos = 0;
  gInstrumentPort = reinterpret_cast<HANDLE>(5);
  gSensorCount = 0;
  RI61StreamReaderThread(nullptr);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].message, static_cast<UINT>(WM_RI61RE2_DUAL_READING));
  EXPECT_EQ(sent[1].message, static_cast<UINT>(WM_RI61RE2_READING));
}

TEST_F(ReaderTest, PolledReaderHandsOverEachPollAndEnds) {
  // The reader waits for the next poll after each frame: real time passes.
  PlatUseRealClock();
  gManualClock = false;
  const DWORD kUnset = 0xFFFFFFFFu;
  gLastRecordTick = kUnset;
  gRI61PollReady = 0;
  for (int i = 1; i <= 3; ++i) {
    Append(gScript, Wire('D', static_cast<int16_t>(i)));
    Append(gScript, {kNothing});
  }
  Append(gScript, Wire('K', 9));  // a wheel letter: rejected here
  RI61PolledReaderThread(nullptr);
  ASSERT_EQ(sent.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sent[i].record[0], 'D');
    EXPECT_EQ(sent[i].record[3], i + 1);
    EXPECT_NE(sent[i].lastRecordTick, kUnset);
  }
  EXPECT_EQ(gRI61PollReady, 1);
  EXPECT_EQ(gInstrumentReaderState, 1);
}

TEST_F(ReaderTest, ResyncRepeatsTheHandshakeOnce) {
  PlatUseRealClock();
  gManualClock = false;
  gRI61ResyncRequest = 1;
  gRI61Handshake = -1;
  Append(gScript, {'x', 'O', 0x01, 'K'});  // the instrument answers polled, with noise between
  Append(gScript, Wire('T', 1));
  RI61StreamReaderThread(nullptr);
  EXPECT_EQ(gRI61Handshake, 1);
  EXPECT_EQ(gRI61ResyncRequest, 0);
  EXPECT_EQ(sent.size(), 1u);
}

// A streaming instrument that was late (or a reader that was) goes on
// sending while the watchdog's resynchronisation runs: the frame waiting,
// one between the answer's letters and one during the rest are all readings.
TEST_F(ReaderTest, StreamResyncKeepsTheFramesTheInstrumentGoesOnSending) {
  PlatUseRealClock();
  gManualClock = false;
  gRI61ResyncRequest = 1;
  gRI61Handshake = -1;
  Append(gScript, Wire('T', 1));
  Append(gScript, {'O'});
  Append(gScript, Wire('T', 2));
  Append(gScript, {'V', kNothing});
  Append(gScript, Wire('T', 3));
  RI61StreamReaderThread(nullptr);
  EXPECT_EQ(gRI61Handshake, 0);
  EXPECT_EQ(gRI61ResyncRequest, 0);
  ASSERT_EQ(sent.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sent[i].record[3], i + 1);
}

TEST_F(ReaderTest, HandshakeGivesUpAfterThreeSilentAttempts) {
  PlatUseRealClock();
  gManualClock = false;
  gRI61Handshake = 1;
  for (int i = 0; i < 3 * 55; ++i) gScript.push_back(kNothing);
  Append(gScript, {'K', 'V'});  // mode letters without an 'O' come too late anyway
  EXPECT_EQ(HandshakeRI61('H', 'W'), 0);
  EXPECT_EQ(gRI61Handshake, 1);  // unchanged
  EXPECT_NE(gInstrumentPort, INVALID_HANDLE_VALUE);  // gave up on time, not at the script's end
}

TEST_F(ReaderTest, WheelReaderTakesWheelLettersAndStampsEveryFrameEnd) {
  Append(gScript, Wire('J', 1));
  Append(gScript, Wire('k', 2));
  Append(gScript, Wire('x', 3));  // rejected, but the instrument is alive
  gRI61PollReady = 0;
  RI61WheelReaderThread(nullptr);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].record[0], 'J');
  EXPECT_EQ(sent[1].record[0], 'k');
  EXPECT_EQ(gRI61PollReady, 1);
  EXPECT_GT(gLastDataTick.load(), sent[1].lastDataTick);
  EXPECT_EQ(gInstrumentReaderState, 1);
}

TEST_F(ReaderTest, TextReaderTakesTheTwelveBytesBeforeEachCR) {
  std::string lines = std::string("noise\r") + "T12345678901\r" + "short\r" + "xT23456789012\r";
  for (char c : lines) gScript.push_back(static_cast<unsigned char>(c));
  RI61ASCIIReaderThread(nullptr);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].record.substr(0, 13), std::string("T12345678901") + '\0');
  EXPECT_EQ(sent[1].record.substr(0, 13), std::string("T23456789012") + '\0');  // found after a short line
  EXPECT_EQ(gInstrumentReaderState, 2);
}

TEST(RI61Simulator, FramesFollowTheAnomalyCycle) {
  unsigned char f[13];
  BuildRI61SimulatorFrame(f, 100);
  EXPECT_EQ(f[0], 'T');
  EXPECT_EQ(f[1], 0xFF);
  EXPECT_EQ(f[2], 50);
  EXPECT_EQ(f[8], 35);
  EXPECT_EQ(f[10], 11);
  EXPECT_EQ(f[11], 18);
  EXPECT_EQ(f[12], 'Q');
  BuildRI61SimulatorFrame(f, 13100);
  EXPECT_EQ(f[2], 75);
  BuildRI61SimulatorFrame(f, 13500);
  EXPECT_EQ(f[4], 75);
  BuildRI61SimulatorFrame(f, 13800);
  EXPECT_EQ(f[2], 60);
  BuildRI61SimulatorFrame(f, 14001);
  EXPECT_EQ(f[2], 55);
}

}  // namespace
