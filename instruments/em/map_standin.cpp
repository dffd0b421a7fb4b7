// Stand-in of the map view's colour collection globals and shared brushes.
#include "map_standin.h"

double gColorStep = 1.0;
int gLastColorIndex = 49;
int gCollectColors = 0;
uint32_t gReadingColors[2][500];
int gCollectRow = 0;
int gReadingsSinceFix = 0;
HBRUSH gBrushButtonFace = nullptr;
HBRUSH gBrushWhite = nullptr;
