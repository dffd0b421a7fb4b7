// Drawing the GPS panel of the logging screen: each value into its field,
// the two alternating status lamps.
#pragma once

#include <windows.h>

#include "app/logscreen/layout.h"  // the fields' indexes in gGPSFieldRects
#include "gps_fix.h"

// Fills the field with fill (the button face when null is not wanted) and
// draws text at its top-left, clipped, transparent; bold picks the bold
// panel font. Device text (the degree sign of a position) is widened
// without sign extension.
void DrawGPSPanelText(HDC hdc, const RECT* field, const char* text, int bold, HBRUSH fill);

// As DrawGPSPanelText, for the logging screen's GPS and speed fields, but
// leaves a field alone that already shows the text as it would be drawn.
void ShowGPSPanelText(HDC hdc, const RECT* field, const char* text, int bold, HBRUSH fill);

// The fields a walk of the field map asks to show.
void ShowGPSFixWalk(HDC hdc, const GPSFixWalk* walk);

// Lights the lamps for the status: the coloured lamp alternates between the
// two fields with every sentence.
void LightGPSLamps(HDC hdc, int green);
