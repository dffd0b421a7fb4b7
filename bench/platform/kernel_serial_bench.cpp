// Serial reads as the GPS reader makes them: one byte per ReadFile.
// Latency of a byte from the "device" to ReadFile (goal: under 1 ms), and the
// system calls the reading thread makes for a 10 Hz receiver sending GGA, GSA
// and RMC (goal: under 200 a second).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <unistd.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

// The reading thread's read and poll calls are counted on their way to the
// system (the only ones the port's read path makes; its locks are
// uncontended and the clock needs no system call).
namespace {
thread_local bool tCounting = false;
thread_local long tSystemCalls = 0;
}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  using Real = ssize_t (*)(int, void*, size_t);
  static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "read"));
  if (tCounting) ++tSystemCalls;
  return real(fd, buffer, count);
}

extern "C" int poll(struct pollfd* fds, nfds_t count, int timeoutMs) {
  using Real = int (*)(struct pollfd*, nfds_t, int);
  static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "poll"));
  if (tCounting) ++tSystemCalls;
  return real(fds, count, timeoutMs);
}

namespace {

// A pseudo-terminal linked as COM4 under a fresh root, opened with the GPS
// reader's time-outs.
struct PtyPort {
  std::string root;
  int master = -1, slave = -1;
  HANDLE port = INVALID_HANDLE_VALUE;

  bool Open() {
    char tmpl[] = "/tmp/zozoz-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    root = tmpl;
    setenv("ZOZOZ_ROOT", root.c_str(), 1);
    char name[256];
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return false;
    std::filesystem::create_directories(root + "/dev");
    std::filesystem::create_symlink(name, root + "/dev/COM4");
    port = CreateFileW(L"COM4:", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    COMMTIMEOUTS gps{50, 0, 50, 10, 50};
    return port != INVALID_HANDLE_VALUE && SetCommTimeouts(port, &gps);
  }
  ~PtyPort() {
    if (port != INVALID_HANDLE_VALUE) CloseHandle(port);
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
    if (!root.empty()) std::filesystem::remove_all(root);
  }
};

void BM_PtyByteToReadFile(benchmark::State& state) {
  PtyPort pty;
  if (!pty.Open()) return state.SkipWithError("no pseudo-terminal");
  for (auto _ : state) {
    char out = '$', in = 0;
    DWORD n = 0;
    if (write(pty.master, &out, 1) != 1) state.SkipWithError("write failed");
    ReadFile(pty.port, &in, 1, &n, nullptr);
    if (n != 1 || in != '$') state.SkipWithError("byte lost");
  }
}
BENCHMARK(BM_PtyByteToReadFile)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Three seconds of a 10 Hz receiver, each sentence written as the receiver
// sends it, read byte by byte as the GPS reader does.
void BM_GPSReaderSystemCallsPerSecond(benchmark::State& state) {
  PtyPort pty;
  if (!pty.Open()) return state.SkipWithError("no pseudo-terminal");
  const char* sentences[] = {
      "$GPGGA,133524.00,4336.5940,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,*5B\r\n",
      "$GPGSA,A,3,01,07,08,11,13,17,27,28,30,,,,1.6,0.9,1.3*38\r\n",
      "$GPRMC,133524.00,A,4336.5940,N,07936.6403,W,0.05,12.3,131226,,,D*4B\r\n"};
  const int kSeconds = 3;
  for (auto _ : state) {
    std::atomic<bool> playing{true};
    std::thread receiver([&] {
      auto next = std::chrono::steady_clock::now();
      for (int cycle = 0; cycle < kSeconds * 10; ++cycle) {
        for (const char* s : sentences)
          if (write(pty.master, s, strlen(s)) < 0) break;
        next += std::chrono::milliseconds(100);
        std::this_thread::sleep_until(next);
      }
      playing = false;
    });
    long bytes = 0;
    auto start = std::chrono::steady_clock::now();
    tSystemCalls = 0;
    tCounting = true;
    while (playing) {
      unsigned char byte;
      DWORD got = 0;
      while (playing && ReadFile(pty.port, &byte, 1, &got, nullptr) && got == 1) ++bytes;
    }
    tCounting = false;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    receiver.join();
    state.counters["system_calls_per_second"] = tSystemCalls / seconds;
    state.counters["bytes_per_second"] = bytes / seconds;
  }
}
BENCHMARK(BM_GPSReaderSystemCallsPerSecond)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
