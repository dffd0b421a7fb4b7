// Serial ports as kernel objects, for the kernel's file calls.
#pragma once

#include "kernel/objects.h"

namespace plat {

// "COMn", "COMn:" or "\\.\COMn" in any case; n from 1 to 255.
bool IsSerialName(LPCWSTR name, int* number);
HANDLE OpenSerialPort(int number);

// From now on transfers, purges and ClearCommError on every handle of COMn
// fail with `error`, as when the port's adapter reports a fault; opening,
// closing and the settings calls still work. 0 ends the fault.
void SetSerialPortFault(int number, DWORD error);

BOOL SerialRead(KernelObject& port, void* buffer, DWORD count, DWORD* done);
BOOL SerialWrite(KernelObject& port, const void* buffer, DWORD count, DWORD* done);
BOOL SerialFlush(KernelObject& port);

}  // namespace plat
