// The map replay of the open data file: one reader per record layout, all
// walking the file with one engine that feeds every position record and
// every reading record through the painters that draw the map live.
#pragma once

#include <windows.h>

// Values a reader takes from the file's own records as it goes.
struct ReplayValues {
  double nulls[4] = {0.0, 0.0, 0.0, 0.0};  // 'O' groups
  int nullIndex = -1;                      // place in the current 'O' group
  double coefLeft = 0.0, coefRight = 0.0;  // 'I' pairs (RI61-RE2)
  int filterIndex = -1;
  double offsets[6] = {0, 0, 0, 0, 0, 0};  // "O1".."O6" (RI38-VI2)
  // RI38-4 "O1".."OK": the calibration block's 12 offsets, then the 8
  // carrier-effect offsets.
  double instrumentOffsets[20] = {};
  char previousKind = 0;  // the first byte of the record before, whatever it was
};

struct ReplayLayout {
  // Takes what a record of the file's setup holds (null values, filter
  // factors, calibration offsets); called for the records before the first
  // "X$START" and, where the layout says so, for every later record.
  void (*takeValues)(const char* record, ReplayValues* values);
  bool valuesDuringReplay;
  // The colour entry of a reading record (0..49, 50 white, or two packed
  // steps), or -1 for a record that is no reading of this layout.
  int (*colorEntry)(const char* record, int length, const ReplayValues* values);
  bool twoSensors;
  // The readings-scale step this layout classes with.
  double (*colorStep)();
  // Whether takeValues or colorEntry does anything with a record of this
  // kind (its first byte) after the first "X$START": the others are passed
  // over. Null: any record may matter.
  bool (*looksAt)(unsigned char kind) = nullptr;
};

// Walks the open file with the layout and paints it onto the track layer.
void ReplayMapWithLayout(const ReplayLayout& layout);

// One step of the readings scale: (maximum - minimum) / 50, 1 when the
// scale has no width (as the live path takes it).
double ReplayColorStep(double minimum, double maximum);

void ReplayMapRI61DI2();
void ReplayMapRI61RE2();
void ReplayMapRA31();
void ReplayMapRI38();
void ReplayMapRI38VI2();
void ReplayMapDI34Manual();
// The MG601 and the RI38-4 (which serves the CS-21 too) replay their own
// layouts; those readers come with their instruments.
void ReplayMapMG601();
void ReplayMapRI384();

// The colour entries of stored readings of the instruments still to come,
// filled in with their decoders; the live handler classes its readings
// through the same function, so a rebuilt map equals the live one. Until
// then they class nothing (-1).
// RI61-RE2: view 1 early, 2 late, 3 filtered = early - coefficient x late,
// on range 1; two sensors packed 64 x (sensor 2) + (sensor 1).
int RI61RE2StoredColorEntry(const unsigned char* record, const double nulls[4], double coefLeft, double coefRight);
// RA31-VE2 and DI34-3 outside Manual: view 1 conductivity on range 1, view
// 2 in-phase on range 2.
int RA31FamilyStoredColorEntry(const unsigned char* record);
// RI38: a reading whose dipole or component differs from the one mapped is
// white (entry 50).
int RI38StoredColorEntry(const unsigned char* record);
// RI38-VI2: views 1-4 conductivity 1 m, in-phase 1 m, conductivity 0.5 m,
// in-phase 0.5 m, with the six calibration offsets O1..O6 of the file.
int RI38VI2StoredColorEntry(const unsigned char* record, const double offsets[6]);
