// Stand-in definitions of the RI38-4 and CS-21 rate globals.
#include "instruments_other_standin.h"

int gRI384BeepEvery = 10;
double gRI384RateHz = 10.0;
int gCS21BeepEvery = 1;
double gCS21RateHz = 10.0;
