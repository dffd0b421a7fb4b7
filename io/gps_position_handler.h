// The logging screen's handlers of the GPS reader's messages.
#pragma once

#include <windows.h>

// WM_GPS_POSITION: reads gGPSSentence through the field map, shows the fix
// and the lamps, projects it, sets the origin or the speed, hands it to the
// map and counts it against the position store. Returns 0.
LRESULT OnGPSPosition(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// WM_GPS_GSA: the dilution of a GSA sentence. Returns 0.
LRESULT OnGPSGSA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// WM_GPS_LINK_LOST, posted by the GPS reader when the receiver fell silent:
// paints the lamps, satellites, dilution and coordinate fields red.
LRESULT OnGPSLinkLost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Start of a survey run with GPS: the dilution and the previous fix are
// forgotten; the next valid fix is the run's first.
void ResetGPSFixState();

// The position store is full: stops recording, closes the data file, tells
// the operator and ends the program with exit code 0.
[[noreturn]] void EndRunAtFullPositionStore(HWND owner);
