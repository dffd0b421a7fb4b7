// Reader and simulator threads of the CS-21. Until their
// protocols are read, a reader waits for its port to close and a simulator
// for its run flag to clear, sending nothing.
#include "app/app_globals.h"
#include "instruments_other.h"
#include "io/serial_ports.h"

int gSimulatorRunning = 0;

namespace {

DWORD WaitForPortClosed() {
  while (gInstrumentPort != INVALID_HANDLE_VALUE) Sleep(20);
  return 0;
}

DWORD WaitForSimulatorStop() {
  while (gSimulatorRunning) Sleep(20);
  return 0;
}

}  // namespace

DWORD WINAPI CS21ReaderThread(LPVOID) { return WaitForPortClosed(); }
DWORD WINAPI CS21SimulatorThread(LPVOID) { return WaitForSimulatorStop(); }
