// Stand-in declarations of the RI38-4 and CS-21 rate globals that the
// readings-per-record computation sets.
#pragma once

extern int gRI384BeepEvery;
extern double gRI384RateHz;
extern int gCS21BeepEvery;
extern double gCS21RateHz;
