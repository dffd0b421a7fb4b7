// One RI61-DI2 reading from the reader's hand-over to the record written:
// the frame copied into the record buffer, then the whole handler while
// logging (decode, normalization, colour index, the record through the
// data-file writer into a real file, station, drawing).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "bench/bench_line.h"
#include "ri61_test_state.h"

namespace {

// The data file and the acquisition state of a recording survey line.
std::string StartRecording() {
  std::string root = OpenBenchLine(PRODUCT_RI61DI2, 27, L"C:\\DATA\\BENCH.T61");
  if (root.empty()) return "";
  UseRI61Logging();
  gLoggingStartTick = 0;
  gColorStep = 100;
  return root;
}

// Draws the handler's fields and displays into one window of the screen's size.
void UseDisplayWindow(HWND hwnd) {
  gScreenLogWnd = gNumbersWnd = gCurveWnd1 = gDecayWnd = hwnd;
  const RECT field = {10, 10, 200, 30};
  gStationRect = gCountRect = gElapsedTimeRect = gMarkerRect = field;
  for (RECT& r : gStatusFieldRects) r = field;
  gNumbersPanelRect = gNumbersTextRect = RECT{0, 0, 300, 200};
}

HWND CreateBenchScreen();

// A frame as the reader holds it: 13 bytes, the first end byte, a NUL.
const unsigned char kWire[15] = {'T', 0x55, 0x04, 0xD2, 0xF6, 0xD7, 0x0D, 0x80, 0xEE, 0x29, 0x05, 0xDC, 80, 0x7F, 0};

void BM_RI61ReadingHandOverToRecord(benchmark::State& state) {
  std::string root = StartRecording();
  if (root.empty()) {
    state.SkipWithError("cannot open the data file");
    return;
  }
  UseDisplayWindow(CreateBenchScreen());
  RunFramesToRecords(state, kWire, sizeof kWire, gLastDataTick, 55, gScreenLogWnd, WM_RI61_READING, OnRI61Reading);
  DestroyWindow(gScreenLogWnd);
  CloseBenchLine(root);
}

const UINT kStopScreen = WM_USER + 99;

LRESULT CALLBACK BenchScreenProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RI61_READING) {
    OnRI61Reading(hwnd, message, wParam, lParam);
    gReadingsSinceFix = 0;
    return 0;
  }
  if (message == kStopScreen) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateBenchScreen() { return CreateRI61TestWindow(L"RI61BenchScreenWnd", BenchScreenProc, 800, 600); }

BENCHMARK(BM_RI61ReadingHandOverToRecord);

// The same, with the reader's SendMessageW to a logging screen that runs its
// message loop on another thread, as in the program.
void BM_RI61ReadingSentAcrossThreads(benchmark::State& state) {
  std::string root = StartRecording();
  if (root.empty()) {
    state.SkipWithError("cannot open the data file");
    return;
  }
  std::atomic<HWND> screen{nullptr};
  std::thread ui([&] {
      HWND hwnd = CreateBenchScreen();
    UseDisplayWindow(hwnd);
    screen = hwnd;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  });
  while (!screen) std::this_thread::yield();
  DWORD tick = 1000;
  for (auto _ : state) {
    std::memcpy(gRecordBuf, kWire, sizeof kWire);
    gLastDataTick = tick += 55;
    SendMessageW(screen, WM_RI61_READING, 0, 0);
  }
  state.SetItemsProcessed(state.iterations());
  PostMessageW(screen, kStopScreen, 0, 0);
  ui.join();
  CloseBenchLine(root);
}
BENCHMARK(BM_RI61ReadingSentAcrossThreads);

}  // namespace
