// The engine of the map replay. It reads the open data file from its start
// in large blocks, takes the setup values before the first "$STARTED", then
// feeds the colour entries of the readings and the sensor lines of the
// position records to the live painters: a segment starts at each '{0', the
// readings since the last line colour the swath up to the next one. The
// live collection rows are kept aside meanwhile, and the file is left at its
// end for the next record.
#include "datafile/map_replay.h"

#include <cstdlib>
#include <cstring>

#include "common/app_globals.h"
#include "common/product.h"
#include "datafile/datafile.h"
#include "datafile/record_format.h"
#include "datafile/record_reader.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

const int kSetupRecords = 300;
const DWORD kBusyStepMs = 750;

// The live colour rows and swath state, kept while the replay uses them.
struct LiveColours {
  int rows[2][MAP_READINGS_PER_FIX];
  int swathRow, swathLastIndex, swathActive, rowsWithData;
  double colorStep;
};

void KeepLive(LiveColours* live) {
  std::memcpy(live->rows, gReadingColors, sizeof live->rows);
  live->swathRow = gSwathRow;
  live->swathLastIndex = gSwathLastIndex;
  live->swathActive = gSwathActive;
  live->rowsWithData = gSwathRowsWithData;
  live->colorStep = gColorStep;
}

void RestoreLive(const LiveColours& live) {
  std::memcpy(gReadingColors, live.rows, sizeof live.rows);
  gSwathRow = live.swathRow;
  gSwathLastIndex = live.swathLastIndex;
  gSwathActive = live.swathActive;
  gSwathRowsWithData = live.rowsWithData;
  gColorStep = live.colorStep;
}

struct Edge {
  int x1, y1, x2, y2;
};

struct ReplayState {
  bool colour = false;
  bool segment = false;  // a '{0' started the track the readings belong to
  int count = 0;         // readings since the last sensor line
  double group[4] = {0, 0, 0, 0};
  Edge previous = {0, 0, 0, 0};
};

double CoordinateOf(const char* record) {
  double value = 0.0;
  if (ReadThousandthsField(record + 2, 14, &value)) return value;
  char field[16] = {};
  std::memcpy(field, record + 2, 14);
  return std::atof(field);
}

void PaintInterval(HDC dc, const ReplayLayout& layout, ReplayState* s, const Edge& now) {
  gSwathRow = 0;
  gSwathLastIndex = s->count - 1;
  gSwathActive = s->count > 0 ? 1 : 0;
  if (layout.twoSensors)
    DrawTwoSensorColorSwath(dc, now.x1, now.y1, now.x2, now.y2, s->previous.x1, s->previous.y1, s->previous.x2,
                            s->previous.y2);
  else
    DrawColorSwath(dc, now.x1, now.y1, now.x2, now.y2, s->previous.x1, s->previous.y1, s->previous.x2,
                   s->previous.y2);
  s->count = 0;
}

// '{0' starts a segment; each group's fourth letter completes a sensor line.
void TakePosition(HDC dc, const ReplayLayout& layout, ReplayState* s, const char* record) {
  char letter = record[1];
  if (letter == '0') {
    s->segment = true;
    s->count = 0;
    return;
  }
  if (letter < 'a' || letter > 'h') return;
  int place = (letter - 'a') % 4;
  s->group[place] = CoordinateOf(record);
  if (place != 3) return;
  Edge line;
  WorldToPixels(&line.x1, &line.y1, &line.x2, &line.y2, s->group[0], s->group[1], s->group[2], s->group[3]);
  if (!s->colour) {
    DrawTrackSegment(dc, line.x1, line.y1, line.x2, line.y2);
    return;
  }
  if (letter == 'h') PaintInterval(dc, layout, s, line);
  s->previous = line;
}

void TakeReading(const ReplayLayout& layout, ReplayState* s, const char* record, int length,
                 const ReplayValues& values) {
  if (!s->colour || !s->segment) return;
  int entry = layout.colorEntry(record, length, &values);
  // A row holds 500 readings: later ones of the same interval get no colour.
  if (entry < 0 || s->count >= MAP_READINGS_PER_FIX) return;
  gReadingColors[0][s->count++] = entry;
}

}  // namespace

double ReplayColorStep(double minimum, double maximum) {
  double step = (maximum - minimum) / (gLastColorIndex + 1);
  return gLastColorIndex >= 0 && step > 0.0 ? step : 1.0;
}

void ReplayMapWithLayout(const ReplayLayout& layout) {
  if (gDataFile.load() == INVALID_HANDLE_VALUE) return;
  LiveColours live;
  KeepLive(&live);
  DataFileRecords records;
  StartDataFileRecords(&records);
  const char* record = nullptr;
  ReplayValues values;
  for (int i = 0; i < kSetupRecords && (record = NextDataFileRecord(&records)) != nullptr; ++i) {
    layout.takeValues(record, &values);
    values.previousKind = record[0];
    if (RecordContains(record, records.length, "X$START")) break;
  }
  // Most records of a survey (logged sentences, comments, marks) matter to
  // neither function: a table of kinds spares asking.
  bool looked[256];
  for (int kind = 0; kind < 256; ++kind) looked[kind] = !layout.looksAt || layout.looksAt(static_cast<unsigned char>(kind));

  ReplayState state;
  state.colour = gColorMapView > 0;
  if (state.colour) gColorStep = layout.colorStep();
  HDC dc = BeginMapDrawing();
  DWORD lastStep = GetTickCount();
  while ((record = NextDataFileRecord(&records)) != nullptr) {
    // The clock is looked at every few hundred records only.
    if ((records.number & 255) == 0 && GetTickCount() - lastStep > kBusyStepMs) {
      StepBusyIndicator();
      lastStep = GetTickCount();
    }
    if (record[0] == '{') {
      TakePosition(dc, layout, &state, record);
      continue;  // a sensor line does not part a group of setup records
    }
    if (looked[static_cast<unsigned char>(record[0])]) {
      if (layout.valuesDuringReplay) layout.takeValues(record, &values);
      TakeReading(layout, &state, record, records.length, values);
    }
    values.previousKind = record[0];
  }
  EndMapDrawing(dc);
  RestoreLive(live);
}

void ReplayDataFileByProduct() {
  switch (gProduct) {
    case PRODUCT_MG601: ReplayMapMG601(); break;
    case PRODUCT_RI61RE2: ReplayMapRI61RE2(); break;
    case PRODUCT_RI61DI2: ReplayMapRI61DI2(); break;
    case PRODUCT_RA31: ReplayMapRA31(); break;
    case PRODUCT_RI38: ReplayMapRI38(); break;
    case PRODUCT_DI34:
      if (gTriggerMode == SURVEY_MANUAL)
        ReplayMapDI34Manual();
      else
        ReplayMapRA31();
      break;
    case PRODUCT_RI38VI2: ReplayMapRI38VI2(); break;
    case PRODUCT_RI384:
    case PRODUCT_CS21: ReplayMapRI384(); break;
    default: break;
  }
}
