// The map's tiles without a window (windowless_map.h), emptied around each
// test; pixels read back from the tiles.
#pragma once

#include <gtest/gtest.h>

#include "common/app_globals.h"
#include "map/map_services.h"
#include "settings/settings.h"
#include "tests/datafile/datafile_fixture.h"
#include "tests/map/windowless_map.h"

class MapTest : public DataFileTest {
 protected:
  static constexpr int W = kWindowlessTileWidth;
  static constexpr int H = kWindowlessTileHeight;
  void SetUp() override {
    DataFileTest::SetUp();
    SetUpWindowlessMap();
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
