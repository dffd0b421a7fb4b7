// The run flag the MG601 and CS-21 simulators share.
#include "instruments_other.h"

int gSimulatorRunning = 0;
