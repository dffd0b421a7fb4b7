/*
 * Keeps the handle a read failed on until ReopenInstrumentPort succeeds with it, and spaces the
 * tries to reopen by kPortReopenPeriodMs.
 */
#include "port_recovery.h"

#include "io/serial_ports.h"

void StartPortRecovery(PortRecovery* recovery) {
  recovery->failed = INVALID_HANDLE_VALUE;
  // Dated one period back, so the first try to reopen runs at once.
  recovery->lastReopen = GetTickCount() - kPortReopenPeriodMs;
}

void NotePortFailed(PortRecovery* recovery, HANDLE port) { recovery->failed = port; }

bool TryReopenPort(PortRecovery* recovery) {
  const DWORD now = GetTickCount();
  if (now - recovery->lastReopen < kPortReopenPeriodMs) {
    Sleep(20);
    return false;
  }
  recovery->lastReopen = now;
  if (!ReopenInstrumentPort(recovery->failed)) return false;
  recovery->failed = INVALID_HANDLE_VALUE;
  return true;
}
