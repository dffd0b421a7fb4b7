// The run flag the MG601 and CS-21 simulators share.
#include "sentence_reader.h"

int gSimulatorRunning = 0;
