// The program's own processor load for each product, in three steps of one
// run: two plain readers of the same ports (the floor any program reading
// these devices pays), the logging screen before Go, and a line being
// recorded. The instrument streams at its own rate and the GPS at 10 Hz,
// both played from a child process so their threads do not count. Logging,
// File (named in the save dialog) and Go are pressed as the operator does.
// Recording is also shown per thread (the user-interface thread, the two
// readers, and the rest together), so a change shows where it saved. Each
// figure is a share of one core and wake-ups a second, with the ratio to the
// plain readers and the machine's load at the time; the program's figures
// are medians over five stretches of each phase.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <automation.h>
#include <automation_dialogs.h>
#include <automation_draw.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/app_globals.h"
#include "common/product.h"
#include "devsim.h"
#include "instruments/ri61/ri61.h"
#include "io/gps_reader.h"
#include "tests/support/product_instrument.h"
#include "tests/support/soft_buttons.h"

namespace {

const int kInstrumentPort = 4;  // COM4 and COM6: the default settings' ports
const int kGPSPort = 6;
const DWORD kProgramSeconds = 20;  // each phase; ZOZOZ_BENCH_SECONDS sets another, e.g. for a profiler
// A phase is measured as this many stretches in a row, and each figure is
// the median over them: on this machine a thread is now and then charged for
// time it did not run (its virtual processor held back by the host), and one
// stretch can then show several times the cost of the next.
const int kStretchesPerPhase = 5;
const DWORD kReferenceSeconds = 5;

struct Product {
  const char* name;
  int product;
  const wchar_t* file;  // the data file, as named in the save dialog
  const char* fileName;  // the same, in the program's folder C/DATA
};

const Product kProducts[] = {
    {"RI61-DI2", PRODUCT_RI61DI2, L"C:\\DATA\\CPU1.T61", "CPU1.T61"},
    {"RI61-RE2", PRODUCT_RI61RE2, L"C:\\DATA\\CPU1.RX2", "CPU1.RX2"},
    {"RA31-VE2", PRODUCT_RA31, L"C:\\DATA\\CPU1.DAT", "CPU1.DAT"},
    {"RI38-4", PRODUCT_RI384, L"C:\\DATA\\CPU1.38A", "CPU1.38A"},
    {"MG601", PRODUCT_MG601, L"C:\\DATA\\CPU1.601", "CPU1.601"},
    {"CS-21", PRODUCT_CS21, L"C:\\DATA\\CPU1.R21", "CPU1.R21"},
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double LoadNow() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// What a thread has used so far: processor seconds and the times it was
// put on a processor (each wake-up counts one).
struct ThreadUse {
  double seconds = 0;
  double runs = 0;
};

// Every thread's use so far, by thread id: the scheduler's nanosecond count
// where the system keeps one, else the clock ticks of stat (runs unknown).
std::map<long, ThreadUse> ThreadUses() {
  std::map<long, ThreadUse> uses;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    long tid = std::stol(entry.path().filename().string());
    unsigned long long ns = 0, waited = 0, runs = 0;
    if (FILE* f = std::fopen((entry.path() / "schedstat").c_str(), "r")) {
      bool read = std::fscanf(f, "%llu %llu %llu", &ns, &waited, &runs) == 3;
      std::fclose(f);
      if (read) {
        uses[tid] = {static_cast<double>(ns) / 1e9, static_cast<double>(runs)};
        continue;
      }
    }
    if (FILE* f = std::fopen((entry.path() / "stat").c_str(), "r")) {
      // Fields 14 and 15 follow the name, which ends at the last ')'.
      char line[1024];
      unsigned long user = 0, system = 0;
      if (std::fgets(line, sizeof line, f)) {
        const char* rest = std::strrchr(line, ')');
        if (rest && std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) == 2)
          uses[tid].seconds = static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
      }
      std::fclose(f);
    }
  }
  return uses;
}

// The threads' use between two snapshots; `only` keeps just those thread ids
// (empty: all of them).
ThreadUse UseBetween(const std::map<long, ThreadUse>& before, const std::map<long, ThreadUse>& after,
                     const std::vector<long>& only = {}) {
  ThreadUse sum;
  for (const auto& [tid, use] : after) {
    if (!only.empty() && std::find(only.begin(), only.end(), tid) == only.end()) continue;
    auto earlier = before.find(tid);
    ThreadUse start = earlier == before.end() ? ThreadUse{} : earlier->second;
    sum.seconds += use.seconds - start.seconds;
    sum.runs += use.runs - start.runs;
  }
  return sum;
}

