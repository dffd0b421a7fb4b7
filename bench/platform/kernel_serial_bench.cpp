// Latency of a serial byte: written to a pseudo-terminal by the "device"
// until ReadFile on the port returns it. Goal: under 1 ms.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <stdlib.h>
#include <unistd.h>
#include <windows.h>

#include <filesystem>
#include <string>

namespace {

void BM_PtyByteToReadFile(benchmark::State& state) {
  char tmpl[] = "/tmp/zozoz-bench-XXXXXX";
  std::string root = mkdtemp(tmpl);
  setenv("ZOZOZ_ROOT", root.c_str(), 1);
  int master, slave;
  char name[256];
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  std::filesystem::create_directories(root + "/dev");
  std::filesystem::create_symlink(name, root + "/dev/COM4");
  HANDLE port = CreateFileW(L"COM4:", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  COMMTIMEOUTS gps{50, 0, 50, 10, 50};  // the GPS reader's settings
  SetCommTimeouts(port, &gps);
  for (auto _ : state) {
    char out = '$', in = 0;
    DWORD n = 0;
    if (write(master, &out, 1) != 1) state.SkipWithError("write failed");
    ReadFile(port, &in, 1, &n, nullptr);
    if (n != 1 || in != '$') state.SkipWithError("byte lost");
  }
  CloseHandle(port);
  close(master);
  close(slave);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_PtyByteToReadFile)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
