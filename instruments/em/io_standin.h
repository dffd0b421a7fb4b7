// Stand-in declaration of the GPS state the RI61 handler reads.
#pragma once

extern int gGPSFixReceived;
