// The read loop the RI38-4 and sentence reader threads share: bytes from the
// instrument port into an assembly until the stop takes the port, and a port
// whose device went away opened again.
#pragma once

#include <windows.h>

#include "io/serial_ports.h"

// How often a reader tries to open a port again whose device went away.
inline constexpr DWORD kPortReopenPeriodMs = 250;

// Reads the instrument port until its handle becomes -1. Each pass runs
// poll(port), then reads bytes with read(port, &byte) and gives each to
// take(byte), which returns true once it has handed a reading over: the pass
// ends there, so a stop is seen between readings. A failed read is a pulled
// cable or an adapter gone: the port is opened again with its settings at
// most every kPortReopenPeriodMs (the watchdog meanwhile reports the lost
// connection), and restart() begins a fresh assembly once it is back.
template <class Poll, class Read, class Take, class Restart>
void ReadInstrumentPort(Poll poll, Read read, Take take, Restart restart) {
  HANDLE port = gInstrumentPort;
  if (port != INVALID_HANDLE_VALUE) {
    PurgeComm(port, PURGE_TXCLEAR);
    PurgeComm(port, PURGE_RXCLEAR);
  }
  bool portLost = false;
  DWORD lastReopen = GetTickCount() - kPortReopenPeriodMs;
  while ((port = gInstrumentPort) != INVALID_HANDLE_VALUE) {
    if (portLost) {
      DWORD now = GetTickCount();
      if (now - lastReopen < kPortReopenPeriodMs) {
        Sleep(20);
        continue;
      }
      lastReopen = now;
      if (ReopenInstrumentPort(port)) {
        portLost = false;
        restart();
      }
      continue;
    }
    poll(port);
    unsigned char byte;
    int got;
    while ((got = read(port, &byte)) == 1)
      if (take(byte)) break;
    if (got < 0) portLost = true;
  }
}
