// Weak stand-in of the map view's colour scale and shared brushes.
#include "map_standin.h"

__attribute__((weak)) double gColorStep = 1.0;
__attribute__((weak)) int gLastColorIndex = 49;
__attribute__((weak)) HBRUSH gBrushButtonFace = nullptr;
__attribute__((weak)) HBRUSH gBrushWhite = nullptr;
