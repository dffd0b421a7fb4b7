// The value table of the latest reading; the reading handlers fill it.
#include "channel_values.h"

double gChannelValues[CHANNEL_VALUE_SLOTS];
int gChannelValid[CHANNEL_VALUE_SLOTS];
int gActiveDipole = 0;
