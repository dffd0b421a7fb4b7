// The real program killed with SIGKILL while it records at the instrument's
// fastest rate, for four products: the instrument streams numbered frames
// (every one recorded: the shortest reading interval) and a GPS receiver
// sends at 20 Hz. Three times, at a random moment after Go (never so early
// that no frame is yet due), the recorder process is killed; each time the
// data file must hold whole records only, what it held before must be
// unchanged, and every frame sent from Go until half a second before the
// kill must be in it, in order and without a gap. The next run continues
// the same file, records for a second and pauses: every frame sent from Go
// until the PAUSED record must be in the file before that record, the
// newest included. Planted in the program, a loss of the newest reading at
// PAUSE and readings held back 1.5 s both fail that check and the soak
// run's.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/product.h"
#include "cs21.h"
#include "devsim.h"
#include "instruments/sentence/cs21.h"
#include "ra31_family.h"
#include "recorder/file_summary.h"
#include "ri61.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const int kInstrumentPort = 4;
const int kKills = 3;
// A reading may still be on its way to the file when the program dies; one
// sent this long before the kill may not.
const milliseconds kLossBound(500);

struct Product {
  const char* name;  // the executable's, as the recorder takes it
  int product;
  const char* file;
  int recordLength;
  std::function<devsim::Device*(std::string* error)> startInstrument;
};

// Test logs name the product rather than the bytes of its entry.
void PrintTo(const Product& p, std::ostream* out) { *out << p.name; }

devsim::Device* StartRI61(const char* product, std::string* error) {
  devsim::RI61Options o;
  o.port = kInstrumentPort;
  o.mode = "stream";
  o.product = product;
  o.numbered = true;
  return devsim::StartRI61(o, error);
}

const Product kProducts[] = {
    {"Zozoz61DI2", PRODUCT_RI61DI2, "CRASH.T61", 27, [](std::string* e) { return StartRI61("di2", e); }},
    {"Zozoz61RE2", PRODUCT_RI61RE2, "CRASH.RX2", 27, [](std::string* e) { return StartRI61("re2", e); }},
    {"Zozoz31", PRODUCT_RA31, "CRASH.T31", 27,
     [](std::string* e) {
       devsim::RA31FamilyOptions o;
       o.port = kInstrumentPort;
       o.numbered = true;
       return devsim::StartRA31Family(o, e);
     }},
    {"ZozozCS-21", PRODUCT_CS21, "CRASH.R21", CS21_RECORD_BYTES,
     [](std::string* e) {
       devsim::CS21Options o;
       o.port = kInstrumentPort;
       o.numbered = true;
       return devsim::StartCS21(o, e);
     }},
};

// One run of the recorder, its standard output read through a pipe.
struct Recorder {
  pid_t pid = -1;
  FILE* out = nullptr;
};

