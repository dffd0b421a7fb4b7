// Line error counts: the driver's, read with TIOCGICOUNT, and those tests
// plant where the driver keeps none.
#include "kernel/serial_line_errors.h"

#include <linux/serial.h>
#include <sys/ioctl.h>

#include <atomic>

namespace plat {
namespace {

// Atomic members let a test plant errors while another thread reads the counts, with no lock
// between them.
struct PlantedCounts {
  std::atomic<DWORD> frame{0}, overrun{0}, parity{0}, brk{0}, bufferOverrun{0};
};

// Indexed directly by port number; entry 0 is never touched, because both users check the range
// 1..255.
PlantedCounts gPlanted[256];

}  // namespace

// If TIOCGICOUNT fails, as on a pseudo-terminal, the driver part stays at zero and only planted
// counts show. Numbers outside 1..255 get no planted part.
LineErrorCounts CurrentLineErrorCounts(int fd, int number) {
  LineErrorCounts counts;
  serial_icounter_struct driver{};
  if (ioctl(fd, TIOCGICOUNT, &driver) == 0) {
    counts.frame = static_cast<DWORD>(driver.frame);
    counts.overrun = static_cast<DWORD>(driver.overrun);
    counts.parity = static_cast<DWORD>(driver.parity);
    counts.brk = static_cast<DWORD>(driver.brk);
    counts.bufferOverrun = static_cast<DWORD>(driver.buf_overrun);
  }
  if (number >= 1 && number <= 255) {
    const PlantedCounts& planted = gPlanted[number];
    counts.frame += planted.frame;
    counts.overrun += planted.overrun;
    counts.parity += planted.parity;
    counts.brk += planted.brk;
    counts.bufferOverrun += planted.bufferOverrun;
  }
  return counts;
}

// Any change in a count sets its bit, not just a rise, and the size of the change is lost.
// Example: last.parity 3, now.parity 5 and all else equal gives CE_RXPARITY alone.
DWORD LineErrorsBetween(const LineErrorCounts& last, const LineErrorCounts& now) {
  DWORD errors = 0;
  if (now.frame != last.frame) errors |= CE_FRAME;
  if (now.overrun != last.overrun) errors |= CE_OVERRUN;
  if (now.parity != last.parity) errors |= CE_RXPARITY;
  if (now.brk != last.brk) errors |= CE_BREAK;
  if (now.bufferOverrun != last.bufferOverrun) errors |= CE_RXOVER;
  return errors;
}

// Each named kind rises by exactly one per call. Example: CE_FRAME|CE_BREAK raises frame and brk
// by one each, so LineErrorsBetween against an earlier snapshot then reports both bits.
void PlantSerialLineErrors(int number, DWORD ceBits) {
  if (number < 1 || number > 255) return;
  PlantedCounts& planted = gPlanted[number];
  if (ceBits & CE_FRAME) ++planted.frame;
  if (ceBits & CE_OVERRUN) ++planted.overrun;
  if (ceBits & CE_RXPARITY) ++planted.parity;
  if (ceBits & CE_BREAK) ++planted.brk;
  if (ceBits & CE_RXOVER) ++planted.bufferOverrun;
}

}  // namespace plat
