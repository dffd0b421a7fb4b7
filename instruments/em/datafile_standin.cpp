// Weak stand-in definitions of the data-file globals the RI61 handler uses,
// until the frame and the data-file subsystem define them.
#include "datafile_standin.h"

__attribute__((weak)) DWORD gLoggingStartTick = 0;
__attribute__((weak)) int gLineReadingCount = 0;
__attribute__((weak)) int gTotalReadingCount = 0;
