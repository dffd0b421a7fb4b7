// Stand-in declarations of the map view's colour scale and shared brushes;
// the colour collection rows are declared with the GPS hand-over.
#pragma once

#include <windows.h>

#include "io/map_view_services.h"

extern double gColorStep;
extern int gLastColorIndex;
extern HBRUSH gBrushButtonFace;
extern HBRUSH gBrushWhite;
