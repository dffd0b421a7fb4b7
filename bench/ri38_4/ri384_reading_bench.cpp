// One RI38-4 frame from the reader's hand-over to the record written: the
// frame copied into the record buffer, then the whole handler while logging
// (decode, averaging, re-encoding, the record through the data-file writer
// into a real file, station, colour entry, numbers, bars and strip charts)
// drawing into a window of the screen's size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "common/app_globals.h"
#include "common/product.h"
#include "bench/bench_line.h"
#include "datafile/datafile.h"
#include "instruments/ri38_4/ri384.h"
#include "instruments/ri61/ri61.h"
#include "instruments/shared/calibration_block.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

const unsigned char kFrame[27] = {'T',  0x06, 0x86, 0xB0, 0xD1, 0xBA, 0x86, 0x20, 0xCF, 0xC8, 0x84, 0x8C, 0xFF, 0xFE,
                                  0x85, 0x99, 0xCF, 0xB4, 0x00, 0x38, 0x00, 0x39, 0x00, 0xE6, 0x00, 0xE6, 0};

// drawWindows 0 measures the record path alone: decode, average, re-encode,
// write, count; 1 adds the displays of a logging screen.
void RunHandOverToRecord(benchmark::State& state, bool drawWindows) {
  const std::string root = OpenBenchLine(PRODUCT_RI384, RI384_RECORD_BYTES, L"C:\\DATA\\BENCH.38A");
  if (root.empty()) {
    state.SkipWithError("cannot open the data file");
    return;
  }
  HWND hwnd = drawWindows ? CreateBenchScreen(L"RI384BenchWnd") : nullptr;
  gScreenLogWnd = gNumbersWnd = gCurveWnd2 = gCurveWnd3 = gBarQWnd = gBarIWnd = hwnd;
  gLoggingState = LOG_LOGGING;
  gCalibMode = CALIB_MODE_NONE;
  gRecordsPerMessage = 1;
  gSurveyMode = SURVEY_AUTO;
  gColorMapView = 1;
  gCollectColors = 1;
  gColorStep = 1.0;
  gProfilePlotWidth = 400;
  gCurveWindowHeight = 200;
  RunFramesToRecords(state, kFrame, sizeof kFrame, gLastRecordTick, 100, hwnd, WM_RI384_READING, OnRI384Reading);
  if (hwnd) DestroyWindow(hwnd);
  CloseBenchLine(root);
}

void BM_RI384FrameToRecord(benchmark::State& state) { RunHandOverToRecord(state, false); }
void BM_RI384FrameToRecordAndDisplays(benchmark::State& state) { RunHandOverToRecord(state, true); }

BENCHMARK(BM_RI384FrameToRecord)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RI384FrameToRecordAndDisplays)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
