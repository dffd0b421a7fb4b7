// Reading an MG601 data file back: the map replay (forward, through the
// shared replay engine) and the strip-chart reload (backward from the
// newest record). Both take the values from the record's text as the live
// handler took them from the sentence, so a rebuilt picture equals the live
// one.
#include <vector>

#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "datafile/map_replay.h"
#include "displays/displays.h"
#include "displays/record_walk.h"
#include "map/map_services.h"
#include "mg601.h"
#include "settings/settings.h"

namespace {

void TakeNothing(const char*, ReplayValues*) {}

int ColourEntry(const char* record, int length, const ReplayValues*) {
  double s1, s2;
  if (!MG601StoredValues(record, length, &s1, &s2)) return -1;
  return MG601ColorEntry(s1, s2, gSensorCount == 1);
}

double Range1Step() { return ReplayColorStep(gScaleMin1, gScaleMax1); }

// The connection-break marker "1CONN BRK 1".
bool IsBreakMarker(const char* record) { return record[0] == 'X' && record[1] == '1' && record[11] == '1'; }

struct Curves {
  std::vector<POINT> sensor1, sensor2;
};

void DrawCurves(HWND window1, HWND window2, Curves* curves) {
  DrawMG601ProfileLine(window1, curves->sensor1.data(), static_cast<int>(curves->sensor1.size()), 0);
  if (gSensorCount == 1)
    DrawMG601ProfileLine(window2, curves->sensor2.data(), static_cast<int>(curves->sensor2.size()), 1);
  curves->sensor1.clear();
  curves->sensor2.clear();
}

}  // namespace

void ReplayMapMG601() { ReplayMapWithLayout({TakeNothing, false, ColourEntry, gSensorCount == 1, Range1Step}); }

void ReloadMG601Profile(HWND window1, HWND window2) {
  BackwardWalk walk;
  if (!StartBackwardWalk(&walk)) return;
  int x = gProfilePlotWidth - 10;
  // One point per 2 pixels of the plot: the lists never outgrow it.
  Curves curves;
  curves.sensor1.reserve(static_cast<size_t>(x > 0 ? x / 2 + 1 : 1));
  curves.sensor2.reserve(curves.sensor1.capacity());
  char record[DATAFILE_MAX_RECORD + 1];
  while (x >= 0 && PreviousRecord(&walk, record)) {
    const char kind = record[0];
    if (kind == 'Z') break;
    double s1, s2;
    if (MG601StoredValues(record, walk.length, &s1, &s2)) {
      int32_t profileRow1 = 0, barRow1 = 0, profileRow2 = 0, barRow2 = 0;
      ComputeMG601Pixels(s1, s2, &profileRow1, &barRow1, &profileRow2, &barRow2);
      curves.sensor1.push_back({x, profileRow1});
      if (gSensorCount == 1) curves.sensor2.push_back({x, profileRow2});
      x -= 2;
    } else if (kind == 'S' || IsBreakMarker(record)) {
      // A station or a break leaves a gap in both curves.
      x -= 2;
      DrawCurves(window1, window2, &curves);
    }
  }
  DrawCurves(window1, window2, &curves);
}
