// The live view of the track: placed at the first fix of a survey, scrolled
// by the fix's own movement when it nears the window's edge, centred on the
// next fix after a rebuild; and the map-full flag.
#include <algorithm>

#include "common/app_globals.h"
#include "map_internal.h"
#include "map_services.h"
#include "track_painter.h"

int gPainterReady = 0;
int gCentreViewOnNextFix = 0;
int gMapTrackState = 0;
MapPoint gMapOrigin;
MapExtent gDataExtent;
MapPixelPoint gViewStartOffset = {200, 200};
MapPixelPoint gLastFixPixel = {0, 0};

namespace {

void WidenDataExtent(double northing, double easting) {
  gDataExtent.maxY = std::max(gDataExtent.maxY, northing);
  gDataExtent.minY = std::min(gDataExtent.minY, northing);
  gDataExtent.maxX = std::max(gDataExtent.maxX, easting);
  gDataExtent.minX = std::min(gDataExtent.minX, easting);
}

void WidenUsedRangeTo(int column, int row) {
  column = std::clamp(column, 0, MAP_TILE_STORE_SIDE - 1);
  row = std::clamp(row, 0, MAP_TILE_STORE_SIDE - 1);
  gTileColumnMin = std::min(gTileColumnMin, column);
  gTileColumnMax = std::max(gTileColumnMax, column);
  gTileRowMin = std::min(gTileRowMin, row);
  gTileRowMax = std::max(gTileRowMax, row);
}

// The view tile and offsets follow from the window's top-left map pixel
// (xMin, yMax - 1), whatever distance the view moved.
void AnchorViewTile() {
  int column, row, tileX, tileY;
  PixelToTile(gMapViewWindow.xMin, gMapViewWindow.yMax - 1, &column, &row, &tileX, &tileY);
  gViewTile = {tileX, tileY, column, row};
  // The 2 x 2 tiles in view may hold the track from here on.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) WidenUsedRangeTo(column + i, row - j);
}

void PlaceViewAtFirstFix(double northing, double easting, MapPixelPoint* fix) {
  const int W = gTileWidth, H = gTileHeight;
  gMapViewWindow = {-W / 2 + 1, W / 2, -H / 2 + 1, H / 2};
  ClearMapArea(gMapWnd);
  fix->x = WorldToPixelX(easting);
  fix->y = WorldToPixelY(northing);
  WidenDataExtent(northing, easting);
  // The view tile is 1000/1000 at offsets W/2, H/2; the used range becomes
  // the four tiles around the origin.
  gTileColumnMin = gTileColumnMax = MAP_ORIGIN_TILE;
  gTileRowMin = gTileRowMax = MAP_ORIGIN_TILE;
  AnchorViewTile();
}

void CentreViewOn(const MapPixelPoint& fix) {
  gMapViewWindow.xMin = fix.x - gViewStartOffset.x;
  gMapViewWindow.xMax = gMapViewWindow.xMin + gTileWidth;
  gMapViewWindow.yMax = fix.y + gViewStartOffset.y + 1;
  gMapViewWindow.yMin = gMapViewWindow.yMax - gTileHeight;
  AnchorViewTile();
}

bool NearEdge(int now, int last, int low, int high) {
  return (now <= last && now < low + gCursorBandPixels) || (now > last && now > high - gCursorBandPixels);
}

// Scrolls by the fix's whole pixel change on both axes when it nears an edge.
void ScrollWith(const MapPixelPoint& fix) {
  bool across = NearEdge(fix.x, gLastFixPixel.x, gMapViewWindow.xMin, gMapViewWindow.xMax);
  bool upDown = NearEdge(fix.y, gLastFixPixel.y, gMapViewWindow.yMin, gMapViewWindow.yMax);
  if (!across && !upDown) return;
  long long dx = static_cast<long long>(fix.x) - gLastFixPixel.x;
  long long dy = static_cast<long long>(fix.y) - gLastFixPixel.y;
  auto moved = [](int v, long long d) { return static_cast<int>(std::clamp<long long>(v + d, -2000000000LL, 2000000000LL)); };
  gMapViewWindow = {moved(gMapViewWindow.xMin, dx), moved(gMapViewWindow.xMax, dx), moved(gMapViewWindow.yMin, dy),
                    moved(gMapViewWindow.yMax, dy)};
  AnchorViewTile();
}

// What the last show of the live view left on the map window: the view's
// tiles and the cursor cross on them. While the window holds just that (see
// MapViewChanges), the next show takes away the old cross by showing the
// tiles under it again, shows again the tile pixels drawn into since (the
// track or swath of the fix, see TakeMapDrawnArea), and draws the new
// cross: from one fix to the next the view seldom moves, and copying the
// whole view each time is most of what the map costs, before Go and after.
struct ShownView {
  HWND window;  // null when the window was hidden and nothing was drawn
  MapViewTile tile;
  int width, height;
  unsigned changes;
  RECT cross;
};
ShownView sShown = {nullptr, {}, 0, 0, 0, {}};

// The pixels DrawCursorCross draws (a one-pixel pen).
RECT CursorCrossArea(const MapPixelPoint& at) {
  return {at.x - gCursorHalf, at.y - gCursorHalf, at.x + gCursorHalf + 1, at.y + gCursorHalf + 1};
}

// The window pixels that show the map pixels of the box, in the view of
// the tile at `view`; empty when it lies outside the window.
RECT WindowAreaOf(const MapPixelBox& box, const MapViewTile& view) {
  auto pixel = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -2000000000LL, 2000000000LL)); };
  int left, top, right, bottom;
  PixelToTileLocal(pixel(box.left), pixel(box.top), view.column, view.row, &left, &top);
  PixelToTileLocal(pixel(box.right), pixel(box.bottom), view.column, view.row, &right, &bottom);
  auto within = [](long long v, int size) { return static_cast<LONG>(std::clamp<long long>(v, 0, size)); };
  return {within(static_cast<long long>(left) - view.offsetX, gTileWidth),
          within(static_cast<long long>(top) - view.offsetY, gTileHeight),
          within(static_cast<long long>(right) + 1 - view.offsetX, gTileWidth),
          within(static_cast<long long>(bottom) + 1 - view.offsetY, gTileHeight)};
}

