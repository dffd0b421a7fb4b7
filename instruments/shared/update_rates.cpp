// Reading rates of the RI38-4 and CS-21 and how often a recorded reading
// beeps, as the readings-per-record computation sets them.
#include "update_rates.h"

int gRI384BeepEvery = 10;
double gRI384RateHz = 10.0;
int gCS21BeepEvery = 1;
double gCS21RateHz = 10.0;
