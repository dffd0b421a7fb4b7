/*
 * Reads one byte from a port, waiting up to a given time, and returns 1 for a byte, 0 for a
 * time-out and -1 for a failed read; bytes from the instrument port also stamp
 * gLastInstrumentByteTick.
 */
#include "ri61_port.h"

#include "common/reading_hand_over.h"
#include "io/serial_ports.h"

int ReadRI61PortByteWithin(HANDLE port, DWORD waitMs, unsigned char* byte) {
  DWORD got = 0;
  if (!ReadPortByteWithin(port, waitMs, byte, &got)) {
    Sleep(20);
    return -1;
  }
  if (got != 1) return 0;
  if (port == gInstrumentPort) gLastInstrumentByteTick = GetTickCount();
  return 1;
}

int ReadRI61PortByte(HANDLE port, unsigned char* byte) { return ReadRI61PortByteWithin(port, 0, byte); }

// Readers call through these pointers, so assigning them changes where every byte comes from.
int (*gRI61ReadByte)(HANDLE port, unsigned char* byte) = ReadRI61PortByte;
int (*gRI61ReadByteWithin)(HANDLE port, DWORD waitMs, unsigned char* byte) = ReadRI61PortByteWithin;
