// Stand-in declarations of the application frame's shared globals (hand-over,
// logging state, windows, layout, fonts) until the frame provides them.
#pragma once

#include <windows.h>

#include <atomic>

#include "app/product.h"

enum { LOG_STOPPED = -2, LOG_STANDBY = -1, LOG_MONITORING = 0, LOG_LOGGING = 1 };
enum { TRIGGER_AUTO = 0, TRIGGER_WHEEL = 1, TRIGGER_MANUAL = 2 };

#ifndef WM_RI61_READING
#define WM_RI61_READING (WM_USER + 10)
#define WM_RI61RE2_READING (WM_USER + 20)
#define WM_RI61RE2_DUAL_READING (WM_USER + 21)
#endif

extern char gRecordBuf[128];
extern int gRecordBufLen;
extern std::atomic<DWORD> gLastDataTick;
extern std::atomic<DWORD> gLastRecordTick;
extern std::atomic<int> gLoggingState;
extern std::atomic<int> gTriggerMode;
extern int gRI61Phase;
extern HWND gScreenLogWnd;
extern HANDLE gInstrumentThread;
extern HINSTANCE gInstance;

// Build switches (all 0 in a normal build).
extern int gRI61SimulatorOn;
extern int gSimulatedInputMode;
extern std::atomic<int> gRI61SimulatorRun;
extern int gRepaintNumbersOnce;

// Display windows and controls of the logging screen.
extern HWND gNumbersWnd;
extern HWND gCurveWnd1;
extern HWND gDecayWnd;
extern HWND gSoftButtons[4];
extern HWND gStandByButtons[4];
extern HWND gChannelCheckBoxes[8];

// Layout of the logging screen.
extern RECT gStationRect;
extern RECT gCountRect;
extern RECT gElapsedTimeRect;
extern RECT gMarkerRect;
extern RECT gStatusFieldRects[4];  // current, dipole mode, mode, battery
extern RECT gNumbersTextRect;
extern RECT gNumbersPanelRect;
extern int gNumbersLeftMargin;
extern int gTextLinePitch;
extern HFONT gFontPanel;
extern HFONT gFontPanelBold;

// Recording time.
extern DWORD gElapsedMs;
extern DWORD gElapsedBaseMs;
extern DWORD gResumeTick;
extern int gElapsedHms[3];

// Copies an 8-bit string into a wide buffer character by character.
void WidenString(const char* text, WCHAR* out);
