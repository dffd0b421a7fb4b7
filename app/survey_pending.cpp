// Weak stand-ins for survey_pending.h: each does the least the survey run
// relies on until its owner's own definition is linked.
#include "app/survey_pending.h"

#include "io/serial_ports.h"

#define PENDING __attribute__((weak))

namespace {

// A reader that holds its port until the port is closed, as the real ones do.
DWORD IdleReader() {
  while (gInstrumentPort != INVALID_HANDLE_VALUE) Sleep(5);
  return 0;
}

}  // namespace

PENDING DWORD WINAPI RA31FamilyReaderThread(LPVOID) { return IdleReader(); }
PENDING DWORD WINAPI RI38VI2ReaderThread(LPVOID) { return IdleReader(); }
PENDING int DetectRI38RecordLength() { return 0; }
PENDING int gRI384ConnTimeoutMs = 1000;
PENDING int gDI34StationPending = 0;
PENDING DWORD gLogElapsedMs = 0;
