// Automation: a serial port whose adapter reports a fault.
#pragma once

#include <windows.h>

// From now on reads, writes, purges and ClearCommError on every handle of
// port COMn fail with `error` (GetLastError gives it), as they do when the
// port's adapter or driver reports a fault; the port still opens and
// closes. An error of 0 ends the fault.
void AutomationSetSerialPortFault(int comNumber, DWORD error);
