// One reading of each RA31-family instrument and of the RI38-VI2 from the
// reader's hand-over to the record written: queued (or handed over) as the
// reader does it, then the whole handler while logging (decode, colour,
// the record through the data-file writer into a real file, station,
// drawing into a window of the screen's size).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "bench/bench_line.h"
#include "ra31_test_support.h"
#include "ri61_test_state.h"

namespace {

std::string StartRecording(int product) {
  std::string root = OpenBenchLine(product, 27, L"C:\\DATA\\BENCH.DAT");
  if (!root.empty()) UseRA31Logging();
  return root;
}

LRESULT CALLBACK BenchScreenProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void UseDisplayWindow() {
  HWND hwnd = CreateRI61TestWindow(L"RA31BenchScreenWnd", BenchScreenProc, 800, 600);
  gScreenLogWnd = gNumbersWnd = gCurveWnd1 = gBarQWnd = gBarIWnd = hwnd;
  const RECT field = {10, 10, 200, 30};
  gStationRect = gCountRect = gElapsedTimeRect = gMarkerRect = gPauseHintRect = field;
  for (RECT& r : gStatusFieldRects) r = field;
}

void StopRecording(const std::string& root) {
  DestroyWindow(gScreenLogWnd);
  CloseBenchLine(root);
}

void BM_PostedReadingToRecord(benchmark::State& state) {
  const int product = static_cast<int>(state.range(0));
  std::string root = StartRecording(product);
  if (root.empty()) {
    state.SkipWithError("cannot open the data file");
    return;
  }
  UseDisplayWindow();
  const std::string record = product == PRODUCT_RI38 ? RI38Line(36, "-0123") : RA31Line(36, "-0123", "00456");
  LRESULT (*handler)(HWND, UINT, WPARAM, LPARAM) =
      product == PRODUCT_RA31 ? OnRA31Reading : product == PRODUCT_RI38 ? OnRI38Reading : OnDI34Reading;
  DWORD tick = 1000;
  for (auto _ : state) {
    PushRA31Record(Bytes(record), static_cast<int>(record.size()), tick += 55);
    handler(gScreenLogWnd, 0, 0, 0);
    gReadingsSinceFix = 0;  // a fix empties the colour row now and then
  }
  state.SetItemsProcessed(state.iterations());
  StopRecording(root);
}
BENCHMARK(BM_PostedReadingToRecord)->Arg(PRODUCT_RA31)->Arg(PRODUCT_RI38)->Arg(PRODUCT_DI34);

void BM_RI38VI2ReadingToRecord(benchmark::State& state) {
  std::string root = StartRecording(PRODUCT_RI38VI2);
  if (root.empty()) {
    state.SkipWithError("cannot open the data file");
    return;
  }
  UseDisplayWindow();
  const std::string frame = VI2Frame('T', 6, 0x8200, 0x8100, 0x8400, 0x8200, 0xFFFF, 1);
  RunFramesToRecords(state, frame.data(), 14, gLastRecordTick, 47, gScreenLogWnd, WM_RI38VI2_READING,
                     OnRI38VI2Reading);
  StopRecording(root);
}
BENCHMARK(BM_RI38VI2ReadingToRecord);

}  // namespace
