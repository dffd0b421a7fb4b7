// Drawing and colour collection shared by the RA31-family and RI38-VI2
// reading handlers: values go straight into their fixed fields and windows.
#pragma once

#include <windows.h>

#include <cstdint>

// The text in a field of the logging screen (button face behind it).
void DrawLogScreenField(const RECT& field, HFONT font, const char* text);
// "Marker", or a blank field.
void DrawMarkerField(bool marked);
// Station, reading count and recording time after a recorded reading.
void DrawRecordedReadingFields();
void ScrollRA31Profile(const int32_t profileRows[8]);
// The first bar graph, and the second when both is set.
void DrawRA31Bars(const int32_t firstBarRows[4], const int32_t secondBarRows[4], bool both);
// The numbers window's device context (transparent text), or nullptr.
HDC BeginNumbersWindowDrawing();
void EndNumbersWindowDrawing(HDC hdc);
// Stores a recorded reading's colour entry for the map; a row holds what
// comes between two fixes, and further readings get no colour until the next.
void CollectReadingColour(int entry);
// Counts a recorded reading: station, line and total counts.
void CountRecordedReading();
