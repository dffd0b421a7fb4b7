// One CS-21 sentence from the reader's hand-over to the record written: the
// sentence assembled byte by byte from the wire, copied into the record
// buffer, then the whole handler while logging (values, pixel rows, the
// 65-byte record through the data-file writer into a real file, colour
// entry, station, numbers, bars, strip charts and, for the 'A' sentence, the
// attitude indicator) drawing into a window of the screen's size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "common/app_globals.h"
#include "common/product.h"
#include "bench/bench_line.h"
#include "datafile/datafile.h"
#include "instruments/ri61/ri61.h"
#include "instruments/sentence/cs21.h"
#include "instruments/sentence/sentence_reader.h"
#include "map/map_services.h"
#include "sentence_bench.h"
#include "settings/settings.h"

namespace {

const char* const kWire[3] = {
    "$PDLM1,112345.234,+1060.0,+730.00,+1440.0,+820.00*1B\r\n",
    "$PDLM2,112345.234,+1260.0,+830.00,+1640.0,+20.00*2F\r\n",
    "$PDLMA,+70.00,+30.0,-23.0,+30.0*64\r\n",
};

// drawWindows 0 measures the record path alone; 1 adds the displays of a
// logging screen. The three sentence types take turns.
void RunSentenceToRecord(benchmark::State& state, bool drawWindows) {
  const std::string root = OpenBenchLine(PRODUCT_CS21, CS21_RECORD_BYTES, L"C:\\DATA\\BENCH.R21");
  if (root.empty()) {
    state.SkipWithError("cannot open the data file");
    return;
  }
  HWND hwnd = drawWindows ? CreateBenchScreen(L"CS21BenchWnd") : nullptr;
  gScreenLogWnd = gNumbersWnd = gCurveWnd2 = gCurveWnd3 = gBarQWnd = gBarIWnd = hwnd;
  gLoggingState = LOG_LOGGING;
  gColorMapView = 1;
  gCollectColors = 1;
  gColorStep = 10.0;
  gScaleMin1 = 0.0;
  gScaleMax1 = 2000.0;
  gChartWidth = 400;
  gCurveWindowHeight = 200;
  gPanelIndent = 80;
  gIndicatorTop = 700;
  gIndicatorLeft = 20;
  RunSentencesToRecords(state, CS21SentenceFormat(), kWire, 3, hwnd, WM_CS21_READING, OnCS21Reading);
  if (hwnd) DestroyWindow(hwnd);
  CloseBenchLine(root);
}

void BM_CS21SentenceToRecord(benchmark::State& state) { RunSentenceToRecord(state, false); }
void BM_CS21SentenceToRecordAndDisplays(benchmark::State& state) { RunSentenceToRecord(state, true); }

BENCHMARK(BM_CS21SentenceToRecord)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CS21SentenceToRecordAndDisplays)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
