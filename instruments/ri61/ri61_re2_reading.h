// What the one-coil and two-coil RI61-RE2 handlers share: the reading in
// hand, the normalization and nulling phases, the filter calibration, and
// the recording of a measured reading.
#pragma once

#include <windows.h>

#include <cstdint>

struct RE2Reading {
  unsigned char record[64];  // the frame bytes, rewritten by the decoder
  DWORD tick;                // the reading's time
  double channels[4];        // left (or only) early and late, right early and late
  double reference;
  uint32_t status;
  uint16_t decade;
  uint32_t letter;
};

// Takes the frame the reader handed over, and its time.
void TakeRE2Frame(RE2Reading* reading);
// Decodes one coil (channels 2 and 3 zero) or two.
void DecodeRE2Frame(RE2Reading* reading, int dual);
// While a marker key is held a plain letter becomes its marked one, in the
// record and in the reading.
void ApplyRE2Marker(RE2Reading* reading);

void HandleRE2Normalizing(int dual);
void HandleRE2Nulling(RE2Reading* reading, int dual);
void HandleRE2OffsetStep(RE2Reading* reading, int dual);
void HandleRE2FilterFactorStep(RE2Reading* reading, int dual);

// While logging: writes the reading record and, once it is in the file,
// collects its colour, advances the station and the counts and shows them.
// True when the record was written.
bool RecordRE2Reading(RE2Reading* reading);
