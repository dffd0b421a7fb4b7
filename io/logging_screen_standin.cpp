// Stand-ins for the logging screen's globals the input subsystem uses, until
// the logging screen is in the program: weak, so its own definitions win.
#include "logging_screen_services.h"

__attribute__((weak)) HWND gScreenLogWnd = nullptr;
__attribute__((weak)) int gLoggingState = LOG_STOPPED;
__attribute__((weak)) int gTriggerMode = 0;
__attribute__((weak)) int gGPSRecordAll = 1;
__attribute__((weak)) HANDLE gInstrumentThread = nullptr;
__attribute__((weak)) RECT gGPSFieldRects[12];
__attribute__((weak)) RECT gAttitudeRects[3];
__attribute__((weak)) RECT gSpeedTextRect;
__attribute__((weak)) RECT gTiltValueRects[2];
__attribute__((weak)) HFONT gFontPanel = nullptr;
__attribute__((weak)) HFONT gFontPanelBold = nullptr;
__attribute__((weak)) int gNormalizationDone = 0;
__attribute__((weak)) HWND gSoftButtons[4];
__attribute__((weak)) HWND gChannelCheckBoxes[8];
__attribute__((weak)) HWND gChannelCheckBoxes2[8];
