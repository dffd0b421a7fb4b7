// What the reading benchmarks share: a survey line recording into a real
// data file under a private program root, and a window of the screen's size
// for the handlers to draw into.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "common/app_globals.h"
#include "datafile/datafile.h"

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

// A visible top-level window of the screen's size, of its own class.
inline HWND CreateBenchScreen(const WCHAR* className, WNDPROC proc = DefWindowProcW) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  RegisterClassW(&wc);
  return CreateWindowExW(0, className, L"", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800, nullptr, nullptr, nullptr,
                         nullptr);
}
