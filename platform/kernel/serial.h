// Serial ports as kernel objects, for the kernel's file calls.
#pragma once

#include "kernel/objects.h"

namespace plat {

// "COMn", "COMn:" or "\\.\COMn" in any case; n from 1 to 255.
bool IsSerialName(LPCWSTR name, int* number);
HANDLE OpenSerialPort(int number);

BOOL SerialRead(KernelObject& port, void* buffer, DWORD count, DWORD* done);
BOOL SerialWrite(KernelObject& port, const void* buffer, DWORD count, DWORD* done);
BOOL SerialFlush(KernelObject& port);

}  // namespace plat
