#include "decimal_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

__extension__ typedef unsigned __int128 Wide;

const uint64_t kTens[] = {1, 10, 100, 1000, 10000};

// value (0 <= value < 1e14) x 10^decimals rounded to a whole number, to the
// nearest with ties to even, worked out exactly: the value is m / 2^right
// with a 53-bit m (right > 0, as the value is below 2^53), so
// m x 10^decimals fits in 67 bits and the shift leaves an exact remainder
// to round by.
uint64_t ScaledAndRounded(double value, int decimals) {
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);  // value = fraction x 2^exponent
  const uint64_t m = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int right = 53 - exponent;
  const Wide n = static_cast<Wide>(m) * kTens[decimals];
  if (right > 68) return 0;  // n < 2^67: below half of the last digit's unit
  const Wide kept = n >> right;
  const Wide rest = n - (kept << right);
  const Wide half = static_cast<Wide>(1) << (right - 1);
  const bool up = rest > half || (rest == half && (kept & 1) != 0);
  return static_cast<uint64_t>(kept) + (up ? 1 : 0);
}

// Writes the digits of value, most significant first; returns how many.
int WriteDigits(uint64_t value, char* out) {
  char reversed[20];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  return n;
}

// The text in `digits` (length n) padded to width into out.
int Pad(const char* digits, int n, int width, bool leftAlign, char* out, int size) {
  const int total = n < width ? width : n;
  if (total + 1 > size) return -1;
  const int blanks = total - n;
  if (leftAlign) {
    std::memcpy(out, digits, static_cast<size_t>(n));
    std::memset(out + n, ' ', static_cast<size_t>(blanks));
  } else {
    std::memset(out, ' ', static_cast<size_t>(blanks));
    std::memcpy(out + blanks, digits, static_cast<size_t>(n));
  }
  out[total] = '\0';
  return total;
}

}  // namespace

int WriteFixedDecimal(double value, int decimals, int width, bool leftAlign, char* out, int size) {
  if (!(value >= 0.0) || !(value < 1e14) || decimals < 0 || decimals > 4) return -1;  // NaN fails both
  const uint64_t scaled = ScaledAndRounded(value, decimals);
  char text[32];
  int n = WriteDigits(scaled / kTens[decimals], text);
  if (decimals > 0) {
    text[n++] = '.';
    uint64_t fraction = scaled % kTens[decimals];
    for (int i = decimals - 1; i >= 0; --i) {
      text[n + i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    n += decimals;
  }
  return Pad(text, n, width, leftAlign, out, size);
}

int WriteWholeNumber(int value, int width, char* out, int size) {
  if (value < 0) return -1;
  char text[16];
  const int n = WriteDigits(static_cast<uint64_t>(value), text);
  return Pad(text, n, width, false, out, size);
}
