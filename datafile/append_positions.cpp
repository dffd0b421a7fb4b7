// The position scan before a data file is continued: the extent of its
// positions must fit the tiles at the map's scale, and their number must
// leave room in the position store.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "common/app_globals.h"
#include "common/message_box.h"
#include "datafile/append_checks.h"
#include "datafile/datafile.h"
#include "datafile/datafile_report.h"
#include "datafile/record_reader.h"
#include "io/gps_fix_projection.h"
#include "map/map_services.h"

namespace {

const DWORD kBusyStepMs = 750;

double CoordinateOf(const char* record) {
  char field[16] = {};
  std::memcpy(field, record + 2, 14);
  return std::strtod(field, nullptr);
}

// The tile of a corner of the extent, at the map's scale.
void CornerTile(double easting, double northing, int* column, int* row) {
  int x, y, tileX, tileY;
  x = WorldToPixelX(easting);
  y = WorldToPixelY(northing);
  PixelToTile(x, y, column, row, &tileX, &tileY);
}

}  // namespace

int CheckAppendFilePositions(HWND owner) {
  gDataExtent = {gMapOrigin.northing, gMapOrigin.northing, gMapOrigin.easting, gMapOrigin.easting};
  DataFileRecords records;
  StartDataFileRecords(&records);
  const char* record = nullptr;
  long count = 0;
  DWORD lastStep = GetTickCount();
  while ((record = NextDataFileRecord(&records)) != nullptr) {
    if (GetTickCount() - lastStep > kBusyStepMs) {
      StepBusyIndicator();
      lastStep = GetTickCount();
    }
    if (record[0] != '{' || record[1] < 'a' || record[1] > 'h') continue;
    double v = CoordinateOf(record);
    bool easting = (record[1] - 'a') % 2 == 0;
    if (easting) {
      gDataExtent.minX = std::min(gDataExtent.minX, v);
      gDataExtent.maxX = std::max(gDataExtent.maxX, v);
    } else {
      gDataExtent.minY = std::min(gDataExtent.minY, v);
      gDataExtent.maxY = std::max(gDataExtent.maxY, v);
    }
    if (record[1] == 'd' || record[1] == 'h') ++count;
  }
  int c0, r0, c1, r1;
  CornerTile(gDataExtent.minX, gDataExtent.minY, &c0, &r0);
  CornerTile(gDataExtent.maxX, gDataExtent.maxY, &c1, &r1);
  if (c0 < gTileIndexMin || r0 < gTileIndexMin || c1 > gTileIndexMax || r1 > gTileIndexMax) {
    DataFileReport(owner, L"WARNING",
                   L"Map Size too small to accommodate the data file.\r\nPlease increase map size in Map Size "
                   L"option\r\nthen select the file again");
    return 0;
  }
  if (count >= gPositionCapacity) {
    DataFileReport(owner, L"INFORMATION", L"Number of GPS Positions in the file has reached its maximum");
    // Nothing was written: the file is closed as it was found.
    DataFileClose();
    ExitProcess(0);
  }
  WCHAR text[MESSAGE_TEXT_CHARS];
  std::swprintf(text, MESSAGE_TEXT_CHARS, L"%ls %ld\r\n", L"Total Number of GPS Positions:      ", count);
  DataFileReport(owner, L"INFORMATION", text);
  gPositionCount = static_cast<int>(count);
  return 1;
}
