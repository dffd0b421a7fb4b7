// Automation's faults of serial ports.
#include "automation_serial.h"

#include "kernel/serial.h"

void AutomationSetSerialPortFault(int comNumber, DWORD error) { plat::SetSerialPortFault(comNumber, error); }
