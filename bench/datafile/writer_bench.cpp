// Recording 27-byte reading records through the data-file writer: the time
// of one record, and the spread of record times while the writer's own
// background sync runs every 250 ms (goal: p99.9 under 100 us).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "datafile/datafile.h"

namespace {

// A fresh C: root holding the open data file BENCH.T61 while it lives.
struct BenchFile {
  std::string dir, folder;
  bool open = false;
  BenchFile() {
    char root[] = "/tmp/zozoz-bench-XXXXXX";
    if (!mkdtemp(root)) return;
    dir = root;
    setenv("ZOZOZ_ROOT", dir.c_str(), 1);
    folder = dir + "/C";
    mkdir(folder.c_str(), 0755);
    gRecordLength = 27;
    open = DataFileOpen(L"C:\\BENCH.T61");
  }
  ~BenchFile() {
    DataFileClose();
    unlink((folder + "/BENCH.T61").c_str());
    rmdir(folder.c_str());
    rmdir(dir.c_str());
  }
};

// A reading record: raw instrument bytes, the tick, LF.
void MakeRecord(char (&record)[27]) {
  for (int i = 0; i < 16; ++i) record[i] = static_cast<char>(0x80 + i);
  memcpy(record + 16, "  12345678", 10);
  record[26] = '\n';
}

void BM_WriteReadingRecord(benchmark::State& state) {
  BenchFile file;
  if (!file.open) return state.SkipWithError("cannot open the data file");
  char record[27];
  MakeRecord(record);
  for (auto _ : state) benchmark::DoNotOptimize(DataFileWrite(record, sizeof record));
}
BENCHMARK(BM_WriteReadingRecord);

// Records every 200 us for about three seconds (a dozen background syncs);
// reports the 50th, 99th and 99.9th percentile of one record's time.
void BM_WriteLatencyWhileSyncing(benchmark::State& state) {
  BenchFile file;
  if (!file.open) return state.SkipWithError("cannot open the data file");
  char record[27];
  MakeRecord(record);
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    std::vector<double> us;
    us.reserve(15000);
    auto end = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < end) {
      auto before = Clock::now();
      if (!DataFileWrite(record, sizeof record)) return state.SkipWithError("a write failed");
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[static_cast<size_t>(q * static_cast<double>(us.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = us.back();
    state.counters["records"] = static_cast<double>(us.size());
  }
}
BENCHMARK(BM_WriteLatencyWhileSyncing)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
