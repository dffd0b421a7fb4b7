// Stand-in for the speed bar until the live displays are in the program:
// weak, so their own definitions win. It keeps the last width asked for.
#include "live_display_standin.h"

__attribute__((weak)) HWND gSpeedWnd = nullptr;
__attribute__((weak)) double gSpeedPixelsPerUnit = 20.0;

int gStandInSpeedBarEmpty = -1;

__attribute__((weak)) void DrawSpeedBar(HDC, int emptyWidth) { gStandInSpeedBarEmpty = emptyWidth; }
