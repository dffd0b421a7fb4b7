// The map without a window, for the tests and fuzz targets that draw onto
// its tiles: small tiles, the pens made, the origin at 0, ten pixels per map
// unit, a basic grid every 2 units, and every tile column and row in view.
#pragma once

#include "common/app_globals.h"
#include "map/map_services.h"
#include "settings/settings.h"

inline constexpr int kWindowlessTileWidth = 100;
inline constexpr int kWindowlessTileHeight = 80;

inline void SetUpWindowlessMap() {
  gTileWidth = kWindowlessTileWidth;
  gTileHeight = kWindowlessTileHeight;
  gTileStepX = gTileWidth - 1;
  gTileStepY = gTileHeight - 1;
  gMapWindowWidth = gTileWidth + 2;
  gMapWindowHeight = gTileHeight + 2;
  gMapWnd = nullptr;
  gMapVisible = 0;
  CreateStandardPens();
  CreatePalettePens();
  CreateMapMarkerPens(0);
  gMapOrigin = {0.0, 0.0};
  gMapSize = 10;
  gPixelsPerUnit = 10.0;
  gGridType = 0;
  gGridInterval = 2.0;
  UpdateGridSpacing();
  gTileColumnMin = gTileRowMin = 0;
  gTileColumnMax = gTileRowMax = MAP_TILE_STORE_SIDE - 1;
  gViewTile = {gTileWidth / 2, gTileHeight / 2, MAP_ORIGIN_TILE, MAP_ORIGIN_TILE};
}
