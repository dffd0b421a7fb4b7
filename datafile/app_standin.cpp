// Weak stand-ins for the frame's globals (see app_globals_standin.h); the
// frame's own definitions replace them when it is linked.
#include "datafile/app_globals_standin.h"

__attribute__((weak)) int gLoggingState = LOG_STOPPED;
__attribute__((weak)) DWORD gLoggingStartTick = 0;
__attribute__((weak)) double gCurrentStation = 0.0;
__attribute__((weak)) HWND gFrameWnd = nullptr;
__attribute__((weak)) HWND gScreenLogWnd = nullptr;

__attribute__((weak)) extern const VersionRecord gVersionTable[18] = {
    {"1.01", "101"}, {"1.09", "109"}, {"2.30", "230"}, {"2.30", "230"}, {"2.15", "215"}, {"2.14", "214"},
    {"2.29", "229"}, {"1.00", "100"}, {"1.00", "100"}, {"1.10", "110"}, {"1.00", "100"}, {"2.25", "225"},
    {"2.20", "220"}, {"2.00", "200"}, {"2.15", "215"}, {"2.20", "220"}, {"1.00", "100"}, {"1.00", "100"},
};
