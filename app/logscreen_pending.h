// What the logging screen uses of neighbours that are still being built: the
// frame's shared globals and fonts, the display and map window classes, their
// drawing objects and drawers, and the button constants of the window system.
// Each name and type is the one its owner declares; this file goes when they
// are all in place.
#pragma once

#include <windows.h>

#include <atomic>

#include "app/product.h"

// ---- Window system: buttons ----
#ifndef BS_PUSHBUTTON
#define BS_PUSHBUTTON 0x00000000L
#endif
#ifndef BS_DEFPUSHBUTTON
#define BS_DEFPUSHBUTTON 0x00000001L
#endif
#ifndef BS_RADIOBUTTON
#define BS_RADIOBUTTON 0x00000004L
#endif
#ifndef BM_SETCHECK
#define BM_SETCHECK 0x00F1
#endif
#ifndef BM_SETSTYLE
#define BM_SETSTYLE 0x00F4
#endif
#ifndef BST_UNCHECKED
#define BST_UNCHECKED 0x0000
#endif
#ifndef BST_CHECKED
#define BST_CHECKED 0x0001
#endif

// ---- Shared state of the frame and logging screen ----
#ifndef LOG_LOGGING
enum { LOG_STOPPED = -2, LOG_STANDBY = -1, LOG_MONITORING = 0, LOG_LOGGING = 1 };
#endif
extern std::atomic<int> gLoggingState;
extern int gTriggerMode;
extern int gMapVisible;
extern int gTotalReadingCount;
extern int gSamplesPerStation;
extern int gElapsedHms[3];

extern HINSTANCE gInstance;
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

extern int gScreenWidth;
extern int gScreenHeight;
extern int gPortraitLayout;
extern int gTextLinePitch;
extern int gTextHeight;
extern int gInfoColumnWidth;

extern HFONT gFontPanel;
extern HFONT gFontPanelBold;
extern HFONT gFont18Semibold;
extern HFONT gFont20Light;
extern HFONT gFont28Semibold;

// Forced product values, applied after every settings load; the record
// letters the profile reloads step back by.
void ApplyProductOverrides();
void InitRecordLetterTable();

// ---- Layout values the frame's shared globals hold ----
extern int gPanelIndent;
extern int gChartWidth;
extern int gProfilePlotWidth;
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
extern RECT gNumbersPanelRect;
extern RECT gNumbersTextRect;
extern RECT gNumbersRects[2];
extern RECT gRE2ValueRects[6];
extern RECT gStationRect;
extern RECT gCountRect;
extern RECT gElapsedTimeRect;
extern RECT gMarkerRect;
extern RECT gStatusFieldRects[4];
extern RECT gRI384CalibRect;
extern RECT gCS21PanelRectA;
extern RECT gCS21PanelRectB;
extern RECT gCS21StatusRects[4];
extern RECT gCS21InversionRects[7];
extern RECT gChannelTitleRect;
extern RECT gMapSizeRect;
extern RECT gChannelIndicatorRects[4];
extern RECT gBusyDotRects[5];
extern int gMapWindowWidth;
extern int gMapWindowHeight;

// ---- Live displays ----
int RegisterDecayWndClass(HINSTANCE instance);
int RegisterBarQWndClass(HINSTANCE instance);
int RegisterBarIWndClass(HINSTANCE instance);
int RegisterCurveWndClass(HINSTANCE instance);
int RegisterNumbersWndClass(HINSTANCE instance);
int RegisterSpeedWndClass(HINSTANCE instance);
extern int gBarLastTop[8];
extern double gSpeedPixelsPerUnit;
extern double gSpeedScaleMin;
void DrawChannelIndicator(HDC hdc);
void DrawMapChannelTitle(HDC hdc);

// ---- Map view ----
int RegisterMapWndClass(HINSTANCE instance);
int RegisterColorBarWndClass(HINSTANCE instance);
extern HWND gMapWnd;
enum { MAP_PALETTE_ENTRIES = 52 };
void CreateStandardPens();
void CreatePalettePens();
extern HPEN gPalettePens[MAP_PALETTE_ENTRIES];
extern HBRUSH gPaletteBrushes[MAP_PALETTE_ENTRIES];
extern HPEN gPenDarkGrey;
extern HBRUSH gBrushButtonFace;
extern int gLastColorIndex;
extern int gTileWidth, gTileHeight, gTileStepX, gTileStepY;

// ---- GPS input, data file and the RI38-4 ----
extern int gPositionCount;
extern int gRI384CalibLevel;
void InitOpenFileName();
