// The RI61 player itself, driven over its pseudo-terminal as the program
// would drive the instrument.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ri61_test_support.h"
#include "tools/devsim/ri61.h"

namespace {

// Long enough for a loaded machine running the sanitizer build; the reads
// end as soon as what they wait for has come.
constexpr int kPatienceMs = 20000;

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
    devsim::Stop(player);
    std::string cmd = "rm -rf " + root;
    (void)std::system(cmd.c_str());
  }

  void Start(devsim::RI61Options options) {
    options.port = 7;
    std::string error;
    player = devsim::StartRI61(options, &error);
    ASSERT_NE(player, nullptr) << error;
    Open();
  }

  void Open() {
    if (fd >= 0) close(fd);
    fd = open((root + "/dev/COM7").c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
  }

  void Restart(const devsim::RI61Options& options) {
    devsim::Stop(player);
    player = nullptr;
    Start(options);
  }

  void Send(const std::string& bytes) { ASSERT_EQ(write(fd, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }

  // What the player sends until it is enough, or until ms passed.
  std::string ReadUntil(const std::function<bool(const std::string&)>& enough, int ms = kPatienceMs) {
    std::string got;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end && !enough(got)) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 10) > 0) {
        char buf[256];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<size_t>(n));
      }
    }
    return got;
  }
  // Everything sent within ms: for what must not come.
  std::string ReadFor(int ms) {
    return ReadUntil([](const std::string&) { return false; }, ms);
  }
  std::string ReadBytes(size_t count) {
    return ReadUntil([count](const std::string& got) { return got.size() >= count; });
  }

  // 'H', then the second command letter 40 ms later as the program sends
  // them; the first answerBytes of the answer (none: what came in 150 ms).
  std::string Handshake(char second = 'X', size_t answerBytes = 2) {
    Send("H");
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    Send(std::string(1, second));
    return answerBytes > 0 ? ReadBytes(answerBytes) : ReadFor(150);
  }

  // Waits until the port's link is there (or gone).
  bool WaitForLink(bool there) {
    const std::string link = root + "/dev/COM7";
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while ((access(link.c_str(), F_OK) == 0) != there) {
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // Frames the reader's detector finds in the bytes.
  static std::vector<devsim::RI61Frame> FindFrames(const std::string& bytes, int set = RI61_LETTERS_PLAIN) {
    RI61FrameScan scan;
    ResetRI61FrameScan(&scan);
    unsigned char out[15];
    std::vector<devsim::RI61Frame> frames;
    for (char c : bytes) {
      if (FeedRI61FrameByte(&scan, static_cast<unsigned char>(c), set, out) != RI61_SCAN_FRAME) continue;
      frames.emplace_back();
      std::copy(out, out + 13, frames.back().begin());
    }
    return frames;
  }
  static int CountFrames(const std::string& bytes, int set = RI61_LETTERS_PLAIN) {
    return static_cast<int>(FindFrames(bytes, set).size());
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
    std::string frame = ReadBytes(15);
    ASSERT_EQ(frame.size(), 15u);
    EXPECT_EQ(frame[0], 'T');
    EXPECT_EQ(frame.substr(13), "\x7F\x7F");
  }
  EXPECT_EQ(ReadFor(100), "");  // nothing more than asked for
  EXPECT_EQ(devsim::Received(player), "HXAAA");
  EXPECT_EQ(devsim::RI61FramesSent(player).size(), 3u);
}

TEST_F(DevsimRI61, StreamAndWheelModes) {
  devsim::RI61Options s;
  s.mode = "stream";
  Start(s);
  std::string answer = Handshake();
  EXPECT_EQ(answer.substr(0, 2), "OV");
  EXPECT_GE(CountFrames(ReadUntil([](const std::string& got) { return CountFrames(got) >= 6; })), 6);
  Handshake('W');
  // J K j k come in wheel mode.
  auto wheelFrames = [](const std::string& got) { return CountFrames(got, RI61_LETTERS_WHEEL) > CountFrames(got); };
  EXPECT_TRUE(wheelFrames(ReadUntil(wheelFrames)));
}

TEST_F(DevsimRI61, HandshakeFaults) {
  devsim::RI61Options s;
  s.answer = "none";
  Start(s);
  EXPECT_EQ(Handshake('X', 0), "");
  Send("A");
  EXPECT_EQ(ReadFor(100), "");
  s.answer = "k-alone";
  Restart(s);
  EXPECT_EQ(Handshake('X', 1), "K");
  s.answer = "noisy";
  Restart(s);
  int armed = 0, answer = RI61_ANSWER_NONE;
  for (char c : Handshake('X', 6)) {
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
  std::string bytes =
      ReadUntil([](const std::string& got) { return CountFrames(got) >= 10 && got.find("\r\n") != std::string::npos; });
  EXPECT_GE(CountFrames(bytes), 10);
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);  // garbage lines between the frames

  s.scenario = devsim::Scenario::Normal;
  s.cutEvery = 3;
  Restart(s);
  bytes = Handshake();
  bytes += ReadUntil([&](const std::string& got) { return CountFrames(bytes + got) >= 10; });
  // Only the frames sent whole are found, in order; the cut ones are dropped.
  // A frame is listed as sent before it goes on the line, so the list holds
  // at least every frame found.
  std::vector<devsim::RI61Frame> found = FindFrames(bytes);
  std::vector<devsim::RI61Frame> whole = devsim::RI61FramesSent(player);
  ASSERT_GE(found.size(), 10u);
  ASSERT_GE(whole.size(), found.size());
  whole.resize(found.size());
  EXPECT_EQ(found, whole);
}

TEST_F(DevsimRI61, SilenceAndPulledCable) {
  Start({});
  EXPECT_EQ(Handshake(), "OK");
  devsim::SetScenario(player, devsim::Scenario::Silence);
  Send("A");
  EXPECT_EQ(ReadFor(100), "");
  EXPECT_EQ(Handshake('X', 0), "");
  devsim::SetScenario(player, devsim::Scenario::PulledCable);
  EXPECT_TRUE(WaitForLink(false));  // the port is gone
  devsim::SetScenario(player, devsim::Scenario::Normal);
  ASSERT_TRUE(WaitForLink(true));
  Open();
  EXPECT_EQ(Handshake(), "OK");
  Send("A");
  EXPECT_EQ(ReadBytes(15).size(), 15u);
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
  EXPECT_FALSE(devsim::ParseRI61Option("--mode", "wheel", &o));
  EXPECT_FALSE(devsim::ParseRI61Option("--stream-hz", "0", &o));
  EXPECT_FALSE(devsim::ParseRI61Option("--rate", "5", &o));
}

}  // namespace
