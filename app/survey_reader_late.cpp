// Whether an instrument that seems silent is only waiting for its reader. On
// a loaded machine a reader thread may get no processor for most of a
// second while its instrument talks on into the port: the bytes wait there
// unread, and the reader takes them all at once when it runs again. The
// system itself may hold received bytes as long before they reach the
// port's queue; the port counts those as waiting too. That is the program
// or the machine late, not the instrument silent, and no connection break.
#include <cstdint>
#include <cwchar>

#include "app/survey_neighbours.h"
#include "app/survey_run.h"
#include "common/reading_hand_over.h"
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
// last poll leaves nothing in the port, yet only the reader is late. So is
// an answer whose bytes the reader has taken but not yet made a reading of
// (it stopped in between). The reader stamps the answer's tick and each
// byte's, the timer the poll's; the count wraps, so ticks are compared by
// their signed difference.
bool PollAnswered() {
  if (gProduct != PRODUCT_RI61DI2 || gRI61Handshake != 1) return false;
  const DWORD poll = gLastDataTick;
  const DWORD answer = gLastRecordTick, byte = gLastInstrumentByteTick;
  return static_cast<int32_t>(answer - poll) >= 0 || static_cast<int32_t>(byte - poll) > 0;
}

}  // namespace

bool InstrumentReaderLate(DWORD lateMs, ReaderLook* look) {
  *look = ReaderLook{};
  HANDLE port = gInstrumentPort;
  look->portOpen = port != INVALID_HANDLE_VALUE;
  if (!look->portOpen) return false;
  COMSTAT status{};
  // A port that cannot be asked (its device gone with a pulled cable) or
  // that reports line errors (bytes lost to an overrun, garbled by a bad
  // line) is a break.
  look->portAsked = ClearCommError(port, &look->lineErrors, &status) != FALSE;
  look->bytesWaiting = look->portAsked ? status.cbInQue : 0;
  look->pollAnswered = PollAnswered();
  if (lateMs > kReaderLateAtMostMs || !look->portAsked || look->lineErrors != 0) return false;
  return look->bytesWaiting > 0 || look->pollAnswered;
}

void DescribeBreak(DWORD silenceMs, DWORD limitMs, const ReaderLook& look, DWORD now, WCHAR* text, int chars) {
  const DWORD sinceByte = now - gLastInstrumentByteTick;
  const size_t size = static_cast<size_t>(chars);
  if (!look.portOpen) {
    swprintf(text, size, L"Connection break: no reading for %lu ms (limit %lu); the port is closed\r\n",
             static_cast<unsigned long>(silenceMs), static_cast<unsigned long>(limitMs));
    return;
  }
  if (!look.portAsked) {
    swprintf(text, size, L"Connection break: no reading for %lu ms (limit %lu); the port cannot be asked (error %lu)\r\n",
             static_cast<unsigned long>(silenceMs), static_cast<unsigned long>(limitMs),
             static_cast<unsigned long>(GetLastError()));
    return;
  }
  swprintf(text, size,
           L"Connection break: no reading for %lu ms (limit %lu); port: %lu bytes waiting, line errors 0x%02lX; "
           L"last byte taken %lu ms ago%ls\r\n",
           static_cast<unsigned long>(silenceMs), static_cast<unsigned long>(limitMs),
           static_cast<unsigned long>(look.bytesWaiting), static_cast<unsigned long>(look.lineErrors),
           static_cast<unsigned long>(sinceByte), look.pollAnswered ? L"; poll answered" : L"");
}
