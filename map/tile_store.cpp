// The tile store: the coordinate chain from map units to map pixels to tiles,
// and the bitmaps of the two layers. The 2000 x 2000 grid of each layer is a
// coordinate model; a bitmap exists only where something was drawn, kept in
// a table keyed by the tile's place, so that a long survey or a far point
// never costs more than the tiles it touched.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "common/app_globals.h"
#include "displays/displays.h"
#include "map_internal.h"
#include "map_services.h"
#include "settings/settings.h"
#include "track_painter.h"

double gPixelsPerUnit = 1.0;
LONG gMapSizePrev = 0;
double gMapScaleSaved = 1.0;
int gTileColumnMin = 0, gTileColumnMax = 1999, gTileRowMin = 0, gTileRowMax = 1999;
int gTileIndexMin = 3, gTileIndexMax = 1996;
int gTileWidth = 0, gTileHeight = 0, gTileStepX = 0, gTileStepY = 0;
MapViewTile gViewTile = {200, 200, MAP_ORIGIN_TILE, MAP_ORIGIN_TILE};
MapViewWindow gMapViewWindow = {1, 125, 1, 125};
int gViewTileCol = MAP_ORIGIN_TILE, gViewTileRow = MAP_ORIGIN_TILE, gViewTileOffsetX = 0, gViewTileOffsetY = 0;
int gMapChangeFlags = 0;

