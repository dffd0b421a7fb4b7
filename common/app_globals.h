// State the application frame and logging screen share with the rest of the
// program: logging and survey state, the hand-over from reader threads, the
// windows, the logging screen's layout and the fonts.
#pragma once

#include <windows.h>

#include <atomic>

#include "common/product.h"

// ---- Logging and survey state ----
enum {
  LOG_STOPPED = -2,
  LOG_STANDBY = -1,     // data file open, nothing recorded
  LOG_MONITORING = 0,   // survey run without a data file
  LOG_LOGGING = 1,      // records written
};
enum { SURVEY_AUTO = 0, SURVEY_WHEEL = 1, SURVEY_MANUAL = 2 };
enum { SCREEN_MENU = 0, SCREEN_LOGGING = 1, SCREEN_GPS_MONITOR = 2 };

// Changed by the logging screen while the GPS and tilt readers read it.
extern std::atomic<int> gLoggingState;
extern DWORD gLoggingStartTick;  // tick at which recording last started
extern int gTriggerMode;         // survey mode of the current run, SURVEY_*
extern int gScreenMode;          // SCREEN_*
extern int gRI61Phase;           // -3 .. 1, see the RI61 acquisition

// ---- Hand-over from the reader threads ----
enum { RECORD_BUF_SIZE = 128 };
extern char gRecordBuf[RECORD_BUF_SIZE];
extern int gRecordBufLen;
// Stamped by the readers, read by the watchdog on the user-interface thread.
extern std::atomic<DWORD> gLastDataTick;
extern std::atomic<DWORD> gLastRecordTick;

// The user messages the reader threads send to the logging screen.
#define WM_RI61_READING (WM_USER + 10)
#define WM_GPS_POSITION (WM_USER + 11)
#define WM_RA31_READING (WM_USER + 12)
#define WM_RI38_READING (WM_USER + 13)
#define WM_RI38VI2_READING (WM_USER + 16)
#define WM_GPS_GSA (WM_USER + 17)
#define WM_MAP_FULL (WM_USER + 18)
#define WM_DI34_READING (WM_USER + 19)
#define WM_RI61RE2_READING (WM_USER + 20)
#define WM_RI61RE2_DUAL_READING (WM_USER + 21)
#define WM_MG601_READING (WM_USER + 22)
#define WM_RI384_READING (WM_USER + 23)
#define WM_TILT_READING (WM_USER + 24)
#define WM_CS21_READING (WM_USER + 25)

// ---- Station, counts and recording time ----
extern int gStationReadingIndex;
extern int gSamplesPerStation;  // DI34-3 readings per station sample
extern int gLineReadingCount;   // recorded stations of the line
extern int gTotalReadingCount;  // and of the run
extern DWORD gElapsedMs;
extern DWORD gElapsedBaseMs;
extern DWORD gResumeTick;
extern DWORD gRI384ElapsedBaseMs;
extern int gElapsedHms[3];  // hours, minutes, seconds

// ---- Run state the subsystems read ----
extern int gMapVisible;             // 1 while the map is shown
extern char gSessionDipoleLetter;   // 'V' or 'H', fixed at the run's start
extern int gKeyHeld;                // 1 while an arrow or digit key is held
extern int gRepaintNumbersOnce;
extern unsigned gLogScreenPaints;  // the logging screen's paints so far: a field kept as drawn is drawn again after one
extern WCHAR gTempFolder[MAX_PATH]; // ends in '\'

// Build switches, zero in a normal build.
extern int gSimulatorSelect;
extern int gSimulatedInputMode;
extern int gShortSentenceSwitch;
extern int gRI61SimulatorOn;
extern std::atomic<int> gRI61SimulatorRun;

// ---- Message box ----
enum { MESSAGE_TITLE_CHARS = 128, MESSAGE_TEXT_CHARS = 256 };
extern WCHAR gMessageTitle[MESSAGE_TITLE_CHARS];
extern WCHAR gMessageText[MESSAGE_TEXT_CHARS];

// ---- Instance, windows and threads ----
extern HINSTANCE gInstance;
extern HWND gFrameWnd;
extern HWND gScreenLogWnd;
extern HWND gCurveWnd1;
extern HWND gCurveWnd2;
extern HWND gCurveWnd3;
extern HWND gDecayWnd;
extern HWND gBarQWnd;
extern HWND gBarIWnd;
extern HWND gNumbersWnd;
extern HWND gSpeedWnd;
extern HWND gColorBarWnd;
extern HWND gSoftButtons[4];
extern HWND gStandByButtons[4];
extern HWND gChannelCheckBoxes[8];
// The instrument reader thread, INVALID_HANDLE_VALUE when none (the GPS
// reader and monitor belong to the input subsystem).
extern HANDLE gInstrumentThread;

// ---- Screen and frame ----
extern int gScreenWidth;   // frame client width
extern int gScreenHeight;  // frame client height
extern int gWindowWidth;   // frame outer size
extern int gWindowHeight;
extern int gPortraitLayout;  // 1 on a portrait screen

// ---- Fonts, made once at start-up ----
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

// ---- Logging-screen layout (pixels in the logging screen's client area,
// written only by the layout, read by the painters) ----
extern int gTextLinePitch;
extern int gPanelIndent;
extern int gChartWidth;
extern int gProfilePlotWidth;
extern int gProfileAreaWidth;
extern int gProfileLeft;
extern int gProfileTop;
extern int gCurveWindowWidth;
extern int gCurveWindowHeight;
extern int gCurve1PlotHeight;
extern int gCurve2PlotHeight;
extern int gBarWidth;
extern int gBarLevelStep;
extern int gBarLeft[8];
extern int gBarBaseY;
extern int gBarPlotHeight;
extern int gBarHeight;
extern int gBarPanelWidth;
extern int gSpeedBarWidth;
extern int gSpeedBarHeight;
extern int gNumbersLeftMargin;
extern int gNumbersPanelWidth;
extern int gIndicatorTop;
extern int gIndicatorLeft;
extern RECT gNumbersPanelRect;
extern RECT gNumbersTextRect;
extern RECT gNumbersRects[2];
extern RECT gRE2ValueRects[6];
extern RECT gStationRect;
extern RECT gCountRect;
// The DI34-3's stations of the current line, on the top line in Manual mode.
extern RECT gLineCountRect;
extern int gLineCountLabelLeft;
extern RECT gElapsedTimeRect;
extern RECT gMarkerRect;
extern RECT gStatusFieldRects[4];
extern RECT gRI384CalibRect;
extern RECT gCS21PanelRectA;
extern RECT gCS21PanelRectB;
extern RECT gCS21StatusRects[4];
extern RECT gCS21InversionRects[7];
// GPS panel fields: easting, northing, zone, (spare), positions stored,
// second lamp, first lamp, quality, satellites, dilution, latitude (or grid
// northing), longitude (or grid easting); the SLAM value fields and the
// speed text; the tilt panel's roll and pitch values.
// Top line over the map: its title, map size, channel indicators and the
// busy indicator's dots (in the map window's coordinates).
extern RECT gChannelTitleRect;
extern RECT gMapSizeRect;
extern RECT gChannelIndicatorRects[4];
extern RECT gBusyDotRects[5];
// Client size of the map window; the map's tiles follow it.
extern int gMapWindowWidth;
extern int gMapWindowHeight;

// The logging screen's own layout results (GPS fields, tilt and attitude
// values, the speed text, the second channel row).
#include "app/logscreen/layout.h"
