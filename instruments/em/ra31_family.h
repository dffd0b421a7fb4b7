// RA31-VE2, RI38, DI34-3 and RI38-VI2 reading records as the reloads and
// replays read them back.
#pragma once

#include <cstdint>

enum { RA31_FAMILY_CHANNELS = 8 };

// Decodes a stored RA31-VE2, DI34-3 or RI38 reading record: clears and fills
// the caller's tables (valid flag and value per channel) and gives the first
// and second value, the dipole letter, the range, the marker letter and the
// slot index.
void DecodeRA31FamilyRecord(const char* record, int valid[RA31_FAMILY_CHANNELS], double values[RA31_FAMILY_CHANNELS],
                            double* first, double* second, char* dipoleLetter, int16_t* range, char* markerLetter,
                            int32_t* slot);
// Decodes a stored RI38-VI2 reading record with the six offsets of its "O1"
// to "O6" calibration lines: the caller's tables, the four values (1.0 m and
// 0.5 m conductivity and in-phase), the dipole and marker letters.
void DecodeRI38VI2Record(const char* record, const double offsets[6], int valid[RA31_FAMILY_CHANNELS],
                         double values[RA31_FAMILY_CHANNELS], double four[4], char* dipoleLetter, char* markerLetter);
