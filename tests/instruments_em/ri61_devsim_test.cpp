// The RI61 player itself, driven over its pseudo-terminal as the program
// would drive the instrument.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "ri61_test_support.h"
#include "tools/devsim/ri61.h"

namespace {

// Each test gets its own temporary root, and the player's port is reached through root/dev/COM7.
class DevsimRI61 : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/zozoz-ri61-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    root = dir;
    // The variable is set before any player starts, and Open later expects the port under this
    // directory.
    setenv("ZOZOZ_ROOT", dir, 1);
  }
  void TearDown() override {
    // The descriptor is closed before the player stops, then the whole temporary root is removed.
    if (fd >= 0) close(fd);
    devsim::Stop(player);
    std::string cmd = "rm -rf " + root;
    (void)std::system(cmd.c_str());
  }

  void Start(devsim::RI61Options options) {
    // Port 7 is forced whatever the options carry, to match the path Open uses.
    options.port = 7;
    std::string error;
    player = devsim::StartRI61(options, &error);
    // A failed assertion here returns from Start alone, so Open is skipped but the test goes on.
    ASSERT_NE(player, nullptr) << error;
    Open();
  }

  void Open() {
    // Any earlier descriptor is closed first, so reopening after the port came back holds only
    // one.
    if (fd >= 0) close(fd);
    fd = open((root + "/dev/COM7").c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
  }

  void Restart(const devsim::RI61Options& options) {
    devsim::Stop(player);
    // Cleared before Start, so a failing start leaves no pointer to the stopped player.
    player = nullptr;
    Start(options);
  }

  void Send(const std::string& bytes) { ASSERT_EQ(write(fd, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }

  // Polls every 10 ms for the whole window and keeps every byte, so the result is all that arrived
  // in ms; an empty string means silence.
  std::string ReadFor(int ms) {
    std::string got;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 10) > 0) {
        char buf[256];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<size_t>(n));
      }
    }
    return got;
  }

  // H, a 40 ms pause, then the second letter ('X' by default, 'W' below), and whatever comes back
  // in 150 ms.
  std::string Handshake(char second = 'X') {
    Send("H");
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    Send(std::string(1, second));
    return ReadFor(150);
  }

  // Frames the reader's detector finds in the bytes.
  static int CountFrames(const std::string& bytes, int set = RI61_LETTERS_PLAIN) {
    RI61FrameScan scan;
    ResetRI61FrameScan(&scan);
    unsigned char out[15];
    int frames = 0;
    // A frame counts only when the detector reports RI61_SCAN_FRAME; the 15 bytes it fills in are
    // not used, and set picks which letters it accepts.
    for (char c : bytes) frames += FeedRI61FrameByte(&scan, static_cast<unsigned char>(c), set, out) == RI61_SCAN_FRAME;
    return frames;
  }

  std::string root;
  devsim::Device* player = nullptr;
  int fd = -1;
};

TEST_F(DevsimRI61, PolledModeAnswersOKAndOneFramePerPoll) {
  Start({});
  EXPECT_EQ(Handshake(), "OK");
  for (int i = 0; i < 3; ++i) {
    Send("A");
    std::string frame = ReadFor(60);
    // Each polled frame is 15 bytes: 'T' first, 0x7F at offsets 13 and 14.
    ASSERT_EQ(frame.size(), 15u);
    EXPECT_EQ(frame[0], 'T');
    EXPECT_EQ(frame.substr(13), "\x7F\x7F");
  }
  // Every byte the player received, in order: the handshake, then one A per poll.
  EXPECT_EQ(devsim::Received(player), "HXAAA");
  EXPECT_EQ(devsim::RI61FramesSent(player).size(), 3u);
}

TEST_F(DevsimRI61, StreamAndWheelModes) {
  devsim::RI61Options s;
  s.mode = "stream";
  Start(s);
  std::string answer = Handshake();
  EXPECT_EQ(answer.substr(0, 2), "OV");
  EXPECT_GE(CountFrames(ReadFor(600)), 6);
  Handshake('W');
  std::string frames = ReadFor(700);
  EXPECT_GT(CountFrames(frames, RI61_LETTERS_WHEEL), CountFrames(frames));  // J K j k come in wheel mode
}

