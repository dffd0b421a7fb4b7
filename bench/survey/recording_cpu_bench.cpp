// The program's own processor load while it records a line: the RI61-DI2
// streaming at full rate and the GPS at 10 Hz, played from a child process so
// their threads do not count. Logging, File (named in the save dialog) and
// Go are pressed as the operator does; then about ten seconds of recording
// are measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <automation.h>
#include <automation_dialogs.h>
#include <chrono>
#include <filesystem>
#include <string>

#include "app/product.h"
#include "devsim.h"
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
    double cpuBefore = CpuSeconds();
    auto wallBefore = std::chrono::steady_clock::now();
    Sleep(10000);
    double cpu = CpuSeconds() - cpuBefore;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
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
