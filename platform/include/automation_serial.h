// Automation: a serial port whose adapter reports a fault, or whose line
// has errors.
#pragma once

#include <windows.h>

// From now on reads, writes, purges and ClearCommError on every handle of
// port COMn fail with `error` (GetLastError gives it), as they do when the
// port's adapter or driver reports a fault; the port still opens and
// closes. An error of 0 ends the fault.
void AutomationSetSerialPortFault(int comNumber, DWORD error);

// The driver of port COMn counts one more line error of each kind named in
// `errors` (CE_FRAME, CE_OVERRUN, CE_RXPARITY, CE_BREAK, CE_RXOVER), as it
// does for a byte received with a bad stop bit, one lost to an overrun, and
// so on: the next ClearCommError on the port reports them, and the call
// after it no more, as for the errors a real line counts.
void AutomationPlantSerialLineErrors(int comNumber, DWORD errors);
