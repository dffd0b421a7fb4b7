// The logging screen's handler of DI34-3 readings. In Auto mode each
// recorded reading is a reading record. In Manual mode each RECORD press
// averages the next readings into one sample; a station's samples are shown
// in "Confirm and Save Readings" and written, with the GPS sentences held for
// the station, only when the operator accepts them.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "io/gps_sentence_routing.h"
#include "ra31_family.h"
#include "ra31_panel.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_externals.h"

// The number of readings summed so far for the current RECORD press; it returns to 0 when the
// sample is complete.
int gDI34SampleCount = 0;
// Sums of the raw five-column fields at record offsets 2 and 7, one per channel.
double gDI34RawSums[2];
double gDI34ValueSums[2];
// The raw averages of the last completed sample; RecordReading writes them back into the record
// when gReplaceRecordValues is 1.
double gDI34RawAverages[2];
// 1 while a sample is being averaged, so that OnDI34Reading treats the next readings as not
// manual.
int gDI34Averaging = 0;
// Station tables are indexed by sample number minus one: record bytes, tick, dialog text, and the
// valid flag and value of each channel.
char gStationSamples[RA31_STATION_SAMPLES][128];
DWORD gStationSampleTicks[RA31_STATION_SAMPLES];
WCHAR gStationSampleText[RA31_STATION_SAMPLES][128];
char gStationSampleLine[128];
int gStationValid[RA31_STATION_SAMPLES];
double gStationValues[RA31_STATION_SAMPLES];
// 1 from the request for confirmation until the dialog returns; readings meanwhile are shown but
// not recorded.
int gDI34StationPending = 0;
int gDI34ManualFlag = 0;

