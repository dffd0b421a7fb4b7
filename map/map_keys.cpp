// The operator's handling of the map: pan by a few pixels, zoom in and out
// by 5 %, fit the map to all the data, and recolour the reviewed map.
// Zoom and fit rebuild the tiles and replay the data file onto them.
#include <algorithm>
#include <cmath>

#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "map_internal.h"
#include "map_services.h"
#include "settings/settings.h"
#include "track_painter.h"

namespace {

// The logging screen's command codes of the map buttons and channel boxes.
enum {
  kMapLeft = 113,
  kMapRight = 114,
  kMapUp = 115,
  kMapDown = 116,
  kMapZoomIn = 117,
  kMapZoomOut = 118,
  kMapFitAll = 119,
  kChannelBoxFirst = 142,
  kChannelBoxLast = 149,
};

const double kPanStep = 0.05;
const double kZoomStep = 0.05;
const LONG kLargestMapSize = 1000000;  // map units; beyond it a pixel would span kilometres

struct ViewInUse {
  int* column;
  int* row;
  int* offsetX;
  int* offsetY;
};

ViewInUse CurrentView() {
  if (gMapReviewMode == 1) return {&gViewTileCol, &gViewTileRow, &gViewTileOffsetX, &gViewTileOffsetY};
  return {&gViewTile.column, &gViewTile.row, &gViewTile.offsetX, &gViewTile.offsetY};
}

void ShowReviewView() { ShowMapTiles(gViewTileCol, gViewTileRow, gViewTileOffsetX, gViewTileOffsetY); }

int PanPixels() { return static_cast<int>((kPanStep + 1.0) * gCursorBandPixels * 0.1 - 0.5); }

// Panning moves only within the used tiles; past them nothing changes.
void Pan(int command) {
  const int W = gTileWidth, H = gTileHeight;
  int p = PanPixels();
  bool across = command == kMapLeft || command == kMapRight;
  int s = command == kMapLeft || command == kMapUp ? -p : p;
  ViewInUse v = CurrentView();
  if (across) {
    int moved = *v.offsetX + s;
    if (moved < 0) {
      if (*v.column <= gTileColumnMin) return;
      --*v.column;
      *v.offsetX = moved + W;
    } else if (moved > W) {
      if (*v.column + 1 >= gTileColumnMax) return;
      ++*v.column;
      *v.offsetX = moved - W;
    } else {
      *v.offsetX = moved;
    }
  } else {
    int moved = *v.offsetY + s;
    if (moved < 0) {
      if (*v.row >= gTileRowMax) return;
      ++*v.row;
      *v.offsetY = moved + H;
    } else if (moved > H) {
      if (*v.row - 1 <= gTileRowMin) return;
      --*v.row;
      *v.offsetY = moved - H;
    } else {
      *v.offsetY = moved;
    }
  }
  if (gMapReviewMode != 1) {
    if (across) {
      gMapViewWindow.xMin += s;
      gMapViewWindow.xMax += s;
      gLastFixPixel.x += s;
    } else {
      gMapViewWindow.yMin -= s;
      gMapViewWindow.yMax -= s;
      gLastFixPixel.y -= s;
    }
  }
  ClearMapArea(gMapWnd);
  ShowMapTiles(*v.column, *v.row, *v.offsetX, *v.offsetY);
}

// A map point that WorldToPixelX/Y take to map pixel v at this scale, well
// inside the pixel: they add a half and truncate toward zero, so the pixels
// west and south of the origin lie a whole unit further out.
double MapUnitsAtPixel(long long v) { return static_cast<double>(v >= 0 ? v : v - 1) / gPixelsPerUnit; }

// The map point at the middle of the review view, in map units.
void ReviewViewCentre(double* easting, double* northing) {
  // Window pixel (W/2, H/2) is local (offsetX + W/2, offsetY + H/2) of the view tile.
  long long lx = static_cast<long long>(gViewTileOffsetX) + gTileWidth / 2;
  long long ly = static_cast<long long>(gViewTileOffsetY) + gTileHeight / 2;
  long long x = lx + 1 + (static_cast<long long>(gViewTileCol) - (MAP_ORIGIN_TILE + 1)) * gTileWidth;
  long long y = (static_cast<long long>(gViewTileRow) - (MAP_ORIGIN_TILE - 1)) * gTileHeight - 1 - ly;
  *easting = gMapOrigin.easting + MapUnitsAtPixel(x);
  *northing = gMapOrigin.northing + MapUnitsAtPixel(y);
}

// The point the last zoom kept in the middle, and the view it placed there.
// A zoom from that view keeps the same point rather than the one its pixels
// round to at the new scale: zooming in and out again gives back the view it
// started from, pixel for pixel.
struct ZoomCentre {
  bool known = false;
  double easting = 0.0, northing = 0.0;
  double pixelsPerUnit = 0.0;
  MapPoint origin{};
  int column = 0, row = 0, offsetX = 0, offsetY = 0;
};
ZoomCentre sZoomCentre;

bool ViewIsLastZooms() {
  const ZoomCentre& z = sZoomCentre;
  return z.known && z.pixelsPerUnit == gPixelsPerUnit && z.origin.easting == gMapOrigin.easting &&
         z.origin.northing == gMapOrigin.northing && z.column == gViewTileCol && z.row == gViewTileRow &&
         z.offsetX == gViewTileOffsetX && z.offsetY == gViewTileOffsetY;
}

void RememberZoomCentre(double easting, double northing) {
  sZoomCentre = {true, easting, northing, gPixelsPerUnit, gMapOrigin, gViewTileCol, gViewTileRow, gViewTileOffsetX,
                 gViewTileOffsetY};
}

// The review view whose window has its top-left map pixel at (x, y).
void PlaceReviewViewAt(int x, int y) {
  int column, row, tileX, tileY;
  PixelToTile(x, y, &column, &row, &tileX, &tileY);
  gViewTileCol = column;
  gViewTileRow = row;
  gViewTileOffsetX = tileX;
  gViewTileOffsetY = tileY;
}

void CentreReviewViewOn(double easting, double northing) {
  PlaceReviewViewAt(WorldToPixelX(easting) - gTileWidth / 2, WorldToPixelY(northing) + gTileHeight / 2);
}

void SetMapSize(LONG size) {
  gMapSize = std::clamp<LONG>(size, 1, kLargestMapSize);
  gPixelsPerUnit = static_cast<double>(gTileWidth) / static_cast<double>(gMapSize);
  DrawMapSizeText();
}

void RebuildAndShowReview() {
  RebuildMapWithReplay(2);
  ShowReviewView();
}

// The map keeps the place at the middle of the view while its scale changes.
void Zoom(int command) {
  double easting = sZoomCentre.easting, northing = sZoomCentre.northing;
  if (!ViewIsLastZooms()) ReviewViewCentre(&easting, &northing);
  LONG size = gMapSize;
  LONG next;
  if (command == kMapZoomIn) {
    next = static_cast<LONG>((1.0 - kZoomStep) * size + 0.5);
    if (next == size) --next;
  } else {
    next = static_cast<LONG>(std::min((1.0 + kZoomStep) * size + 0.5, static_cast<double>(kLargestMapSize)));
    if (next == size) ++next;
  }
  SetMapSize(next);
  CentreReviewViewOn(easting, northing);
  RememberZoomCentre(easting, northing);
  RebuildAndShowReview();
}

void FitAll() {
  const MapExtent& e = gDataExtent;
  double span = std::max(e.maxX - e.minX, e.maxY - e.minY);
  if (!std::isfinite(span) || span < 0.0) span = 0.0;
  double margin = ((gCursorBandIndex + 1) * 5) / 100.0 + 1.0;
  double size = std::trunc((span + 0.5) * margin + 10.0);
  if (size <= std::trunc(span)) size += 10.0;
  SetMapSize(static_cast<LONG>(std::min(size, static_cast<double>(kLargestMapSize))));
  int x0, y0, x1, y1;
  WorldToPixels(&x0, &y0, &x1, &y1, e.minX, e.minY, e.maxX, e.maxY);
  int mx = (gTileWidth - (x1 - x0)) / 2, my = (gTileHeight - (y1 - y0)) / 2;
  // The window's top-left pixel: xMin = x0 - mx and yMax - 1 = y0 - my + H - 1.
  PlaceReviewViewAt(x0 - mx, y0 - my + gTileHeight - 1);
  RebuildAndShowReview();
}

// A channel box in review: the reviewed map is painted again in the new
// channel's colours.
void Recolour() {
  RebuildMapWithReplay(1);
  ShowReviewView();
}

}  // namespace

