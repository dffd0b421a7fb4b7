// The map's tiles without a window: a small tile size, the pens made, the
// origin at 0, ten pixels per map unit; pixels read back from the tiles.
#pragma once

#include <gtest/gtest.h>

#include "common/app_globals.h"
#include "map/map_services.h"
#include "settings/settings.h"
#include "tests/datafile/datafile_fixture.h"

class MapTest : public DataFileTest {
 protected:
  static constexpr int W = 100;
  static constexpr int H = 80;
  void SetUp() override {
    DataFileTest::SetUp();
    gTileWidth = W;
    gTileHeight = H;
    gTileStepX = W - 1;
    gTileStepY = H - 1;
    gMapWindowWidth = W + 2;
    gMapWindowHeight = H + 2;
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
    gViewTile = {W / 2, H / 2, MAP_ORIGIN_TILE, MAP_ORIGIN_TILE};
    DeleteMapTiles();
    gPainterReady = 0;
    gMapTrackState = 0;
    gColorMapView = 0;
    gPositionSize = 2;
    gSensorCount = 0;
  }
  void TearDown() override {
    DeleteMapTiles();
    DataFileTest::TearDown();
  }

 public:
  // A pixel of a tile; CLR_INVALID when the tile does not exist.
  static COLORREF TilePixel(int layer, int column, int row, int x, int y) {
    HBITMAP tile = MapTileBitmap(layer, column, row);
    if (!tile) return CLR_INVALID;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, tile);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
  }
  // The track layer at a map pixel: white where nothing was drawn.
  static COLORREF TrackAt(int x, int y) {
    int column, row, tx, ty;
    PixelToTile(x, y, &column, &row, &tx, &ty);
    COLORREF c = TilePixel(MAP_LAYER_TRACK, column, row, tx, ty);
    return c == CLR_INVALID ? RGB(255, 255, 255) : c;
  }
};
