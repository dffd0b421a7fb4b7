// Recording one 27-byte reading record through the data-file writer.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "datafile/datafile.h"

static void BM_WriteReadingRecord(benchmark::State& state) {
  char root[] = "/tmp/zozoz-bench-XXXXXX";
  std::string dir = mkdtemp(root);
  setenv("ZOZOZ_ROOT", dir.c_str(), 1);
  std::string folder = dir + "/C";
  mkdir(folder.c_str(), 0755);
  gRecordLength = 27;
  if (!DataFileOpen(L"C:\\BENCH.T61")) {
    state.SkipWithError("cannot open the data file");
    return;
  }
  // A reading record: raw instrument bytes, the tick, LF.
  char record[27];
  for (int i = 0; i < 16; ++i) record[i] = static_cast<char>(0x80 + i);
  memcpy(record + 16, "  12345678", 10);
  record[26] = '\n';
  for (auto _ : state) benchmark::DoNotOptimize(DataFileWrite(record, sizeof record));
  DataFileClose();
  unlink((folder + "/BENCH.T61").c_str());
  rmdir(folder.c_str());
  rmdir(dir.c_str());
}
BENCHMARK(BM_WriteReadingRecord);
