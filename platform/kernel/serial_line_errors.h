// The line errors a serial driver counts (framing, overrun, parity, break,
// input buffer overflow), reported by ClearCommError as the kinds whose
// counts rose since the port last asked.
#pragma once

#include <windows.h>

namespace plat {

struct LineErrorCounts {
  DWORD frame = 0, overrun = 0, parity = 0, brk = 0, bufferOverrun = 0;
};

// The counts of the device open on fd, as its driver keeps them (none where
// it keeps none: a pseudo-terminal), with those planted on COMn added.
LineErrorCounts CurrentLineErrorCounts(int fd, int number);

// The CE_ bits of the kinds whose counts differ from `last` in `now`.
DWORD LineErrorsBetween(const LineErrorCounts& last, const LineErrorCounts& now);

// Counts one more error on COMn of each kind named in ceBits (CE_ bits).
void PlantSerialLineErrors(int number, DWORD ceBits);

}  // namespace plat
