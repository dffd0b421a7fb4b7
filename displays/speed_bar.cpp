// The speed bar under the map: blue from the left as far as the GPS speed
// reaches on its scale, white beyond.
#include <algorithm>

#include "common/app_globals.h"
#include "displays.h"
#include "map/map_services.h"

void DrawSpeedBar(HDC hdc, int blankWidth) {
  if (!hdc) return;
  const int width = gSpeedBarWidth, height = gSpeedBarHeight;
  // A speed beyond the scale leaves nothing blank, a stopped receiver (or a
  // scale without width) leaves it all blank.
  const int blank = std::clamp(blankWidth, 0, std::max(width, 0));
  HGDIOBJ oldBrush = SelectObject(hdc, gBrushBlue);
  HGDIOBJ oldPen = SelectObject(hdc, gPenBlue);
  Rectangle(hdc, 0, 0, width, height);
  if (blank > 0) {
    SelectObject(hdc, gBrushWhite);
    SelectObject(hdc, gPenWhite);
    Rectangle(hdc, width - blank, 0, width, height);
  }
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
}
