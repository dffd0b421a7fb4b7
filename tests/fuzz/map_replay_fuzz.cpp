// The map replay of a whole data file: every position record and every
// reading of the product's layout painted onto the map's tiles, in each
// colour-map view, as the program does when it continues a file or rebuilds
// the map. The tiles go after each input.
#include "common/app_globals.h"
#include "datafile_input.h"
#include "map/map_services.h"
#include "settings/settings.h"
#include "tests/map/windowless_map.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrivateDriveC();
  SetUpWindowlessMap();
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