namespace {

struct TilePair {
  HBITMAP layer[2] = {nullptr, nullptr};  // background, track
};

std::unordered_map<int, TilePair> sTiles;

int TileKey(int column, int row) { return column * MAP_TILE_STORE_SIDE + row; }

bool InStore(int column, int row) {
  return column >= 0 && column < MAP_TILE_STORE_SIDE && row >= 0 && row < MAP_TILE_STORE_SIDE;
}

int TileW() { return gTileWidth > 0 ? gTileWidth : 1; }
int TileH() { return gTileHeight > 0 ? gTileHeight : 1; }

long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A pixel coordinate from map units; far-away values stay within what an
// int holds, so a wild fix lands outside the store instead of wrapping.
int ToPixel(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::clamp(v, -1.0e9, 1.0e9);
  return static_cast<int>(v);  // truncation toward zero, as every reader does
}

void WidenUsedRange(int column, int row) {
  gTileColumnMin = std::min(gTileColumnMin, column);
  gTileColumnMax = std::max(gTileColumnMax, column);
  gTileRowMin = std::min(gTileRowMin, row);
  gTileRowMax = std::max(gTileRowMax, row);
}

// Background lines that cross more tiles than a few are not drawn into every
// tile along them at once: a file of two far-apart points would fill memory
// with tiles nobody looks at. Each such line is kept here and drawn into a
// background tile when that tile is made, whatever makes it (a shape drawn
// there, a rebuild, or the view coming to it).
struct LongLine {
  int x1, y1, x2, y2;
  int margin;  // the pixels beyond a tile's edge that still reach into it
  HPEN pen;
};
std::vector<LongLine> sLongLines;

bool LongLineMeets(const LongLine& line, int column, int row) {
  return MapSegmentMeetsTile(line.x1, line.y1, line.x2, line.y2, line.margin, column, row);
}

bool AnyLongLineMeets(int column, int row) {
  for (const LongLine& line : sLongLines)
    if (LongLineMeets(line, column, row)) return true;
  return false;
}

// The kept lines that reach the tile, in the order they were drawn, as the
// drawing of their shape would have left them there.
void DrawLongLinesInto(HDC dc, int column, int row) {
  HGDIOBJ oldPen = nullptr;
  for (const LongLine& line : sLongLines) {
    if (!LongLineMeets(line, column, row)) continue;
    HGDIOBJ previous = SelectObject(dc, line.pen);
    if (!oldPen) oldPen = previous;
    POINT ends[2];
    PixelToTileLocal(line.x1, line.y1, column, row, &ends[0].x, &ends[0].y);
    PixelToTileLocal(line.x2, line.y2, column, row, &ends[1].x, &ends[1].y);
    Polyline(dc, ends, 2);
  }
  if (oldPen) SelectObject(dc, oldPen);
}

// One memory DC in which new tiles are made ready; nothing stays selected in
// it, so a tile can be selected into the caller's DC right after.
HBITMAP MakeTile(int column, int row, int layer) {
  HDC screen = GetDC(gMapWnd);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, TileW(), TileH());
  HDC scratch = CreateCompatibleDC(screen);
  ReleaseDC(gMapWnd, screen);
  if (!bitmap || !scratch) {
    if (scratch) DeleteDC(scratch);
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  HGDIOBJ old = SelectObject(scratch, bitmap);
  if (layer == MAP_LAYER_TRACK) {
    PatBlt(scratch, 0, 0, TileW(), TileH(), WHITENESS);
  } else {
    DrawTileGrid(scratch, column, row);
    DrawLongLinesInto(scratch, column, row);
  }
  SelectObject(scratch, old);
  DeleteDC(scratch);
  return bitmap;
}

// The tile last selected into the drawing DC: a swath's strokes mostly fall
// in one tile, which then stays selected.
HDC sSelectedIn = nullptr;
HBITMAP sSelected = nullptr;

void DropLayer(TilePair& pair, int layer) {
  if (pair.layer[layer] == sSelected) sSelectedIn = nullptr, sSelected = nullptr;
  if (pair.layer[layer]) DeleteObject(pair.layer[layer]);
  pair.layer[layer] = nullptr;
}

// The part of a W x H tile placed at (x, y) in the window that the window
// shows; false when none of it does.
bool VisiblePart(int x, int y, RECT* part) {
  // The client area is the tile's size (the window's border takes the rest).
  part->left = std::max(x, 0);
  part->top = std::max(y, 0);
  part->right = std::min(x + TileW(), TileW());
  part->bottom = std::min(y + TileH(), TileH());
  return part->left < part->right && part->top < part->bottom;
}

// A background tile never drawn into shows only its grid: it is drawn into
// one of a few spare bitmaps while it is in view instead of being kept.
struct SpareGrid {
  HBITMAP bitmap = nullptr;
  int column = -1, row = -1;
  unsigned generation = 0;
  unsigned lastUse = 0;
};
SpareGrid sSpares[8];
int sSpareWidth = 0, sSpareHeight = 0;
unsigned sGridGeneration = 1;
unsigned sUseCounter = 0;

void DropSpares() {
  for (SpareGrid& spare : sSpares) {
    if (spare.bitmap) DeleteObject(spare.bitmap);
    spare = SpareGrid{};
  }
}

bool SelectSpareBackground(HDC dc, int column, int row) {
  if (sSpareWidth != TileW() || sSpareHeight != TileH()) {
    DropSpares();
    sSpareWidth = TileW();
    sSpareHeight = TileH();
  }
  ++sUseCounter;
  SpareGrid* oldest = &sSpares[0];
  for (SpareGrid& spare : sSpares) {
    if (spare.bitmap && spare.column == column && spare.row == row && spare.generation == sGridGeneration) {
      spare.lastUse = sUseCounter;
      SelectObject(dc, spare.bitmap);
      return true;
    }
    if (spare.lastUse < oldest->lastUse) oldest = &spare;
  }
  if (!oldest->bitmap) {
    HDC screen = GetDC(gMapWnd);
    oldest->bitmap = CreateCompatibleBitmap(screen, TileW(), TileH());
    ReleaseDC(gMapWnd, screen);
    if (!oldest->bitmap) return false;
  }
  oldest->column = column;
  oldest->row = row;
  oldest->generation = sGridGeneration;
  oldest->lastUse = sUseCounter;
  SelectObject(dc, oldest->bitmap);
  DrawTileGrid(dc, column, row);
  return true;
}

// Whether a spare grid stands for the tile: checked before the kept long
// lines, which a spare already showed none of (a new line renews the spares).
bool HasCurrentSpare(int column, int row) {
  for (const SpareGrid& spare : sSpares)
    if (spare.bitmap && spare.column == column && spare.row == row && spare.generation == sGridGeneration)
      return true;
  return false;
}

// The tile's bitmap of the layer, made when missing; null when it cannot be.
HBITMAP TileOfLayer(int column, int row, int layer) {
  TilePair& pair = sTiles[TileKey(column, row)];
  if (!pair.layer[layer]) {
    pair.layer[layer] = MakeTile(column, row, layer);
    if (!pair.layer[layer]) return nullptr;
    WidenUsedRange(column, row);
  }
  return pair.layer[layer];
}

// What the view shows of a background tile never drawn into: its grid, or
// the tile itself when a kept long line passes there.
bool SelectBackgroundForView(HDC dc, int column, int row) {
  if (!InStore(column, row)) return false;
  if (!HasCurrentSpare(column, row) && AnyLongLineMeets(column, row)) {
    HBITMAP tile = TileOfLayer(column, row, MAP_LAYER_BACKGROUND);
    if (!tile) return false;
    SelectObject(dc, tile);
    return true;
  }
  return SelectSpareBackground(dc, column, row);
}

}  // namespace

