// The reading records of the RA31 family and the RI38-VI2, the station
// sample records of the DI34-3 in Manual mode, and how many samples make a
// station.
#include <cstring>

#include "datafile/record_format.h"
#include "ra31_family.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_externals.h"

namespace {

// The record bytes as received in columns 0 .. count-1, the tick in the ten
// columns before the LF (column 16, or 13 in the 24-byte records of the
// navigation-edition RA31-VE2), blanks between.
int BuildRecordOf(const unsigned char* bytes, int count, DWORD tick, char* out) {
  int length = RecordLength();
  StartRecord(out, static_cast<char>(bytes[0]));
  std::memcpy(out, bytes, static_cast<size_t>(count));
  PutTick(out, tick);
  return length;
}

int StationSampleCount() {
  if (gSamplesPerStation < 1) return 1;
  return gSamplesPerStation > RA31_STATION_SAMPLES ? RA31_STATION_SAMPLES : gSamplesPerStation;
}

}  // namespace

int BuildRA31FamilyReadingRecord(const unsigned char* record, DWORD tick, char* out) {
  return BuildRecordOf(record, RA31_RECORD_BYTES, tick, out);
}

BOOL WriteRA31FamilyReadingRecordOf(const unsigned char* record, DWORD tick) {
  char out[DATAFILE_MAX_RECORD];
  int length = BuildRA31FamilyReadingRecord(record, tick, out);
  return DataFileWrite(out, static_cast<DWORD>(length));
}

void WriteRA31FamilyReadingRecord() {
  WriteRA31FamilyReadingRecordOf(reinterpret_cast<const unsigned char*>(gRecordBuf), gLastRecordTick);
}

BOOL WriteStationSampleRecords() {
  // One write for the whole station: it is in the file entire or not at all.
  char block[static_cast<int>(RA31_STATION_SAMPLES) * DATAFILE_MAX_RECORD];
  int used = 0;
  for (int i = 0; i < StationSampleCount(); ++i) {
    unsigned char sample[RA31_RECORD_BYTES];
    std::memset(sample, ' ', sizeof sample);
    size_t n = strnlen(gStationSamples[i], RA31_RECORD_BYTES);
    std::memcpy(sample, gStationSamples[i], n);
    used += BuildRA31FamilyReadingRecord(sample, gStationSampleTicks[i], block + used);
  }
  return DataFileWrite(block, static_cast<DWORD>(used));
}

int BuildRI38VI2ReadingRecord(const unsigned char* record, DWORD tick, char* out) {
  return BuildRecordOf(record, RI38VI2_RECORD_BYTES, tick, out);
}

BOOL WriteRI38VI2ReadingRecordAt(const unsigned char* record, DWORD tick) {
  char out[DATAFILE_MAX_RECORD];
  int length = BuildRI38VI2ReadingRecord(record, tick, out);
  return DataFileWrite(out, static_cast<DWORD>(length));
}

BOOL WriteRI38VI2ReadingRecord(const unsigned char* record) { return WriteRI38VI2ReadingRecordAt(record, gLastRecordTick); }

int RA31RecordSwitch(unsigned status, int manual, int* recordSwitch) {
  if (status >= 128) status -= 128;
  if (status < 64)
    *recordSwitch = manual ? 0 : 1;
  else if (!manual)
    *recordSwitch = 1;
  else
    // The RECORD switch held for several records records one reading; it
    // must be released before the next.
    *recordSwitch = *recordSwitch == 0 ? 1 : -1;
  return *recordSwitch == 1;
}

void ComputeSamplesPerStation() {
  bool bothDipoles = gDipoleMode == 2;
  if (gSurveyMode == SURVEY_MANUAL) {
    switch (gProduct) {
      case PRODUCT_RA31:
      case PRODUCT_RI38VI2:
        if (bothDipoles) gSamplesPerStation = 2;
        break;
      case PRODUCT_RI38:
        if (gComponent == 0)
          gSamplesPerStation = bothDipoles ? 4 : 2;
        else if (bothDipoles)
          gSamplesPerStation = 2;
        break;
      case PRODUCT_DI34:
        // Six configurations at most: a wrong setting never reaches past
        // the station's six samples.
        gSamplesPerStation = gDipoleMode >= 0 && gDipoleMode < RA31_STATION_SAMPLES ? gDipoleMode + 1 : 1;
        break;
      default:
        break;
    }
    return;
  }
  if (gProduct == PRODUCT_RA31 && gComponent == 1) gProfileSecondComponent = 1;
  if (gProduct == PRODUCT_RI38) {
    if (gComponent == 2) gProfileSecondComponent = 0;
    if (gComponent == 1) gProfileSecondComponent = 1;
  }
}
