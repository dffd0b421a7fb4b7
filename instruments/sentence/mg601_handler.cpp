// The logging screen's handler of an MG601 sentence: the sensor values and
// their pixel rows, and, while logging, the 27-byte record, the colour of
// the reading on the map, the beep, the station and the strip charts; the
// values and bars are shown in every state.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "displays/displays.h"
#include "instruments/ri61/ri61.h"
#include "map/map_services.h"
#include "mg601.h"
#include "instruments/ri38_4/ri384.h"
#include "settings/settings.h"

int gMG601SoundCounter = 0;

namespace {

template <typename Paint>
void OnWindow(HWND hwnd, Paint paint) {
  HDC hdc = hwnd ? GetDC(hwnd) : nullptr;
  if (!hdc) return;
  paint(hdc);
  ReleaseDC(hwnd, hdc);
}

// The raw-line build scales the instrument's counts and writes them back
// over the sentence, so the record carries what is shown.
void ScaleRawValues(double* s1, double* s2) {
  *s1 = ScaleMG601RawValue(*s1, 0.5, std::rand() % 32768);
  *s2 = ScaleMG601RawValue(*s2, 0.4, std::rand() % 32768);
  char text[16];
  std::snprintf(text, sizeof text, "%5d", static_cast<int>(*s1));
  std::memcpy(gRecordBuf + 6, text, 5);
  std::snprintf(text, sizeof text, "%5d", static_cast<int>(*s2));
  std::memcpy(gRecordBuf + 12, text, 5);
}

void CollectColour(double s1, double s2) {
  if (gColorMapView <= 0 || gCollectColors != 1) return;
  // A row holds one fix interval of readings; later ones get no colour.
  if (gReadingsSinceFix < 0 || gReadingsSinceFix >= MAP_READINGS_PER_FIX) return;
  gReadingColors[gCollectRow == 1 ? 1 : 0][gReadingsSinceFix++] = MG601ColorEntry(s1, s2, gSensorCount == 1);
}

// The 1st, 5th, 9th ... recorded readings beep.
void Beep() {
  if (gAudioTicks != 1) return;
  if (gMG601SoundCounter == 0) {
    PlaySoundW(L"SOUND_RESULT", gInstance, SND_RESOURCE | SND_ASYNC | SND_NOSTOP);
    gMG601SoundCounter = 1;
  } else {
    gMG601SoundCounter = (gMG601SoundCounter + 1) % 4;
  }
}

// The station, counters and charts move only for a record that is in the
// file; the writer reports a refused write to the operator.
void RecordReading(double s1, double s2, int32_t profileRow1, int32_t profileRow2) {
  char record[MG601_RECORD_BYTES];
  BuildMG601Record(gRecordBuf, gLastDataTick, record);
  if (!DataFileWrite(record, MG601_RECORD_BYTES)) return;
  CollectColour(s1, s2);
  Beep();
  // The first reading of a line keeps the start station.
  if (gAdvanceStation == 1) gCurrentStation += gStationIncrement;
  ++gTotalReadingCount;
  ++gLineReadingCount;
  gAdvanceStation = 1;
  DrawRI384StationField();
  UpdateElapsedTime();
  DrawRI384ElapsedField();
  HDC dc2 = gCurveWnd2 ? GetDC(gCurveWnd2) : nullptr;
  HDC dc3 = gCurveWnd3 ? GetDC(gCurveWnd3) : nullptr;
  ScrollMG601Profile(dc2, dc3, profileRow1, profileRow2);
  if (dc3) ReleaseDC(gCurveWnd3, dc3);
  if (dc2) ReleaseDC(gCurveWnd2, dc2);
}

void ShowBars(int32_t barRow1, int32_t barRow2) {
  if (gSensorCount != 1) {
    OnWindow(gDecayWnd, [&](HDC hdc) { DrawBars(hdc, &barRow1, 1); });
    return;
  }
  ShowBarGraphs(&barRow1, &barRow2);
}

}  // namespace

LRESULT OnMG601Reading(HWND, UINT, WPARAM, LPARAM) {
  double s1, s2;
  // A value that is no reading (no number, or far beyond any gradient) is
  // refused whole: nothing of it is recorded or drawn.
  if (!ParseMG601Values(gRecordBuf, gSensorCount == 1, &s1, &s2)) {
    ++gSentencesDropped;
    return 0;
  }
  if (gSimulatedInputMode == 1 && std::strlen(gRecordBuf) >= MG601_RAW_TEXT) ScaleRawValues(&s1, &s2);
  int32_t profileRow1 = 0, barRow1 = 0, profileRow2 = 0, barRow2 = 0;
  ComputeMG601Pixels(s1, s2, &profileRow1, &barRow1, &profileRow2, &barRow2);
  if (gLoggingState == LOG_LOGGING) RecordReading(s1, s2, profileRow1, profileRow2);
  OnWindow(gNumbersWnd, [&](HDC hdc) { DrawMG601Values(hdc, s1, s2); });
  ShowBars(barRow1, barRow2);
  return 0;
}
