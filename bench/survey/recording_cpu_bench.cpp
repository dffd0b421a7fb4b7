// The program's own processor load while it records a line: the RI61-DI2
// streaming at full rate and the GPS at 10 Hz, played from a child process so
// their threads do not count. Logging, File (named in the save dialog) and
// Go are pressed as the operator does; then about ten seconds of recording
// are measured, in all and per thread (the user-interface thread, the two
// readers, and the rest together), so a change shows where it saved.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <automation.h>
#include <automation_dialogs.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "common/app_globals.h"
#include "common/product.h"
#include "devsim.h"
#include "io/gps_reader.h"
#include "instruments/em/ri61.h"
#include "tests/support/soft_buttons.h"
#include "tools/devsim/ri61.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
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

// Per-thread shares of one core, and wake-ups a second, over `wall` seconds
// as benchmark counters: the user-interface thread, the instrument and GPS
// readers, and the rest together.
void CountThreadShares(benchmark::State& state, const std::map<long, ThreadUse>& before,
                       const std::map<long, ThreadUse>& after, double wall) {
  long ui = 0;
  AutomationRunOnUiThread([&] { ui = static_cast<long>(GetCurrentThreadId()); });
  const long instrument = gInstrumentThread ? static_cast<long>(GetThreadId(gInstrumentThread)) : -1;
  const long gps = gGPSThread ? static_cast<long>(GetThreadId(gGPSThread)) : -1;
  ThreadUse uiUse, instrumentUse, gpsUse, restUse;
  for (const auto& [tid, use] : after) {
    auto earlier = before.find(tid);
    ThreadUse start = earlier == before.end() ? ThreadUse{} : earlier->second;
    ThreadUse& group = tid == ui ? uiUse : tid == instrument ? instrumentUse : tid == gps ? gpsUse : restUse;
    group.seconds += use.seconds - start.seconds;
    group.runs += use.runs - start.runs;
  }
  const std::pair<const char*, const ThreadUse*> groups[] = {
      {"ui", &uiUse}, {"instrument", &instrumentUse}, {"gps", &gpsUse}, {"other", &restUse}};
  for (const auto& [name, use] : groups) {
    state.counters[std::string(name) + "_percent"] = 100.0 * use->seconds / wall;
    state.counters[std::string(name) + "_wakeups_per_s"] = use->runs / wall;
  }
}

// Forks the device player: it starts both devices, reports one byte ('1'
// when they play) and plays until its control pipe closes.
pid_t StartDevicesInChild(int* control) {
  int ready[2], stop[2];
  if (pipe(ready) != 0 || pipe(stop) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    close(stop[1]);
    std::string error;
    devsim::RI61Options ri61;
    ri61.port = 4;
    ri61.mode = "stream";
    devsim::GPSOptions gps;
    gps.port = 6;
    gps.rateHz = 10.0;
    devsim::Device* instrument = devsim::StartRI61(ri61, &error);
    devsim::Device* receiver = instrument ? devsim::StartGPS(gps, &error) : nullptr;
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

// Logging, File with its name answered, Go; true once recording runs.
bool StartRecording() {
  HWND frame = AutomationFindWindow(L"Zozoz", nullptr);
  HWND logging = frame ? AutomationFindWindow(L"Button", L"&Logging", 420, frame) : nullptr;
  return logging && AutomationClick(logging) && PressSoftButton(L"&File") &&
         AutomationAnswerFileDialog(L"C:\\DATA\\CPU1.T61") && PressSoftButton(L"&Go") &&
         FindSoftButton(L"P A U S E") != nullptr;
}

void BM_RecordingCpuLoad(benchmark::State& state) {
  char tmpl[] = "/tmp/zozoz-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return state.SkipWithError("no temporary folder");
  std::string root = tmpl;
  setenv("ZOZOZ_ROOT", root.c_str(), 1);
  setenv("ZOZOZ_SCREEN", "1280x800", 1);
  std::filesystem::create_directories(root + "/C/DATA");
  gProduct = PRODUCT_RI61DI2;
  gNavEdition = 0;
  gRI61NormSamples = 3;

  int control = -1;
  pid_t devices = StartDevicesInChild(&control);  // before the program has threads
  if (devices < 0) return state.SkipWithError("the device emulators did not start");
  bool recording = AutomationStartProgram() && StartRecording();
  for (auto _ : state) {
    if (!recording) {
      state.SkipWithError("recording did not start");
      break;
    }
    std::string file = root + "/C/DATA/CPU1.T61";
    uintmax_t bytesBefore = std::filesystem::file_size(file);
    std::map<long, ThreadUse> threadsBefore = ThreadUses();
    double cpuBefore = CpuSeconds();
    auto wallBefore = std::chrono::steady_clock::now();
    Sleep(10000);
    double cpu = CpuSeconds() - cpuBefore;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    CountThreadShares(state, threadsBefore, ThreadUses(), wall);
    state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
    state.counters["bytes_recorded_per_second"] =
        static_cast<double>(std::filesystem::file_size(file) - bytesBefore) / wall;
  }
  if (recording) PressSoftButton(L"P A U S E");
  if (AutomationProgramRunning()) AutomationStopProgram();
  close(control);
  waitpid(devices, nullptr, 0);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_RecordingCpuLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
