// A background file of a million points: converted from column text into
// temporary records, and drawn into the map's background tiles. Beside each
// the plain loop that does the least of its work, measured in the same run:
// for the conversion, reading the lines, strtod of both numbers and writing
// their temporary records; for the drawing, reading the records back, strtod of both
// coordinates and setting one pixel a point. The machine's load is printed
// with each.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "map/background_internal.h"
#include "settings/settings.h"

namespace {

const int kPoints = 1000000;

using Clock = std::chrono::steady_clock;

double Load() {
  std::ifstream in("/proc/loadavg");
  double load = 0.0;
  in >> load;
  return load;
}

// The best of three runs of a reference loop, in seconds.
template <typename Loop>
double BestOfThree(Loop loop) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    auto start = Clock::now();
    loop();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// Calls line(text, length) for every line of the file, read in 64 KB blocks.
template <typename Line>
void ForEachLine(const wchar_t* name, Line line) {
  HANDLE in = CreateFileW(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  std::vector<char> block(65536 + 256);
  size_t kept = 0;
  DWORD got = 0;
  while (ReadFile(in, block.data() + kept, 65536, &got, nullptr) && got > 0) {
    const char* at = block.data();
    const char* end = block.data() + kept + got;
    for (const char* lf; (lf = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr; at = lf + 1)
      line(at, static_cast<size_t>(lf - at));
    kept = static_cast<size_t>(end - at);
    std::memmove(block.data(), at, kept);
  }
  CloseHandle(in);
}

// The conversion's least work: both numbers of each line through strtod and
// written as the same temporary record, with no checks and no units.
void StrtodAndWriteLoop() {
  gBackgroundTempFile = CreateFileW(L"C:\\Temp\\REFERENC.$$$", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  BackgroundWriter* writer = new BackgroundWriter;
  ForEachLine(L"C:\\PLAN.TXT", [&](const char* text, size_t) {
    char* next = nullptr;
    const double easting = std::strtod(text, &next);
    WriteBackgroundRecord(writer, easting, std::strtod(next + 1, nullptr), 0, "");
  });
  FinishBackgroundWriter(writer);
  delete writer;
  CloseBackgroundTempFile();
}

// The drawing's least work: both coordinates of each temporary record
// through strtod, and one pixel set a point.
void StrtodAndPixelLoop(const wchar_t* temporary, std::vector<uint32_t>* pixels) {
  ForEachLine(temporary, [&](const char* text, size_t) {
    const long x = std::lround(std::strtod(text, nullptr) - gMapOrigin.easting);
    const long y = std::lround(std::strtod(text + 15, nullptr) - gMapOrigin.northing);
    (*pixels)[static_cast<size_t>((x + 500) & 1023) * 1024 + static_cast<size_t>((y + 500) & 1023)] = 0x0000FF;
  });
}

// A fresh program root with the source file and the temporary folder.
std::string MakeRoot() {
  static std::string root;
  if (!root.empty()) return root;
  char pattern[] = "/tmp/zozoz-bench-XXXXXX";
  root = mkdtemp(pattern);
  setenv("ZOZOZ_ROOT", root.c_str(), 1);
  std::filesystem::create_directories(root + "/C/Temp");
  std::ofstream out(root + "/C/PLAN.TXT", std::ios::binary);
  // A 1 km square of survey points, one every metre along 1000 lines.
  char line[64];
  for (int i = 0; i < kPoints; ++i) {
    std::snprintf(line, sizeof line, "%.3f,%.3f\n", 500000.0 + (i % 1000), 5000000.0 + i / 1000);
    out << line;
  }
  lstrcpynW(gTempFolder, L"C:\\Temp\\", MAX_PATH);
  return root;
}

void SetUpMap() {
  gTileWidth = gTileHeight = 400;
  gTileStepX = gTileStepY = 399;
  gMapWindowWidth = gMapWindowHeight = 402;
  gMapWnd = nullptr;
  CreateStandardPens();
  CreatePalettePens();
  CreateMapMarkerPens(0);
  gMapOrigin = {5000500.0, 500500.0};
  gPixelsPerUnit = 1.0;  // the square is 1000 x 1000 pixels
  gGridInterval = 50.0;
  UpdateGridSpacing();
  gMapUnits = 0;
  gBgCoordType = 1;
  gBgDelimiter = 1;
  gBgEastingColumn = 0;
  gBgNorthingColumn = 1;
  gDataExtent = {-1e30, 1e30, -1e30, 1e30};
}

void Convert() {
  gBackgroundSourceFile =
      CreateFileW(L"C:\\PLAN.TXT", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  lstrcpynW(gBackgroundTempNames[0], L"PLANTXT.$00", BACKGROUND_NAME_CHARS);
  CreateBackgroundTempFile(0);
  ConvertAsciiBackgroundFile(1);
  CloseBackgroundTempFile();
}

void BM_ConvertMillionPointColumnFile(benchmark::State& state) {
  MakeRoot();
  SetUpMap();
  const double reference = BestOfThree(StrtodAndWriteLoop);
  double seconds = 0.0;
  for (auto _ : state) {
    auto start = Clock::now();
    Convert();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  if (gBgRecordCount != kPoints) state.SkipWithError("not every point converted");
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["reference_ms"] = reference * 1000.0;
  state.counters["x_reference"] = seconds / static_cast<double>(state.iterations()) / reference;
  state.counters["load"] = Load();
}
BENCHMARK(BM_ConvertMillionPointColumnFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Each iteration draws the background files onto a map without tiles; making
// the tiles is drawing's own cost, clearing them is not. The seconds taken.
double TimeDrawingOnFreshTiles(benchmark::State& state) {
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    DeleteMapTiles();
    state.ResumeTiming();
    auto start = Clock::now();
    DrawBackgroundFiles();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  return seconds;
}

void BM_DrawMillionPointBackground(benchmark::State& state) {
  MakeRoot();
  SetUpMap();
  Convert();
  gBackgroundFileCount = 1;
  gBackgroundFileStyles[0] = 0;  // small dots
  gBackgroundFileKinds[0] = 1;
  std::vector<uint32_t> pixels(1024 * 1024);
  const std::wstring temporary = std::wstring(L"C:\\Temp\\") + gBackgroundTempNames[0];
  const double reference = BestOfThree([&] { StrtodAndPixelLoop(temporary.c_str(), &pixels); });
  const double seconds = TimeDrawingOnFreshTiles(state);
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["reference_ms"] = reference * 1000.0;
  state.counters["x_reference"] = seconds / static_cast<double>(state.iterations()) / reference;
  state.counters["load"] = Load();
  gBackgroundFileCount = 0;
  DeleteMapTiles();
}
BENCHMARK(BM_DrawMillionPointBackground)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A file of a few far-apart points joined by lines (a wrong coordinate
// column, a stray point in a site plan) at the 40 m map size: the lines run
// from one side of the map's tiles to the other. What drawing it costs in
// time, in tiles and in the tiles' memory.
void BM_DrawFarApartLines(benchmark::State& state) {
  MakeRoot();
  SetUpMap();
  gPixelsPerUnit = 10.0;  // 40 m across the 400-pixel window
  lstrcpynW(gBackgroundTempNames[0], L"STARTXT.$00", BACKGROUND_NAME_CHARS);
  CreateBackgroundTempFile(0);
  BackgroundWriter* writer = new BackgroundWriter;
  // Four lines through the origin, their ends 39 km out: near the last tiles.
  const double far = 39000.0;
  const double ends[4][2] = {{far, far}, {far, -far}, {far, 0.0}, {0.0, far}};
  for (const auto& e : ends) {
    WriteBackgroundRecord(writer, gMapOrigin.easting - e[0], gMapOrigin.northing - e[1], 0, "");
    WriteBackgroundRecord(writer, gMapOrigin.easting + e[0], gMapOrigin.northing + e[1], 0, "");
    WriteBackgroundRecord(writer, kBackgroundBreak, kBackgroundBreak, 0, "");
  }
  FinishBackgroundWriter(writer);
  delete writer;
  CloseBackgroundTempFile();
  gBackgroundFileCount = 1;
  gBackgroundFileStyles[0] = 9;  // points joined by a thin line
  gBackgroundFileKinds[0] = 1;
  TimeDrawingOnFreshTiles(state);
  state.counters["tiles"] = MapTileCount();
  state.counters["tile_MB"] = MapTileMemoryBytes() / (1024.0 * 1024.0);
  state.counters["load"] = Load();
  gBackgroundFileCount = 0;
  DeleteMapTiles();
}
BENCHMARK(BM_DrawFarApartLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
