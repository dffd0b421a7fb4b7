/*
 * Frame numbers are written as base-100 digits, one a byte, and read back, and a number carried
 * modulo a count is made whole past the frame before it.
 */
#include "frame_number.h"

namespace devsim {

void PutFrameNumberDigits(long n, uint8_t* bytes, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    bytes[i] = static_cast<uint8_t>(n % 100);
    n /= 100;
  }
}

long FrameNumberDigits(const uint8_t* bytes, int digits) {
  long n = 0;
  for (int i = 0; i < digits; ++i) {
    if (bytes[i] > 99) return -1;
    n = n * 100 + bytes[i];
  }
  return n;
}

long UnwrapFrameNumber(long carried, long modulus, long previous) {
  if (carried < 0 || modulus <= 0 || previous < 0) return carried;
  // For example, carried 3, modulus 100 and previous 198 give 198-98+3=103; that is not past 198,
  // so the result is 203.
  long n = previous - previous % modulus + carried;
  return n > previous ? n : n + modulus;
}

}  // namespace devsim
