// Drawing and controls of the RI61-RE2 handlers.
#pragma once

#include <windows.h>

// The numbers panel during nulling (count), the offset step (count), the
// filter-factor calculation (count) and the normalization (percent).
void DrawRE2PhaseProgress(int phase, int value);
// Marker, battery (red when low) and coil current fields.
void DrawRE2StatusFields(unsigned letter, unsigned status, double reference);
// Soft buttons 0, 1 and 3 of row and the first row of channel boxes, and the
// second row when secondRow is 1.
void EnableRE2Controls(HWND* row, int secondRow);
// What a nulling or calibration disabled, on the row of the logging state.
void EnableRE2ControlsAfterProcedure();
