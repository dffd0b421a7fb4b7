// Weak stand-in of the map view's colour collection globals and shared brushes.
#include "map_standin.h"

__attribute__((weak)) double gColorStep = 1.0;
__attribute__((weak)) int gLastColorIndex = 49;
__attribute__((weak)) int gCollectColors = 0;
__attribute__((weak)) uint32_t gReadingColors[2][500];
__attribute__((weak)) int gCollectRow = 0;
__attribute__((weak)) int gReadingsSinceFix = 0;
__attribute__((weak)) HBRUSH gBrushButtonFace = nullptr;
__attribute__((weak)) HBRUSH gBrushWhite = nullptr;
