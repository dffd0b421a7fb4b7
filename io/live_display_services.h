// What the GPS handler uses of the live displays: the speed bar.
#pragma once

#include <windows.h>

extern HWND gSpeedWnd;
extern double gSpeedPixelsPerUnit;

// Draws the speed bar with the given width in pixels left empty.
void DrawSpeedBar(HDC hdc, int emptyWidth);