TEST_F(DevsimRI61, HandshakeFaults) {
  devsim::RI61Options s;
  s.answer = "none";
  Start(s);
  EXPECT_EQ(Handshake(), "");
  Send("A");
  EXPECT_EQ(ReadFor(100), "");
  s.answer = "k-alone";
  Restart(s);
  EXPECT_EQ(Handshake(), "K");
  s.answer = "noisy";
  Restart(s);
  // Fed byte by byte, the last answer the detector reports wins, so noise around it must not hide
  // the polled answer.
  int armed = 0, answer = RI61_ANSWER_NONE;
  for (char c : Handshake()) {
    int a = FeedRI61HandshakeByte(&armed, static_cast<unsigned char>(c));
    if (a != RI61_ANSWER_NONE) answer = a;
  }
  EXPECT_EQ(answer, RI61_ANSWER_POLLED);
}

TEST_F(DevsimRI61, GarbageAndCutFramesStillYieldEveryWholeFrame) {
  devsim::RI61Options s;
  s.mode = "stream";
  s.streamHz = 50;
  s.scenario = devsim::Scenario::Garbage;
  Start(s);
  Handshake();
  std::string bytes = ReadFor(500);
  EXPECT_GE(CountFrames(bytes), 10);
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);  // garbage lines between the frames

  s.scenario = devsim::Scenario::Normal;
  s.cutEvery = 3;
  Restart(s);
  bytes = Handshake();
  bytes += ReadFor(500);
  size_t whole = devsim::RI61FramesSent(player).size();
  EXPECT_GE(whole, 10u);
  // Only the frames sent whole are found; the cut ones are dropped.
  int found = CountFrames(bytes);
  EXPECT_LE(found, static_cast<int>(whole));
  EXPECT_GE(found, static_cast<int>(whole) - 1);  // the last one may still be on its way
}

TEST_F(DevsimRI61, SilenceAndPulledCable) {
  Start({});
  EXPECT_EQ(Handshake(), "OK");
  // Silence leaves the port in place but answers neither a poll nor a handshake.
  devsim::SetScenario(player, devsim::Scenario::Silence);
  Send("A");
  EXPECT_EQ(ReadFor(100), "");
  EXPECT_EQ(Handshake(), "");
  devsim::SetScenario(player, devsim::Scenario::PulledCable);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(access((root + "/dev/COM7").c_str(), F_OK), -1);  // the port is gone
  devsim::SetScenario(player, devsim::Scenario::Normal);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The old descriptor belongs to the removed port, so the recreated path is opened afresh.
  Open();
  EXPECT_EQ(Handshake(), "OK");
  Send("A");
  EXPECT_EQ(ReadFor(100).size(), 15u);
}

TEST(DevsimRI61Options, CommandLine) {
  devsim::RI61Options o;
  EXPECT_TRUE(devsim::ParseRI61Option("--mode", "stream", &o));
  EXPECT_TRUE(devsim::ParseRI61Option("--answer", "noisy", &o));
  EXPECT_TRUE(devsim::ParseRI61Option("--cut-every", "5", &o));
  EXPECT_TRUE(devsim::ParseRI61Option("--stream-hz", "10", &o));
  EXPECT_EQ(o.mode, "stream");
  EXPECT_EQ(o.answer, "noisy");
  EXPECT_EQ(o.cutEvery, 5);
  EXPECT_EQ(o.streamHz, 10.0);
  // Values the parser does not know are refused: 'wheel' as a mode, a zero rate, and the unknown
  // --rate option.
  EXPECT_FALSE(devsim::ParseRI61Option("--mode", "wheel", &o));
  EXPECT_FALSE(devsim::ParseRI61Option("--stream-hz", "0", &o));
  EXPECT_FALSE(devsim::ParseRI61Option("--rate", "5", &o));
}

}  // namespace
