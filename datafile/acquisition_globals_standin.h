// What the header and sentence records take from GPS input and instrument
// acquisition. Those subsystems define them; until they are linked,
// acquisition_standin.cpp holds weak definitions.
#pragma once

#include <windows.h>

#include "io/gps_fix_projection.h"

extern int gRI61Handshake;        // 1 after "OK" (polled), 0 after "OV" (stream)
extern double gPrevNullValues[4];  // null values before the last nulling
extern double gFilterTermFactorLeft;
extern double gFilterTermFactorRight;
extern DWORD gSentenceCounter;  // GPS sentences of this run

void WriteRI38VI2OffsetRecords();
void WriteRI384CalibrationLines();
