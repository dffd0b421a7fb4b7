// Stand-ins for what the instruments still to come fill in: the MG601 replay
// reader, and the colour entries of the RA31-family stored readings. Each is
// weak: the instrument's own
// definition replaces it, and this file goes when they are all in place.
#include "datafile/map_replay.h"

#define PENDING __attribute__((weak))

PENDING void ReplayMapMG601() {}
PENDING int RA31FamilyStoredColorEntry(const unsigned char*) { return -1; }
PENDING int RI38StoredColorEntry(const unsigned char*) { return -1; }
PENDING int RI38VI2StoredColorEntry(const unsigned char*, const double*) { return -1; }
