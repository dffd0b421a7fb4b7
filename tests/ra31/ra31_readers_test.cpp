// Cutting RA31-family records out of the byte stream, the RI38 record-length
// check, and the reader threads run on the test thread over a scripted byte
// source: what they queue, post or send, and how they count.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "instruments/ri61/ri61_port.h"
#include "plat_testclock.h"
#include "ra31_test_support.h"
#include "tests/ri61/ri61_test_state.h"

namespace {

void Append(std::vector<int>& to, const std::vector<int>& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// Moves the manual clock on from another thread, for code that waits on it.
class ClockPump {
 public:
  ClockPump() : thread_([this] {
      while (!stop_) {
        PlatAdvanceClock(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }) {}
  ~ClockPump() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::vector<int> Script(const std::string& bytes) {
  std::vector<int> v;
  for (char c : bytes) v.push_back(static_cast<unsigned char>(c));
  return v;
}

// Feeds the bytes and lists the results that are not "more".
std::vector<std::string> Lines(const std::string& bytes, int length) {
  RA31LineScan scan;
  ResetRA31LineScan(&scan);
  unsigned char out[16];
  std::vector<std::string> found;
  for (char c : bytes) {
    int r = FeedRA31LineByte(&scan, static_cast<unsigned char>(c), length, out);
    if (r == RA31_SCAN_RECORD) found.push_back(std::string(reinterpret_cast<char*>(out), length));
    if (r == RA31_SCAN_REJECTED) found.push_back("rejected");
    if (r == RA31_SCAN_RESTARTED) found.push_back("restarted");
  }
  return found;
}

TEST(RA31LineScan, RecordsAreTheBytesBeforeTheirCR) {
  std::string a = RA31Line('j', "-1234", "00400"), b = RA31Line(36, "00001", "00002");
  using V = std::vector<std::string>;
  EXPECT_EQ(Lines(a + "\r", 12), V{a});
  // A line without 'T' is dropped but counted; the next is found from its own CR.
  EXPECT_EQ(Lines("X" + a.substr(1) + "\r" + b + "\r", 12), (V{"rejected", b}));
  // A short line merges with what follows; the record before the CR counts.
  EXPECT_EQ(Lines("T1\r" + b + "\r", 12), V{b});
  EXPECT_EQ(Lines(std::string(185, '5') + "\r" + b + "\r", 12), (V{"restarted", b}));
  std::string seven = RI38Line(36, "00100");
  EXPECT_EQ(Lines("garbage" + seven + "\r" + seven + "\r", 7), (V{seven, seven}));
}

TEST(RA31LineScan, RI38VI2FramesAreFoundAtTheirTrueEnd) {
  // Word E is FF FF: an end pair inside the data, with no letter 15 back.
  std::string frame = VI2Frame('T', 6, 0x8000, 0x8000, 0x8000, 0x8000, 0xFFFF, 0x0102);
  std::string wire = std::string("\xFF\x00\x54", 3) + frame + "\xFF\xFF" + VI2Frame('t', 2, 1, 2, 3, 4, 5, 6) + "\xFF\xFF";
  RA31LineScan scan;
  ResetRA31LineScan(&scan);
  unsigned char out[16];
  std::vector<std::string> found;
  for (char c : wire)
    if (FeedRI38VI2FrameByte(&scan, static_cast<unsigned char>(c), out) == RA31_SCAN_RECORD)
      found.push_back(std::string(reinterpret_cast<char*>(out), 14));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], frame);
  EXPECT_EQ(found[1][0], 't');
}

int DetectLength(const std::string& stream) {
  RI38LengthScan scan;
  ResetRI38LengthScan(&scan);
  DWORD now = 0;
  for (char c : stream) {
    now += 1;
    if (int found = FeedRI38LengthByte(&scan, static_cast<unsigned char>(c), now)) return found;
  }
  return 0;
}

TEST(RI38RecordLength, TwoLinesInARowMustAgree) {
  std::string seven = RI38Line(36, "00100") + "\r", twelve = RA31Line(36, "00100", "00200") + "\r";
  EXPECT_EQ(DetectLength(seven + seven), 7);
  EXPECT_EQ(DetectLength(twelve + twelve), 12);
  EXPECT_EQ(DetectLength(seven + twelve), 0);
  // Nine-byte lines are no RI38's.
  std::string nine = "T" + std::string(1, 36) + "0010000\r";
  EXPECT_EQ(DetectLength(nine + nine + nine + nine), 0);
  // Opened mid-record with a status that reads 'T': the first count is
  // short, the following lines still give the length.
  EXPECT_EQ(DetectLength(std::string("T00\r") + seven + seven), 7);
  // A count that ran a second without its CR starts over.
  RI38LengthScan scan;
  ResetRI38LengthScan(&scan);
  for (char c : seven) FeedRI38LengthByte(&scan, static_cast<unsigned char>(c), 10);
  FeedRI38LengthByte(&scan, 'T', 20);
  ExpireRI38LengthCount(&scan, 1100);
  EXPECT_EQ(scan.counting, 0);
  EXPECT_EQ(scan.lastCount, 0);
}

// ---- The reader threads over a scripted port ----

const int kNothing = -1;
std::vector<int> gScript;
size_t gScriptPos;

// At the script's end the port is closed and reads fail, as after a stop.
int ScriptedRead(HANDLE, unsigned char* byte) {
  PlatAdvanceClock(1);
  if (gScriptPos >= gScript.size()) {
    gInstrumentPort = INVALID_HANDLE_VALUE;
    return -1;
  }
  int next = gScript[gScriptPos++];
  if (next == kNothing) {
    PlatAdvanceClock(20);
    return 0;
  }
  *byte = static_cast<unsigned char>(next);
  return 1;
}

// The reader's waiting reads take the script as its other reads do.
int ScriptedReadWithin(HANDLE port, DWORD, unsigned char* byte) { return ScriptedRead(port, byte); }

struct Sent {
  UINT message;
  std::string record;
  DWORD tick;
};
std::vector<Sent> gSent;

LRESULT CALLBACK SentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RI38VI2_READING) {
    gSent.push_back({message, std::string(gRecordBuf, 14), gLastRecordTick});
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class RA31Reader : public ::testing::Test {
 protected:
  void SetUp() override {
    gRI61ReadByte = ScriptedRead;
    gRI61ReadByteWithin = ScriptedReadWithin;
    gScript.clear();
    gScriptPos = 0;
    gSent.clear();
    gInstrumentPort = reinterpret_cast<HANDLE>(5);
    gRecordsPerMessage = 1;
    gAudioTicks = 0;
    ClearRA31RecordQueue();
    gScreenLogWnd = CreateRI61TestWindow(L"RA31ReaderScreen", SentProc, 10, 10);
    PlatUseManualClock();
  }
  void TearDown() override {
    PlatUseRealClock();
    gRI61ReadByte = ReadRI61PortByte;
    gRI61ReadByteWithin = ReadRI61PortByteWithin;
    DestroyWindow(gScreenLogWnd);
    ClearRA31RecordQueue();
  }
  // The posted messages waiting in the queue, oldest first.
  std::vector<UINT> Posted() {
    std::vector<UINT> messages;
    MSG msg;
    while (PeekMessageW(&msg, gScreenLogWnd, WM_USER, WM_USER + 40, PM_REMOVE)) messages.push_back(msg.message);
    return messages;
  }
};

TEST_F(RA31Reader, PostsEveryNthRecordWithItsOwnCopy) {
  gProduct = PRODUCT_DI34;
  gRecordsPerMessage = 3;
  for (int i = 1; i <= 7; ++i) {
    char value[6];
    std::snprintf(value, sizeof value, "%05d", i);
    Append(gScript, Script(RA31Line(56, value, "00000") + "\r"));
    if (i == 4) Append(gScript, Script("X" + RA31Line(56, "99999", "00000").substr(1) + "\r"));
    Append(gScript, {kNothing});
  }
  RA31FamilyReaderThread(nullptr);
  // Eight lines, one not starting with 'T': it counts toward the messages.
  std::vector<UINT> posted = Posted();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0], static_cast<UINT>(WM_DI34_READING));
  ASSERT_EQ(RA31RecordsQueued(), 2);
  RA31QueuedRecord first, second;
  ASSERT_TRUE(PopRA31Record(&first));
  ASSERT_TRUE(PopRA31Record(&second));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(first.bytes), 12), RA31Line(56, "00003", "00000"));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(second.bytes), 12), RA31Line(56, "00005", "00000"));
  EXPECT_LT(first.tick, second.tick);
  EXPECT_EQ(gRecordBufLen, 12);
  EXPECT_EQ(gReadingCounter, 2);
  // The newest record is also where the hand-over puts it, without its CR.
  EXPECT_EQ(std::string(gRecordBuf), RA31Line(56, "00007", "00000"));
}

