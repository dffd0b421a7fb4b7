// Weak stand-in of the GPS state the RI61 handler reads.
#include "io_standin.h"

__attribute__((weak)) int gGPSFixReceived = 0;
