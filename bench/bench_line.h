// What the reading benchmarks share: a survey line recording into a real
// data file under a private program root, a window of the screen's size for
// the handlers to draw into, and the timed loop of a frame instrument.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "map/map_services.h"

// The data file `name` (on drive C) of `product`, with records of
// recordBytes, opened for recording under a fresh private program root; the
// root, "" when the file could not be opened.
inline std::string OpenBenchLine(int product, int recordBytes, const WCHAR* name) {
  char pattern[] = "/tmp/zozoz-reading-bench-XXXXXX";
  if (!mkdtemp(pattern)) return "";
  const std::string root = pattern;
  setenv("ZOZOZ_ROOT", root.c_str(), 1);
  std::filesystem::create_directories(root + "/C/DATA");
  gProduct = product;
  gRecordLength = recordBytes;
  gRecordLastIndex = recordBytes - 1;
  if (DataFileOpen(name)) return root;
  std::filesystem::remove_all(root);
  return "";
}

// The file closed and the private root gone.
inline void CloseBenchLine(const std::string& root) {
  DataFileClose();
  std::filesystem::remove_all(root);
}

using ReadingHandler = LRESULT (*)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Each turn hands `frame` over into the record buffer as the reader does,
// stamps it in `stamp` `period` ms after the one before, and runs `handler`
// on `hwnd` with `message` as the logging screen does.
inline void RunFramesToRecords(benchmark::State& state, const void* frame, size_t bytes, std::atomic<DWORD>& stamp,
                               DWORD period, HWND hwnd, UINT message, ReadingHandler handler) {
  DWORD tick = 1000;
  for (auto _ : state) {
    std::memcpy(gRecordBuf, frame, bytes);
    stamp = tick += period;
    handler(hwnd, message, 0, 0);
    gReadingsSinceFix = 0;  // a fix empties the colour row now and then
  }
  state.SetItemsProcessed(state.iterations());
}

// A visible top-level window of the screen's size, of its own class.
inline HWND CreateBenchScreen(const WCHAR* className, WNDPROC proc = DefWindowProcW) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  RegisterClassW(&wc);
  return CreateWindowExW(0, className, L"", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800, nullptr, nullptr, nullptr,
                         nullptr);
}
