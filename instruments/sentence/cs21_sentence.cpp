// The CS-21's "$PDLM" sentences and the 65-byte record that keeps each one:
// taking a sentence apart, building its record, and classing a stored
// record for the colour map.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cs21.h"
#include "datafile/record_format.h"
#include "io/delimited_field.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

// Field n as a number; 0 when it is missing, empty, no number or not finite
// (an "inf" or "nan" must never reach a pixel row).
double FieldValue(const DelimitedFields& fields, int n) {
  char text[64];
  if (!TakeDelimitedField(&fields, n, text, sizeof text) || text[0] == 0) return 0.0;
  double v = std::strtod(text, nullptr);
  return std::isfinite(v) ? v : 0.0;
}

bool IsReadingLetter(char kind) { return kind == 'T' || (kind >= '2' && kind <= '6'); }

// The sentence part of a record (columns 0-53) as text.
void RecordText(const char* record, int length, char text[CS21_RECORD_TEXT + 2]) {
  const int n = length < CS21_RECORD_TEXT + 1 ? length : CS21_RECORD_TEXT + 1;
  std::memcpy(text, record, static_cast<size_t>(n));
  text[n] = 0;
}

}  // namespace

CS21Sentence ParseCS21Sentence(const char* sentence) {
  CS21Sentence s = {};
  s.type = std::strlen(sentence) > 5 ? sentence[5] : 0;
  const int first = s.type == 'A' ? 2 : 3;
  DelimitedFields fields;
  IndexDelimitedFields(sentence, ',', &fields);
  for (int k = 0; k < 4; ++k) s.val[k] = FieldValue(fields, first + k);
  return s;
}

void BuildCS21Record(const char* sentence, DWORD tick, char line[CS21_RECORD_BYTES]) {
  std::memset(line, ' ', CS21_RECORD_BYTES);
  line[0] = 'T';
  size_t n = std::strlen(sentence);
  // A trailing checksum is of no use once stored; dropping it keeps the
  // values. Only the "*hh" that ends the sentence counts: a star part-way
  // through stands in front of values the reading showed.
  if (n > CS21_RECORD_TEXT && n >= 3 && sentence[n - 3] == '*' && std::isxdigit(static_cast<unsigned char>(sentence[n - 2])) &&
      std::isxdigit(static_cast<unsigned char>(sentence[n - 1])))
    n -= 3;
  if (n > CS21_RECORD_TEXT) n = CS21_RECORD_TEXT;
  std::memcpy(line + 1, sentence, n);
  char tickText[16];
  std::snprintf(tickText, sizeof tickText, "%10lu", static_cast<unsigned long>(tick));
  std::memcpy(line + CS21_RECORD_BYTES - 11, tickText, 10);
  line[CS21_RECORD_BYTES - 1] = '\n';
}

int CS21StoredColorEntry(const char* record, int length) {
  if (length < 7 || !IsReadingLetter(record[0])) return -1;
  if (gColorMapView < 1 || gColorMapView > CS21_SLOTS) return -1;
  const int slot = gColorMapView - 1;
  const char type = record[6];
  if (type != (slot < 4 ? '1' : '2')) return -1;
  char text[CS21_RECORD_TEXT + 2];
  RecordText(record, length, text);
  DelimitedFields fields;
  IndexDelimitedFields(text, ',', &fields);
  const double value = FieldValue(fields, 3 + slot % 4);
  const bool inphase = slot % 2 == 1;
  return ReadingColorIndex(value, inphase ? gScaleMin2 : gScaleMin1);
}
