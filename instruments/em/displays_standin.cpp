// Stand-in of the live displays the RI61 handler draws on: the scales it
// reads and drawing calls that draw nothing yet.
#include "displays_standin.h"

double gProfilePixelsPerUnit1 = 1.0;
double gBarPixelsPerUnit1 = 1.0;

void DrawBars(HDC, const int32_t*, int) {}
void DrawProfileBitmap(HDC, int32_t, int32_t, int32_t, int32_t) {}
void DrawNumbersLabels(HDC) {}
void DrawNumbersValues(HDC, double, double, double, double) {}
