// The map's costs on a 500-pixel map window at the 40 m map size: painting
// one fix's colour swath live, rebuilding the map from a data file of 28,800
// positions with their readings, and the memory a 10 km zig-zag survey
// leaves in the tile store (printed as the process's resident size).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "instruments/em/ri61.h"
#include "io/gps_fix_projection.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

const int kTileSide = 498;           // a 500-pixel map window
const int kReadingsPerFix = 18;      // the RI61-DI2 streams 18 readings a second
const double kStepMetres = 1.2;      // one fix a second at a walking pace
const double kLineMetres = 100.0;    // zig-zag lines 100 m long,
const double kSpacingMetres = 2.0;   // 2 m apart

std::string MakeRoot() {
  char root[] = "/tmp/zozoz-mapbench-XXXXXX";
  std::string dir = mkdtemp(root);
  setenv("ZOZOZ_ROOT", dir.c_str(), 1);
  setenv("ZOZOZ_HEADLESS", "1", 0);
  mkdir((dir + "/C").c_str(), 0755);
  return dir;
}

void SetUpMap() {
  gTileWidth = gTileHeight = kTileSide;
  gTileStepX = gTileStepY = kTileSide - 1;
  gMapWindowWidth = gMapWindowHeight = kTileSide + 2;
  gMapWnd = nullptr;
  gMapVisible = 0;
  gRecordLength = 27;
  gRecordLastIndex = 26;
  static bool pens = (CreateStandardPens(), CreatePalettePens(), CreateMapMarkerPens(0), true);
  (void)pens;
  gMapSize = 40;
  gPixelsPerUnit = static_cast<double>(kTileSide) / gMapSize;
  gMapOrigin = {4829486.0, 612115.0};
  gDataExtent = {gMapOrigin.northing, gMapOrigin.northing, gMapOrigin.easting, gMapOrigin.easting};
  gGridType = 0;
  gGridInterval = 2.0;
  UpdateGridSpacing();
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

// Where the walker is after n fixes on the zig-zag, in map units.
void ZigZagAt(long n, double* easting, double* northing) {
  double d = n * kStepMetres, leg = kLineMetres + kSpacingMetres;
  double k = std::floor(d / leg), r = d - k * leg;
  bool out = std::fmod(k, 2.0) == 0.0;
  double along = r < kLineMetres ? (out ? r : kLineMetres - r) : (out ? kLineMetres : 0.0);
  double across = k * kSpacingMetres + (r < kLineMetres ? 0.0 : r - kLineMetres);
  *northing = gMapOrigin.northing + along;
  *easting = gMapOrigin.easting + across;
}

// One fix of a live survey: the readings since the last fix handed over,
// then the painter.
void LiveFix(long n) {
  for (int i = 0; i < kReadingsPerFix && gReadingsSinceFix < MAP_READINGS_PER_FIX; ++i)
    gReadingColors[gCollectRow][gReadingsSinceFix++] = static_cast<int>((n + i) % 50);
  HandOverColourRow(1, 1);
  double e, nn;
  ZigZagAt(n, &e, &nn);
  PaintTrackSwath(nullptr, LOG_LOGGING, nn, e, n == 0 ? 0.0 : kStepMetres);
}

void StartLiveSurvey(const wchar_t* path) {
  SetUpMap();
  DataFileOpen(path);
  gColourCollectStarted = 0;
  gCollectRow = 0;
  gReadingsSinceFix = 0;
  LiveFix(0);  // the first fix places the view
}

// The process's resident memory in MB.
double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_PaintOneFixSwath(benchmark::State& state) {
  std::string root = MakeRoot();
  StartLiveSurvey(L"C:\\LIVE.T61");
  long n = 1;
  for (auto _ : state) LiveFix(n++);
  state.counters["strokes_per_fix"] = kStepMetres * gPixelsPerUnit;
  DataFileClose();
  DeleteMapTiles();
}
BENCHMARK(BM_PaintOneFixSwath)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A file of 28,800 positions as the program records it: each fix with its
// readings, ten logged GPS sentences and its sensor line.
std::string RecordSurveyFile(long fixes) {
  std::string root = MakeRoot();
  StartLiveSurvey(L"C:\\SURVEY.T61");
  char sentence[] = "$GPGGA,120000.00,4336.59616,N,07936.64032,W,2,10,0.9,142.5,M,-35.4,M,,*55";
  char header[27 * 3];
  std::memset(header, ' ', sizeof header);
  std::memcpy(header, "X$STARTED", 9);
  header[26] = '\n';
  DataFileWrite(header, 27);
  unsigned char frame[16] = {'T', 0};
  frame[10] = 1500 >> 8;
  frame[11] = 1500 & 0xFF;
  for (long n = 1; n <= fixes; ++n) {
    for (int i = 0; i < kReadingsPerFix; ++i) {
      int16_t raw = static_cast<int16_t>(((n * kReadingsPerFix + i) % 600) - 300);
      frame[2] = static_cast<unsigned char>(raw >> 8);
      frame[3] = static_cast<unsigned char>(raw & 0xFF);
      char record[27];
      BuildRI61DI2ReadingRecord(frame, 1000, 26, record);
      DataFileWrite(record, 27);
    }
    for (int s = 0; s < 10; ++s) WriteSentenceRecords(sentence, 2000, '@', '#', '!', s == 9 ? 'p' : ' ');
    LiveFix(n);
  }
  DataFileSync();
  return root;
}

// Arg: the map size in metres the map is rebuilt at (40, the default; 750,
// the size at which the whole survey fits the window).
void BM_RebuildFromDataFile(benchmark::State& state) {
  // ZOZOZ_MAP_BENCH_FIXES makes it smaller, for a profiler.
  const char* asked = getenv("ZOZOZ_MAP_BENCH_FIXES");
  const long fixes = asked ? std::atol(asked) : 28800;
  static std::string root;
  if (root.empty()) root = RecordSurveyFile(fixes);
  gMapSize = state.range(0);
  gPixelsPerUnit = static_cast<double>(kTileSide) / gMapSize;
  for (auto _ : state) {
    RebuildMapTiles(2);
    ReplayDataFileByProduct();
  }
  state.counters["positions"] = static_cast<double>(fixes);
  state.counters["tiles"] = MapTileCount();
  state.counters["strokes_per_fix"] = kStepMetres * gPixelsPerUnit;
  DeleteMapTiles();
}
BENCHMARK(BM_RebuildFromDataFile)
    ->Arg(40)
    ->Arg(750)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A 10 km zig-zag recorded live: what the tiles keep, as resident memory.
void BM_TenKilometreSurveyMemory(benchmark::State& state) {
  std::string root = MakeRoot();
  for (auto _ : state) {
    double before = ResidentMB();
    StartLiveSurvey(L"C:\\TENKM.T61");
    long fixes = static_cast<long>(10000.0 / kStepMetres);
    for (long n = 1; n <= fixes; ++n) LiveFix(n);
    double after = ResidentMB();
    state.counters["resident_MB"] = after;
    state.counters["tiles_MB"] = after - before;
    state.counters["tiles"] = MapTileCount();
    std::printf("10 km zig-zag: %d tiles, resident %.1f MB (%.1f MB more than before the survey)\n",
                MapTileCount(), after, after - before);
    DataFileClose();
    DeleteMapTiles();
  }
}
BENCHMARK(BM_TenKilometreSurveyMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