namespace {

// Compares by signed difference so that a wrap of the tick counter is handled: tick 5 against
// start 0xFFFFFFF0 gives a difference of 21, which counts as not before.
bool TickNotBefore(DWORD tick, DWORD start) { return static_cast<int32_t>(tick - start) >= 0; }

// "%+05d" of the truncated value in the instrument's five columns.
void PutAveragedField(unsigned char* record, int at, double value) {
  // Clamps to five columns. The !(v >= ...) test also sends NaN to -9999. For example 123.7
  // truncates to 123 and prints "+0123", and only those five characters are copied, without the
  // NUL.
  double v = std::trunc(value);
  if (!(v >= -9999.0)) v = -9999.0;
  if (v > 9999.0) v = 9999.0;
  char text[8];
  std::snprintf(text, sizeof text, "%+05d", static_cast<int>(v));
  std::memcpy(record + at, text, 5);
}

// A zero or negative setting counts as 1, so the average never divides by zero.
int ReadingsPerSample() { return gReadingsPerStation < 1 ? 1 : gReadingsPerStation; }

void ShowPauseHint(const char* text) { DrawLogScreenField(gPauseHintRect, gFontPanelBold, text); }

void ShowStationCounter() {
  char text[32];
  std::snprintf(text, sizeof text, "Rdg: %1d of %1d", gStationReadingIndex, gSamplesPerStation);
  DrawLogScreenField(gStatusFieldRects[0], gFontPanel, text);
}

void ShowStation() {
  char text[32];
  std::snprintf(text, sizeof text, "%-11.2f", gCurrentStation);
  DrawLogScreenField(gStationRect, gFontPanelBold, text);
}

void ShowCount() {
  char text[32];
  std::snprintf(text, sizeof text, "%-7d", gTotalReadingCount);
  DrawLogScreenField(gCountRect, gFontPanelBold, text);
}

void ShowLineCount() {
  char text[32];
  std::snprintf(text, sizeof text, "%-6d", gLineReadingCount);
  DrawLogScreenField(gLineCountRect, gFontPanelBold, text);
}

// Sums one reading of a RECORD press; true when the sample is complete and
// its averages replace the reading's values.
bool AverageSample(const unsigned char* record, RA31Decoded* d) {
  gDI34Averaging = 1;
  ++gDI34SampleCount;
  char text[40];
  std::snprintf(text, sizeof text, "Sample %-3d of %-3d", gDI34SampleCount, gReadingsPerStation);
  ShowPauseHint(text);
  gDI34RawSums[0] += RA31FieldValue(record, 2);
  gDI34RawSums[1] += RA31FieldValue(record, 7);
  gDI34ValueSums[0] += d->first;
  gDI34ValueSums[1] += d->second;
  int n = ReadingsPerSample();
  // With 4 readings per station, the first three readings return false and the fourth divides each
  // sum by 4.
  if (gDI34SampleCount < n) return false;
  d->first = gDI34ValueSums[0] / n;
  d->second = gDI34ValueSums[1] / n;
  for (int k = 0; k < 2; ++k) {
    gDI34RawAverages[k] = gDI34RawSums[k] / n;
    // The sums are cleared here, so the next RECORD press starts again from zero.
    gDI34RawSums[k] = gDI34ValueSums[k] = 0.0;
  }
  gDI34SampleCount = 0;
  gDI34Averaging = 0;
  // The sample's slot carries the average, as its record does.
  for (int k = 0; k < 6; ++k)
    if (gChannelValid[k]) gChannelValues[k] = d->first;
  ShowPauseHint("Push switch RECORD");
  return true;
}

void WriteHeldSentences() {
  // Works only in Manual survey mode and once per station: gWriteHeldPosition is set to 1 at the
  // end, so later calls do nothing until it is cleared.
  if (gSurveyMode != SURVEY_MANUAL || gWriteHeldPosition != 0) return;
  gHoldSentences = 1;
  if (gHeldPositionReady) {
    WriteSentenceRecords(gHeldPositionSentence, gHeldPositionTick, '@', '#', '!', 'p');
    // Only a position sentence counts towards gPositionCount; a GSA sentence is written without
    // being counted.
    ++gPositionCount;
  }
  if (gHeldGSAReady) WriteSentenceRecords(gHeldGSASentence, gHeldGSATick, '@', '#', '!', 'p');
  gHeldPositionReady = 0;
  gHeldGSAReady = 0;
  gHoldSentences = 0;
  gWriteHeldPosition = 1;
  gDI34ManualFlag = 1;
  gSwathRestart = 1;
}

void AcceptStation() {
  WriteHeldSentences();
  // If the sample records cannot be written, the station does not advance and no count changes.
  if (!WriteStationSampleRecords()) return;
  gCurrentStation += gStationIncrement;
  ++gLineReadingCount;
  ++gTotalReadingCount;
  gAdvanceStation = 1;
  ShowLineCount();
  ShowCount();
  for (int k = 0; k < 6; ++k) {
    gChannelValid[k] = gStationValid[k];
    gChannelValues[k] = gStationValues[k];
  }
  // A track pairs channels k and k+3 and is switched on when either of them is valid; it is never
  // switched off here.
  for (int track = 0; track < 3; ++track)
    if (gStationValid[track] || gStationValid[track + 3]) gSensorTrackOn[track] = 1;
  int32_t profileRows[8] = {}, firstBarRows[4] = {}, secondBarRows[4] = {};
  MapRA31FamilyValuesToPixels(profileRows, firstBarRows, secondBarRows);
  ScrollRA31Profile(profileRows);
}

void ConfirmStation() {
  gDI34StationPending = 1;
  ShowStationCounter();
  // Modal: the handler blocks until the operator answers, and 1 is the OK result that
  // ConfirmStationDlgProc gives.
  INT_PTR answer = DialogBoxParamW(gInstance, L"CONFIRMSTATION", gScreenLogWnd, ConfirmStationDlgProc, 0);
  // A station the operator repeats, or one whose dialog cannot open, is
  // discarded: nothing of it is written.
  if (answer == 1) AcceptStation();
  // Cleared whether or not the station was accepted, so the next press starts sample 1 of a new
  // station.
  gStationReadingIndex = 0;
  gDI34StationPending = 0;
  for (int k = 0; k < RA31_STATION_SAMPLES; ++k) {
    gStationValid[k] = 0;
    gStationValues[k] = 0.0;
  }
}

void TakeStationSample(const RA31QueuedRecord& record, const RA31Decoded& d, int index) {
  // index counts from 1; the tables count from 0.
  int i = index - 1;
  gStationReadingIndex = index;
  std::memset(gStationSamples[i], 0, sizeof gStationSamples[i]);
  // RA31_RECORD_BYTES + 1 bytes are copied into the zeroed 128-byte row.
  std::memcpy(gStationSamples[i], record.bytes, RA31_RECORD_BYTES + 1);
  for (int k = 0; k < 6; ++k)
    if (gChannelValid[k]) {
      gStationValid[k] = 1;
      gStationValues[k] = gChannelValues[k];
    }
  gStationSampleTicks[i] = record.tick;
  FormatStationSampleLine(index, d.dipole, static_cast<int>(d.second), d.range, d.first, gStationSampleLine,
                          sizeof gStationSampleLine);
  WidenString(gStationSampleLine, gStationSampleText[i]);
  // The last sample of the station opens the confirmation dialog.
  if (index >= gSamplesPerStation) ConfirmStation();
}

void RecordAutoReading(RA31QueuedRecord* record, const RA31Decoded& d, const int32_t profileRows[8]) {
  if (!WriteRA31FamilyReadingRecordOf(record->bytes, record->tick)) return;
  int entry = 0;
  if (gColorMapView == 1) entry = ReadingColorIndex(d.first, gScaleMin1);
  if (gColorMapView == 2) entry = ReadingColorIndex(d.second, gScaleMin2);
  CollectReadingColour(entry);
  CountRecordedReading();
  ShowStation();
  ShowCount();
  ScrollRA31Profile(profileRows);
}

// A recorded reading: a station sample in Manual mode, a reading record
// otherwise.
void RecordReading(RA31QueuedRecord* record, const RA31Decoded& d, const int32_t profileRows[8]) {
  // While averaging is on, the averaged raw values overwrite the two fields of the record before
  // it is stored.
  if (gReplaceRecordValues == 1) {
    PutAveragedField(record->bytes, 2, gDI34RawAverages[0]);
    PutAveragedField(record->bytes, 7, gDI34RawAverages[1]);
  }
  int index = gStationReadingIndex + 1;
  // A reading beyond the station's sample count or the size of the table is dropped, with no
  // display update.
  if (index > gSamplesPerStation || index > RA31_STATION_SAMPLES) return;
  // Samples after the first carry their number in byte 0; for example, byte 0 of the third sample
  // becomes '3'.
  if (index >= 2) record->bytes[0] = static_cast<unsigned char>('0' + index);
  if (gSurveyMode == SURVEY_MANUAL) {
    TakeStationSample(*record, d, index);
  } else {
    gStationReadingIndex = index;
    RecordAutoReading(record, d, profileRows);
  }
  UpdateElapsedTime();
  DrawRecordedReadingFields();
  gAdvanceStation = 1;
  if (gTriggerMode == SURVEY_MANUAL) ShowStationCounter();
}

}  // namespace

