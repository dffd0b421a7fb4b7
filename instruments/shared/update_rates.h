// Reading rates of the RI38-4 and CS-21 and how often a recorded reading
// beeps, as the readings-per-record computation sets them.
#pragma once

extern int gRI384BeepEvery;
extern double gRI384RateHz;
extern int gCS21BeepEvery;
extern double gCS21RateHz;
