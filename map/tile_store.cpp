// The tile store and the visible part of the map. Tiles are not made yet:
// the view state the logging screen sets and reads is kept consistent.
#include "app/app_globals.h"
#include "map_services.h"
#include "settings/settings.h"

double gPixelsPerUnit = 1.0;
LONG gMapSizePrev = 0;
double gMapScaleSaved = 1.0;
int gTileColumnMin = 0, gTileColumnMax = 1999, gTileRowMin = 0, gTileRowMax = 1999;
int gTileIndexMin = 3, gTileIndexMax = 1996;
int gTileWidth = 0, gTileHeight = 0, gTileStepX = 0, gTileStepY = 0;
MapViewTile gViewTile = {200, 200, 1000, 1000};
int gViewTileCol = 1000, gViewTileRow = 1000, gViewTileOffsetX = 0, gViewTileOffsetY = 0;
int gMapChangeFlags = 0;

namespace {

const int kOriginTile = 1000;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void ResetMapView() {
  if (gMapSize > 0) gPixelsPerUnit = static_cast<double>(gTileWidth) / static_cast<double>(gMapSize);
  gViewTileCol = kOriginTile;
  gViewTileRow = kOriginTile;
  gViewTileOffsetX = 0;
  gViewTileOffsetY = 0;
  gPositionCapacity = 28800;
}

void DeleteMapTiles() {
  gTileColumnMin = gTileColumnMax = gViewTileCol;
  gTileRowMin = gTileRowMax = gViewTileRow;
}

void UpdateGridSpacing() {}

void PixelToTile(int x, int y, int* column, int* row, int* tileX, int* tileY) {
  int stepX = gTileStepX > 0 ? gTileStepX : 1;
  int stepY = gTileStepY > 0 ? gTileStepY : 1;
  int dc = FloorDiv(x, stepX);
  int dr = FloorDiv(y, stepY);
  *column = kOriginTile + dc;
  *row = kOriginTile + dr;
  *tileX = x - dc * stepX;
  *tileY = y - dr * stepY;
}

void ShowMapTiles(int, int, int, int) {}
void RebuildMapTiles(int) {}