int WorldToPixelX(double easting) { return ToPixel((easting - gMapOrigin.easting) * gPixelsPerUnit + 0.5); }
int WorldToPixelY(double northing) { return ToPixel((northing - gMapOrigin.northing) * gPixelsPerUnit + 0.5); }

void WorldToPixels(int* x1, int* y1, int* x2, int* y2, double easting1, double northing1, double easting2,
                   double northing2) {
  *x1 = WorldToPixelX(easting1);
  *y1 = WorldToPixelY(northing1);
  *x2 = WorldToPixelX(easting2);
  *y2 = WorldToPixelY(northing2);
}

void PixelToTile(int x, int y, int* column, int* row, int* tileX, int* tileY) {
  long long w = TileW(), h = TileH();
  long long c = MAP_ORIGIN_TILE + 1 + FloorDiv(static_cast<long long>(x) - 1, w);
  long long r = MAP_ORIGIN_TILE + FloorDiv(y, h);
  *column = static_cast<int>(c);
  *row = static_cast<int>(r);
  PixelToTileLocal(x, y, *column, *row, tileX, tileY);
}

void PixelToTileLocal(int x, int y, int column, int row, int* tileX, int* tileY) {
  long long w = TileW(), h = TileH();
  long long lx = static_cast<long long>(x) - 1 - (static_cast<long long>(column) - (MAP_ORIGIN_TILE + 1)) * w;
  long long ly = (static_cast<long long>(row) - (MAP_ORIGIN_TILE - 1)) * h - 1 - y;
  *tileX = static_cast<int>(std::clamp<long long>(lx, INT32_MIN, INT32_MAX));
  *tileY = static_cast<int>(std::clamp<long long>(ly, INT32_MIN, INT32_MAX));
}

int CompareTileIndex(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

void ForgetMapTileSelection() {
  sSelectedIn = nullptr;
  sSelected = nullptr;
}

BOOL SelectMapTile(HDC memoryDC, int column, int row, int layer) {
  if (!InStore(column, row) || (layer != MAP_LAYER_TRACK && layer != MAP_LAYER_BACKGROUND)) return FALSE;
  HBITMAP tile = TileOfLayer(column, row, layer);
  if (!tile) return FALSE;
  if (memoryDC == sSelectedIn && tile == sSelected) return TRUE;
  SelectObject(memoryDC, tile);
  sSelectedIn = memoryDC;
  sSelected = tile;
  return TRUE;
}

HBITMAP MapTileBitmap(int layer, int column, int row) {
  if (layer != MAP_LAYER_TRACK && layer != MAP_LAYER_BACKGROUND) return nullptr;
  auto it = sTiles.find(TileKey(column, row));
  return it == sTiles.end() ? nullptr : it->second.layer[layer];
}

int MapTileCount() { return static_cast<int>(sTiles.size()); }

void KeepLongBackgroundLine(int x1, int y1, int x2, int y2, int margin, HPEN pen) {
  sLongLines.push_back({x1, y1, x2, y2, margin, pen});
  ++sGridGeneration;  // a spare shown so far may lie on the new line
}

void ForgetLongBackgroundLines() {
  sLongLines.clear();
  ++sGridGeneration;
}

void ForExistingBackgroundTilesAlong(int x1, int y1, int x2, int y2, int margin,
                                     const std::function<void(int, int)>& draw) {
  // Whichever is fewer: the tiles that exist, or the tiles along the line.
  int c1, r1, c2, r2, lx, ly;
  PixelToTile(x1, y1, &c1, &r1, &lx, &ly);
  PixelToTile(x2, y2, &c2, &r2, &lx, &ly);
  const long long along = std::llabs(static_cast<long long>(c2) - c1) + std::llabs(static_cast<long long>(r2) - r1);
  std::vector<int> keys;
  if (static_cast<long long>(sTiles.size()) < along) {
    for (const auto& [key, pair] : sTiles)
      if (pair.layer[MAP_LAYER_BACKGROUND] &&
          MapSegmentMeetsTile(x1, y1, x2, y2, margin, key / MAP_TILE_STORE_SIDE, key % MAP_TILE_STORE_SIDE))
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());  // column by column, as a walk along the line goes
  } else {
    ForMapTilesAlong(x1, y1, x2, y2, margin, [&](int c, int r) {
      if (MapTileBitmap(MAP_LAYER_BACKGROUND, c, r)) keys.push_back(TileKey(c, r));
    });
  }
  for (int key : keys) draw(key / MAP_TILE_STORE_SIDE, key % MAP_TILE_STORE_SIDE);
}

