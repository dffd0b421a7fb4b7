/*
 * One-byte reads from the instrument port, with a function pointer that can be replaced.
 */
#include "ri61_port.h"

int ReadRI61PortByte(HANDLE port, unsigned char* byte) {
  DWORD got = 0;
  if (!ReadFile(port, byte, 1, &got, nullptr)) {
    Sleep(20);
    return -1;
  }
  return got == 1 ? 1 : 0;
}

int (*gRI61ReadByte)(HANDLE port, unsigned char* byte) = ReadRI61PortByte;
