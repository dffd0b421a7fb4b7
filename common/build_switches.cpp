// The connection time-out of the product (set with the product defaults) and
// the build-time switches that put simulators in place of real devices; all
// switches are off in a normal build.
#include "common/build_switches.h"

int gConnTimeoutMs = 200;
int gGPSTestMode = 0;
int gGPSSimulatorOn = 0;
int gRI384InputMode = 0;