TEST_F(RA31Reader, TheMessageFollowsTheProductAndOthersOnlyStamp) {
  const struct {
    int product;
    UINT message;
  } cases[] = {{PRODUCT_RA31, WM_RA31_READING}, {PRODUCT_RI38, WM_RI38_READING}, {1, 0}};
  for (const auto& c : cases) {
    gProduct = c.product;
    gRecordBufLen = 12;
    gScript = Script(RA31Line(36, "00100", "00200") + "\r");
    gScriptPos = 0;
    gInstrumentPort = reinterpret_cast<HANDLE>(5);
    gLastDataTick = 0;
    RA31FamilyReaderThread(nullptr);
    std::vector<UINT> posted = Posted();
    EXPECT_EQ(posted.size(), c.message ? 1u : 0u) << c.product;
    if (c.message && !posted.empty()) {
      EXPECT_EQ(posted[0], c.message);
    }
    EXPECT_NE(gLastDataTick.load(), 0u);
    ClearRA31RecordQueue();
  }
}

TEST_F(RA31Reader, RI38VI2ReaderSendsAndWaitsForEachFrame) {
  gProduct = PRODUCT_RI38VI2;
  for (int i = 0; i < 3; ++i) {
    Append(gScript, Script(std::string("\x01\xFF", 2) + VI2Frame('T', 6, static_cast<uint16_t>(i), 0, 0, 0, 0xFFFF,
                                                                  0) + "\xFF\xFF"));
    Append(gScript, {kNothing});
  }
  RI38VI2ReaderThread(nullptr);
  ASSERT_EQ(gSent.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(gSent[i].record[3], i);
    EXPECT_EQ(static_cast<unsigned char>(gSent[i].record[10]), 0xFF);
  }
  EXPECT_LT(gSent[0].tick, gSent[2].tick);
  EXPECT_EQ(gRecordBufLen, 14);
}

