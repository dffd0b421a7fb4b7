// The replay of a DI34-3 line recorded station by station (Manual mode):
// three tracks, one per coil spacing, drawn blue, red and dark green. With a
// colour map shown nothing is drawn: the stations carry no colour swath.
#include <cstdlib>
#include <cstring>

#include "datafile/datafile.h"
#include "datafile/map_replay.h"
#include "datafile/record_reader.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

const int kSetupRecords = 300;
const DWORD kBusyStepMs = 750;

void DrawStationLine(HDC dc, int track, const double group[4]) {
  int x1, y1, x2, y2;
  WorldToPixels(&x1, &y1, &x2, &y2, group[0], group[1], group[2], group[3]);
  MarkThreeTrackLine(dc, track, x1, y1, x2, y2);
}

}  // namespace

void ReplayMapDI34Manual() {
  if (gDataFile.load() == INVALID_HANDLE_VALUE || gColorMapView > 0) return;
  DataFileRecords records;
  StartDataFileRecords(&records);
  const char* record = nullptr;
  for (int i = 0; i < kSetupRecords && (record = NextDataFileRecord(&records)) != nullptr; ++i)
    if (RecordContains(record, records.length, "X$START")) break;
  HDC dc = BeginMapDrawing();
  double groups[3][4] = {};
  DWORD lastStep = GetTickCount();
  while ((record = NextDataFileRecord(&records)) != nullptr) {
    if (GetTickCount() - lastStep > kBusyStepMs) {
      StepBusyIndicator();
      lastStep = GetTickCount();
    }
    if (record[0] != '{' || record[1] < 'a' || record[1] > 'l') continue;
    int track = (record[1] - 'a') / 4, place = (record[1] - 'a') % 4;
    char field[16] = {};
    std::memcpy(field, record + 2, 14);
    groups[track][place] = std::atof(field);
    if (place == 3) DrawStationLine(dc, track, groups[track]);
  }
  EndMapDrawing(dc);
}