// `fault`: the fault the recorder plants in the program (ZOZOZ_RECORDER_FAULT),
// none when empty.
Recorder StartRecorder(const Product& p, const std::vector<std::string>& extra, const std::string& fault = "") {
  std::vector<std::string> args = {ZOZOZ_RECORDER, p.name, p.file, "--interval", "0.05", "--short-normalization"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string planted = "ZOZOZ_RECORDER_FAULT=" + fault;
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "ZOZOZ_RECORDER_FAULT=", 21) != 0) envp.push_back(*e);
  envp.push_back(planted.data());
  envp.push_back(nullptr);
  int fds[2];
  Recorder r;
  if (pipe(fds) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  if (posix_spawn(&r.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) r.pid = -1;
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

// The instrument's last frame sent, sampled from Go until the kill.
struct Sample {
  Clock::time_point when;
  long sent;
};

long SentBy(const std::vector<Sample>& samples, Clock::time_point when) {
  long sent = -1;
  for (const Sample& s : samples)
    if (s.when <= when) sent = s.sent;
  return sent;
}

// A run that continued the file, recorded for a second and paused: the
// frames the instrument sent from Go until the PAUSED record (the recorder
// took the numbers at Go and once that record was in the file) and those of
// them that the file does not hold before it, as the recorder told them (the
// soak run's check) and as read here from the file (this test's own).
struct PausedRun {
  int status = -1;
  long sentFirst = -1, sentLast = -1;
  long reportedMissing = -1;
  long missingInFile = -1;
  std::string before, after;  // the file
};

class CrashTest : public ::testing::TestWithParam<Product> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zozoz-crash-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    std::filesystem::create_directories(root_ + "/C/DATA");
    std::string error;
    instrument_ = GetParam().startInstrument(&error);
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
  std::string File() { return ReadFile(root_ + "/C/DATA/" + GetParam().file); }
  FileSummary Summarize(const std::string& file, size_t from) {
    return SummarizeDataFile(file, from, GetParam().recordLength, RecordNumberOf(GetParam().product));
  }
  PausedRun RecordAndPause(const std::string& fault);

  std::string root_;
  pid_t running_ = -1;
  devsim::Device* instrument_ = nullptr;
  devsim::Device* gps_ = nullptr;
};

TEST_P(CrashTest, KilledWhileRecordingTheFileKeepsWholeRecordsAndIsContinued) {
  std::random_device seeder;
  unsigned seed = seeder();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killAfterMs(300, 2500);
  SCOPED_TRACE("random seed " + std::to_string(seed));
  const int length = GetParam().recordLength;

  long worstLossMs = 0;
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    std::string before = File();
    Recorder recorder = StartRecorder(GetParam(), {});
    ASSERT_GT(recorder.pid, 0);
    running_ = recorder.pid;
    ASSERT_EQ(NextLine(&recorder), "recording\n");
    // Go has taken: every frame sent from now on is to be recorded.
    const Clock::time_point go = Clock::now();
    const long sentAtGo = devsim::ReadNumberSent(kInstrumentPort);
    ASSERT_GE(sentAtGo, 0) << "devsim keeps no number of the frames it sent";
    std::vector<Sample> samples;
    Clock::time_point killAt = go + milliseconds(killAfterMs(random));
    // However early the kill, frames sent after Go are old enough to be due
    // (on a busy machine the instrument may have been slow to send any).
    for (;;) {
      Clock::time_point now = Clock::now();
      samples.push_back({now, devsim::ReadNumberSent(kInstrumentPort)});
      if (now >= killAt && SentBy(samples, now - kLossBound) > sentAtGo) break;
      std::this_thread::sleep_for(milliseconds(10));
    }
    killAt = Clock::now();
    ASSERT_EQ(::kill(recorder.pid, SIGKILL), 0);
    int status = Finish(&recorder);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::string after = File();
    ASSERT_GE(after.size(), before.size());
    EXPECT_EQ(after.compare(0, before.size(), before), 0) << "what the file held before changed";
    ASSERT_EQ(after.size() % length, 0u) << "a record cut short";
    FileSummary s = Summarize(after, before.size());
    ASSERT_TRUE(s.whole) << "a record is not whole";
    ASSERT_FALSE(s.frames.empty());
    EXPECT_EQ(s.missing, 0) << "frames missing between " << s.firstFrame << " and " << s.lastFrame;
    EXPECT_EQ(s.disordered, 0) << "frames recorded twice or out of order";
    const long due = SentBy(samples, killAt - kLossBound);
    EXPECT_LE(s.firstFrame, sentAtGo + 1) << "frames sent after Go were lost";
    EXPECT_GE(s.lastFrame, due) << "frames sent more than " << kLossBound.count() << " ms before the kill were lost";
    // The readings lost: those sent since the first frame the file lacks.
    Clock::time_point firstLost = killAt;
    for (const Sample& sample : samples) {
      if (sample.sent > s.lastFrame) {
        firstLost = sample.when;
        break;
      }
    }
    long lossMs = std::chrono::duration_cast<milliseconds>(killAt - firstLost).count();
    worstLossMs = std::max(worstLossMs, lossMs);
    std::printf("%s run %d: killed %lld ms after Go; frames %ld..%ld recorded, %ld..%ld due; frames sent in the last %ld ms not in the file\n",
                GetParam().name, run + 1,
                static_cast<long long>(std::chrono::duration_cast<milliseconds>(killAt - go).count()), s.firstFrame,
                s.lastFrame, sentAtGo + 1, due, lossMs);
    std::fflush(stdout);
  }
  std::printf("%s: at most %ld ms of readings lost at a kill\n", GetParam().name, worstLossMs);

  // After the last kill the file is continued once more and closed cleanly.
  PausedRun run = RecordAndPause("");
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0);
  EXPECT_EQ(run.after.compare(0, run.before.size(), run.before), 0);
  EXPECT_EQ(run.after.size() % length, 0u);
  ASSERT_GE(run.sentFirst, 0) << "the recorder told no frames sent between Go and PAUSE";
  EXPECT_GE(run.sentLast, run.sentFirst);
  EXPECT_EQ(run.missingInFile, 0) << "frames sent between Go and PAUSE are not in the file before its PAUSED record";
  EXPECT_EQ(run.reportedMissing, 0);
}

PausedRun CrashTest::RecordAndPause(const std::string& fault) {
  PausedRun run;
  run.before = File();
  Recorder recorder = StartRecorder(GetParam(), {"--seconds", "1", "--numbered"}, fault);
  running_ = recorder.pid;
  EXPECT_EQ(NextLine(&recorder), "recording\n");
  for (std::string line = NextLine(&recorder); !line.empty(); line = NextLine(&recorder))
    std::sscanf(line.c_str(), "sent-frames first %ld last %ld missing %ld", &run.sentFirst, &run.sentLast,
                &run.reportedMissing);
  run.status = Finish(&recorder);
  running_ = -1;
  run.after = File();
  FileSummary s = Summarize(run.after, run.before.size());
  EXPECT_GE(s.framesBeforePaused, 0) << "no PAUSED record";
  if (run.sentFirst >= 0) {
    CompareWithSent(&s, run.sentFirst, run.sentLast);
    run.missingInFile = s.sentMissing;
  }
  return run;
}

// The checks above fail on a program that loses the newest reading at PAUSE,
// and on one whose readings reach the file 1.5 s late (lost at PAUSE while
// held back), where a rule that excused the frames sent shortly before PAUSE
// would let them pass. The recorder plants each fault in the real program.
class PlantedLossTest : public CrashTest {};

TEST_P(PlantedLossTest, ALossAtTheEndOfTheLineFailsTheSoakAndTheCrashTest) {
  for (const char* fault : {"drop-newest", "hold-back"}) {
    SCOPED_TRACE(fault);
    PausedRun run = RecordAndPause(fault);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0);
    ASSERT_GE(run.sentFirst, 0);
    EXPECT_GE(run.reportedMissing, 1) << "the soak run would pass";
    EXPECT_GE(run.missingInFile, 1) << "the crash test would pass";
    EXPECT_EQ(run.reportedMissing, run.missingInFile);
  }
}

std::string TestName(const ::testing::TestParamInfo<Product>& info) {
  std::string name = info.param.name;
  std::erase(name, '-');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Products, CrashTest, ::testing::ValuesIn(kProducts), TestName);
// The faults are the writer's, whatever the instrument: one product shows it.
INSTANTIATE_TEST_SUITE_P(OneProduct, PlantedLossTest, ::testing::Values(kProducts[0]), TestName);

}  // namespace
