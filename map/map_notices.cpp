// Notices on the map window: "Please Wait" while the map is rebuilt, the
// five-dot busy indicator of long replays, and the wait for the first fix.
#include "common/app_globals.h"
#include "app/logscreen/layout.h"
#include "map_internal.h"
#include "map_services.h"

int gBusyPhase = 0;

namespace {

bool sWaitingForGPS = false;

bool MapShown() { return gMapWnd && IsWindowVisible(gMapWnd); }

}  // namespace

void DrawMapNotice(HWND mapWnd, const WCHAR* text) {
  ClearMapArea(mapWnd);
  HDC dc = GetDC(mapWnd);
  HGDIOBJ oldFont = SelectObject(dc, gFont28Semibold);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(160, 160, 160));
  int length = lstrlenW(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, text, length, &size);
  TextOutW(dc, gTileStepX / 2 - size.cx / 2, gTileStepY / 2, text, length);
  SetTextColor(dc, RGB(0, 0, 0));
  SelectObject(dc, oldFont);
  ReleaseDC(mapWnd, dc);
}

void ShowPleaseWait() {
  if (gMapVisible != 1 || !MapShown()) return;
  DrawMapNotice(gMapWnd, L"Please Wait");
}

void ShowWaitingForGPS() {
  sWaitingForGPS = true;
  if (!MapShown()) return;
  DrawMapNotice(gMapWnd, L"Waiting for the first valid GPS position");
}

// The map window's paint: the view again once the track is drawn, else the
// notice it showed.
void RepaintMapWindow() {
  if (!MapShown()) return;
  ReserveMapTileSlots();
  if (gPainterReady == 1) {
    sWaitingForGPS = false;
    if (gMapReviewMode == 1)
      ShowMapTiles(gViewTileCol, gViewTileRow, gViewTileOffsetX, gViewTileOffsetY);
    else
      ShowMapTiles(gViewTile.column, gViewTile.row, gViewTile.offsetX, gViewTile.offsetY);
  } else if (sWaitingForGPS) {
    DrawMapNotice(gMapWnd, L"Waiting for the first valid GPS position");
  }
}

void StepBusyIndicator() {
  if (!MapShown()) return;
  HDC dc = GetDC(gMapWnd);
  NoteMapViewChange();
  FillRect(dc, &gBusyAreaRect, gBrushWhite);
  int phase = gBusyPhase >= 0 && gBusyPhase <= 4 ? gBusyPhase : 0;
  RECT dot = gBusyDotRects[4 - phase];
  HGDIOBJ oldBrush = SelectObject(dc, gBrushGrey);
  HGDIOBJ oldPen = SelectObject(dc, gPenGrey);
  Ellipse(dc, dot.left, dot.top + 1, dot.right, dot.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  ReleaseDC(gMapWnd, dc);
  gBusyPhase = phase == 4 ? 0 : phase + 1;
}
