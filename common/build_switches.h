// The connection time-out of the product and the simulator build switches.
#pragma once

extern int gConnTimeoutMs;   // watchdog time-out in ms (static 200; some products more)
extern int gGPSTestMode;     // build switch: position-test handler
extern int gGPSSimulatorOn;  // build switch: GPS simulator thread instead of the GPS port
extern int gRI384InputMode;  // build switch: RI38-4 input reader
