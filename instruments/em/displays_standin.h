// Stand-in declarations of the live-display services the RI61 handlers use.
#pragma once

#include <windows.h>

#include <cstdint>

extern double gProfilePixelsPerUnit1;
extern double gBarPixelsPerUnit1;

void DrawBars(HDC hdc, const int32_t* y, int count);
void DrawProfileBitmap(HDC hdc, int32_t y1, int32_t y2, int32_t y3, int32_t y4);
void DrawNumbersLabels(HDC hdc);
void DrawNumbersValues(HDC hdc, double v1, double v2, double v3, double v4);
