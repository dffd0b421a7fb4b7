#include "decimal_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

__extension__ typedef unsigned __int128 Wide;

const uint64_t kTens[] = {1, 10, 100, 1000, 10000};

// value (0 <= value < 1e14) x 10^decimals rounded to a whole number, to the
// nearest with ties to even, worked out exactly: the value is m / 2^right
// with m of at most 53 bits (right > 0, as the value is below 2^52), so
// m x 10^decimals fits in 67 bits and the shift leaves an exact remainder
// to round by.
uint64_t ScaledAndRounded(double value, int decimals) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int biased = static_cast<int>(bits >> 52);  // the sign bit is 0
  const uint64_t stored = bits & ((uint64_t{1} << 52) - 1);
  // Normal values carry a hidden leading bit; subnormal ones are stored x 2^-1074.
  const uint64_t m = biased ? stored | (uint64_t{1} << 52) : stored;
  const int right = biased ? 1075 - biased : 1074;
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

// The text in `digits` (length n) padded to width into out, with blanks or
// (on the left only) with `fill`.
int Pad(const char* digits, int n, int width, bool leftAlign, char* out, int size, char fill = ' ') {
  const int total = n < width ? width : n;
  if (total + 1 > size) return -1;
  const int blanks = total - n;
  if (leftAlign) {
    std::memcpy(out, digits, static_cast<size_t>(n));
    std::memset(out + n, ' ', static_cast<size_t>(blanks));
  } else {
    std::memset(out, fill, static_cast<size_t>(blanks));
    std::memcpy(out + blanks, digits, static_cast<size_t>(n));
  }
  out[total] = '\0';
  return total;
}

// value as "%*d" writes it with `width`, or "%-*d" when leftAlign, or
// "%0*d" when fill is '0'; -1 for a negative value or a text that does not
// fit.
int WriteWhole(int value, int width, bool leftAlign, char fill, char* out, int size) {
  if (value < 0) return -1;
  char digits[16];
  return Pad(digits, WriteDigits(static_cast<uint64_t>(value), digits), width, leftAlign, out, size, fill);
}

// One conversion of a simple format: p is past its '%'. Writes into out (at
// most size bytes, its zero included) and returns the length, or -1 for a
// conversion left to printf.
int WriteConversion(const char*& p, va_list* args, char* out, int size) {
  if (*p == '%') return Pad("%", 1, 0, false, out, size);
  bool leftAlign = false, zeroPadded = false;
  for (;; ++p) {
    if (*p == '-') leftAlign = true;
    else if (*p == '0') zeroPadded = true;
    else break;
  }
  // printf pads with zeros on the left only: '-' wins over '0'.
  if (leftAlign) zeroPadded = false;
  int width = 0;
  while (*p >= '0' && *p <= '9') {
    width = width * 10 + (*p++ - '0');
    if (width > 64) return -1;
  }
  int decimals = -1;
  if (*p == '.') {
    ++p;
    if (*p < '0' || *p > '9') return -1;
    decimals = *p++ - '0';
    if (*p >= '0' && *p <= '9') return -1;
  }
  switch (*p) {
    case 'f':
      if (decimals < 0 || zeroPadded) return -1;
      return WriteFixedDecimal(va_arg(*args, double), decimals, width, leftAlign, out, size);
    case 'd': {
      const int value = va_arg(*args, int);
      return decimals >= 0 ? -1 : WriteWhole(value, width, leftAlign, zeroPadded ? '0' : ' ', out, size);
    }
    case 'c': {
      const char c = static_cast<char>(va_arg(*args, int));
      return decimals >= 0 || zeroPadded ? -1 : Pad(&c, 1, width, leftAlign, out, size);
    }
    case 's': {
      const char* text = va_arg(*args, const char*);
      if (decimals >= 0 || zeroPadded || !text) return -1;
      const size_t n = std::strlen(text);
      return n >= static_cast<size_t>(size) ? -1 : Pad(text, static_cast<int>(n), width, leftAlign, out, size);
    }
    default:
      return -1;
  }
}

// The whole text of a simple format and its length, or -1 for one left to
// printf.
int WriteSimpleFormat(char* out, int size, const char* format, va_list* args) {
  int n = 0;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      if (n + 1 >= size) return -1;
      out[n++] = *p;
      continue;
    }
    ++p;
    const int written = WriteConversion(p, args, out + n, size - n);
    if (written < 0) return -1;
    n += written;
  }
  if (n >= size) return -1;
  out[n] = '\0';
  return n;
}

}  // namespace

int WriteFixedDecimal(double value, int decimals, int width, bool leftAlign, char* out, int size) {
  // A negative value is its magnitude after a minus, as printf writes it also
  // where the magnitude rounds to zero ("-0.0").
  const bool negative = std::signbit(value);
  const double magnitude = negative ? -value : value;
  if (!(magnitude < 1e14) || decimals < 0 || decimals > 4) return -1;  // NaN fails too
  const uint64_t scaled = ScaledAndRounded(magnitude, decimals);
  char text[32];
  int n = 0;
  if (negative) text[n++] = '-';
  n += WriteDigits(scaled / kTens[decimals], text + n);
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
  return WriteWhole(value, width, false, ' ', out, size);
}

int FormatText(char* out, size_t size, const char* format, va_list args) {
  va_list simple;
  va_copy(simple, args);
  const int limit = size < 4096 ? static_cast<int>(size) : 4096;
  const int written = WriteSimpleFormat(out, limit, format, &simple);
  va_end(simple);
  return written >= 0 ? written : std::vsnprintf(out, size, format, args);
}

int FormatTextOf(char* out, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = FormatText(out, size, format, args);
  va_end(args);
  return n;
}
