// Weak stand-ins for the frame's globals (see app_globals_standin.h); the
// frame's own definitions replace them when it is linked.
#include "datafile/app_globals_standin.h"

__attribute__((weak)) int gLoggingState = LOG_STOPPED;
__attribute__((weak)) DWORD gLoggingStartTick = 0;
__attribute__((weak)) HWND gFrameWnd = nullptr;
__attribute__((weak)) HWND gScreenLogWnd = nullptr;
