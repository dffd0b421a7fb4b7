#include "common/reading_hand_over.h"

#include <cstdint>

#include "common/app_globals.h"

std::atomic<int> gHandOversWaiting{0};
std::atomic<DWORD> gLastHandOverEndTick{0};
std::atomic<DWORD> gLastInstrumentByteTick{0};

namespace {

// True when tick a comes after tick b (close together: the count wraps).
bool After(DWORD a, DWORD b) { return static_cast<int32_t>(a - b) > 0; }

}  // namespace

HandOverWait::HandOverWait() { ++gHandOversWaiting; }

HandOverWait::~HandOverWait() {
  // The end is stamped before the count drops, so the watchdog sees either
  // the wait or its end.
  gLastHandOverEndTick = GetTickCount();
  --gHandOversWaiting;
}

LRESULT SendInstrumentReading(UINT message) {
  HandOverWait wait;
  return SendMessageW(gScreenLogWnd, message, 0, 0);
}

DWORD InstrumentSilentSince(DWORD stamp, DWORD now) {
  if (gHandOversWaiting > 0) return now;
  const DWORD waitEnd = gLastHandOverEndTick;
  const DWORD since = After(waitEnd, stamp) ? waitEnd : stamp;
  // A reader may stamp, or end its wait, just after the watchdog read the
  // clock: that is no silence either.
  return After(since, now) ? now : since;
}
