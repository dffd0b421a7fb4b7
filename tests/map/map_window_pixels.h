// The live view as the map window holds it, against the whole view shown
// again: for the tests of a fix's show.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "map/map_internal.h"
#include "map/map_services.h"
#include "map/track_painter.h"

// The map window's pixels (0x00RRGGBB, row by row), copied out through a DC.
inline std::vector<uint32_t> MapWindowPixels() {
  const int w = gTileWidth, h = gTileHeight;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC to = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(to, copy);
  HDC from = GetDC(gMapWnd);
  BitBlt(to, 0, 0, w, h, from, 0, 0, SRCCOPY);
  ReleaseDC(gMapWnd, from);
  GdiFlush();
  const uint32_t* p = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> pixels(p, p + static_cast<size_t>(w) * h);
  SelectObject(to, old);
  DeleteDC(to);
  DeleteObject(copy);
  return pixels;
}

// Shows the whole view again with the cursor and tells where the window
// held something else before ("" when alike); *whole gets the whole show.
inline std::string DifferenceFromWholeShow(std::vector<uint32_t>* whole) {
  const std::vector<uint32_t> shown = MapWindowPixels();
  NoteMapViewChange();
  ShowViewWithCursor();
  *whole = MapWindowPixels();
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i] != (*whole)[i])
      return "differs at (" + std::to_string(i % gTileWidth) + ", " + std::to_string(i / gTileWidth) + ")";
  return "";
}