// What the process used over a stretch of wall time: the share of one core
// (all threads, from the system's account of the process) and wake-ups a
// second (all threads), and the snapshots for a closer look.
struct Stretch {
  double percent = 0;
  double wakeupsPerSecond = 0;
  double wall = 0;
  double load = 0;
  std::map<long, ThreadUse> before, after;
};

// With ZOZOZ_BENCH_DEBUG set, a stretch's start and end on the monotonic
// clock (as `perf record -k CLOCK_MONOTONIC` stamps its samples), so a
// profile can be cut to it with `perf report --time`.
void NoteStretchTime(const char* what) {
  if (!getenv("ZOZOZ_BENCH_DEBUG")) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "%s %lld.%06ld\n", what, static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
}

Stretch Measure(DWORD ms) {
  Stretch s;
  NoteStretchTime("stretch starts");
  s.before = ThreadUses();
  double cpuBefore = CpuSeconds();
  auto wallBefore = std::chrono::steady_clock::now();
  Sleep(ms);
  double cpu = CpuSeconds() - cpuBefore;
  s.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  s.after = ThreadUses();
  NoteStretchTime("stretch ends");
  s.percent = 100.0 * cpu / s.wall;
  s.wakeupsPerSecond = UseBetween(s.before, s.after).runs / s.wall;
  s.load = LoadNow();
  return s;
}

// The instrument of `product` on COM4, at its own rate.
// Forks the device player: it starts the product's instrument and a 10 Hz
// receiver, reports one byte ('1' when they play) and plays until its
// control pipe closes. Called before the process has threads.
pid_t StartDevicesInChild(int product, int* control) {
  int ready[2], stop[2];
  if (pipe(ready) != 0 || pipe(stop) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    close(stop[1]);
    std::string error;
    devsim::Device* instrument = StartProductInstrument(product, kInstrumentPort, &error);
    devsim::GPSOptions gps;
    gps.port = kGPSPort;
    gps.rateHz = 10.0;
    devsim::Device* receiver = instrument ? devsim::StartGPS(gps, &error) : nullptr;
    if (!receiver) std::fprintf(stderr, "devices: %s\n", error.c_str());
    char answer = receiver ? '1' : '0';
    if (write(ready[1], &answer, 1) != 1) _exit(1);
    char byte;
    while (receiver && read(stop[0], &byte, 1) > 0) {
    }
    if (receiver) devsim::Stop(receiver);
    if (instrument) devsim::Stop(instrument);
    _exit(0);
  }
  close(ready[1]);
  close(stop[0]);
  char answer = '0';
  if (child < 0 || read(ready[0], &answer, 1) != 1 || answer != '1') {
    close(ready[0]);
    close(stop[1]);
    if (child > 0) waitpid(child, nullptr, 0);
    return -1;
  }
  close(ready[0]);
  *control = stop[1];
  return child;
}

// What starts the instrument's flow of readings: the RI61 streams only once
// asked ('H', then 'X' for stream mode); the others stream unasked.
const char* StreamStart(int product) {
  return product == PRODUCT_RI61DI2 || product == PRODUCT_RI61RE2 ? "HX" : nullptr;
}

