// Drawing the GPS panel of the logging screen: each value into its field,
// the two alternating status lamps.
#pragma once

#include <windows.h>

#include "gps_fix.h"

enum {
  GPS_FIELD_EASTING = 0,
  GPS_FIELD_NORTHING = 1,
  GPS_FIELD_ZONE = 2,
  GPS_FIELD_STORED = 4,
  GPS_FIELD_LAMP2 = 5,
  GPS_FIELD_LAMP1 = 6,
  GPS_FIELD_QUALITY = 7,
  GPS_FIELD_SATELLITES = 8,
  GPS_FIELD_DILUTION = 9,
  GPS_FIELD_LATITUDE = 10,
  GPS_FIELD_LONGITUDE = 11,
};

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
