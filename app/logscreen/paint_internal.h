// Drawing pieces the logging screen's paint handler shares with the
// instrument captions.
#pragma once

#include <windows.h>

// Draws wide text at (x, y).
void PaintText(HDC hdc, int x, int y, const WCHAR* text);
// Formats 8-bit text (bounded), widens it and draws it at (x, y).
void PaintFormatted(HDC hdc, int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
// Width of wide text in the font selected on hdc.
int PaintedWidth(HDC hdc, const WCHAR* text);
// Width of 8-bit formatted text, widened, in the selected font; the text is
// left in out (capacity chars).
int FormatAndMeasure(HDC hdc, WCHAR* out, int capacity, const char* format, double value);
// A rounded frame with the dark-grey pen, filled with the button face.
void PaintPanelFrame(HDC hdc, int left, int top, int right, int bottom);

// The instrument's captions, in the order the paint handler calls them.
void PaintRI384Lines(HDC hdc);
void PaintSlamAndGradientCaptions(HDC hdc);
void PaintBarScaleLabels(HDC hdc);
void PaintInstrumentStatusRows(HDC hdc);
