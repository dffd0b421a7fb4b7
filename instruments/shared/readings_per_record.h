// How many instrument readings make one recorded point, for every
// instrument: set from the reading interval and the instrument's own
// reading period when a survey starts or the settings change.
#pragma once

extern double gReadingPeriodMs;
extern int gReadingsPerRecord;

void ComputeReadingsPerRecord();