void ShowMapTiles(int column, int row, int offsetX, int offsetY) {
  if (!gMapWnd) return;
  const int W = TileW(), H = TileH();
  struct Place {
    int column, row, x, y;
  };
  const Place places[4] = {{column, row, -offsetX, -offsetY},
                           {column + 1, row, W - offsetX, -offsetY},
                           {column, row - 1, -offsetX, H - offsetY},
                           {column + 1, row - 1, W - offsetX, H - offsetY}};
  HDC window = GetDC(gMapWnd);
  HDC memory = CreateCompatibleDC(window);
  HGDIOBJ original = GetCurrentObject(memory, OBJ_BITMAP);
  for (const Place& p : places) {
    RECT part;
    if (!VisiblePart(p.x, p.y, &part)) continue;
    int width = part.right - part.left, height = part.bottom - part.top;
    int sx = part.left - p.x, sy = part.top - p.y;
    // Only what the window shows is copied.
    HBITMAP background = MapTileBitmap(MAP_LAYER_BACKGROUND, p.column, p.row);
    if (background) {
      SelectObject(memory, background);
      BitBlt(window, part.left, part.top, width, height, memory, sx, sy, SRCCOPY);
    } else if (SelectBackgroundForView(memory, p.column, p.row)) {
      BitBlt(window, part.left, part.top, width, height, memory, sx, sy, SRCCOPY);
    } else {
      PatBlt(window, part.left, part.top, width, height, WHITENESS);
    }
    HBITMAP track = MapTileBitmap(MAP_LAYER_TRACK, p.column, p.row);
    if (track) {
      SelectObject(memory, track);
      BitBlt(window, part.left, part.top, width, height, memory, sx, sy, SRCAND);
    }
  }
  SelectObject(memory, original);
  DeleteDC(memory);
  ReleaseDC(gMapWnd, window);
}

void DeleteMapTiles() {
  DropSpares();
  sLongLines.clear();
  for (auto& [key, pair] : sTiles) {
    DropLayer(pair, MAP_LAYER_BACKGROUND);
    DropLayer(pair, MAP_LAYER_TRACK);
  }
  sTiles.clear();
  gTileColumnMin = gTileColumnMax = gViewTile.column;
  gTileRowMin = gTileRowMax = gViewTile.row;
}

// A missing track tile shows white and a missing background tile its grid,
// and either is made so when next drawn into: dropping a layer is the same
// as redrawing it blank, and a rebuild at a new scale keeps nothing of the
// old one in memory.
void RebuildMapTiles(int mode) {
  if (mode == 0 || mode == 2) {
    ++sGridGeneration;
    sLongLines.clear();  // the background files are drawn again after a rebuild
  }
  for (auto it = sTiles.begin(); it != sTiles.end();) {
    TilePair& pair = it->second;
    if (mode == 0 || mode == 2) DropLayer(pair, MAP_LAYER_BACKGROUND);
    if (mode == 1 || mode == 2) DropLayer(pair, MAP_LAYER_TRACK);
    if (!pair.layer[MAP_LAYER_BACKGROUND] && !pair.layer[MAP_LAYER_TRACK])
      it = sTiles.erase(it);
    else
      ++it;
  }
}

void ForgetSpareGrids() { ++sGridGeneration; }

void ResetMapView() {
  gMapViewWindow = {0, gMapWindowWidth - 1, 0, gMapWindowHeight - 1};
  gPositionCapacity = 28800;
  if (gMapSize < 1) gMapSize = 1;
  gPixelsPerUnit = static_cast<double>(gTileWidth) / static_cast<double>(gMapSize);
  double speedRange = gSpeedScaleMax - gSpeedScaleMin;
  gSpeedPixelsPerUnit = speedRange > 0.0 ? gSpeedBarWidth / speedRange : 0.0;
  gGPSOffsetYSign = gGPSOffsetY > 0.0 ? 1 : gGPSOffsetY < 0.0 ? -1 : 0;
}

void ClearMapArea(HWND mapWnd) {
  if (!mapWnd) return;
  HDC dc = GetDC(mapWnd);
  RECT area = {0, 0, TileW(), TileH()};
  FillRect(dc, &area, gBrushWhite);
  ReleaseDC(mapWnd, dc);
}
