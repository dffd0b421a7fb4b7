// Weak stand-in definitions of the RI38-4 and CS-21 rate globals.
#include "instruments_other_standin.h"

__attribute__((weak)) int gRI384BeepEvery = 10;
__attribute__((weak)) double gRI384RateHz = 10.0;
__attribute__((weak)) int gCS21BeepEvery = 1;
__attribute__((weak)) double gCS21RateHz = 10.0;
