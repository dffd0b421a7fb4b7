// What drawing tells the record of on-screen texts (kept by automation/):
// a text drawn in a window, and an area of a window surface painted over.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "internal/surface.h"

namespace plat {

struct DrawnTextNote {
  HWND hwnd = nullptr;
  const Surface* surface = nullptr;
  std::wstring text;
  RECT client{};   // the text's box in the window's client coordinates
  RECT onSurface{};  // the same box on the surface
  std::wstring face;
  int height = 0;
  int weight = 0;
  bool italic = false;
  COLORREF color = 0;
  RECT cell{};   // the whole box before clipping (client coordinates)
  RECT field{};  // the rectangle it was clipped to, or the window's client area
};

// False once the record was turned off: drawing then notes nothing, so a
// program nobody drives pays nothing for it.
bool RecordingTexts();
void NoteTextDrawn(DrawnTextNote&& note);
// An opaque paint over `area` (disjoint rectangles, surface coordinates) of
// a window surface.
void NoteAreaCovered(const Surface* surface, const std::vector<RECT>& area);

}  // namespace plat
