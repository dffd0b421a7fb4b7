// The logging screen's handler of an RI61-DI2 reading: takes the frame the
// reader handed over through nulling, normalization or measuring, records it
// while logging, and shows it.
#include <cstring>

#include "ri61.h"
#include "ri61_di2_panel.h"
#include "ri61_externals.h"

int gRecordSwitch = 0;
int gNormalizationDone = 0;
int gAdvanceStation = 0;

namespace {

bool TickNotBefore(DWORD tick, DWORD start) { return static_cast<int32_t>(tick - start) >= 0; }

// Classed from the record as written, as a map rebuilt from the file classes it.
void CollectColorIndex(const unsigned char* record) {
  if (gColorMapView < 1 || gColorMapView > 4 || gCollectColors != 1) return;
  // Without fixes the row fills up: later readings lose their colour until the next fix.
  if (gReadingsSinceFix < 0 || gReadingsSinceFix >= MAP_READINGS_PER_FIX) return;
  double nulls[4];
  for (int i = 0; i < 4; ++i) nulls[i] = RI61RecordedNullValue(gNullValues[i]);
  int row = gCollectRow == 1 ? 1 : 0;
  gReadingColors[row][gReadingsSinceFix++] = RI61DI2StoredColorEntry(record, nulls);
}

BOOL WriteReadingRecord(const unsigned char* record, DWORD tick) {
  int length = gRecordLength;
  if (length < RI61_STORED_BYTES + 11 || length > 64) length = RI61_STORED_BYTES + 11;
  char out[64];
  std::memset(out, ' ', sizeof out);
  BuildRI61DI2ReadingRecord(record, tick, length - 1, out);
  return DataFileWrite(out, static_cast<DWORD>(length));
}

void HandleNulling(unsigned char* record) {
  double channels[4], reference;
  uint32_t status, letter, rangeFlag;
  uint16_t decade;
  DecodeRI61DI2Record(record, channels, &reference, &status, &decade, &letter, &rangeFlag);
  AccumulateRI61DI2Nulling(channels);
  DrawRI61NullingProgress(gRI61Phase == RI61_PHASE_MEASURING);
}

void HandleNormalizing() {
  gNormalizationDone = 0;
  int percent = gNormRingFull == 1 ? 100 : AccumulateNormalizationSample();
  DrawRI61NormalizationProgress(percent);
  if (gNormRingFull != 1) return;
  if (gGPSEnabled < 1 || gGPSFixReceived > 0) EnableRI61Controls(gSoftButtons);
  gRI61Phase = RI61_PHASE_MEASURING;
  DrawRI61NumbersLabels();
  gNormalizationDone = 1;
}

void HandleMeasuring(unsigned char* record, DWORD tick) {
  double channels[4], compressed[4], reference;
  uint32_t status, letter, rangeFlag;
  uint16_t decade;
  int32_t profileY[4], barY[4];
  DecodeRI61DI2Record(record, channels, &reference, &status, &decade, &letter, &rangeFlag);
  ApplyAmplitudeCompression(channels, compressed);
  MapFourChannelsToPixels(compressed, profileY, barY);

  RI61RecordSwitch(letter, gSurveyMode, &gRecordSwitch);
  // A reading counts (station, counters, map colour) only once it is in the
  // file, so the n-th reading record is always the n-th station: one polled
  // before Go, or one the disk refused, advances nothing.
  if (gLoggingState == LOG_LOGGING && gRecordSwitch == 1 && TickNotBefore(tick, gLoggingStartTick) &&
      WriteReadingRecord(record, tick)) {
    CollectColorIndex(record);
    if (gAdvanceStation == 1) gCurrentStation += gStationIncrement;
    ++gLineReadingCount;
    ++gTotalReadingCount;
    gAdvanceStation = 1;
    DrawRI61Profile(profileY);
    UpdateElapsedTime();
    DrawRI61RecordedFields();
  }
  if (gSurveyMode == SURVEY_MANUAL && IsRI61MarkedLetter(letter) && gAudioTicks == 1) PlayRI61ResultSound();
  DrawRI61StatusFields(letter, status, reference, rangeFlag, gSurveyMode != SURVEY_MANUAL);
  DrawRI61Readings(channels, barY);
}

}  // namespace

LRESULT OnRI61Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  unsigned char record[64] = {};
  std::memcpy(record, gRecordBuf, RI61_STORED_BYTES);
  DWORD tick = gLastDataTick;
  switch (gRI61Phase) {
    case RI61_PHASE_NULLING: HandleNulling(record); break;
    case RI61_PHASE_NORMALIZING: HandleNormalizing(); break;
    case RI61_PHASE_MEASURING: HandleMeasuring(record, tick); break;
    default: return 0;
  }
  gRecordBuf[0] = 0;
  return 0;
}
