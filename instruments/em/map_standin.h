// Stand-in declarations of the map view's colour collection.
#pragma once

#include <windows.h>

#include <cstdint>

extern double gColorStep;
extern int gLastColorIndex;
extern int gCollectColors;
extern uint32_t gReadingColors[2][500];
extern int gCollectRow;
extern int gReadingsSinceFix;
extern HBRUSH gBrushButtonFace;
extern HBRUSH gBrushWhite;
