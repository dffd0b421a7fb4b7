// The live displays of the logging screen: the child display windows, the
// display scales and axis ticks, and the drawing calls the reading handlers
// and the GPS handler make for each reading.
#pragma once

#include <windows.h>

#include <cstdint>

// ---- Window classes ----
// Each registers its class ("DecayWnd", "BarQWnd", "BarIWnd", "CurveWnd",
// "NumbersWnd", "SpeedWnd"); 0 on success, 1 when the registration failed.
// A panel class on the white window brush whose paint, until its painter is
// built, only validates (the map's panels use it too).
int RegisterDisplayClass(HINSTANCE instance, const wchar_t* name);
int RegisterDecayWndClass(HINSTANCE instance);
int RegisterBarQWndClass(HINSTANCE instance);
int RegisterBarIWndClass(HINSTANCE instance);
int RegisterCurveWndClass(HINSTANCE instance);
int RegisterNumbersWndClass(HINSTANCE instance);
int RegisterSpeedWndClass(HINSTANCE instance);

// ---- Display scales and axis ticks ----
enum {
  AXIS_TICK_ENTRIES = 16,  // [0] = count n, [1]..[n] pixel rows from the top
  AXIS_TICK_MAX_INDEX = 9,
  DISPLAY_MAX_BARS = 8,
  STRIP_CHART_CHANNELS = 16,
};

extern double gProfilePixelsPerUnit1;
extern double gProfilePixelsPerUnit2;
extern double gBarPixelsPerUnit1;
extern double gBarPixelsPerUnit2;
extern int gAxisTicksProfile1[AXIS_TICK_ENTRIES];
extern int gAxisTicksProfile2[AXIS_TICK_ENTRIES];
extern int gAxisTicksBar1[AXIS_TICK_ENTRIES];
extern int gAxisTicksBar2[AXIS_TICK_ENTRIES];
extern int gAxisTicksBarPanel[AXIS_TICK_ENTRIES];
// -1 the range lies at or below zero, 0 it spans zero, 1 at or above zero.
extern int gAxisSign[2];
extern int gBarIChannels[6];
extern int gBarQChannels[4];
extern int gBarCount;

// Per-product display ranges, pixel factors, tick tables, bar tables and
// record length; once at start-up, after the settings file is first read.
void InitDisplayScales();
// Fills a tick table for a plot of extent pixels showing min..max at factor
// pixels per unit, and the range's sign.
void ComputeAxisTicks(int* table, int extent, double min, double max, double factor, int* sign);
// The single bar panel's table: which 2 is range 2, anything else range 1.
void ComputeBarTicks(int which);
// Pixel factors and tick tables from the ranges in force and the current
// layout; at each survey start and after every change of a range.
void RecomputeDisplayScales();

// ---- Redraw state ----
extern int gStripChartStarted;
extern int gBars1Drawn;
extern int gBars2Drawn;
extern int gBarLastTop[DISPLAY_MAX_BARS];  // -1: nothing drawn yet
extern int gStripFirstPoint[STRIP_CHART_CHANNELS];
extern double gSpeedPixelsPerUnit;
extern double gSpeedScaleMin;  // left end of the speed bar

// ---- Drawing for each reading ----
void DrawBars(HDC hdc, const int32_t* rows, int count);
void DrawBarQGraph(HDC hdc, const int32_t* rows);
void DrawBarIGraph(HDC hdc, const int32_t* rows);
void DrawProfileBitmap(HDC hdc, int32_t y1, int32_t y2, int32_t y3, int32_t y4);
void ScrollProfileChart(HDC hdc, const int32_t rows[3]);
void ScrollTwoProfileCharts(HDC hdcA, HDC hdcB, const int32_t rowsA[3], const int32_t rowsB[3]);
void ScrollRA31FamilyProfile(HDC hdc, const int32_t* rows);
void DrawNumbersLabels(HDC hdc);
void DrawNumbersValues(HDC hdc, double ch1, double ch2, double ch3, double ch4);
void DrawRA31Numbers(HDC hdc, int inphaseOnly, char dipoleLetter, int16_t gain, double value1, double value2,
                     int battery);
void DrawDI34Numbers(HDC hdc, int component, char dipoleLetter, int16_t gain, double conductivity, int spacing);
void DrawRI38Numbers(HDC hdc, int inphaseSetting, char dipoleLetter, int16_t gain, double value, int mode);
void DrawRI38VI2Numbers(HDC hdc, char dipoleLetter, double c1, double i1, double c2, double i2);
void DrawChannelIndicator(HDC hdc);
void DrawMapChannelTitle(HDC hdc);
void DrawSpeedBar(HDC hdc, int blankWidth);

// ---- Whole-window redraws ----
void RefreshDisplayWindows();
void RedrawProfileByProduct();
void ReloadRI61DI2Profile(HWND curveWnd);
void ReloadRA31FamilyProfile(HWND curveWnd);
