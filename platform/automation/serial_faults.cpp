// Automation's faults of serial ports.
#include "automation_serial.h"

#include "kernel/serial.h"
#include "kernel/serial_line_errors.h"

// Both functions pass their arguments unchanged to the plat layer, checking neither port number
// nor error bits.
void AutomationSetSerialPortFault(int comNumber, DWORD error) { plat::SetSerialPortFault(comNumber, error); }

void AutomationPlantSerialLineErrors(int comNumber, DWORD errors) { plat::PlantSerialLineErrors(comNumber, errors); }