void FormatStationSampleLine(int index, char dipole, int spacing, int range, double conductivity, char* out,
                             size_t size) {
  // Fixed columns for the dialog rows; any dipole other than 'H' prints as Vertical.
  std::snprintf(out, size, "%1d      %s%2d       %4d           %8.2f", index,
                dipole == 'H' ? "Horizontal    " : "Vertical         ", spacing, range, conductivity);
}

// Clears the averaging state and the station tables but leaves gStationReadingIndex unchanged.
void ResetDI34Station() {
  gDI34SampleCount = 0;
  gDI34Averaging = 0;
  for (int k = 0; k < 2; ++k) gDI34RawSums[k] = gDI34ValueSums[k] = gDI34RawAverages[k] = 0.0;
  gDI34StationPending = 0;
  for (int k = 0; k < RA31_STATION_SAMPLES; ++k) {
    gStationValid[k] = 0;
    gStationValues[k] = 0.0;
  }
}

LRESULT OnDI34Reading(HWND, UINT, WPARAM, LPARAM) {
  RA31QueuedRecord record;
  TakePostedRA31Record(&record);
  RA31Decoded d;
  // The decode fills gChannelValid and gChannelValues, which AverageSample and TakeStationSample
  // then read.
  DecodeRA31FamilyBytes(record.bytes, record.length, 1, &d, gChannelValid, gChannelValues);
  unsigned status = record.bytes[1];
  // The readings of an average are taken without the switch, and the
  // survey-mode setting stays as the operator chose it.
  bool manual = gSurveyMode == SURVEY_MANUAL && !gDI34Averaging;
  // Sets gRecordSwitch from the status byte; the recording test below needs it to be 1.
  RA31RecordSwitch(status, manual, &gRecordSwitch);
  bool logging = gLoggingState == LOG_LOGGING;
  // A reading stamped before logging started is not recorded, even when it is handled afterwards.
  bool recordable = logging && gRecordSwitch == 1 && TickNotBefore(record.tick, gLoggingStartTick);
  // While a station waits for its confirmation, further presses are shown
  // but neither averaged nor recorded.
  if (gDI34StationPending) recordable = false;
  bool averaging = false;
  // averaging stays true while the sample is incomplete; such a reading is neither drawn nor
  // recorded.
  if (recordable && gReplaceRecordValues == 1) averaging = !AverageSample(record.bytes, &d);
  if (!averaging) {
    int32_t profileRows[8] = {}, firstBarRows[4] = {}, secondBarRows[4] = {};
    MapRA31FamilyValuesToPixels(profileRows, firstBarRows, secondBarRows);
    // A change of dipole clears gBars2Drawn, so the second bars are drawn again from scratch.
    if (gActiveDipole != gLastDipole) {
      gBars2Drawn = 0;
      gLastDipole = gActiveDipole;
    }
    if (recordable) RecordReading(&record, d, profileRows);
    HDC hdc = BeginNumbersWindowDrawing();
    if (hdc) {
      DrawDI34Numbers(hdc, gComponent, d.dipole, d.range, d.first, static_cast<int>(d.second));
      EndNumbersWindowDrawing(hdc);
    }
    DrawRA31Bars(firstBarRows, secondBarRows, false);
  }
  if (gReplaceRecordValues != 1) {
    // Bit 7 of the status is dropped. A remaining value of 64 or more shows the marker, except
    // while logging in Manual mode.
    unsigned bits = status >= 128 ? status - 128 : status;
    DrawMarkerField(!(gSurveyMode == SURVEY_MANUAL && logging) && bits >= 64);
  }
  // Empties the shared record buffer for the next reading.
  gRecordBuf[0] = 0;
  return 0;
}

INT_PTR CALLBACK ConfirmStationDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      WCHAR text[64];
      swprintf(text, 64, L"%.3f", gCurrentStation);
      SetDlgItemTextW(dlg, 717, text);
      // All sample rows are hidden first, so rows left over from a station with more samples do
      // not show.
      for (int i = 0; i < RA31_STATION_SAMPLES; ++i) ShowWindow(GetDlgItem(dlg, 701 + i), SW_HIDE);
      for (int i = 0; i < gSamplesPerStation && i < RA31_STATION_SAMPLES; ++i) {
        HWND row = GetDlgItem(dlg, 701 + i);
        ShowWindow(row, SW_SHOW);
        SetWindowTextW(row, gStationSampleText[i]);
      }
      return TRUE;
    }
    case WM_COMMAND:
      // OK ends the dialog with 1 and Cancel with 0, which ConfirmStation takes as accept and
      // discard.
      if (LOWORD(wParam) == IDOK) EndDialog(dlg, 1);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dlg, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
