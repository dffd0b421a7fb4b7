// What the header and sentence records take from GPS input and instrument
// acquisition. Those subsystems define them; until they are linked,
// acquisition_standin.cpp holds weak definitions.
#pragma once

#include <windows.h>

#include "instruments/em/ri61.h"
#include "instruments/other/instruments_other.h"
#include "io/gps_fix_projection.h"
#include "io/gps_sentence_routing.h"

extern double gFilterTermFactorLeft;
extern double gFilterTermFactorRight;

void WriteRI38VI2OffsetRecords();
double ConvertFilterFactor(double value, int toCoefficient);
