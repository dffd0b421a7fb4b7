// The real program killed with SIGKILL while it records at the instrument's
// fastest rate: an RI61-DI2 streaming numbered frames at 18 Hz (every one
// recorded: the shortest reading interval) and a GPS receiver at 20 Hz. Five
// times, at a random moment, the recorder process is killed; each time the
// data file must hold whole records only, every frame sent more than a second
// before the kill must be in it, in order and without a gap, what the file
// held before must be unchanged, and the next run continues the same file.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "devsim.h"
#include "ri61.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char kFileName[] = "CRASH.T61";
const int kRecordLength = 27;

// One run of the recorder, its standard output read through a pipe.
struct Recorder {
  pid_t pid = -1;
  FILE* out = nullptr;
};

Recorder StartRecorder(const std::vector<std::string>& extra) {
  std::vector<std::string> args = {ZOZOZ_RECORDER, "Zozoz61DI2", kFileName, "--interval", "0.05",
                                   "--short-normalization"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  Recorder r;
  if (pipe(fds) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  if (posix_spawn(&r.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) r.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  r.out = fdopen(fds[0], "r");
  return r;
}

// The recorder's next line ("recording", or its figures), empty at its end.
std::string NextLine(Recorder* r) {
  char line[256];
  if (!r->out || !std::fgets(line, sizeof line, r->out)) return "";
  return line;
}

int Finish(Recorder* r) {
  int status = 0;
  if (r->pid > 0) waitpid(r->pid, &status, 0);
  if (r->out) std::fclose(r->out);
  r->out = nullptr;
  return status;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The frame numbers of the reading records of a run's part of the file.
std::vector<long> ReadingNumbers(const std::string& part) {
  std::vector<long> numbers;
  for (size_t at = 0; at + kRecordLength <= part.size(); at += kRecordLength) {
    const char* r = part.data() + at;
    if (r[0] != 'T') continue;
    devsim::RI61Frame f;
    std::copy(r, r + 10, f.begin());
    std::copy(r + 13, r + 16, f.begin() + 10);
    numbers.push_back(devsim::RI61FrameNumber(f));
  }
  return numbers;
}

class CrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zozoz-crash-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    std::filesystem::create_directories(root_ + "/C/DATA");
    std::string error;
    devsim::RI61Options ri61;
    ri61.port = 4;
    ri61.mode = "stream";
    ri61.numbered = true;
    instrument_ = devsim::StartRI61(ri61, &error);
    ASSERT_NE(instrument_, nullptr) << error;
    devsim::GPSOptions gps;
    gps.port = 6;
    gps.rateHz = 20.0;
    gps_ = devsim::StartGPS(gps, &error);
    ASSERT_NE(gps_, nullptr) << error;
  }
  void TearDown() override {
    if (running_ > 0) ::kill(running_, SIGKILL);  // a run that failed midway
    for (devsim::Device* d : {instrument_, gps_})
      if (d) devsim::Stop(d);
    std::filesystem::remove_all(root_);
  }
  std::string File() { return ReadFile(root_ + "/C/DATA/" + kFileName); }

  std::string root_;
  pid_t running_ = -1;
  devsim::Device* instrument_ = nullptr;
  devsim::Device* gps_ = nullptr;
};

TEST_F(CrashTest, KilledWhileRecordingTheFileKeepsWholeRecordsAndIsContinued) {
  std::random_device seeder;
  unsigned seed = seeder();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killAfterMs(300, 2500);
  SCOPED_TRACE("random seed " + std::to_string(seed));

  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    std::string before = File();
    Recorder recorder = StartRecorder({});
    ASSERT_GT(recorder.pid, 0);
    running_ = recorder.pid;
    ASSERT_EQ(NextLine(&recorder), "recording\n");
    // Frames sent so far, sampled until the kill.
    std::vector<std::pair<Clock::time_point, long>> sent;
    Clock::time_point killAt = Clock::now() + std::chrono::milliseconds(killAfterMs(random));
    while (Clock::now() < killAt) {
      sent.emplace_back(Clock::now(), devsim::SentenceCount(instrument_));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(::kill(recorder.pid, SIGKILL), 0);
    int status = Finish(&recorder);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::string after = File();
    ASSERT_GE(after.size(), before.size());
    EXPECT_EQ(after.compare(0, before.size(), before), 0) << "what the file held before changed";
    ASSERT_EQ(after.size() % kRecordLength, 0u) << "a record cut short";
    for (size_t at = kRecordLength - 1; at < after.size(); at += kRecordLength)
      ASSERT_EQ(after[at], '\n') << "record " << at / kRecordLength + 1 << " is not whole";

    std::vector<long> numbers = ReadingNumbers(after.substr(before.size()));
    ASSERT_FALSE(numbers.empty());
    for (size_t i = 1; i < numbers.size(); ++i)
      ASSERT_EQ(numbers[i], numbers[i - 1] + 1) << "readings missing before frame " << numbers[i];
    // Every frame sent a second or more before the kill (and after the
    // first one recorded) is in the file.
    long due = 0;
    for (const auto& [when, count] : sent)
      if (when <= killAt - std::chrono::seconds(1)) due = count;
    if (due > numbers.front()) {
      EXPECT_GE(numbers.back(), due - 1) << "frames older than a second were lost";
    }
    std::printf("run %d: killed %lld ms after Go, frames %ld..%ld recorded, %ld sent a second before the kill\n",
                run + 1,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           killAt - sent.front().first).count()),
                numbers.front(), numbers.back(), due);
    std::fflush(stdout);
  }

  // After the last kill the file is continued once more and closed cleanly.
  std::string before = File();
  Recorder recorder = StartRecorder({"--seconds", "1"});
  running_ = recorder.pid;
  ASSERT_EQ(NextLine(&recorder), "recording\n");
  while (!NextLine(&recorder).empty()) {
  }
  int status = Finish(&recorder);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string after = File();
  EXPECT_EQ(after.compare(0, before.size(), before), 0);
  EXPECT_EQ(after.size() % kRecordLength, 0u);
  EXPECT_FALSE(ReadingNumbers(after.substr(before.size())).empty());
}

}  // namespace
