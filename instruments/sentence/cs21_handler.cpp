// The logging screen's handler of a CS-21 sentence. Each sentence updates
// the values of its type; while logging it is recorded whatever its type,
// and a '2' sentence, which completes a '1' + '2' cycle, moves the strip
// charts one column.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/app_globals.h"
#include "cs21.h"
#include "datafile/datafile.h"
#include "displays/displays.h"
#include "displays/field_shown.h"
#include "instruments/ri61/ri61.h"
#include "map/map_services.h"
#include "instruments/ri38_4/ri384.h"
#include "settings/settings.h"

int32_t gCS21ProfileRows[CS21_SLOTS];
int32_t gCS21BarRowsQ[CS21_BARS];
int32_t gCS21BarRowsI[CS21_BARS];
int gCS21SoundCounter = 0;

namespace {

// A tilt reading beyond a quarter turn is no attitude the instrument can
// take: it shows and draws as level.
double Attitude(double degrees) { return degrees > 90.0 || degrees < -90.0 ? 0.0 : degrees; }

// The raw-line build scales the first two values like the MG601's and
// writes them back into the sentence, so the record carries them.
void ScaleRawLineValues(CS21Sentence* s) {
  // One per cent of noise either way, whatever the C library's RAND_MAX.
  const double noise = (std::rand() % 32768) / 32767.0 * 2 * 0.01 - 0.01;
  const int v1 = static_cast<int>(s->val[0] / 40 * 0.5 * (1 + noise));
  const int v2 = static_cast<int>(s->val[1] / 40 * 0.4 * (1 + noise));
  s->val[0] = v1;
  s->val[1] = v2;
  char text[8];
  if (std::strlen(gRecordBuf) < 17) return;
  std::snprintf(text, sizeof text, "%5d", v1);
  std::memcpy(gRecordBuf + 6, text, 5);
  std::snprintf(text, sizeof text, "%5d", v2);
  std::memcpy(gRecordBuf + 12, text, 5);
}

void CollectColour(const char record[CS21_RECORD_BYTES]) {
  if (gColorMapView < 1 || gCollectColors != 1) return;
  // Without fixes the row fills up: later readings lose their colour until the next fix.
  if (gReadingsSinceFix < 0 || gReadingsSinceFix >= MAP_READINGS_PER_FIX) return;
  // Classed from the record as written, as a map rebuilt from the file classes it.
  const int entry = CS21StoredColorEntry(record, CS21_RECORD_BYTES);
  if (entry < 0) return;
  gReadingColors[gCollectRow == 1 ? 1 : 0][gReadingsSinceFix++] = entry;
}

void Beep() {
  if (gAudioTicks != 1) return;
  if (gCS21SoundCounter == 0) {
    PlaySoundW(L"SOUND_RESULT", gInstance, SND_RESOURCE | SND_ASYNC | SND_NOSTOP);
    gCS21SoundCounter = 1;
  } else if (++gCS21SoundCounter >= 4) {
    gCS21SoundCounter = 0;
  }
}

void ScrollCharts() {
  HWND windows[2] = {gCurveWnd2, gCurveWnd3};
  for (int parity = 0; parity < 2; ++parity) {
    HDC hdc = windows[parity] ? GetDC(windows[parity]) : nullptr;
    if (!hdc) continue;
    ScrollCS21Profile(hdc, gCS21ProfileRows, parity);
    ReleaseDC(windows[parity], hdc);
  }
}

void RecordSentence(char type) {
  char record[CS21_RECORD_BYTES];
  BuildCS21Record(gRecordBuf, gLastDataTick, record);
  CollectColour(record);
  DataFileWrite(record, CS21_RECORD_BYTES);
  Beep();
  if (gAdvanceStation == 1) gCurrentStation += gStationIncrement;
  ++gTotalReadingCount;
  gAdvanceStation = 1;
  DrawRI384StationField();
  UpdateElapsedTime();
  DrawRI384ElapsedField();
  if (type == '2') ScrollCharts();
}

// The attitude indicator is drawn again only when its picture would change:
// a tilt that moves no point by a whole pixel leaves the pixels as they are.
bool AttitudeChanged(int cx, int cy, int r, const AttitudePicture& picture) {
  static FieldShown shown;
  FieldKey key;
  key << gScreenLogWnd << cx << cy << r << picture;
  return FieldNeedsDrawing(&shown, key);
}

void ShowAttitudeIndicator(HDC hdc, const CS21Sentence& s) {
  if (gPanelIndent <= 4) return;
  const int cx = gIndicatorTop + gPanelIndent, cy = gIndicatorLeft + gPanelIndent, r = gPanelIndent - 4;
  const AttitudePicture picture = ComputeAttitudePicture(cx, cy, r, s.val[2] / 5.0, s.val[3] / 5.0);
  if (AttitudeChanged(cx, cy, r, picture)) DrawAttitudePicture(hdc, cx, cy, r, picture);
}

void ShowValues(const CS21Sentence& s) {
  if (HDC hdc = gNumbersWnd ? GetDC(gNumbersWnd) : nullptr) {
    DrawCS21Numbers(hdc, s.type, s.val[0], s.val[1], s.val[2], s.val[3]);
    ReleaseDC(gNumbersWnd, hdc);
  }
  if (s.type == 'A') {
    if (HDC hdc = gScreenLogWnd ? GetDC(gScreenLogWnd) : nullptr) {
      DrawCS21AttitudeNumbers(hdc, s.type, s.val[0], s.val[1], s.val[2], s.val[3]);
      ShowAttitudeIndicator(hdc, s);
      ReleaseDC(gScreenLogWnd, hdc);
    }
  }
  ShowBarGraphs(gCS21BarRowsQ, gCS21BarRowsI);
}

}  // namespace

LRESULT OnCS21Reading(HWND, UINT, WPARAM, LPARAM) {
  CS21Sentence s = ParseCS21Sentence(gRecordBuf);
  if (gSimulatedInputMode == 1) ScaleRawLineValues(&s);
  if (s.type == 'A') {
    s.val[2] = Attitude(s.val[2]);
    s.val[3] = Attitude(s.val[3]);
  }
  ComputeCS21Pixels(s.type, s.val[0], s.val[1], s.val[2], s.val[3], gCS21ProfileRows, gCS21BarRowsQ, gCS21BarRowsI);
  if (gLoggingState == LOG_LOGGING) RecordSentence(s.type);
  ShowValues(s);
  return 0;
}
