// The map's costs on a 500-pixel map window at the 40 m map size: the memory
// the tiles of a straight survey line keep, per kilometre, at the 40 m and
// the 1 m map size; painting one fix's colour swath live, with and without
// the view shown; rebuilding the map from a data file of 100,000 positions,
// warm, fresh and cold; a zoom step in and out of the reviewed map; and
// panning across the survey's tiles; a fix before Go, which moves only the
// cursor cross, against the same fix showing the whole view again; and the
// show of a fix after Go, which takes from the tiles only what the fix drew,
// against a show of the whole view.
//
// Each figure comes with a reference measured in the same run, and the
// machine's load beside it (the machine is shared): a rebuild or zoom step
// against reading the same file once with plain reads, the tiles' memory
// against whole 32-bit tiles for every tile the line covers.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/logscreen/commands.h"
#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "datafile/record_builders.h"
#include "instruments/ri61/ri61.h"
#include "io/gps_fix_projection.h"
#include "map/map_internal.h"
#include "map/map_services.h"
#include "map/track_painter.h"
#include "settings/settings.h"

namespace {

const int kTileSide = 498;           // a 500-pixel map window
const int kReadingsPerFix = 18;      // the RI61-DI2 streams 18 readings a second
const double kStepMetres = 1.2;      // one fix a second at a walking pace
const double kLineMetres = 100.0;    // zig-zag lines 100 m long,
const double kSpacingMetres = 2.0;   // 2 m apart

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The one-minute load average, as /proc/loadavg gives it.
double Load() {
  std::ifstream in("/proc/loadavg");
  double load = 0.0;
  in >> load;
  return load;
}

std::string MakeRoot() {
  char root[] = "/tmp/zozoz-mapbench-XXXXXX";
  std::string dir = mkdtemp(root);
  setenv("ZOZOZ_ROOT", dir.c_str(), 1);
  setenv("ZOZOZ_HEADLESS", "1", 0);
  mkdir((dir + "/C").c_str(), 0755);
  return dir;
}

// A map window of the tile's size (and its border), so that clearing the
// map, the notices and showing the view cost what they cost on the screen.
HWND MapWindow() {
  static HWND window = [] {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"BenchMapWnd";
    RegisterClassW(&wc);
    return CreateWindowExW(0, L"BenchMapWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, kTileSide + 2, kTileSide + 2,
                           nullptr, nullptr, nullptr, nullptr);
  }();
  return window;
}

void SetMapSize(LONG size) {
  gMapSize = size;
  gPixelsPerUnit = static_cast<double>(kTileSide) / gMapSize;
  UpdateGridSpacing();
}

void SetUpMap(LONG mapSize = 40) {
  gTileWidth = gTileHeight = kTileSide;
  gTileStepX = gTileStepY = kTileSide - 1;
  gMapWindowWidth = gMapWindowHeight = kTileSide + 2;
  gMapWnd = nullptr;
  gMapVisible = 0;
  gMapReviewMode = 0;
  gRecordLength = 27;
  gRecordLastIndex = 26;
  static bool pens = (CreateStandardPens(), CreatePalettePens(), CreateMapMarkerPens(0), true);
  (void)pens;
  gMapOrigin = {4829486.0, 612115.0};
  gDataExtent = {gMapOrigin.northing, gMapOrigin.northing, gMapOrigin.easting, gMapOrigin.easting};
  gGridType = 0;
  gGridInterval = 2.0;
  SetMapSize(mapSize);
  gColorMapView = 1;
  gScaleMin1 = -6000.0;
  gScaleMax1 = 6000.0;
  gColorStep = (gScaleMax1 - gScaleMin1) / 50;
  gSwathEdge1 = gSwathEdge2 = 0.5;
  gGPSOffsetY = 0.0;
  gSensorCount = 0;
  gPositionSize = 2;
  gRI61Type = 0;
  gRI61TypeNCC = 0;
  gTileColumnMin = gTileRowMin = 0;
  gTileColumnMax = gTileRowMax = MAP_TILE_STORE_SIDE - 1;
  gViewTile = {kTileSide / 2, kTileSide / 2, MAP_ORIGIN_TILE, MAP_ORIGIN_TILE};
  DeleteMapTiles();
  gPainterReady = 0;
  gMapTrackState = 0;
  StartTrackAtGo();
}

// Where the walker is after n fixes, in map units: on a zig-zag, or on a
// straight line east.
void ZigZagAt(long n, double* easting, double* northing) {
  double d = n * kStepMetres, leg = kLineMetres + kSpacingMetres;
  double k = std::floor(d / leg), r = d - k * leg;
  bool out = std::fmod(k, 2.0) == 0.0;
  double along = r < kLineMetres ? (out ? r : kLineMetres - r) : (out ? kLineMetres : 0.0);
  double across = k * kSpacingMetres + (r < kLineMetres ? 0.0 : r - kLineMetres);
  *northing = gMapOrigin.northing + along;
  *easting = gMapOrigin.easting + across;
}

void StraightAt(long n, double* easting, double* northing) {
  *northing = gMapOrigin.northing;
  *easting = gMapOrigin.easting + n * kStepMetres;
}

// A zig-zag of 12 m lines about the middle of the 40 m view, over and over.
void MiddleZigZagAt(long n, double* easting, double* northing) {
  const double leg = 12.0;
  const long perLine = static_cast<long>(leg / kStepMetres);
  const long line = n / perLine, step = n % perLine;
  const double along = (line % 2 == 0 ? step : perLine - step) * kStepMetres;
  *northing = gMapOrigin.northing - leg / 2 + along;
  *easting = gMapOrigin.easting - 6.0 + static_cast<double>(line % 6) * kSpacingMetres;
}

using Walk = void (*)(long n, double* easting, double* northing);

// One fix of a live survey: the readings since the last fix handed over,
// then the painter.
void LiveFix(long n, Walk walk = ZigZagAt) {
  for (int i = 0; i < kReadingsPerFix && gReadingsSinceFix < MAP_READINGS_PER_FIX; ++i)
    gReadingColors[gCollectRow][gReadingsSinceFix++] = static_cast<int>((n + i) % 50);
  HandOverColourRow(1, 1);
  double e, nn;
  walk(n, &e, &nn);
  PaintTrackSwath(nullptr, LOG_LOGGING, nn, e, n == 0 ? 0.0 : kStepMetres);
}

void StartLiveSurvey(const wchar_t* path, LONG mapSize = 40, Walk walk = ZigZagAt) {
  SetUpMap(mapSize);
  DataFileOpen(path);
  gColourCollectStarted = 0;
  gCollectRow = 0;
  gReadingsSinceFix = 0;
  LiveFix(0, walk);  // the first fix places the view
}

// The process's resident memory in bytes.
double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// A straight survey line east recorded live, `km` long at the map size:
// what its tiles keep in memory per kilometre (the store's live bitmaps and
// packed tiles; and how much the process grew, which counts the live
// bitmaps only the first time), against whole 32-bit tiles for every tile
// it covers.
void BM_StraightLineMemory(benchmark::State& state) {
  const LONG size = static_cast<LONG>(state.range(0));
  const double km = state.range(1) / 1000.0;
  std::string root = MakeRoot();
  for (auto _ : state) {
    DeleteMapTiles();
    malloc_trim(0);  // memory freed before counts as given back
    double before = ResidentBytes();
    StartLiveSurvey(L"C:\\LINE.T61", size, StraightAt);
    const long fixes = static_cast<long>(km * 1000.0 / kStepMetres);
    for (long n = 1; n <= fixes; ++n) LiveFix(n, StraightAt);
    const double resident = ResidentBytes() - before;
    const double kept = static_cast<double>(MapTileMemoryBytes());
    const double whole = static_cast<double>(MapTileCount()) * kTileSide * kTileSide * 4.0;
    const double mb = 1024.0 * 1024.0;
    state.counters["tiles"] = MapTileCount();
    state.counters["MB_per_km"] = kept / km / mb;
    state.counters["resident_MB_per_km"] = resident / km / mb;
    state.counters["whole_tiles_MB_per_km"] = whole / km / mb;
    state.counters["x_whole_tiles"] = kept / whole;
    state.counters["load"] = Load();
    std::printf(
        "straight line at %ld m, %.1f km: %d tiles keep %.1f MB (%.2f MB per km; the process grew %.1f MB); "
        "whole tiles would take %.1f MB\n",
        static_cast<long>(size), km, MapTileCount(), kept / mb, kept / km / mb, resident / mb, whole / mb);
    DataFileClose();
    DeleteMapTiles();
  }
}
BENCHMARK(BM_StraightLineMemory)
    ->Args({40, 10000})
    ->Args({1, 1000})
    ->ArgNames({"map_m", "line_m"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One fix of a live survey: its swath painted and, with arg 1, the map
// window showing the view that follows it.
void BM_PaintOneFixSwath(benchmark::State& state) {
  std::string root = MakeRoot();
  StartLiveSurvey(L"C:\\LIVE.T61");
  if (state.range(0) == 1) {
    gMapWnd = MapWindow();
    gMapVisible = 1;
  }
  long n = 1;
  for (auto _ : state) LiveFix(n++);
  state.counters["strokes_per_fix"] = kStepMetres * gPixelsPerUnit;
  state.counters["load"] = Load();
  gMapVisible = 0;
  gMapWnd = nullptr;
  DataFileClose();
  DeleteMapTiles();
}
BENCHMARK(BM_PaintOneFixSwath)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("shown")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Each iteration times run(false) and, beside it in the same run, run(true)
// with the whole view shown; both add up their seconds.
template <typename Run>
void AgainstWholeShow(benchmark::State& state, Run run, double* timed, double* whole) {
  for (auto _ : state) {
    const double seconds = run(false);
    state.SetIterationTime(seconds);
    *timed += seconds;
    *whole += run(true);
  }
}

// Fixes before Go on the shown map, the antenna stepping about in the middle
// of the view: each moves only the cursor cross, timed; beside it, in the
// same run, the same fixes with the whole view shown again each time.
void BM_FixBeforeGo(benchmark::State& state) {
  std::string root = MakeRoot();
  StartLiveSurvey(L"C:\\STANDBY.T61");
  gMapWnd = MapWindow();
  gMapVisible = 1;
  constexpr int kFixes = 50;
  auto fixes = [](bool whole) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kFixes; ++i) {
      if (whole) NoteMapViewChange();
      const double step = (i % 4) * 0.5;
      PaintTrackSwath(nullptr, LOG_STANDBY, gMapOrigin.northing + step, gMapOrigin.easting + step, 0.5);
    }
    return Seconds(start);
  };
  double crossOnly = 0.0, whole = 0.0;
  AgainstWholeShow(state, fixes, &crossOnly, &whole);
  state.SetItemsProcessed(state.iterations() * kFixes);
  state.counters["us_per_fix"] = crossOnly / static_cast<double>(state.iterations() * kFixes) * 1e6;
  state.counters["whole_show_us_per_fix"] = whole / static_cast<double>(state.iterations() * kFixes) * 1e6;
  state.counters["x_whole_show"] = whole > 0.0 ? crossOnly / whole : 0.0;
  state.counters["load"] = Load();
  gMapVisible = 0;
  gMapWnd = nullptr;
  DataFileClose();
  DeleteMapTiles();
}
BENCHMARK(BM_FixBeforeGo)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Fixes after Go on the shown map, walking about the middle of the view:
// each paints its swath into the tiles, then the view is shown. Timed, the
// show that takes from the tiles only the old cross and what the swath drew;
// beside it, in the same run, the show of the whole view after the next fix.
void BM_FixShownAfterSwath(benchmark::State& state) {
  std::string root = MakeRoot();
  StartLiveSurvey(L"C:\\SHOWN.T61", 40, MiddleZigZagAt);
  gMapWnd = MapWindow();
  long n = 1;
  long shows = 0, shownInPart = 0;
  auto fixShown = [&](bool whole) {
    LiveFix(n++, MiddleZigZagAt);  // painted; the map is not visible to the painter
    if (whole) NoteMapViewChange();
    const unsigned changes = MapViewChanges();
    const Clock::time_point start = Clock::now();
    ShowViewWithCursor();
    const double seconds = Seconds(start);
    if (!whole) {
      ++shows;
      if (MapViewChanges() == changes) ++shownInPart;
    }
    return seconds;
  };
  ShowViewWithCursor();
  double inPart = 0.0, whole = 0.0;
  AgainstWholeShow(state, fixShown, &inPart, &whole);
  state.counters["us_per_show"] = inPart / static_cast<double>(state.iterations()) * 1e6;
  state.counters["whole_show_us"] = whole / static_cast<double>(state.iterations()) * 1e6;
  state.counters["x_whole_show"] = whole > 0.0 ? inPart / whole : 0.0;
  state.counters["shown_in_part"] = shows > 0 ? static_cast<double>(shownInPart) / static_cast<double>(shows) : 0.0;
  state.counters["load"] = Load();
  gMapWnd = nullptr;
  DataFileClose();
  DeleteMapTiles();
}
BENCHMARK(BM_FixShownAfterSwath)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The survey of the rebuild and zoom benchmarks: a file of `fixes` positions
// as the program records it on the zig-zag, each fix with its readings, ten
// logged GPS sentences and its sensor line.
void RecordSurveyFile(long fixes) {
  StartLiveSurvey(L"C:\\SURVEY.T61");
  char sentence[] = "$GPGGA,120000.00,4336.59616,N,07936.64032,W,2,10,0.9,142.5,M,-35.4,M,,*55";
  std::string header(27, ' ');
  header.replace(0, 9, "X$STARTED");
  header[26] = '\n';
  DataFileWrite(header.data(), 27);
  unsigned char frame[16] = {'T', 0};
  frame[10] = 1500 >> 8;
  frame[11] = 1500 & 0xFF;
  std::string block;
  char group[SENTENCE_GROUP_CAPACITY];
  for (long n = 1; n <= fixes; ++n) {
    block.clear();
    for (int i = 0; i < kReadingsPerFix; ++i) {
      int16_t raw = static_cast<int16_t>(((n * kReadingsPerFix + i) % 600) - 300);
      frame[2] = static_cast<unsigned char>(raw >> 8);
      frame[3] = static_cast<unsigned char>(raw & 0xFF);
      char record[27];
      BuildRI61DI2ReadingRecord(frame, 1000, 26, record);
      block.append(record, 27);
    }
    for (int s = 0; s < 10; ++s)
      block.append(group, BuildSentenceRecords(group, sentence, '@', '#', '!', s == 9 ? 'p' : ' ', n, 2000));
    DataFileWrite(block.data(), static_cast<DWORD>(block.size()));
    LiveFix(n);
  }
  DataFileSync();
}

long SurveyFixes() {
  // ZOZOZ_MAP_BENCH_FIXES makes it smaller, for a profiler.
  const char* asked = getenv("ZOZOZ_MAP_BENCH_FIXES");
  return asked ? std::atol(asked) : 100000;
}

// The survey file, recorded once for the benchmarks that read it.
void OpenSurvey() {
  static std::string root;
  if (root.empty()) {
    root = MakeRoot();
    RecordSurveyFile(SurveyFixes());
  }
  // ZOZOZ_MAP_BENCH_SIZE rebuilds at another map size (750: the whole
  // survey in the window, the replay with hardly a stroke to draw).
  const char* size = getenv("ZOZOZ_MAP_BENCH_SIZE");
  SetMapSize(size ? std::atol(size) : 40);
}

// Reading the open data file once from its start in 1 MB blocks, looking
// at each record's first byte: the least any replay of it costs.
double ReadFileOnce() {
  static std::vector<char> block(1 << 20);
  auto start = Clock::now();
  DWORD offset = 0, got = 0;
  long positions = 0;
  while ((got = DataFileReadAt(offset, block.data(), static_cast<DWORD>(block.size()))) > 0) {
    for (DWORD at = 0; at + 27 <= got; at += 27) positions += block[at] == '{';
    offset += got - got % 27;
    if (got < block.size()) break;
  }
  benchmark::DoNotOptimize(positions);
  return Seconds(start);
}

// The best of a few plain reads of the file, taken beside each benchmark.
double ReferenceRead() {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) best = std::min(best, ReadFileOnce());
  return best;
}

