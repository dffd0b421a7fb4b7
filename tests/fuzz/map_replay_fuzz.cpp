// The map replay of a whole data file: every position record and every
// reading of the product's layout painted onto the map's tiles, in a
// colour-map view the input's length picks, as the program does when it
// continues a file or rebuilds the map in the middle of a line. Whatever the
// file holds, the replay must leave the data file as it found it, positioned
// at its end for the next record, and the live colour rows (the readings
// collected since the last fix, and the row the painter is to draw) as they
// were.
//
// The map and the data file are set up once: each input empties the open
// file and writes itself into it, and the tiles it drew go after it.
#include <cstring>

#include "common/app_globals.h"
#include "datafile_input.h"
#include "map/map_services.h"
#include "settings/settings.h"
#include "tests/map/windowless_map.h"

namespace {

// What a reading handler and the painter hold between two fixes.
struct LiveColours {
  int rows[2][MAP_READINGS_PER_FIX];
  int collectRow, readingsSinceFix, swathRow, swathLastIndex, swathActive, rowsWithData;
  double colorStep;

  static LiveColours Now() {
    LiveColours live;
    std::memcpy(live.rows, gReadingColors, sizeof live.rows);
    live.collectRow = gCollectRow;
    live.readingsSinceFix = gReadingsSinceFix;
    live.swathRow = gSwathRow;
    live.swathLastIndex = gSwathLastIndex;
    live.swathActive = gSwathActive;
    live.rowsWithData = gSwathRowsWithData;
    live.colorStep = gColorStep;
    return live;
  }
  bool operator==(const LiveColours& o) const {
    return std::memcmp(rows, o.rows, sizeof rows) == 0 && collectRow == o.collectRow &&
           readingsSinceFix == o.readingsSinceFix && swathRow == o.swathRow && swathLastIndex == o.swathLastIndex &&
           swathActive == o.swathActive && rowsWithData == o.rowsWithData && colorStep == o.colorStep;
  }
};

// A survey in the middle of an interval: readings collected in one row, the
// other handed to the painter.
void CollectSomeReadings(size_t seed) {
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < MAP_READINGS_PER_FIX; ++i) gReadingColors[row][i] = static_cast<int>((seed + i * 7 + row) % 51);
  gCollectRow = static_cast<int>(seed % 2);
  gReadingsSinceFix = static_cast<int>(seed % 40);
  gSwathRow = 1 - gCollectRow;
  gSwathLastIndex = static_cast<int>(seed % 30);
  gSwathActive = static_cast<int>(seed / 2 % 2);
  gSwathRowsWithData = gSwathActive;
  gColorStep = 0.25 + static_cast<double>(seed % 9);
}

DWORD FilePointer() { return SetFilePointer(gDataFile.load(), 0, nullptr, FILE_CURRENT); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrivateDriveC();
  SetUpWindowlessMap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::ReplaceDataFileInput(data, size)) return 0;
  gSensorCount = static_cast<int>(size % 2);
  gTriggerMode = static_cast<int>(size / 2 % 3);
  gColorMapView = static_cast<int>(size / 6 % 5);
  CollectSomeReadings(size);
  const LiveColours live = LiveColours::Now();
  ReplayDataFileByProduct();
  FUZZ_EXPECT(LiveColours::Now() == live);
  FUZZ_EXPECT(FilePointer() == size);
  FUZZ_EXPECT(fuzz::DataFileBytes() == std::string(reinterpret_cast<const char*>(data), size));
  DeleteMapTiles();
  return 0;
}
