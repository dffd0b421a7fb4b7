// The live displays of the logging screen: the child display windows, the
// display scales and axis ticks, the bar graphs, the profile strip charts
// with their reload from the data file, the numbers panels, the speed bar
// and the map's channel title.
#pragma once

#include <windows.h>

#include <cstdint>

// ---- Window classes ----
// Each registers its class ("DecayWnd", "BarQWnd", "BarIWnd", "CurveWnd",
// "NumbersWnd", "SpeedWnd"); 0 on success, 1 when the registration failed.
int RegisterDecayWndClass(HINSTANCE instance);
int RegisterBarQWndClass(HINSTANCE instance);
int RegisterBarIWndClass(HINSTANCE instance);
int RegisterCurveWndClass(HINSTANCE instance);
int RegisterNumbersWndClass(HINSTANCE instance);
int RegisterSpeedWndClass(HINSTANCE instance);
// A panel class of the logging screen with the given procedure: redrawn
// whole on resizing, 4 bytes of window data, the arrow cursor, the white
// stock brush. 0 on success, 1 when the registration failed.
int RegisterPanelClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

LRESULT CALLBACK CurveWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DecayWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK BarQWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK BarIWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK NumbersWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SpeedWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DisplayWndOnCreate(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Whichever display window is to be painted, repaints the static parts of
// every live panel of the product: profile grids, bar levels and frames,
// numbers labels, the empty speed bar.
LRESULT DisplayWndOnPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Invalidates and repaints the bar windows of the product.
void RefreshDisplayWindows();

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
// The pixel row of a value: trunc((max - value) x factor), counted down from
// the plot's top; far-off values are pinned a million rows out and a value
// that is no number sits on row 0, so the integer never overflows.
int32_t DisplayRow(double value, double max, double factor);
// extent / (max - min), or 0 for a range without width: every value then
// sits on the top row instead of dividing by zero.
double DisplayPixelsPerUnit(int extent, double min, double max);

// ---- Redraw state ----
extern int gStripChartStarted;
extern int gBars1Drawn;
extern int gBars2Drawn;
extern int gStripFirstPoint[STRIP_CHART_CHANNELS];
// The next point of every strip-chart line, all sixteen, is a dot that
// starts the line anew instead of a segment from the line's previous row.
void StartStripLinesAfresh();
// Every strip chart starts afresh: its lines as above, and its next column
// is drawn where it stands, without moving the picture first. Needed at Go
// and after every change of a chart's size or scale: a row kept from before
// was measured for another layout, and a segment from it would draw a
// stroke to a value that was never read.
void StartStripChartsAfresh();
extern double gSpeedPixelsPerUnit;
extern double gSpeedScaleMin;  // left end of the speed bar

// ---- Bar graphs ----
// Last drawn top row of each bar of BarQWnd, BarIWnd and the single panel.
extern int gBarQLastY[DISPLAY_MAX_BARS];
extern int gBarILastY[DISPLAY_MAX_BARS];
extern int gBarPrevTops[DISPLAY_MAX_BARS];
// The same clamped to the panel, for the repaints; -1: nothing drawn yet.
extern int gBarQLevelY[DISPLAY_MAX_BARS];
extern int gBarILevelY[DISPLAY_MAX_BARS];
extern int gBarLastTop[DISPLAY_MAX_BARS];
// One reading: each bar redrawn between its old and its new top row.
void DrawBarQGraph(HDC hdc, const int32_t* rows);  // gBarCount rows, range 1
void DrawBarIGraph(HDC hdc, const int32_t* rows);  // gBarCount rows, range 2
void DrawBars(HDC hdc, const int32_t* rows, int count);  // the single panel
// One reading on both bar panels, each drawn into its window when it has one.
void ShowBarGraphs(const int32_t* qRows, const int32_t* iRows);
// Zero and grid lines of a panel.
void DrawBarQFrame(HDC hdc, int right);
void DrawBarIFrame(HDC hdc);
void DrawBarGridLines(HDC hdc, int mode);
// Repaints: every bar drawn so far, whole, from its level to the baseline.
void DrawBarQLevels(HDC hdc);
void DrawBarILevels(HDC hdc);
void DrawBarRectangles(HDC hdc, int count);

// ---- Profile plots and strip charts ----
// One reading: the chart moves 2 pixels left, each line gets its segment.
// A strip chart moved 2 pixels left up to its newest column x, the columns
// around x whitened and the grid stubs of range 1 or 2 drawn in them only,
// so the lines already drawn stay on top of the grid.
void ScrollStripChart(HDC hdc, int x, int range);
void ScrollProfileChart(HDC hdc, const int32_t rows[3]);
void ScrollTwoProfileCharts(HDC hdcA, HDC hdcB, const int32_t rowsA[3], const int32_t rowsB[3]);
void DrawProfileBitmap(HDC hdc, int32_t y1, int32_t y2, int32_t y3, int32_t y4);
void ScrollRA31FamilyProfile(HDC hdc, const int32_t* rows);
// Whether the RA31-family chart's zero line is drawn 2 pixels thick: the
// range of the component the chart shows spans zero.
bool RA31FamilyChartSpansZero();
// Grid lines of a tick table: the zero line (2 pixels when min < 0 < max)
// and the ticks, across the plot or the whole window.
void DrawGridLines(HDC hdc, const int* table, double min, double max);
void DrawCurveGridLines(HDC hdc, double min, double max);
void DrawCurve2GridLines(HDC hdc, double min, double max);
// Whole lines on a window's own device context, for the reloads.
void DrawProfileChannelRange(HWND hwnd, const POINT* points, int from, int to, int pen);
// Lines of points in walk order (newest first, x falling by 2 per step),
// drawn step by step from the oldest as the live chart drew them.
void DrawFourProfileLines(HWND hwnd, const POINT* a, const POINT* b, const POINT* c, const POINT* d, int n);
void DrawThreeProfileLines(HWND hwnd, const POINT* a, const POINT* b, const POINT* c, int n);
// Lines of points in walk order, each with its own count (newest first, x
// falling by 2 per step, or staying where points share a column), drawn
// step by step from the oldest column to the newest as the live chart drew
// them: at each column the newest columns made ready with the grid stubs of
// a tick table, then each line's points there joined to the point before,
// or a dot where the point before lies more than 2 pixels further left.
void ReplayProfileChannels(HWND hwnd, const POINT* const* lines, const int* counts, int lineCount, const int* ticks,
                           bool spansZero);

// ---- Profile history reload ----
// Repaints the product's profile windows and redraws their curves from the
// open data file.
void RedrawProfileByProduct();
void ReloadRI61DI2Profile(HWND curveWnd);
void ReloadRI61RE2Profile(HWND curveWnd1, HWND curveWnd2);
void ReloadRA31FamilyProfile(HWND curveWnd);

// ---- Numbers panels, speed bar and channel titles ----
void DrawNumbersLabels(HDC hdc);
// The numbers panel drawn afresh on its window: background and the
// product's labels; every field of it is drawn again at its next reading.
void RedrawNumbersPanel();
// The x just past the widest of the product's numbers labels in the panel
// font: a value column cleared from there leaves the labels whole.
int NumbersLabelsRight(HDC hdc);
void DrawNumbersValues(HDC hdc, double ch1, double ch2, double ch3, double ch4);
// printf-formatted text, right-aligned so that it ends at x = right.
void TextEndingAt(HDC hdc, int right, int y, const char* format, ...);
// A value as "%W.Df" writes it (W = width, D = decimals), ending at right;
// without printf's cost where the value allows.
void ValueEndingAt(HDC hdc, int right, int y, double value, int decimals, int width);
void DrawRA31Numbers(HDC hdc, int inphaseOnly, char dipoleLetter, int16_t gain, double value1, double value2,
                     int battery);
void DrawDI34Numbers(HDC hdc, int component, char dipoleLetter, int16_t gain, double conductivity, int spacing);
void DrawRI38Numbers(HDC hdc, int inphaseSetting, char dipoleLetter, int16_t gain, double value, int mode);
void DrawRI38VI2Numbers(HDC hdc, char dipoleLetter, double c1, double i1, double c2, double i2);
void DrawChannelIndicator(HDC hdc);
void DrawMapChannelTitle(HDC hdc);
// The bar blue from the left, blankWidth pixels white at its right end.
void DrawSpeedBar(HDC hdc, int blankWidth);
