// The logging screen's handlers of RA31-VE2 and RI38 readings: each run
// takes its own record, decodes it, records it while logging (with its
// colour for the map, the station and the counts) and shows it.
#include "ra31_family.h"
#include "ra31_panel.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_externals.h"

namespace {

bool TickNotBefore(DWORD tick, DWORD start) { return static_cast<int32_t>(tick - start) >= 0; }

int LiveColourEntry(bool ri38, const RA31Decoded& d) {
  if (ri38) return d.slot == gRA31ValueSelect ? ReadingColorIndex(d.first, gScaleMin1) : 50;
  switch (gColorMapView) {
    case 1: return ReadingColorIndex(d.first, gScaleMin1);
    case 2: return ReadingColorIndex(d.second, gScaleMin2);
    default: return 0;
  }
}

// A reading counts (station, counters, map colour) only once it is in the
// file: one the disk refused advances nothing.
void RecordReading(bool ri38, RA31QueuedRecord* record, const RA31Decoded& d, const int32_t profileRows[8]) {
  int index = gStationReadingIndex + 1;
  if (index >= 2 && index <= 6) record->bytes[0] = static_cast<unsigned char>('0' + index);
  if (!WriteRA31FamilyReadingRecordOf(record->bytes, record->tick)) return;
  CollectReadingColour(LiveColourEntry(ri38, d));
  CountRecordedReading();
  UpdateElapsedTime();
  DrawRecordedReadingFields();
  ScrollRA31Profile(profileRows);
}

void DrawNumbers(bool ri38, const RA31Decoded& d) {
  HDC hdc = BeginNumbersWindowDrawing();
  if (!hdc) return;
  if (ri38)
    DrawRI38Numbers(hdc, gComponent, d.dipole, d.range, d.first, d.slot);
  else
    DrawRA31Numbers(hdc, gComponent, d.dipole, d.range, d.first, d.second, d.battery);
  EndNumbersWindowDrawing(hdc);
}

LRESULT HandleReading(bool ri38) {
  RA31QueuedRecord record;
  TakePostedRA31Record(&record);
  RA31Decoded d;
  DecodeRA31FamilyBytes(record.bytes, record.length, 1, &d, gChannelValid, gChannelValues);
  bool manual = gSurveyMode == SURVEY_MANUAL;
  unsigned status = record.bytes[1];
  RA31RecordSwitch(status, manual, &gRecordSwitch);
  int32_t profileRows[8] = {}, firstBarRows[4] = {}, secondBarRows[4] = {};
  MapRA31FamilyValuesToPixels(profileRows, firstBarRows, secondBarRows);
  bool logging = gLoggingState == LOG_LOGGING;
  if (logging && gRecordSwitch == 1 && TickNotBefore(record.tick, gLoggingStartTick))
    RecordReading(ri38, &record, d, profileRows);
  DrawNumbers(ri38, d);
  // Battery records carry voltages, not readings: the bars keep the last.
  if (ri38 || !d.battery) DrawRA31Bars(firstBarRows, secondBarRows, true);
  unsigned bits = status >= 128 ? status - 128 : status;
  DrawMarkerField(!(manual && logging) && bits >= 64);
  gRecordBuf[0] = 0;
  return 0;
}

}  // namespace

LRESULT OnRA31Reading(HWND, UINT, WPARAM, LPARAM) { return HandleReading(false); }

LRESULT OnRI38Reading(HWND, UINT, WPARAM, LPARAM) { return HandleReading(true); }
