// Globals of the application frame and logging screen that the data-file code
// reads or sets. The frame defines them; until it does, app_standin.cpp holds
// weak definitions so the data-file library links on its own.
#pragma once

#include <windows.h>

#include <cstdint>

enum {
  LOG_STOPPED = -2,
  LOG_STANDBY = -1,
  LOG_MONITORING = 0,
  LOG_LOGGING = 1,
};

extern int gLoggingState;
// Tick at which recording last started; sentences stamped earlier are not recorded.
extern DWORD gLoggingStartTick;
extern HWND gFrameWnd;
extern HWND gScreenLogWnd;

