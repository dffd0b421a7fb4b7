// Stand-in of the GPS state the RI61 handler reads.
#include "io_standin.h"

int gGPSFixReceived = 0;
