// One-byte reads from the instrument port, as the RI61 readers use them.
#pragma once

#include <windows.h>

// 1 with a byte, 0 when the read time-out passed without one, -1 when the
// read failed (the port was closed or the device went away). A failed read
// sleeps a little, so a reader on a dead port does not spin.
int ReadRI61PortByte(HANDLE port, unsigned char* byte);

// The byte source of the RI61 readers and handshake: ReadRI61PortByte, or a
// scripted source in tests.
extern int (*gRI61ReadByte)(HANDLE port, unsigned char* byte);
