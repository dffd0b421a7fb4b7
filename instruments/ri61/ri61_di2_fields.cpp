// What the RI61-DI2 handler records and shows for one reading, apart from
// drawing it: the record switch, the colour index, the reading record and the
// texts of the status fields.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ri61.h"
#include "ri61_externals.h"
#include "io/decimal_text.h"

const double gRI61CurrentFactors[3] = {0.0018780699, 0.0058, 0.0058988159};

int IsRI61MarkedLetter(unsigned letter) {
  return letter == 'M' || letter == 'N' || letter == 'P' || letter == 'Q';
}

int RI61RecordSwitch(unsigned letter, int surveyMode, int* recordSwitch) {
  bool plain = letter == 'T' || letter == 'D' || letter == 'E' || letter == 'F';
  if (surveyMode != SURVEY_MANUAL)
    *recordSwitch = 1;
  else if (plain)
    *recordSwitch = 0;
  else  // In Manual, the operator's button press records the first marked reading only.
    *recordSwitch = *recordSwitch == 0 ? 1 : -1;
  return *recordSwitch == 1;
}

void BuildRI61DI2ReadingRecord(const unsigned char* recordBytes, DWORD tick, int lastIndex, char* out) {
  std::memcpy(out, recordBytes, RI61_STORED_BYTES);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%10" PRIu32, static_cast<uint32_t>(tick));
  std::memcpy(out + RI61_STORED_BYTES, digits, 10);
  out[lastIndex] = '\n';
}

void FormatRI61Battery(unsigned status, char* out, size_t size) {
  FormatTextOf(out, size, "%4.1f V", status / 6.66757);
}

void FormatRI61Current(double reference, unsigned rangeFlag, char* out, size_t size) {
  if (rangeFlag > 2) rangeFlag = 0;
  FormatTextOf(out, size, "%4.1f A", reference * gRI61CurrentFactors[rangeFlag]);
}

char RI61ModeChar(unsigned letter) {
  return letter == 'T' || letter == 'E' || letter == 'M' || letter == 'P' ? '4' : 'D';
}

void FormatElapsedTime(DWORD elapsedMs, char* out, size_t size) {
  DWORD s = elapsedMs / 1000;
  std::snprintf(out, size, "%02u:%02u:%02u", static_cast<unsigned>(s / 3600), static_cast<unsigned>((s % 3600) / 60),
                static_cast<unsigned>(s % 60));
}

void UpdateElapsedTime() {
  gElapsedMs = gElapsedBaseMs + (GetTickCount() - gResumeTick);
  DWORD s = gElapsedMs / 1000;
  gElapsedHms[0] = static_cast<int>(s / 3600);
  gElapsedHms[1] = static_cast<int>((s % 3600) / 60);
  gElapsedHms[2] = static_cast<int>(s % 60);
}
