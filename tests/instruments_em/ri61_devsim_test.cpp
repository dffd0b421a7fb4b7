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

class DevsimRI61 : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/zozoz-ri61-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    root = dir;
    setenv("ZOZOZ_ROOT", dir, 1);
  }
  void TearDown() override {
    if (fd >= 0) close(fd);
    devsim::StopRI61(player);
    std::string cmd = "rm -rf " + root;
    (void)std::system(cmd.c_str());
  }

  void Start(const devsim::RI61Scenario& s) {
    player = devsim::StartRI61("COM7", s);
    ASSERT_NE(player, nullptr);
    fd = open((root + "/dev/COM7").c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
  }

  void Send(const std::string& bytes) { ASSERT_EQ(write(fd, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }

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
    for (char c : bytes) frames += FeedRI61FrameByte(&scan, static_cast<unsigned char>(c), set, out) == RI61_SCAN_FRAME;
    return frames;
  }

  std::string root;
  devsim::RI61Player* player = nullptr;
  int fd = -1;
};

TEST_F(DevsimRI61, PolledModeAnswersOKAndOneFramePerPoll) {
  Start({});
  EXPECT_EQ(Handshake(), "OK");
  for (int i = 0; i < 3; ++i) {
    Send("A");
    std::string frame = ReadFor(60);
    ASSERT_EQ(frame.size(), 15u);
    EXPECT_EQ(frame[0], 'T');
    EXPECT_EQ(frame.substr(13), "\x7F\x7F");
  }
  auto received = devsim::RI61ReceivedBytes(player);
  ASSERT_GE(received.size(), 2u);
  EXPECT_GE(received[1].ms - received[0].ms, 35u);  // the handshake's spacing is recorded
}

TEST_F(DevsimRI61, StreamAndWheelModes) {
  devsim::RI61Scenario s;
  s.mode = devsim::RI61Mode::Stream;
  Start(s);
  std::string answer = Handshake();
  EXPECT_EQ(answer.substr(0, 2), "OV");
  EXPECT_GE(CountFrames(ReadFor(600)), 6);
  Handshake('W');
  std::string frames = ReadFor(700);
  EXPECT_GT(CountFrames(frames, RI61_LETTERS_WHEEL), CountFrames(frames));  // J K j k come in wheel mode
}

TEST_F(DevsimRI61, HandshakeFaults) {
  devsim::RI61Scenario s;
  s.fault = devsim::RI61Fault::NoAnswer;
  Start(s);
  EXPECT_EQ(Handshake(), "");
  Send("A");
  EXPECT_EQ(ReadFor(100), "");
  devsim::StopRI61(player);
  close(fd);
  s.fault = devsim::RI61Fault::NoiseInAnswer;
  Start(s);
  int armed = 0, answer = RI61_ANSWER_NONE;
  for (char c : Handshake()) {
    int a = FeedRI61HandshakeByte(&armed, static_cast<unsigned char>(c));
    if (a != RI61_ANSWER_NONE) answer = a;
  }
  EXPECT_EQ(answer, RI61_ANSWER_POLLED);
}

TEST_F(DevsimRI61, GarbageAndCutFramesStillYieldEveryWholeFrame) {
  for (auto fault : {devsim::RI61Fault::GarbageBetweenFrames, devsim::RI61Fault::CutFrame}) {
    devsim::RI61Scenario s;
    s.mode = devsim::RI61Mode::Stream;
    s.fault = fault;
    s.faultAfterFrames = 2;
    s.faultEvery = 3;
    s.streamPeriodMs = 20;
    Start(s);
    Handshake();
    std::string bytes = ReadFor(500);
    devsim::StopRI61(player);
    player = nullptr;
    close(fd);
    fd = -1;
    EXPECT_GE(CountFrames(bytes), 10);
  }
}

TEST_F(DevsimRI61, PulledCableLosesHandshakesUntilPluggedBack) {
  devsim::RI61Scenario s;
  s.fault = devsim::RI61Fault::PulledCable;
  s.faultAfterFrames = 1;
  s.faultMs = 600;
  Start(s);
  EXPECT_EQ(Handshake(), "OK");
  Send("A");
  EXPECT_EQ(ReadFor(60).size(), 15u);
  Send("A");
  EXPECT_EQ(ReadFor(60), "");
  EXPECT_EQ(Handshake(), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_EQ(Handshake(), "OK");
}

}  // namespace
