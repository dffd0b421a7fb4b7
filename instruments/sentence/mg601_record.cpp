// MG601 readings: the sensor values of a sentence, their colour entry and
// pixel rows, and the 27-byte reading record that keeps the sentence's text.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "datafile/datafile.h"
#include "datafile/record_format.h"
#include "displays/displays.h"
#include "io/delimited_field.h"
#include "map/map_services.h"
#include "mg601.h"
#include "settings/settings.h"

namespace {

const char kReadingLetters[] = "DEFMNPQT";

// Field n of the text as a number: true with 0 for a missing or empty field.
bool FieldValue(const char* text, int n, double* value) {
  char field[SENTENCE_MAX_BYTES];
  *value = 0.0;
  if (!GetDelimitedField(text, n, ',', field) || field[0] == '\0') return true;
  *value = std::strtod(field, nullptr);
  return std::isfinite(*value) && std::fabs(*value) <= MG601_VALUE_LIMIT;
}

// "%.<precision>g" with its exponent written short ("1e6", "-2e-5"), which
// the number conversion reads back the same.
std::string ShortNumber(double value, int precision) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*g", precision, value);
  std::string number = text;
  const size_t e = number.find('e');
  if (e == std::string::npos) return number;
  std::string exponent = number.substr(e + 1);
  const bool negative = !exponent.empty() && exponent[0] == '-';
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.erase(0, 1);
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  number.resize(e + 1);
  if (negative) number += '-';
  number += exponent;
  return number;
}

// The values of fields 2 and 3 (when the sentence has a usable one) in at
// most MG601_TAIL_WIDTH characters, each as precise as the room allows.
std::string CompactTail(const char* sentence) {
  double s1 = 0.0, s2 = 0.0;
  if (!FieldValue(sentence, 2, &s1)) s1 = 0.0;
  char field[SENTENCE_MAX_BYTES];
  const bool second = GetDelimitedField(sentence, 3, ',', field) && FieldValue(sentence, 3, &s2);
  std::string tail;
  auto add = [&tail](const std::string& number) {
    tail += ',';
    tail += number;
  };
  for (int precision = 12; precision >= 1; --precision) {
    tail.clear();
    add(ShortNumber(s1, precision));
    if (second) add(ShortNumber(s2, precision));
    if (tail.size() <= MG601_TAIL_WIDTH) return tail;
  }
  // Only values far below any reading need more: they read as 0.
  tail.clear();
  add(std::fabs(s1) < 1 ? std::string("0") : ShortNumber(s1, 1));
  if (second) add(std::fabs(s2) < 1 ? std::string("0") : ShortNumber(s2, 1));
  return tail;
}

int Bin(double v) { return ReadingColorIndex(v, gScaleMin1); }

}  // namespace

bool ParseMG601Values(const char* text, bool twoSensors, double* s1, double* s2) {
  *s1 = *s2 = 0.0;
  bool usable = true;
  if (twoSensors) usable = FieldValue(text, 3, s2);
  return FieldValue(text, 2, s1) && usable;
}

void PutMG601RecordText(char* record, const char* sentence) {
  record[0] = 'T';
  record[1] = sentence[0];
  record[2] = sentence[0] ? sentence[1] : ' ';
  const char* tail = std::strlen(sentence) > 5 ? sentence + 5 : "";
  if (std::strlen(tail) <= MG601_TAIL_WIDTH) {
    PutText(record, MG601_TAIL_COLUMN, MG601_TAIL_WIDTH, tail);
    return;
  }
  PutText(record, MG601_TAIL_COLUMN, MG601_TAIL_WIDTH, CompactTail(sentence).c_str());
}

void BuildMG601Record(const char* sentence, DWORD tick, char record[MG601_RECORD_BYTES]) {
  std::memset(record, ' ', MG601_RECORD_BYTES);
  PutMG601RecordText(record, sentence);
  char text[16];
  std::snprintf(text, sizeof text, "%10lu", static_cast<unsigned long>(tick));
  std::memcpy(record + 16, text, 10);
  record[MG601_RECORD_BYTES - 1] = '\n';
}

int MG601ColorEntry(double s1, double s2, bool twoSensors) {
  return twoSensors ? PackTwoColorIndexes(Bin(s2), Bin(s1)) : Bin(s1);
}

void ComputeMG601Pixels(double s1, double s2, int32_t* profileRow1, int32_t* barRow1, int32_t* profileRow2,
                        int32_t* barRow2) {
  *profileRow1 = DisplayRow(s1, gScaleMax1, gProfilePixelsPerUnit1);
  *barRow1 = DisplayRow(s1, gScaleMax1, gBarPixelsPerUnit1);
  if (gSensorCount != 1) return;
  *profileRow2 = DisplayRow(s2, gScaleMax1, gProfilePixelsPerUnit1);
  *barRow2 = DisplayRow(s2, gScaleMax1, gBarPixelsPerUnit1);
}

bool MG601StoredValues(const char* record, int length, double* s1, double* s2) {
  if (length < 16 || record[0] == '\0' || !std::strchr(kReadingLetters, record[0])) return false;
  char text[17];
  std::memcpy(text, record, 16);
  text[16] = '\0';
  *s1 = *s2 = 0.0;
  if (gSimulatedInputMode) {
    char field[6] = {};
    std::memcpy(field, text + 4, 5);
    *s1 = std::strtod(field, nullptr);
    std::memcpy(field, text + 10, 5);
    *s2 = std::strtod(field, nullptr);
    return std::isfinite(*s1) && std::isfinite(*s2);
  }
  return ParseMG601Values(text, gSensorCount == 1, s1, s2);
}

double ScaleMG601RawValue(double value, double factor, int r) {
  const double noise = r / 32767.0 * 2 * 0.01 - 0.01;
  return std::trunc(value / 40 * factor * (1 + noise));
}
