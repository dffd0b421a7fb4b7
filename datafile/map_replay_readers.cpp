// The replay readers of the RI61 and RA31-family layouts: which records
// carry setup values, which are readings, and how a reading is classed.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "common/product.h"
#include "datafile/map_replay.h"
#include "instruments/ri61/ri61.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

double FieldValue(const char* record, int first, int width) {
  char field[32] = {};
  std::memcpy(field, record + first, static_cast<size_t>(width));
  return std::atof(field);
}

// Four consecutive 'O' records hold the null values of channels 1 to 4
// (their first value, columns 1-9); a later group replaces them.
void TakeNullGroup(const char* record, ReplayValues* v) {
  if (record[0] == 'O') {
    v->nullIndex = v->previousKind == 'O' ? v->nullIndex + 1 : 0;
    if (v->nullIndex >= 0 && v->nullIndex < 4) v->nulls[v->nullIndex] = FieldValue(record, 1, 9);
  }
}

// Two consecutive 'I' records hold the left and right filter factors.
void TakeFilterPair(const char* record, ReplayValues* v) {
  if (record[0] != 'I') return;
  v->filterIndex = v->previousKind == 'I' ? v->filterIndex + 1 : 0;
  double coefficient = ConvertFilterFactor(FieldValue(record, 1, 9), 1);
  if (v->filterIndex == 0) v->coefLeft = coefficient;
  if (v->filterIndex == 1) v->coefRight = coefficient;
}

void TakeRI61DI2Values(const char* record, ReplayValues* v) { TakeNullGroup(record, v); }

void TakeRI61RE2Values(const char* record, ReplayValues* v) {
  TakeNullGroup(record, v);
  TakeFilterPair(record, v);
}

void TakeNothing(const char*, ReplayValues*) {}

// "O1".."O6": the six calibration offsets, the first value from column 2.
void TakeRI38VI2Offsets(const char* record, ReplayValues* v) {
  if (record[0] != 'O' || record[1] < '1' || record[1] > '6') return;
  WCHAR wide[40] = {};
  for (int i = 0; i < 24 && record[2 + i] != '\0'; ++i) wide[i] = static_cast<unsigned char>(record[2 + i]);
  v->offsets[record[1] - '1'] = std::wcstod(wide, nullptr);
}

// The tag line of a continued file starts with the tag's first letter in
// lower case, "kVR...": not a reading, whatever its first letter.
bool IsTagLine(const char* record) {
  return (record[0] == 'K' || record[0] == 'k') && std::strncmp(record + 1, "VR", 2) == 0;
}

// Every letter an RI61 reading record can start with (the wheel letters
// too, which Wheel surveys record).
bool IsRI61Reading(const char* record) {
  return IsRI61FrameLetter(static_cast<unsigned char>(record[0]), RI61_LETTERS_WHEEL) && !IsTagLine(record);
}

// RA31-family records start with 'T', or with the station digit '2'..'6'
// for the further readings of one station; the RI38-VI2 also with 't'.
bool IsRA31FamilyReading(const char* record, bool lowerT) {
  char c = record[0];
  return c == 'T' || (lowerT && c == 't') || (c >= '2' && c <= '6');
}

const unsigned char* Bytes(const char* record) { return reinterpret_cast<const unsigned char*>(record); }

int RI61DI2Entry(const char* record, int, const ReplayValues* v) {
  return IsRI61Reading(record) ? RI61DI2StoredColorEntry(Bytes(record), v->nulls) : -1;
}

int RI61RE2Entry(const char* record, int, const ReplayValues* v) {
  return IsRI61Reading(record) ? RI61RE2StoredColorEntry(Bytes(record), v->nulls, v->coefLeft, v->coefRight) : -1;
}

int RA31Entry(const char* record, int, const ReplayValues*) {
  return IsRA31FamilyReading(record, false) ? RA31FamilyStoredColorEntry(Bytes(record)) : -1;
}

int RI38Entry(const char* record, int, const ReplayValues*) {
  return IsRA31FamilyReading(record, false) ? RI38StoredColorEntry(Bytes(record)) : -1;
}

int RI38VI2Entry(const char* record, int, const ReplayValues* v) {
  return IsRA31FamilyReading(record, true) ? RI38VI2StoredColorEntry(Bytes(record), v->offsets) : -1;
}

// The kinds each layout's functions look at: its reading letters and its
// setup records.
bool RI61DI2Kinds(unsigned char kind) { return kind == 'O' || IsRI61FrameLetter(kind, RI61_LETTERS_WHEEL); }
bool RI61RE2Kinds(unsigned char kind) { return kind == 'I' || RI61DI2Kinds(kind); }
bool RA31FamilyKinds(unsigned char kind) { return kind == 'T' || (kind >= '2' && kind <= '6'); }
bool RI38VI2Kinds(unsigned char kind) { return kind == 'O' || kind == 't' || RA31FamilyKinds(kind); }

double Range1Step() { return ReplayColorStep(gScaleMin1, gScaleMax1); }
double Range2Step() { return ReplayColorStep(gScaleMin2, gScaleMax2); }
double RA31Step() { return gColorMapView == 2 ? Range2Step() : Range1Step(); }
double RI38VI2Step() { return gColorMapView == 2 || gColorMapView == 4 ? Range2Step() : Range1Step(); }

}  // namespace

void ReplayMapRI61DI2() {
  ReplayMapWithLayout({TakeRI61DI2Values, true, RI61DI2Entry, false, Range1Step, RI61DI2Kinds});
}

void ReplayMapRI61RE2() {
  ReplayMapWithLayout({TakeRI61RE2Values, true, RI61RE2Entry, gSensorCount == 1, Range1Step, RI61RE2Kinds});
}

void ReplayMapRA31() { ReplayMapWithLayout({TakeNothing, false, RA31Entry, false, RA31Step, RA31FamilyKinds}); }

// The RI38 maps one dipole and component at a time: range 2 for the second
// pair of views, as the survey start takes it.
void ReplayMapRI38() { ReplayMapWithLayout({TakeNothing, false, RI38Entry, false, RA31Step, RA31FamilyKinds}); }

void ReplayMapRI38VI2() {
  ReplayMapWithLayout({TakeRI38VI2Offsets, true, RI38VI2Entry, false, RI38VI2Step, RI38VI2Kinds});
}