TEST_F(RA31Reader, DetectRI38RecordLengthSetsThePeriodAndReadingsPerRecord) {
  ClockPump pump;  // the detection waits 10 ms first
  gReadingInterval = 0.5;
  std::string seven = RI38Line(36, "00100") + "\r";
  gScript = Script("00\r" + seven + seven);
  ASSERT_EQ(DetectRI38RecordLength(), 1);
  EXPECT_EQ(gRecordBufLen, 7);
  EXPECT_EQ(gReadingPeriodMs, 72.0);
  EXPECT_EQ(gReadingsPerRecord, 7);  // 500 / 72 rounded

  std::string twelve = RA31Line(36, "00100", "00200") + "\r";
  gScript = Script(twelve + twelve);
  gScriptPos = 0;
  gInstrumentPort = reinterpret_cast<HANDLE>(5);
  ASSERT_EQ(DetectRI38RecordLength(), 1);
  EXPECT_EQ(gRecordBufLen, 12);
  EXPECT_EQ(gReadingPeriodMs, 91.0);

  // Nine-byte lines until the two seconds are over: the start fails.
  std::string nine = "T" + std::string(1, 36) + "0010000\r";
  gScript.clear();
  for (int i = 0; i < 400; ++i) Append(gScript, Script(nine));
  gScriptPos = 0;
  gInstrumentPort = reinterpret_cast<HANDLE>(5);
  EXPECT_EQ(DetectRI38RecordLength(), 0);
}

}  // namespace
