// The tile store: the coordinate chain from map units to map pixels to tiles,
// and the bitmaps of the two layers. The 2000 x 2000 grid of each layer is a
// coordinate model; a tile exists only where something was drawn, kept in
// a table keyed by the tile's place, so that a long survey or a far point
// never costs more than the tiles it touched.
//
// Only a few tiles are live at a time, each in one of a dozen bitmaps the
// store keeps for the run: the tiles the view shows and those being drawn
// into. A tile out of use is packed (tile_packing.h) and unpacked when it is
// shown or drawn into again, so a day's survey keeps megabytes instead of a
// whole bitmap for every tile it crossed, and a rebuild draws into the same
// bitmaps and packed buffers as the one before instead of new memory.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "common/app_globals.h"
#include "displays/displays.h"
#include "map_internal.h"
#include "map_services.h"
#include "settings/settings.h"
#include "tile_packing.h"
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

// Counts every change of what a show of the tiles gives or of what the map
// window holds (see MapViewChanges).
unsigned sViewChanges = 0;

// The tile pixels drawn into within MapDrawingBounds since the last show.
int sBoundsOpen = 0;
bool sDrawnAny = false;
MapPixelBox sDrawn = {0, 0, 0, 0};

// The view's 2 x 2 places of both layers, and the tiles a swath or a
// background shape is drawn into at once.
constexpr int kLiveTiles = 12;

// A bitmap the store keeps, holding one live tile or none.
struct Slot {
  HBITMAP bitmap = nullptr;
  uint32_t* pixels = nullptr;
  int key = -1;  // the tile it holds; -1 free
  int layer = 0;
  unsigned lastUse = 0;
};
std::vector<Slot> sSlots;
int sSlotWidth = 0, sSlotHeight = 0;
unsigned sSlotClock = 0;
unsigned sMoves = 0;  // live tiles packed away, dropped or replaced

struct TileLayer {
  bool made = false;
  int slot = -1;               // live in that slot, else packed
  bool packedCurrent = false;  // the packed form holds what the tile shows
  PackedTile packed;
};

struct TilePair {
  TileLayer layer[2];  // background, track
};

std::unordered_map<int, TilePair> sTiles;
// The packed buffers of dropped tiles, taken by the next tiles packed: the
// next rebuild, or the next survey, packs into memory already in use.
std::vector<PackedTile> sSpareBuffers;
size_t sSpareBytes = 0;
constexpr size_t kSpareBytesKept = size_t{16} << 20;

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

// The tile last selected into the drawing DC: a swath's strokes mostly fall
// in one tile, which then stays selected. Its bitmap is never given to
// another tile while it is selected there.
HDC sSelectedIn = nullptr;
HBITMAP sSelected = nullptr;

size_t TilePixelCount() { return static_cast<size_t>(TileW()) * static_cast<size_t>(TileH()); }

// A bitmap to leave selected in the drawing DC when its tile goes.
HBITMAP ParkingBitmap() {
  static HBITMAP parking = CreateCompatibleBitmap(nullptr, 1, 1);
  return parking;
}

// The slot's bitmap leaves the drawing DC, where the next drawing selects
// a tile anew.
void ReleaseFromDrawing(const Slot& slot) {
  if (!sSelected || slot.bitmap != sSelected) return;
  if (sSelectedIn) SelectObject(sSelectedIn, ParkingBitmap());
  sSelectedIn = nullptr;
  sSelected = nullptr;
}

TileLayer* FindLayer(int key, int layer) {
  auto it = sTiles.find(key);
  return it == sTiles.end() ? nullptr : &it->second.layer[layer];
}

// Packs the slot's tile when the tile changed since it was last packed, and
// frees the slot.
void PackOut(Slot& slot) {
  TileLayer* tile = FindLayer(slot.key, slot.layer);
  if (tile && !tile->packedCurrent) {
    if (tile->packed.bytes.capacity() == 0 && !sSpareBuffers.empty()) {
      tile->packed = std::move(sSpareBuffers.back());
      sSpareBuffers.pop_back();
      sSpareBytes -= PackedTileBytes(tile->packed);
    }
    GdiFlush();
    PackTilePixels(slot.pixels, TilePixelCount(), &tile->packed);
    tile->packedCurrent = true;
  }
  if (tile) tile->slot = -1;
  slot.key = -1;
  ++sMoves;
}

void DropLayer(TileLayer& tile) {
  ++sViewChanges;
  if (tile.slot >= 0) {
    ReleaseFromDrawing(sSlots[tile.slot]);
    sSlots[tile.slot].key = -1;
    ++sMoves;
  }
  const size_t bytes = PackedTileBytes(tile.packed);
  if (tile.packed.bytes.capacity() > 0 && sSpareBytes + bytes <= kSpareBytesKept) {
    tile.packed.bytes.clear();
    sSpareBuffers.push_back(std::move(tile.packed));
    sSpareBytes += bytes;
  }
  tile = TileLayer{};
}

