// The map's tiles of one layer read back pixel by pixel: each tile copied
// out through a DC into 32-bit pixels (0x00RRGGBB, row by row).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "map/map_services.h"

// Calls take with each existing tile of the layer in the used range and its
// width x height pixels (valid during the call only).
inline void ForEachTileImage(int layer, int width, int height,
                             const std::function<void(int column, int row, const uint32_t* pixels)>& take) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC to = CreateCompatibleDC(nullptr), from = CreateCompatibleDC(nullptr);
  HGDIOBJ toOld = SelectObject(to, copy);
  for (int c = gTileColumnMin; c <= gTileColumnMax; ++c)
    for (int r = gTileRowMin; r <= gTileRowMax; ++r) {
      HBITMAP tile = MapTileBitmap(layer, c, r);
      if (!tile) continue;
      HGDIOBJ fromOld = SelectObject(from, tile);
      BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
      SelectObject(from, fromOld);
      GdiFlush();
      take(c, r, static_cast<const uint32_t*>(bits));
    }
  SelectObject(to, toOld);
  DeleteDC(to);
  DeleteDC(from);
  DeleteObject(copy);
}
