// One MG601 sentence from the port's bytes to the record written: the bytes
// through the sentence assembly, the hand-over into the record buffer, then
// the whole handler while logging (values, the record through the data-file
// writer into a real file, station, colour entry and, with the displays, the
// value panel, bars and both strip charts in a window of the screen's size).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "common/app_globals.h"
#include "common/product.h"
#include "bench/bench_line.h"
#include "datafile/datafile.h"
#include "instruments/ri61/ri61.h"
#include "instruments/sentence/mg601.h"
#include "map/map_services.h"
#include "sentence_bench.h"
#include "settings/settings.h"

namespace {

const char* const kWire[1] = {"$PBAR,418.3,360.7\r\n"};

void RunSentenceToRecord(benchmark::State& state, bool drawWindows) {
  const std::string root = OpenBenchLine(PRODUCT_MG601, MG601_RECORD_BYTES, L"C:\\DATA\\BENCH.601");
  if (root.empty()) {
    state.SkipWithError("cannot open the data file");
    return;
  }
  HWND hwnd = drawWindows ? CreateBenchScreen(L"MG601BenchWnd") : nullptr;
  gScreenLogWnd = gNumbersWnd = gCurveWnd2 = gCurveWnd3 = gBarQWnd = gBarIWnd = gDecayWnd = hwnd;
  gLoggingState = LOG_LOGGING;
  gSensorCount = 1;
  gColorMapView = 1;
  gCollectColors = 1;
  gScaleMin1 = 0.0;
  gScaleMax1 = 500.0;
  gColorStep = 10.0;
  gProfilePlotWidth = 400;
  gCurveWindowHeight = 200;
  RunSentencesToRecords(state, MG601SentenceFormat(), kWire, 1, hwnd, WM_MG601_READING, OnMG601Reading);
  if (hwnd) DestroyWindow(hwnd);
  CloseBenchLine(root);
}

void BM_MG601SentenceToRecord(benchmark::State& state) { RunSentenceToRecord(state, false); }
void BM_MG601SentenceToRecordAndDisplays(benchmark::State& state) { RunSentenceToRecord(state, true); }

BENCHMARK(BM_MG601SentenceToRecord)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MG601SentenceToRecordAndDisplays)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
