// Reading the GPS monitor's list as the operator sees it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "io/gps_monitor_window.h"

// The lines of the monitor's list box, oldest first. Call it on the thread
// that owns the window.
inline std::vector<std::wstring> MonitorListLines() {
  std::vector<std::wstring> lines;
  int count = static_cast<int>(SendMessageW(gGPSMonitorList, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    WCHAR text[GPS_MONITOR_LINE_CHARS];
    SendMessageW(gGPSMonitorList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    lines.push_back(text);
  }
  return lines;
}
