// Weak stand-ins for the RA31-family record decoders: a record decodes to no
// channel until the instruments' own decoders are linked in their place.
#include <cstring>

#include "ra31_family.h"

#define PENDING __attribute__((weak))

PENDING void DecodeRA31FamilyRecord(const char*, int valid[RA31_FAMILY_CHANNELS], double values[RA31_FAMILY_CHANNELS],
                                    double* first, double* second, char* dipoleLetter, int16_t* range,
                                    char* markerLetter, int32_t* slot) {
  std::memset(valid, 0, sizeof(int) * RA31_FAMILY_CHANNELS);
  std::memset(values, 0, sizeof(double) * RA31_FAMILY_CHANNELS);
  *first = *second = 0.0;
  *dipoleLetter = 'V';
  *range = 0;
  *markerLetter = 'N';
  *slot = 0;
}

PENDING void DecodeRI38VI2Record(const char*, const double*, int valid[RA31_FAMILY_CHANNELS],
                                 double values[RA31_FAMILY_CHANNELS], double four[4], char* dipoleLetter,
                                 char* markerLetter) {
  std::memset(valid, 0, sizeof(int) * RA31_FAMILY_CHANNELS);
  std::memset(values, 0, sizeof(double) * RA31_FAMILY_CHANNELS);
  for (int i = 0; i < 4; ++i) four[i] = 0.0;
  *dipoleLetter = 'V';
  *markerLetter = 'N';
}
