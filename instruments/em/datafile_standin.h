// Stand-in declarations of the data-file globals the RI61 handler uses that
// the data-file subsystem does not declare.
#pragma once

#include <windows.h>

extern DWORD gLoggingStartTick;
extern int gLineReadingCount;
extern int gTotalReadingCount;