// Two plain readers of the devices' ports under `root`: each waits for bytes
// and reads whatever came, into nothing, once it has started the flow as the
// program would. Their use over `seconds` is the floor.
Stretch MeasurePlainReaders(const std::string& root, int product, DWORD seconds) {
  int stop[2];
  if (pipe(stop) != 0) return {};
  std::atomic<int> started{0};
  std::vector<long> tids(2, 0);
  auto reader = [&](int port, int slot, const char* start) {
    tids[slot] = static_cast<long>(syscall(SYS_gettid));
    std::string link = root + "/dev/COM" + std::to_string(port);
    int fd = open(link.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      termios tio;
      if (tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
      }
      if (start && write(fd, start, strlen(start)) < 0) std::perror("starting the instrument");
    }
    ++started;
    char bytes[4096];
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop[0], POLLIN, 0}};
    while (fd >= 0 && poll(fds, 2, -1) > 0 && !fds[1].revents)
      if (read(fd, bytes, sizeof bytes) <= 0) break;
    if (fd >= 0) close(fd);
  };
  std::thread instrument(reader, kInstrumentPort, 0, StreamStart(product)), gps(reader, kGPSPort, 1, nullptr);
  while (started < 2) Sleep(1);
  Sleep(500);  // past the first burst
  Stretch s;
  s.before = ThreadUses();
  auto wallBefore = std::chrono::steady_clock::now();
  Sleep(seconds * 1000);
  s.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  s.after = ThreadUses();
  ThreadUse use = UseBetween(s.before, s.after, tids);
  s.percent = 100.0 * use.seconds / s.wall;
  s.wakeupsPerSecond = use.runs / s.wall;
  s.load = LoadNow();
  close(stop[1]);
  instrument.join();
  gps.join();
  close(stop[0]);
  return s;
}

// The logging screen shown from the start screen; true once it is.
bool ShowLoggingScreen() {
  HWND frame = AutomationFindWindow(L"Zozoz", nullptr);
  HWND logging = frame ? AutomationFindWindow(L"Button", L"&Logging", 420, frame) : nullptr;
  if (!logging || !AutomationClick(logging)) return false;
  return FindSoftButton(L"&File") != nullptr;
}

// File with its name answered, then Go; true once recording runs.
bool StartRecording(const wchar_t* file) {
  return PressSoftButton(L"&File") && AutomationAnswerFileDialog(file) && PressSoftButton(L"&Go") &&
         FindSoftButton(L"P A U S E") != nullptr;
}

using Counters = std::map<std::string, double>;

void AddStretch(Counters* c, const char* name, const Stretch& s, const Stretch& reference) {
  const std::string n = name;
  (*c)[n + "_percent"] = s.percent;
  (*c)[n + "_wakeups_per_s"] = s.wakeupsPerSecond;
  (*c)[n + "_load"] = s.load;
  if (&s != &reference && reference.percent > 0) (*c)[n + "_to_plain_readers"] = s.percent / reference.percent;
}

// A stretch's per-thread shares of one core, and wake-ups a second: the
// user-interface thread, the instrument and GPS readers, and the rest
// together.
void AddThreadShares(Counters* c, const char* stretch, const Stretch& s) {
  long ui = 0;
  AutomationRunOnUiThread([&] { ui = static_cast<long>(GetCurrentThreadId()); });
  const long instrument = gInstrumentThread ? static_cast<long>(GetThreadId(gInstrumentThread)) : -1;
  const long gps = gGPSThread ? static_cast<long>(GetThreadId(gGPSThread)) : -1;
  std::vector<long> rest;
  for (const auto& [tid, use] : s.after)
    if (tid != ui && tid != instrument && tid != gps) rest.push_back(tid);
  if (getenv("ZOZOZ_BENCH_DEBUG")) {
    std::fprintf(stderr, "%s tids: ui %ld instrument %ld gps %ld\n", stretch, ui, instrument, gps);
    for (long tid : rest) {
      auto b = s.before.find(tid);
      std::fprintf(stderr, "%s tid %ld before %d %.3f/%.0f after %.3f/%.0f\n", stretch, tid, b != s.before.end(),
                   b != s.before.end() ? b->second.seconds : -1.0, b != s.before.end() ? b->second.runs : -1.0,
                   s.after.at(tid).seconds, s.after.at(tid).runs);
    }
  }
  const std::pair<const char*, ThreadUse> groups[] = {{"ui", UseBetween(s.before, s.after, {ui})},
                                                      {"instrument", UseBetween(s.before, s.after, {instrument})},
                                                      {"gps", UseBetween(s.before, s.after, {gps})},
                                                      {"other", UseBetween(s.before, s.after, rest)}};
  for (const auto& [name, use] : groups) {
    (*c)[std::string(stretch) + "_" + name + "_percent"] = 100.0 * use.seconds / s.wall;
    (*c)[std::string(stretch) + "_" + name + "_wakeups_per_s"] = use.runs / s.wall;
  }
}

