// The RI61-RE2 reading in hand: taking it from the reader, decoding it, the
// normalization and nulling phases, and recording a measured reading.
#include <cstring>

#include "ri61.h"
#include "ri61_di2_panel.h"
#include "ri61_externals.h"
#include "ri61_re2.h"
#include "ri61_re2_panel.h"
#include "ri61_re2_reading.h"

namespace {

bool TickNotBefore(DWORD tick, DWORD start) { return static_cast<int32_t>(tick - start) >= 0; }

BOOL WriteReadingRecord(const unsigned char* record, DWORD tick) {
  int length = gRecordLength;
  if (length < RI61RE2_RECORD_BYTES + 11 || length > 64) length = RI61RE2_RECORD_BYTES + 11;
  char out[64];
  std::memset(out, ' ', sizeof out);
  BuildRI61RE2ReadingRecord(record, tick, length - 1, out);
  return DataFileWrite(out, static_cast<DWORD>(length));
}

// Classed from the record as written and the null values and filter factors
// as the file holds them, as a map rebuilt from the file classes it.
void CollectColorIndex(const unsigned char* record) {
  if (gColorMapView < 1 || gCollectColors != 1) return;
  // Without fixes the row fills up: later readings lose their colour until the next fix.
  if (gReadingsSinceFix < 0 || gReadingsSinceFix >= MAP_READINGS_PER_FIX) return;
  double nulls[4];
  for (int i = 0; i < 4; ++i) nulls[i] = RI61RecordedNullValue(gNullValues[i]);
  double coefLeft = ConvertFilterFactor(RI61RecordedNullValue(gFilterFactorLeft), 1);
  double coefRight = ConvertFilterFactor(RI61RecordedNullValue(gFilterFactorRight), 1);
  int entry = RI61RE2StoredColorEntry(record, nulls, coefLeft, coefRight);
  if (entry < 0) return;
  int row = gCollectRow == 1 ? 1 : 0;
  gReadingColors[row][gReadingsSinceFix++] = entry;
}

}  // namespace

void TakeRE2Frame(RE2Reading* reading) {
  std::memset(reading->record, 0, sizeof reading->record);
  // Frame bytes 0-12, the end byte (zeroed by the decoder) and the NUL
  // after it: record bytes 13-15 stay zero.
  std::memcpy(reading->record, gRecordBuf, RI61_FRAME_BYTES + 2);
  reading->tick = gLastDataTick;
}

void DecodeRE2Frame(RE2Reading* r, int dual) {
  double* c = r->channels;
  if (dual) {
    DecodeRI61RE2ReadingDual(r->record, &c[0], &c[1], &c[2], &c[3], &r->reference, &r->status, &r->decade,
                             &r->letter);
  } else {
    DecodeRI61RE2Reading(r->record, &c[0], &c[1], &r->reference, &r->status, &r->decade, &r->letter);
    c[2] = c[3] = 0.0;
  }
}

void ApplyRE2Marker(RE2Reading* reading) {
  if (gKeyHeld <= 0) return;
  reading->letter = RE2MarkedLetter(reading->letter);
  reading->record[0] = static_cast<unsigned char>(reading->letter);
}

void HandleRE2Normalizing(int dual) {
  gNormalizationDone = 0;
  int percent = gNormRingFull == 1 ? 100 : AccumulateNormalizationSample();
  DrawRE2PhaseProgress(RI61_PHASE_NORMALIZING, percent);
  if (gNormRingFull != 1) return;
  // With GPS input the controls wait for the first fix, which enables them.
  if (gGPSEnabled <= 0 || gGPSFixReceived > 0) EnableRE2Controls(gSoftButtons, dual);
  gRI61Phase = RI61_PHASE_MEASURING;
  DrawRI61NumbersLabels();
  gNormalizationDone = 1;
}

void HandleRE2Nulling(RE2Reading* reading, int dual) {
  DecodeRE2Frame(reading, dual);
  const double* c = reading->channels;
  AccumulateRI61RE2Nulling(c[0], c[1], c[2], c[3]);
  DrawRE2PhaseProgress(RI61_PHASE_NULLING, gNullCount);
  if (gRI61Phase != RI61_PHASE_MEASURING) return;
  DrawRI61NumbersLabels();
  EnableRE2ControlsAfterProcedure();
}

bool RecordRE2Reading(RE2Reading* reading) {
  // A reading counts (station, counters, map colour) only once it is in the
  // file, so the n-th reading record is always the n-th station.
  if (!TickNotBefore(reading->tick, gLoggingStartTick) || !WriteReadingRecord(reading->record, reading->tick))
    return false;
  CollectColorIndex(reading->record);
  if (gAdvanceStation == 1) gCurrentStation += gStationIncrement;
  ++gLineReadingCount;
  ++gTotalReadingCount;
  gAdvanceStation = 1;
  UpdateElapsedTime();
  DrawRI61RecordedFields();
  return true;
}
