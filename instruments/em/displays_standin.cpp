// Weak stand-in of the live displays the RI61 handler draws on: the scales it
// reads and drawing calls that draw nothing yet.
#include "displays_standin.h"

__attribute__((weak)) double gProfilePixelsPerUnit1 = 1.0;
__attribute__((weak)) double gBarPixelsPerUnit1 = 1.0;

__attribute__((weak)) void DrawBars(HDC, const int32_t*, int) {}
__attribute__((weak)) void DrawProfileBitmap(HDC, int32_t, int32_t, int32_t, int32_t) {}
__attribute__((weak)) void DrawNumbersLabels(HDC) {}
__attribute__((weak)) void DrawNumbersValues(HDC, double, double, double, double) {}