void DropAllTiles() {
  for (auto& [key, pair] : sTiles) {
    DropLayer(pair.layer[MAP_LAYER_BACKGROUND]);
    DropLayer(pair.layer[MAP_LAYER_TRACK]);
  }
  sTiles.clear();
}

// The slots hold tiles of the current size; when the size changed, every
// tile goes with them (a tile of another size fits neither the view nor
// the coordinate chain).
void FitSlotsToTileSize() {
  if (sSlotWidth == TileW() && sSlotHeight == TileH()) return;
  DropAllTiles();
  for (Slot& slot : sSlots) DeleteObject(slot.bitmap);
  sSlots.clear();
  sSlotWidth = TileW();
  sSlotHeight = TileH();
}

bool MakeSlotBitmap(Slot* slot) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = TileW();
  info.bmiHeader.biHeight = -TileH();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  slot->bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  slot->pixels = static_cast<uint32_t*>(bits);
  return slot->bitmap && slot->pixels;
}

// A new slot with its bitmap at the back of the store; false when no bitmap
// can be had.
bool AddSlot() {
  Slot made;
  if (!MakeSlotBitmap(&made)) {
    DeleteObject(made.bitmap);
    return false;
  }
  sSlots.reserve(kLiveTiles);
  sSlots.push_back(made);
  return true;
}

// A slot for another tile: a free one, a new one while there are fewer than
// kLiveTiles, else the one used longest ago (packed out first). Null when no
// bitmap can be had.
Slot* TakeSlot() {
  FitSlotsToTileSize();
  Slot* oldest = nullptr;
  for (Slot& slot : sSlots) {
    if (slot.key < 0) return &slot;
    if (slot.bitmap == sSelected) continue;
    if (!oldest || slot.lastUse < oldest->lastUse) oldest = &slot;
  }
  if (sSlots.size() < kLiveTiles) return AddSlot() ? &sSlots.back() : nullptr;
  if (!oldest) return nullptr;
  PackOut(*oldest);
  return oldest;
}

// A new tile's first picture: white on the track layer; the grid and the
// kept long lines on the background layer.
void PaintNewTile(const Slot& slot, int column, int row, int layer) {
  GdiFlush();
  if (layer == MAP_LAYER_TRACK) {
    std::fill_n(slot.pixels, TilePixelCount(), 0xFFFFFFu);
    return;
  }
  HDC scratch = CreateCompatibleDC(nullptr);
  HGDIOBJ old = scratch ? SelectObject(scratch, slot.bitmap) : nullptr;
  if (!old) {
    std::fill_n(slot.pixels, TilePixelCount(), 0xFFFFFFu);
  } else {
    DrawTileGrid(scratch, column, row);
    DrawLongLinesInto(scratch, column, row);
    SelectObject(scratch, old);
  }
  if (scratch) DeleteDC(scratch);
}

// How a tile is asked for: to be shown (never made), made when missing, or
// drawn into (made when missing, and its packed form out of date).
enum class Use { kShow, kMake, kDraw };

// The live slot of the tile's layer, made or unpacked as asked; null when
// the tile is not there to show or cannot be had.
Slot* LiveTile(int column, int row, int layer, Use use) {
  if (!InStore(column, row)) return nullptr;
  if (use == Use::kMake || (use == Use::kDraw && sBoundsOpen == 0)) ++sViewChanges;
  FitSlotsToTileSize();
  const int key = TileKey(column, row);
  auto it = sTiles.find(key);
  if (it == sTiles.end()) {
    if (use == Use::kShow) return nullptr;
    it = sTiles.emplace(key, TilePair{}).first;
  }
  TileLayer* tile = &it->second.layer[layer];
  if (tile->slot < 0) {
    if (!tile->made && use == Use::kShow) return nullptr;
    Slot* slot = TakeSlot();
    // Taking a slot may have packed another tile: the table itself is
    // unchanged, so the tile found above stands.
    if (!slot) {
      if (!tile->made && !it->second.layer[1 - layer].made) sTiles.erase(it);
      return nullptr;
    }
    if (!tile->made || !UnpackTilePixels(tile->packed, slot->pixels, TilePixelCount())) {
      PaintNewTile(*slot, column, row, layer);
      ++sViewChanges;
      tile->packedCurrent = false;
      if (!tile->made) WidenUsedRange(column, row);
      tile->made = true;
    }
    slot->key = key;
    slot->layer = layer;
    tile->slot = static_cast<int>(slot - sSlots.data());
  }
  Slot& slot = sSlots[tile->slot];
  slot.lastUse = ++sSlotClock;
  if (use == Use::kDraw) tile->packedCurrent = false;
  return &slot;
}

