// The map replay of a whole data file: every position record and every
// reading of the product's layout painted onto the map's tiles, in each
// colour-map view, as the program does when it continues a file or rebuilds
// the map. The tiles go after each input.
#include "app/app_globals.h"
#include "datafile_input.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

// The map without a window: small tiles, ten pixels per map unit.
void SetUpMap() {
  gTileWidth = 100;
  gTileHeight = 80;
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
  UpdateGridSpacing();
  gTileColumnMin = gTileRowMin = 0;
  gTileColumnMax = gTileRowMax = MAP_TILE_STORE_SIDE - 1;
  gViewTile = {gTileWidth / 2, gTileHeight / 2, MAP_ORIGIN_TILE, MAP_ORIGIN_TILE};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrivateDriveC();
  SetUpMap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::OpenDataFileInput(data, size)) return 0;
  gSensorCount = static_cast<int>(size % 2);
  gTriggerMode = static_cast<int>(size / 2 % 3);
  for (int view = 0; view <= 4; ++view) {
    gColorMapView = view;
    ReplayDataFileByProduct();
  }
  DataFileClose();
  DeleteMapTiles();
  return 0;
}
