// Serial ports (filled in next).
#include "kernel/serial.h"
namespace plat {
bool IsSerialName(LPCWSTR, int*) { return false; }
HANDLE OpenSerialPort(int) { return INVALID_HANDLE_VALUE; }
BOOL SerialRead(KernelObject&, void*, DWORD, DWORD*) { return FALSE; }
BOOL SerialWrite(KernelObject&, const void*, DWORD, DWORD*) { return FALSE; }
BOOL SerialFlush(KernelObject&) { return FALSE; }
}  // namespace plat
