// Drawing of the RI61-DI2 handler's fields on the logging screen and the
// numbers window.
#pragma once

#include <windows.h>

#include <cstdint>

// Drawing helpers of the RI61 panels: text at a point, a field filled with
// the button face and its text clipped to it, and a window's DC (null for no
// window: a null window would mean the whole screen).
void RI61DrawTextAt(HDC hdc, int x, int y, const char* text);
HDC RI61WindowDC(HWND hwnd);

// Fills a field of the logging screen with the button face and draws the
// text at its top left, clipped to it.
void DrawPanelField(HDC hdc, const RECT& field, HFONT font, const char* text);
void DrawRI61NullingProgress(int ended);
void DrawRI61NormalizationProgress(int percent);
void DrawRI61NumbersLabels();
void DrawRI61Profile(const int32_t profileY[4]);
void DrawRI61RecordedFields();
// Marker, battery, current and mode fields; showMarker is 0 in Manual.
void DrawRI61StatusFields(unsigned letter, unsigned status, double reference, unsigned rangeFlag, int showMarker);
void DrawRI61Readings(const double channels[4], const int32_t barY[4]);
void PlayRI61ResultSound();
// Enables soft buttons 0, 1 and 3 of the given row and the four channel boxes.
void EnableRI61Controls(HWND* row);
// The same for the row that matches the logging state.
void EnableRI61Controls();