void HandleMapKey(int command) {
  if (gTileWidth <= 0 || gTileHeight <= 0) return;
  switch (command) {
    case kMapLeft:
    case kMapRight:
    case kMapUp:
    case kMapDown: Pan(command); break;
    case kMapZoomIn:
    case kMapZoomOut: Zoom(command); break;
    case kMapFitAll: FitAll(); break;
    default:
      if (command >= kChannelBoxFirst && command <= kChannelBoxLast && gMapReviewMode == 1) Recolour();
      break;
  }
}

void RebuildMapWithReplay(int mode) {
  ClearMapArea(gMapWnd);
  ShowPleaseWait();
  UpdateGridSpacing();
  RebuildMapTiles(mode);
  if (gBackgroundFileCount > 0) DrawBackgroundFiles();
  ReplayDataFileByProduct();
}

void PaintMapSizeText(HDC dc) {
  static const WCHAR* const kFormats[3] = {L"Map Size:%5ld m", L"Map Size:%5ld ft", L"Map Size:%5ld US-ft"};
  if (gMapUnits < 0 || gMapUnits > 2) return;
  SelectObject(dc, gFontPanel);
  SetBkMode(dc, TRANSPARENT);
  WCHAR text[64];
  wsprintfW(text, kFormats[gMapUnits], static_cast<long>(gMapSize));
  // The last text's rectangle is cleared before the new one is measured, so
  // a shorter text leaves nothing of a longer one.
  FillRect(dc, &gMapSizeRect, gBrushButtonFace);
  SIZE size{};
  const int length = lstrlenW(text);
  GetTextExtentPoint32W(dc, text, length, &size);
  gMapSizeRect.left = gMapSizeRect.right - size.cx;
  TextOutW(dc, gMapSizeRect.left, gMapSizeRect.top, text, length);
}

void DrawMapSizeText() {
  if (!gScreenLogWnd || gMapVisible != 1) return;
  HDC dc = GetDC(gScreenLogWnd);
  PaintMapSizeText(dc);
  ReleaseDC(gScreenLogWnd, dc);
}