bool TileMade(int column, int row, int layer) {
  if (!InStore(column, row)) return false;
  const TileLayer* tile = FindLayer(TileKey(column, row), layer);
  return tile && tile->made;
}

// The part of a W x H tile placed at (x, y) in the window that the window
// shows within `area`; false when none of it does.
bool VisiblePart(int x, int y, const RECT& area, RECT* part) {
  // The client area is the tile's size (the window's border takes the rest).
  part->left = std::max({x, 0, static_cast<int>(area.left)});
  part->top = std::max({y, 0, static_cast<int>(area.top)});
  part->right = std::min({x + TileW(), TileW(), static_cast<int>(area.right)});
  part->bottom = std::min({y + TileH(), TileH(), static_cast<int>(area.bottom)});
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

// What the view shows of a background tile never drawn into: its grid, or
// the tile itself when a kept long line passes there.
bool SelectBackgroundForView(HDC dc, int column, int row) {
  if (!InStore(column, row)) return false;
  if (!HasCurrentSpare(column, row) && AnyLongLineMeets(column, row)) {
    Slot* tile = LiveTile(column, row, MAP_LAYER_BACKGROUND, Use::kMake);
    return tile && SelectObject(dc, tile->bitmap);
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

bool MapPixelInTileRange(int x, int y) {
  // PixelToTile's column 1001 + floor((x - 1) / W) and row 1000 + floor(y / H)
  // lie in the range exactly when x and y lie between these.
  const long long w = TileW(), h = TileH();
  return x >= (gTileIndexMin - (MAP_ORIGIN_TILE + 1LL)) * w + 1 && x <= (gTileIndexMax - MAP_ORIGIN_TILE * 1LL) * w &&
         y >= (gTileIndexMin - MAP_ORIGIN_TILE * 1LL) * h && y <= (gTileIndexMax - (MAP_ORIGIN_TILE - 1LL)) * h - 1;
}

int CompareTileIndex(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

void ForgetMapTileSelection() {
  sSelectedIn = nullptr;
  sSelected = nullptr;
}

BOOL SelectMapTile(HDC memoryDC, int column, int row, int layer) {
  if (!InStore(column, row) || (layer != MAP_LAYER_TRACK && layer != MAP_LAYER_BACKGROUND)) return FALSE;
  Slot* tile = LiveTile(column, row, layer, Use::kDraw);
  if (!tile) return FALSE;
  if (memoryDC == sSelectedIn && tile->bitmap == sSelected) return TRUE;
  // A bitmap still selected in another DC cannot be drawn into here.
  if (!SelectObject(memoryDC, tile->bitmap)) return FALSE;
  sSelectedIn = memoryDC;
  sSelected = tile->bitmap;
  return TRUE;
}

unsigned MapTileMoves() { return sMoves; }

uint32_t* MapTilePixels(int column, int row, int layer) {
  if (layer != MAP_LAYER_TRACK && layer != MAP_LAYER_BACKGROUND) return nullptr;
  Slot* tile = LiveTile(column, row, layer, Use::kDraw);
  if (!tile) return nullptr;
  GdiFlush();
  return tile->pixels;
}

HBITMAP MapTileBitmap(int layer, int column, int row) {
  if (layer != MAP_LAYER_TRACK && layer != MAP_LAYER_BACKGROUND) return nullptr;
  Slot* tile = LiveTile(column, row, layer, Use::kShow);
  return tile ? tile->bitmap : nullptr;
}

int MapTileCount() { return static_cast<int>(sTiles.size()); }

size_t MapTileMemoryBytes() {
  const size_t tile = TilePixelCount() * sizeof(uint32_t);
  size_t bytes = 0;
  for (const Slot& slot : sSlots)
    if (slot.bitmap) bytes += tile;
  for (const SpareGrid& spare : sSpares)
    if (spare.bitmap) bytes += tile;
  for (const auto& [key, pair] : sTiles)
    bytes += PackedTileBytes(pair.layer[0].packed) + PackedTileBytes(pair.layer[1].packed);
  for (const PackedTile& buffer : sSpareBuffers) bytes += PackedTileBytes(buffer);
  return bytes + sTiles.size() * sizeof(TilePair);
}

void KeepLongBackgroundLine(int x1, int y1, int x2, int y2, int margin, HPEN pen) {
  sLongLines.push_back({x1, y1, x2, y2, margin, pen});
  ForgetSpareGrids();  // a spare shown so far may lie on the new line
}

void ForgetLongBackgroundLines() {
  sLongLines.clear();
  ForgetSpareGrids();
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
      if (pair.layer[MAP_LAYER_BACKGROUND].made &&
          MapSegmentMeetsTile(x1, y1, x2, y2, margin, key / MAP_TILE_STORE_SIDE, key % MAP_TILE_STORE_SIDE))
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());  // column by column, as a walk along the line goes
  } else {
    ForMapTilesAlong(x1, y1, x2, y2, margin, [&](int c, int r) {
      if (TileMade(c, r, MAP_LAYER_BACKGROUND)) keys.push_back(TileKey(c, r));
    });
  }
  for (int key : keys) draw(key / MAP_TILE_STORE_SIDE, key % MAP_TILE_STORE_SIDE);
}

void ReserveMapTileSlots() {
  FitSlotsToTileSize();
  while (sSlots.size() < kLiveTiles && AddSlot()) {
  }
}

unsigned MapViewChanges() { return sViewChanges; }

void NoteMapViewChange() { ++sViewChanges; }

MapDrawingBounds::MapDrawingBounds(const MapPixelBox& box) {
  ++sBoundsOpen;
  if (!sDrawnAny) {
    sDrawn = box;
    sDrawnAny = true;
    return;
  }
  sDrawn = {std::min(sDrawn.left, box.left), std::min(sDrawn.bottom, box.bottom), std::max(sDrawn.right, box.right),
            std::max(sDrawn.top, box.top)};
}

MapDrawingBounds::~MapDrawingBounds() { --sBoundsOpen; }

MapPixelBox MapSegmentBox(int x1, int y1, int x2, int y2, int margin) {
  return {static_cast<long long>(std::min(x1, x2)) - margin, static_cast<long long>(std::min(y1, y2)) - margin,
          static_cast<long long>(std::max(x1, x2)) + margin, static_cast<long long>(std::max(y1, y2)) + margin};
}

bool TakeMapDrawnArea(MapPixelBox* box) {
  const bool any = sDrawnAny;
  if (any) *box = sDrawn;
  sDrawnAny = false;
  return any;
}

void ShowMapTiles(int column, int row, int offsetX, int offsetY) {
  ++sViewChanges;
  ShowMapTilesIn(column, row, offsetX, offsetY, RECT{0, 0, TileW(), TileH()});
}

void ShowMapTilesIn(int column, int row, int offsetX, int offsetY, const RECT& area) {
  if (!gMapWnd) return;
  ReserveMapTileSlots();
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
    if (!VisiblePart(p.x, p.y, area, &part)) continue;
    int width = part.right - part.left, height = part.bottom - part.top;
    int sx = part.left - p.x, sy = part.top - p.y;
    // Only what the window shows is copied. Each bitmap leaves the DC again
    // before the next tile is asked for, which may take its slot.
    HBITMAP background = MapTileBitmap(MAP_LAYER_BACKGROUND, p.column, p.row);
    if (background ? SelectObject(memory, background) != nullptr
                   : SelectBackgroundForView(memory, p.column, p.row)) {
      BitBlt(window, part.left, part.top, width, height, memory, sx, sy, SRCCOPY);
    } else {
      PatBlt(window, part.left, part.top, width, height, WHITENESS);
    }
    SelectObject(memory, original);
    HBITMAP track = MapTileBitmap(MAP_LAYER_TRACK, p.column, p.row);
    if (track && SelectObject(memory, track)) {
      BitBlt(window, part.left, part.top, width, height, memory, sx, sy, SRCAND);
      SelectObject(memory, original);
    }
  }
  DeleteDC(memory);
  ReleaseDC(gMapWnd, window);
}

void DeleteMapTiles() {
  ++sViewChanges;
  DropSpares();
  sLongLines.clear();
  DropAllTiles();  // the bitmaps and buffers stay for the next survey
  gTileColumnMin = gTileColumnMax = gViewTile.column;
  gTileRowMin = gTileRowMax = gViewTile.row;
}

// A missing track tile shows white and a missing background tile its grid,
// and either is made so when next drawn into: dropping a layer is the same
// as redrawing it blank. The dropped tiles' bitmaps and packed buffers are
// drawn into again by the rebuild that follows.
void RebuildMapTiles(int mode) {
  ++sViewChanges;
  if (mode == 0 || mode == 2) {
    ForgetSpareGrids();
    sLongLines.clear();  // the background files are drawn again after a rebuild
  }
  for (auto it = sTiles.begin(); it != sTiles.end();) {
    TilePair& pair = it->second;
    if (mode == 0 || mode == 2) DropLayer(pair.layer[MAP_LAYER_BACKGROUND]);
    if (mode == 1 || mode == 2) DropLayer(pair.layer[MAP_LAYER_TRACK]);
    if (!pair.layer[MAP_LAYER_BACKGROUND].made && !pair.layer[MAP_LAYER_TRACK].made)
      it = sTiles.erase(it);
    else
      ++it;
  }
}

void ForgetSpareGrids() {
  ++sGridGeneration;
  ++sViewChanges;
}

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
  ++sViewChanges;
  ReleaseDC(mapWnd, dc);
}
