// The read loop the RI38-4 and sentence reader threads share: bytes from the
// instrument port into an assembly until the stop takes the port, and a port
// whose device went away opened again.
#pragma once

#include <windows.h>

#include "instruments/ri61/ri61_port.h"
#include "io/serial_ports.h"
#include "instruments/shared/port_recovery.h"

// How long a reader sleeps at most waiting for the instrument's next
// reading. Closing the port or losing its device ends the wait at once, so
// nothing waits for this bound: it only keeps a sleep from being endless.
inline constexpr DWORD kInstrumentIdleWaitMs = 1000;

// Reads the instrument port until its handle becomes -1. Each pass begins
// when the instrument speaks: the reader sleeps until the first byte of the
// next reading comes (at most kInstrumentIdleWaitMs) instead of waking at
// every read time-out between readings. Then it runs poll(port), gives the
// byte to take(byte) and reads on with read(port, &byte), giving each byte
// to take, which returns true once it has handed a reading over: the pass
// ends there, so a stop is seen between readings, or when a read brings
// nothing within the port's own time-out. A failed read is a pulled cable or
// an adapter gone: the port is opened again with its settings at most every
// kPortReopenPeriodMs (the watchdog meanwhile reports the lost connection),
// and restart() begins a fresh assembly once it is back.
template <class Poll, class Read, class Take, class Restart>
void ReadInstrumentPort(Poll poll, Read read, Take take, Restart restart) {
  HANDLE port = gInstrumentPort;
  if (port != INVALID_HANDLE_VALUE) {
    PurgeComm(port, PURGE_TXCLEAR);
    PurgeComm(port, PURGE_RXCLEAR);
  }
  PortRecovery recovery;
  StartPortRecovery(&recovery);
  while ((port = gInstrumentPort) != INVALID_HANDLE_VALUE) {
    if (PortLost(recovery)) {
      if (TryReopenPort(&recovery)) restart();
      continue;
    }
    unsigned char byte;
    int got = gRI61ReadByteWithin(port, kInstrumentIdleWaitMs, &byte);
    if (got == 1) {
      poll(port);
      bool handedOver = take(byte);
      while (!handedOver && (got = read(port, &byte)) == 1) handedOver = take(byte);
    }
    if (got < 0) NotePortFailed(&recovery, port);
  }
}