bool OnlyTheCrossMoves(const ShownView& now, unsigned changes) {
  const ShownView& was = sShown;
  return now.window && now.window == was.window && changes == was.changes && now.width == was.width &&
         now.height == was.height && now.tile.column == was.tile.column && now.tile.row == was.tile.row &&
         now.tile.offsetX == was.tile.offsetX && now.tile.offsetY == was.tile.offsetY;
}

}  // namespace

void FollowFixWithView(double northing, double easting, MapPixelPoint* fix) {
  if (gPainterReady == 0) {
    PlaceViewAtFirstFix(northing, easting, fix);
  } else {
    fix->x = WorldToPixelX(easting);
    fix->y = WorldToPixelY(northing);
    WidenDataExtent(northing, easting);
    if (gCentreViewOnNextFix == 1) {
      CentreViewOn(*fix);
      gCentreViewOnNextFix = 0;
    } else {
      ScrollWith(*fix);
    }
  }
  gViewStartOffset = {fix->x - gMapViewWindow.xMin, gMapViewWindow.yMax - fix->y - 1};
}

void ShowViewWithCursor() {
  if (!gMapWnd) return;
  const MapViewTile& v = gViewTile;
  ShownView now{IsWindowVisible(gMapWnd) ? gMapWnd : nullptr, v, gTileWidth, gTileHeight, 0,
                CursorCrossArea(gViewStartOffset)};
  const unsigned changes = MapViewChanges();
  MapPixelBox drawn;
  const bool anyDrawn = TakeMapDrawnArea(&drawn);
  bool inPart = false;
  if (OnlyTheCrossMoves(now, changes)) {
    ShowMapTilesIn(v.column, v.row, v.offsetX, v.offsetY, sShown.cross);
    if (anyDrawn) ShowMapTilesIn(v.column, v.row, v.offsetX, v.offsetY, WindowAreaOf(drawn, v));
    // Showing may have made a tile (one a kept background line passes).
    inPart = MapViewChanges() == changes;
  }
  if (!inPart) ShowMapTiles(v.column, v.row, v.offsetX, v.offsetY);
  HDC dc = GetDC(gMapWnd);
  DrawCursorCross(dc, gViewStartOffset.x, gViewStartOffset.y);
  ReleaseDC(gMapWnd, dc);
  now.changes = MapViewChanges();
  sShown = now;
}

void CheckMapFull() {
  bool fits = gTileColumnMin >= gTileIndexMin && gTileColumnMax <= gTileIndexMax && gTileRowMin >= gTileIndexMin &&
              gTileRowMax <= gTileIndexMax;
  // The logging screen reads the flag at the next pause and warns then.
  if (!fits && gMapTrackState == 0) gMapTrackState = 1;
}
