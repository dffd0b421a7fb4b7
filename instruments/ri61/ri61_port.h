// One-byte reads from the instrument port, as the RI61 readers use them.
#pragma once

#include <windows.h>

// 1 with a byte, 0 when the read time-out passed without one, -1 when the
// read failed (the port was closed or the device went away). A failed read
// sleeps a little, so a reader on a dead port does not spin. A byte taken
// from the instrument's port is stamped in gLastInstrumentByteTick.
int ReadRI61PortByte(HANDLE port, unsigned char* byte);

// The same, but waiting up to waitMs for the byte (0: the port's own
// time-out).
int ReadRI61PortByteWithin(HANDLE port, DWORD waitMs, unsigned char* byte);

// The byte sources of the RI61 readers and handshake: the two reads above,
// or scripted sources in tests.
extern int (*gRI61ReadByte)(HANDLE port, unsigned char* byte);
extern int (*gRI61ReadByteWithin)(HANDLE port, DWORD waitMs, unsigned char* byte);
