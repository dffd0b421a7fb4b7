// What the frame uses of neighbours that are still being built: the shared
// globals and services of the frame and logging screen, the display and map
// window classes and drawing objects, the logging screen's creation, the GPS
// monitor, and the dialog calls of the window system. Each name and type is
// the one its owner declares; this file goes when they are all in place.
#pragma once

#include <windows.h>

#include <atomic>

// ---- Shared state of the frame and logging screen ----
enum { LOG_STOPPED = -2, LOG_STANDBY = -1, LOG_MONITORING = 0, LOG_LOGGING = 1 };
enum { SCREEN_MENU = 0, SCREEN_LOGGING = 1, SCREEN_GPS_MONITOR = 2 };
extern std::atomic<int> gLoggingState;
extern int gScreenMode;
extern int gMapVisible;
extern WCHAR gTempFolder[MAX_PATH];
extern int gSimulatorSelect;
extern int gSimulatedInputMode;
extern int gRI61SimulatorOn;

#include "io/gps_monitor.h"
#include "io/gps_reader.h"
#include "io/message_box_services.h"  // MESSAGE_TEXT_CHARS
enum { MESSAGE_TITLE_CHARS = 128 };
extern WCHAR gMessageTitle[MESSAGE_TITLE_CHARS];
extern WCHAR gMessageText[MESSAGE_TEXT_CHARS];

extern HINSTANCE gInstance;
extern HWND gFrameWnd;
extern HWND gScreenLogWnd;

extern int gScreenWidth;
extern int gScreenHeight;
extern int gWindowWidth;
extern int gWindowHeight;
extern int gPortraitLayout;
extern int gTextLinePitch;

extern HFONT gFontPanel;
extern HFONT gFontPanelBold;
extern HFONT gFont14Semibold;
extern HFONT gFont16Regular;
extern HFONT gFont18Italic;
extern HFONT gFont18Semibold;
extern HFONT gFont20Light;
extern HFONT gFont24Semibold;
extern HFONT gFont28Semibold;
extern HFONT gFont48Heavy;

// One row {message, handler} of a window's message table.
struct MessageHandlerEntry {
  UINT message;
  LRESULT (*handler)(HWND, UINT, WPARAM, LPARAM);
};

// Ends the survey run; askFlag 1 never asks.
int StopLogging(int askFlag);

// ---- Acquisition state set per product before the settings load ----
extern int gConnTimeoutMs;
extern int gNormalizationDone;
extern int gGPSTestMode;
extern int gGPSSimulatorOn;
extern int gRI384InputMode;

// ---- Displays and map: window classes, scales, pens and brushes ----
int RegisterDecayWndClass(HINSTANCE instance);
int RegisterBarQWndClass(HINSTANCE instance);
int RegisterBarIWndClass(HINSTANCE instance);
int RegisterCurveWndClass(HINSTANCE instance);
int RegisterNumbersWndClass(HINSTANCE instance);
int RegisterSpeedWndClass(HINSTANCE instance);
int RegisterMapWndClass(HINSTANCE instance);
int RegisterColorBarWndClass(HINSTANCE instance);
void InitDisplayScales();
void CreateStandardPens();
void CreatePalettePens();
void CreateMapMarkerPens(int recreate);
void CreateChannelPens(int recreate);
extern double gSwathBar;
extern HPEN gPenDarkGrey, gPenWhite, gPenWhite3, gPenWhite6, gPenBlackA, gPenBlackB, gPenBlack8, gPenRed4,
    gPenRed6, gPenRedA, gPenYellow8, gPenCyan2, gPenCyan6, gPenSilver, gPenBlue;
extern HBRUSH gBrushButtonFace, gBrushLightGrey, gBrushWhite, gBrushBlue, gBrushSilver, gBrushRed,
    gBrushDarkGrey, gBrushYellow;
INT_PTR CALLBACK DisplayOptionsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Instruments ----
void ComputeReadingsPerRecord();
double ConvertFilterFactor(double value, int toCoefficient);

// ---- Setup dialogs of the settings ----
INT_PTR CALLBACK SurveySetupDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SystemDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ArrayGeometryDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AlarmRE2DlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GPSInputDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DisplaySetupDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Logging screen and GPS monitor ----
// Starts a survey run and shows the logging screen.
void StartSurveyRun();
LRESULT ScreenLogOnCreate(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
int RegisterMonitorGPSClass(HINSTANCE instance);
