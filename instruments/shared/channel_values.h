// The value table of the latest decoded reading of the RA31 family, read by
// the bar and profile painters.
#pragma once

enum { CHANNEL_VALUE_SLOTS = 16 };

extern double gChannelValues[CHANNEL_VALUE_SLOTS];
// 1 = the channel carries a value in the latest reading.
extern int gChannelValid[CHANNEL_VALUE_SLOTS];
// The DI34-3 dipole shown: its bar takes that dipole's colour.
extern int gActiveDipole;
