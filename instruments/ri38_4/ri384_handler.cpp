// The logging screen's handler of an RI38-4 frame. Outside the calibration
// modes it decodes the frame, keeps the running mean of the inversion
// display, averages frames into records, writes each record while logging
// and shows the values.
#include <cmath>
#include <cstring>

#include "common/app_globals.h"
#include "datafile/datafile.h"
#include "displays/displays.h"
#include "instruments/ri61/ri61.h"
#include "instruments/shared/calibration_block.h"
#include "instruments/shared/update_rates.h"
#include "map/map_services.h"
#include "ri384.h"
#include "settings/settings.h"

double gRI384RecordSums[12];
double gRI384RecordAverages[12];
DWORD gRI384RecordTick = 0;
int gRI384FramesSummed = 0;
double gRI384MeanRing[6][32];
double gRI384MeanSums[6];
double gRI384Means[6];
int gRI384MeanIndex = 0;
int gRI384BeepCounter = 0;
DWORD gLogElapsedMs = 0;

namespace {

// The twelve values of a frame in the order of the record sums.
void SumValues(const RI384Values& v, double out[12]) {
  for (int k = 0; k < 4; ++k) {
    out[k] = v.c[k];
    out[4 + k] = v.i[k];
  }
  out[8] = v.t[0];
  out[9] = v.t[1];
  out[10] = v.a[0];
  out[11] = v.a[1];
}

RI384Values AveragesAsValues() {
  RI384Values v = {};
  for (int k = 0; k < 4; ++k) {
    v.c[k] = gRI384RecordAverages[k];
    v.i[k] = gRI384RecordAverages[4 + k];
  }
  v.t[0] = gRI384RecordAverages[8];
  v.t[1] = gRI384RecordAverages[9];
  v.a[0] = gRI384RecordAverages[10];
  v.a[1] = gRI384RecordAverages[11];
  return v;
}

int FramesPerRecord() { return gRecordsPerMessage > 0 ? gRecordsPerMessage.load() : 1; }

// Averages the frame into the record; true when a record (while logging)
// or a display update (otherwise) is due.
bool AverageIntoRecord(const RI384Values& v) {
  int counter = ++gReadingCounter;
  if (gLoggingState != LOG_LOGGING) {
    gRI384FramesSummed = 0;
    if (counter < FramesPerRecord()) return false;
    gReadingCounter = 0;
    return true;
  }
  double values[12];
  SumValues(v, values);
  // A record that Go started part-way through a count averages only the
  // frames it summed, never sums left from before.
  const bool first = counter == 1 || gRI384FramesSummed == 0;
  for (int k = 0; k < 12; ++k) gRI384RecordSums[k] = first ? values[k] : gRI384RecordSums[k] + values[k];
  gRI384FramesSummed = first ? 1 : gRI384FramesSummed + 1;
  if (counter < FramesPerRecord()) return false;
  for (int k = 0; k < 12; ++k) gRI384RecordAverages[k] = gRI384RecordSums[k] / gRI384FramesSummed;
  gRI384RecordTick = gLastRecordTick;
  gReadingCounter = 0;
  gRI384FramesSummed = 0;
  return true;
}

int MeanLength() { return gRunningMeanLength >= 1 && gRunningMeanLength <= 32 ? gRunningMeanLength : 1; }

void MeanInputs(const RI384Values& v, double in[6]) {
  in[0] = v.a[0];
  in[1] = v.a[1];
  for (int k = 0; k < 4; ++k) in[2 + k] = v.c[k];
}

void RestartRunningMean() {
  for (int s = 0; s < 6; ++s) {
    for (int i = 0; i < MeanLength(); ++i) gRI384MeanRing[s][i] = 0.0;
    gRI384MeanSums[s] = 0.0;
  }
  gRI384MeanIndex = 0;
  gRunningMeanState = 0;
}

void FillRunningMean(const RI384Values& v) {
  double in[6];
  MeanInputs(v, in);
  int at = gRI384MeanIndex >= 0 && gRI384MeanIndex < MeanLength() ? gRI384MeanIndex : 0;
  for (int s = 0; s < 6; ++s) {
    gRI384MeanRing[s][at] = in[s];
    gRI384MeanSums[s] += in[s];
  }
  gRI384MeanIndex = at + 1;
  if (gRI384MeanIndex >= MeanLength()) {
    gRunningMeanState = 1;
    gRI384MeanIndex = 0;
  }
}

// True when one of the four conductivity means is below zero.
bool RunRunningMean(const RI384Values& v) {
  double in[6];
  MeanInputs(v, in);
  int at = gRI384MeanIndex >= 0 && gRI384MeanIndex < MeanLength() ? gRI384MeanIndex : 0;
  for (int s = 0; s < 6; ++s) {
    gRI384MeanSums[s] = gRI384MeanSums[s] - gRI384MeanRing[s][at] + in[s];
    gRI384MeanRing[s][at] = in[s];
    gRI384Means[s] = gRI384MeanSums[s] / MeanLength();
  }
  gRI384MeanIndex = at + 1 >= MeanLength() ? 0 : at + 1;
  for (int s = 2; s < 6; ++s)
    if (gRI384Means[s] < 0.0) return true;
  return false;
}

// Manual mode takes one record for each run of 'M' frames after an 'N'.
void UpdateRecordSwitch(char dipole) {
  const bool manual = gSurveyMode == SURVEY_MANUAL;
  if (dipole == 'M')
    gRecordSwitch = manual ? (gRecordSwitch == 0 ? 1 : -1) : 1;
  else
    gRecordSwitch = manual ? 0 : 1;
}

void BuildRecordHead(bool inversionMarker, unsigned char head[RI384_RECORD_HEAD]) {
  std::memset(head, 0, RI384_RECORD_HEAD);
  head[0] = static_cast<unsigned char>(gRecordBuf[0]);
  head[1] = static_cast<unsigned char>(gRecordBuf[1]);
  EncodeRI384Words(AveragesAsValues(), LiveRI384Offsets(), gInphaseUnits, head + 2);
  if (!inversionMarker) return;
  head[26] = RI384_INVERSION_MARKER >> 8;
  head[27] = RI384_INVERSION_MARKER & 0xFF;
  for (int i = 28; i < 34; ++i) head[i] = ' ';
}

void CollectColour(const unsigned char head[RI384_RECORD_HEAD]) {
  if (gColorMapView < 1 || gColorMapView > 8 || gCollectColors != 1) return;
  // Without fixes the row fills up: later records lose their colour until the next fix.
  if (gReadingsSinceFix < 0 || gReadingsSinceFix >= MAP_READINGS_PER_FIX) return;
  // Classed from the record as written, as a map rebuilt from the file classes it.
  int entry = RI384StoredColorEntry(reinterpret_cast<const char*>(head), RI384_RECORD_HEAD, LiveRI384Offsets());
  if (entry < 0) return;
  gReadingColors[gCollectRow == 1 ? 1 : 0][gReadingsSinceFix++] = entry;
}

void UpdateElapsed() {
  DWORD now = GetTickCount();
  gLogElapsedMs = gRI384ElapsedBaseMs + (now - gResumeTick);
  gElapsedMs = gElapsedBaseMs + (now - gResumeTick);
  DWORD s = gElapsedMs / 1000;
  gElapsedHms[0] = static_cast<int>(s / 3600);
  gElapsedHms[1] = static_cast<int>((s % 3600) / 60);
  gElapsedHms[2] = static_cast<int>(s % 60);
}

void ScrollCharts(const RI384Values& v, const int32_t profile[RI384_SLOTS]) {
  static const char kDipoleInitials[3] = {'V', 'H', 'B'};
  if (gDipoleMode < 0 || gDipoleMode > 2 || v.orientation != kDipoleInitials[gDipoleMode]) return;
  if (HDC hdc = gCurveWnd2 ? GetDC(gCurveWnd2) : nullptr) {
    ScrollRI384Profile(hdc, profile, 0);
    ReleaseDC(gCurveWnd2, hdc);
  }
  if (gInversionPanel != 0) return;
  if (HDC hdc = gCurveWnd3 ? GetDC(gCurveWnd3) : nullptr) {
    ScrollRI384Profile(hdc, profile, 2);
    ReleaseDC(gCurveWnd3, hdc);
  }
}

// Writes the record and counts it; the station and counters move only for a
// record that is in the file.
bool RecordFrame(const RI384Values& v, bool inversionMarker, const int32_t profile[RI384_SLOTS]) {
  unsigned char head[RI384_RECORD_HEAD];
  BuildRecordHead(inversionMarker, head);
  ++gStationReadingIndex;
  if (gStationReadingIndex == 2) head[0] = '2';
  if (!WriteRI384Record(head, gRI384RecordTick)) {
    --gStationReadingIndex;
    return false;
  }
  if (gStationReadingIndex >= gSamplesPerStation) {
    if (gAdvanceStation == 1) gCurrentStation += gStationIncrement;
    ++gLineReadingCount;
    ++gTotalReadingCount;
    gStationReadingIndex = 0;
  }
  gAdvanceStation = 1;
  CollectColour(head);
  if (gAudioTicks == 1 && ++gRI384BeepCounter >= gRI384BeepEvery) {
    MessageBeep(MB_ICONHAND);
    gRI384BeepCounter = 0;
  }
  DrawRI384StationField();
  ScrollCharts(v, profile);
  UpdateElapsed();
  DrawRI384ElapsedField();
  return true;
}

void ShowValues(const RI384Values& frame, const int32_t barQ[4], const int32_t barI[4]) {
  if (HDC hdc = gNumbersWnd ? GetDC(gNumbersWnd) : nullptr) {
    if (gLoggingState == LOG_LOGGING) {
      const double* a = gRI384RecordAverages;
      DrawRI384Numbers(hdc, frame.orientation, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    } else {
      DrawRI384Numbers(hdc, frame.orientation, frame.c[0], frame.c[1], frame.c[2], frame.c[3], frame.i[0],
                       frame.i[1], frame.i[2], frame.i[3]);
    }
    ReleaseDC(gNumbersWnd, hdc);
  }
  ShowBarGraphs(barQ, barI);
}

void HandleNormalFrame() {
  RI384Values v;
  DecodeRI384Frame(&v);
  if (gInversionPanel == 2) v.a[0] = v.a[1] = gRI384Height;
  double values[RI384_SLOTS];
  int valid[RI384_SLOTS];
  RI384Slots(v, values, valid);
  int32_t profile[RI384_SLOTS], barQ[4], barI[4];
  ComputeRI384Pixels(values, profile, barQ, barI);

  if (gInversionPanel > 0) {
    if (gRunningMeanState == -1) RestartRunningMean();
    // The frames that fill the mean's window are neither averaged, recorded
    // nor shown, so no record is cut short by the fill.
    else if (gRunningMeanState == 0) {
      FillRunningMean(v);
      return;
    }
  }
  const bool due = AverageIntoRecord(v);
  bool marker = false;
  if (gInversionPanel > 0 && gRunningMeanState == 1) marker = RunRunningMean(v) && v.orientation == 'V' && due;
  if (!due) return;

  UpdateRecordSwitch(v.dipole);
  if (gLoggingState == LOG_LOGGING && gRecordSwitch == 1) RecordFrame(v, marker, profile);
  ShowValues(v, barQ, barI);
}

}  // namespace

LRESULT OnRI384Reading(HWND, UINT, WPARAM, LPARAM) {
  switch (gCalibMode) {
    case CALIB_MODE_NONE: {
      HandleNormalFrame();
      break;
    }
    case CALIB_MODE_CALIBRATE:
    case CALIB_MODE_DRIFT: {
      RI384Values v;
      DecodeRI384Frame(&v);
      if (gInversionPanel == 2) v.a[0] = v.a[1] = gRI384Height;
      if (gCalibMode == CALIB_MODE_CALIBRATE)
        RunRI384Calibration(v);
      else
        RunRI384DriftControl(v);
      break;
    }
    default: break;
  }
  gRecordBuf[0] = 0;
  return 0;
}
