// Whether an instrument that seems silent is only waiting for its reader. On
// a loaded machine a reader thread may get no processor for most of a
// second while its instrument talks on into the port: the bytes wait there
// unread, and the reader takes them all at once when it runs again. That is
// the program late, not the instrument silent, and no connection break.
#include <cstdint>

#include "app/survey_neighbours.h"
#include "app/survey_run.h"
#include "io/serial_ports.h"

namespace {

// How long past the watchdog's limit bytes waiting unread still count as
// the reader's lateness: more than twice the longest stall seen on a loaded
// field computer. A reader that leaves its bytes longer than this has hung
// (or takes only bytes that make no reading), and the operator must see a
// dead logger as one.
const DWORD kReaderLateAtMostMs = 2000;

// The polled RI61-DI2 speaks only when polled, and the next poll waits
// until its reader has taken the last answer: an answer taken since the
// last poll leaves nothing in the port, yet only the reader is late.
// The reader stamps the answer's tick, the timer the poll's; the count
// wraps, so the two are compared by their signed difference.
bool PollAnswered() {
  if (gProduct != PRODUCT_RI61DI2 || gRI61Handshake != 1) return false;
  const DWORD answer = gLastRecordTick, poll = gLastDataTick;
  return static_cast<int32_t>(answer - poll) >= 0;
}

}  // namespace

bool InstrumentReaderLate(DWORD lateMs) {
  if (lateMs > kReaderLateAtMostMs) return false;
  HANDLE port = gInstrumentPort;
  if (port == INVALID_HANDLE_VALUE) return false;
  DWORD errors = 0;
  COMSTAT status{};
  // A port that cannot be asked (its device gone with a pulled cable) or
  // that reports an error (bytes lost to an overrun among them) is a break.
  if (!ClearCommError(port, &errors, &status) || errors != 0) return false;
  return status.cbInQue > 0 || PollAnswered();
}
