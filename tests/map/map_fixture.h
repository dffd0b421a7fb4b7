// The map's tiles without a window (windowless_map.h), emptied around each
// test; pixels read back from the tiles.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/app_globals.h"
#include "map/map_services.h"
#include "settings/settings.h"
#include "tests/datafile/datafile_fixture.h"
#include "tests/map/tile_pixels.h"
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
  // Every tile of the layer in the used range, as its pixels (0x00RRGGBB,
  // row by row), copied out through a DC.
  using TileImages = std::map<std::pair<int, int>, std::vector<uint32_t>>;
  static TileImages LayerImages(int layer) {
    TileImages images;
    ForEachTileImage(layer, W, H, [&](int c, int r, const uint32_t* p) {
      images[{c, r}] = std::vector<uint32_t>(p, p + W * H);
    });
    return images;
  }
  // Where two sets of tiles differ, for a failure's message: "" when alike.
  static std::string ImagesDiffer(const TileImages& a, const TileImages& b) {
    std::string out;
    for (const auto& [place, pixels] : a) {
      auto other = b.find(place);
      if (other == b.end()) {
        out += " tile " + std::to_string(place.first) + "/" + std::to_string(place.second) + " only in the first;";
        continue;
      }
      for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != other->second[i]) {
          out += " tile " + std::to_string(place.first) + "/" + std::to_string(place.second) + " differs at (" +
                 std::to_string(i % W) + ", " + std::to_string(i / W) + ");";
          break;
        }
    }
    for (const auto& [place, pixels] : b)
      if (!a.count(place))
        out += " tile " + std::to_string(place.first) + "/" + std::to_string(place.second) + " only in the second;";
    return out;
  }
  // The track layer at a map pixel: white where nothing was drawn.
  static COLORREF TrackAt(int x, int y) {
    int column, row, tx, ty;
    PixelToTile(x, y, &column, &row, &tx, &ty);
    COLORREF c = TilePixel(MAP_LAYER_TRACK, column, row, tx, ty);
    return c == CLR_INVALID ? RGB(255, 255, 255) : c;
  }
};
