// One RI61-RE2 two-coil reading from the reader's hand-over to the record
// written: the frame copied into the record buffer, then the whole handler
// while logging (decode, normalization, the enhanced alarm on both coils,
// colour entry, the record through the data-file writer into a real file,
// station, drawing into a window).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "bench/bench_line.h"
#include "instruments/ri61/ri61_re2.h"
#include "ri61_test_state.h"

namespace {

// A frame as the reader holds it: 13 bytes, the first end byte, a NUL.
const unsigned char kWire[15] = {'T', 0xFF, 0x04, 0xD2, 0x01, 0x70, 0x09, 0x80, 0x02, 0xE9, 0x08, 0x34, 71, 0x7F, 0};

void BM_RI61RE2DualReadingHandOverToRecord(benchmark::State& state) {
  const std::string root = OpenBenchLine(PRODUCT_RI61RE2, 27, L"C:\\DATA\\BENCH.RX2");
  if (root.empty()) {
    state.SkipWithError("cannot open the data file");
    return;
  }
  gSensorCount = 1;
  FillRI61Ring(2100);
  gRI61Phase = RI61_PHASE_MEASURING;
  gLoggingState = LOG_LOGGING;
  gLoggingStartTick = 0;
  gColorMapView = 1;
  gCollectColors = 1;
  gColorStep = 10;
  gRE2AlarmType = 2;
  gRE2AlarmAudio = 0;
  HWND screen = CreateBenchScreen(L"RE2BenchScreen");
  gScreenLogWnd = gNumbersWnd = gCurveWnd2 = gCurveWnd3 = gBarQWnd = gBarIWnd = screen;
  RunFramesToRecords(state, kWire, sizeof kWire, gLastDataTick, 55, screen, WM_RI61RE2_DUAL_READING,
                     OnRI61RE2DualReading);
  DestroyWindow(screen);
  CloseBenchLine(root);
}

}  // namespace

BENCHMARK(BM_RI61RE2DualReadingHandOverToRecord);
