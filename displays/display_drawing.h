// Drawing steps the display painters share.
#pragma once

#include <windows.h>

// The chart's newest column: gProfilePlotWidth - 10.
int NewestColumn();
// Whitens columns x - 1, x and x + 1 over the window's height.
void ClearNewestColumns(HDC hdc, int x);
// The newest columns of a strip chart made ready for their points: whitened,
// with the grid stubs of a tick table (DrawTickRows from x - 1 to x + 1).
void DrawNewestColumns(HDC hdc, int x, const int* ticks, bool spansZero);
// The rows of a tick table as horizontal lines from left to right (the end
// excluded): the zero line or first tick 2 pixels thick when the range spans
// zero, the others 1 pixel, all silver.
void DrawTickRows(HDC hdc, const int* table, int left, int right, bool spansZero);
// Fills the part of a rectangle that the device context shows.
void FillVisible(HDC hdc, const RECT& rect, HBRUSH brush);
// 8-bit text, widened and drawn from x, or ending at x when endsAtX.
void DrawNarrowText(HDC hdc, int x, int y, bool endsAtX, const char* narrow);