void ReportAgainstRead(benchmark::State& state, double seconds, long turns, double read) {
  state.counters["positions"] = static_cast<double>(SurveyFixes());
  state.counters["tiles"] = MapTileCount();
  state.counters["tiles_MB"] = MapTileMemoryBytes() / (1024.0 * 1024.0);
  state.counters["read_ms"] = read * 1000.0;
  state.counters["x_read"] = seconds / turns / read;
  state.counters["load"] = Load();
}

// Arg 0 rebuilds over the tiles of the rebuild before (warm). Arg 1 first
// empties the store, as a new survey does, and gives back to the system
// whatever memory the process freed (fresh). Arg 2 also changes the tile
// size and back, as a new screen layout does, so that the store makes every
// bitmap anew on memory the system hands out afresh (cold).
void BM_RebuildFromDataFile(benchmark::State& state) {
  OpenSurvey();
  const int memory = static_cast<int>(state.range(0));
  const double read = ReferenceRead();
  double seconds = 0.0;
  long turns = 0;
  RebuildMapTiles(2);
  ReplayDataFileByProduct();
  for (auto _ : state) {
    if (memory > 0) {
      state.PauseTiming();
      DeleteMapTiles();
      if (memory == 2) {
        gTileWidth = gTileHeight = kTileSide / 2;
        MapTileBitmap(MAP_LAYER_TRACK, MAP_ORIGIN_TILE, MAP_ORIGIN_TILE);
        gTileWidth = gTileHeight = kTileSide;
      }
      malloc_trim(0);
      state.ResumeTiming();
    }
    auto start = Clock::now();
    RebuildMapTiles(2);
    ReplayDataFileByProduct();
    seconds += Seconds(start);
    ++turns;
  }
  ReportAgainstRead(state, seconds, turns, read);
}
BENCHMARK(BM_RebuildFromDataFile)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("warm0_fresh1_cold2")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// One zoom step of the reviewed map, as the map keys make it (the size
// changes, the map is rebuilt from the file and the view shown): arg 117
// zooms in from 40 m, 118 out from 38 m.
void BM_ZoomStep(benchmark::State& state) {
  OpenSurvey();
  const int command = static_cast<int>(state.range(0));
  gMapWnd = MapWindow();
  gMapVisible = 1;
  gMapReviewMode = 1;
  gViewTileCol = gViewTileRow = MAP_ORIGIN_TILE;
  gViewTileOffsetX = gViewTileOffsetY = kTileSide / 2;
  const double read = ReferenceRead();
  const LONG from = command == CMD_MAP_ZOOM_IN ? 40 : 38;
  const int back = command == CMD_MAP_ZOOM_IN ? CMD_MAP_ZOOM_OUT : CMD_MAP_ZOOM_IN;
  SetMapSize(from);
  RebuildMapWithReplay(2);
  double seconds = 0.0;
  long turns = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    HandleMapKey(command);
    seconds += Seconds(start);
    ++turns;
    state.PauseTiming();
    HandleMapKey(back);
    state.ResumeTiming();
  }
  ReportAgainstRead(state, seconds, turns, read);
  gMapReviewMode = 0;
  gMapVisible = 0;
  gMapWnd = nullptr;
}
BENCHMARK(BM_ZoomStep)
    ->Arg(CMD_MAP_ZOOM_IN)
    ->Arg(CMD_MAP_ZOOM_OUT)
    ->ArgName("command")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Panning the reviewed map east across the survey's tiles, a map key's step
// at a time (the map area cleared and the view shown): each tile coming
// into view is shown from the tiles the survey left.
void BM_PanAcrossTheMap(benchmark::State& state) {
  OpenSurvey();
  RebuildMapTiles(2);
  ReplayDataFileByProduct();
  gMapWnd = MapWindow();
  gMapVisible = 1;
  gMapReviewMode = 1;
  gCursorBandPixels = 76;  // a pan step of 7 pixels
  gViewTileCol = MAP_ORIGIN_TILE;
  gViewTileRow = MAP_ORIGIN_TILE + 1;
  gViewTileOffsetX = 0;
  gViewTileOffsetY = 0;
  for (auto _ : state) {
    if (gViewTileCol + 2 >= gTileColumnMax) {  // back to the start, unmeasured
      state.PauseTiming();
      gViewTileCol = MAP_ORIGIN_TILE;
      state.ResumeTiming();
    }
    HandleMapKey(CMD_MAP_RIGHT);
  }
  state.counters["tiles"] = MapTileCount();
  state.counters["load"] = Load();
  gMapReviewMode = 0;
  gMapVisible = 0;
  gMapWnd = nullptr;
}
BENCHMARK(BM_PanAcrossTheMap)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