// A phase of the program (before Go, recording): its stretches' figures,
// each the median over them.
void AddPhase(Counters* c, const char* name, DWORD seconds, const Stretch& reference) {
  std::map<std::string, std::vector<double>> figures;
  const DWORD ms = std::max<DWORD>(1000, seconds * 1000 / kStretchesPerPhase);
  for (int i = 0; i < kStretchesPerPhase; ++i) {
    const Stretch s = Measure(ms);
    Counters one;
    AddStretch(&one, name, s, reference);
    AddThreadShares(&one, name, s);
    for (const auto& [figure, value] : one) figures[figure].push_back(value);
  }
  for (auto& [figure, values] : figures) {
    std::sort(values.begin(), values.end());
    (*c)[figure] = values[values.size() / 2];
  }
}

DWORD ProgramSeconds() {
  const char* seconds = getenv("ZOZOZ_BENCH_SECONDS");
  return seconds && std::atoi(seconds) > 0 ? static_cast<DWORD>(std::atoi(seconds)) : kProgramSeconds;
}

// The whole measurement of one product, in a process of its own (the
// program runs once a process): the devices, the plain readers, then the
// program before Go and recording. "error" carries 1 when it failed.
Counters MeasureProduct(const Product& p) {
  Counters c{{"error", 1}};
  char tmpl[] = "/tmp/zozoz-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return c;
  const std::string root = tmpl;
  setenv("ZOZOZ_ROOT", root.c_str(), 1);
  setenv("ZOZOZ_SCREEN", "1280x800", 1);
  // Sounds are played as on a machine with a sound card: SDL's dummy driver
  // runs the audio thread a card would, where this machine may have none.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::filesystem::create_directories(root + "/C/DATA");
  gProduct = p.product;
  gNavEdition = 0;
  gRI61NormSamples = 3;
  int control = -1;
  pid_t devices = StartDevicesInChild(p.product, &control);  // before the process has threads
  if (devices > 0) {
    Stretch reference = MeasurePlainReaders(root, p.product, kReferenceSeconds);
    // As the program's own start does: nothing here reads back the texts drawn.
    plat::RecordTexts(false);
    if (AutomationStartProgram() && ShowLoggingScreen()) {
      Sleep(1000);  // the readers settle
      AddStretch(&c, "plain_readers", reference, reference);
      AddPhase(&c, "before_go", ProgramSeconds(), reference);
      const std::string file = root + "/C/DATA/" + p.fileName;
      if (StartRecording(p.file)) {
        std::error_code error;
        uintmax_t bytesBefore = std::filesystem::file_size(file, error);
        auto wallBefore = std::chrono::steady_clock::now();
        AddPhase(&c, "recording", ProgramSeconds(), reference);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        uintmax_t bytesAfter = std::filesystem::file_size(file, error);
        c["bytes_recorded_per_second"] = static_cast<double>(bytesAfter - bytesBefore) / wall;
        c["error"] = 0;
        PressSoftButton(L"P A U S E");
      }
    }
    if (AutomationProgramRunning()) AutomationStopProgram();
    close(control);
    waitpid(devices, nullptr, 0);
  }
  std::filesystem::remove_all(root);
  return c;
}

void BM_ProductCpuLoad(benchmark::State& state) {
  const Product& p = kProducts[state.range(0)];
  state.SetLabel(p.name);
  for (auto _ : state) {
    int results[2];
    if (pipe(results) != 0) return state.SkipWithError("no pipe");
    pid_t child = fork();
    if (child == 0) {
      close(results[0]);
      std::string lines;
      for (const auto& [name, value] : MeasureProduct(p)) lines += name + " " + std::to_string(value) + "\n";
      _exit(write(results[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size()) ? 0 : 1);
    }
    close(results[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(results[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(results[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    Counters c;
    char name[128];
    double value;
    for (const char* at = text.c_str(); std::sscanf(at, "%127s %lf", name, &value) == 2;) {
      c[name] = value;
      at = std::strchr(at, '\n');
      if (!at) break;
      ++at;
    }
    if (c.empty() || c["error"] != 0) return state.SkipWithError("the program did not record");
    c.erase("error");
    for (const auto& [counter, v] : c) state.counters[counter] = v;
  }
}
BENCHMARK(BM_ProductCpuLoad)->DenseRange(0, std::size(kProducts) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
