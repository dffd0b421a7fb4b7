#include "sentence_checksum.h"

#include <cstdint>
#include <cstring>

// XOR of the characters between the '$' and the first '*' (or the end), eight
// at a time: the XOR of the bytes is the XOR of the eight lanes of the words.
unsigned char SentenceChecksum(const char* line) {
  if (line == nullptr || line[0] == '\0') return 0;
  const char* begin = line + 1;
  const char* end = std::strchr(begin, '*');
  if (end == nullptr) end = begin + std::strlen(begin);
  std::uint64_t lanes = 0;
  const char* p = begin;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    lanes ^= word;
  }
  lanes ^= lanes >> 32;
  lanes ^= lanes >> 16;
  lanes ^= lanes >> 8;
  unsigned char sum = static_cast<unsigned char>(lanes);
  for (; p < end; ++p) sum ^= static_cast<unsigned char>(*p);
  return sum;
}

static int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int SentenceChecksumMatches(const char* line) {
  if (line == nullptr) return 0;
  const char* star = std::strrchr(line, '*');
  if (star == nullptr) return 0;
  // Read the digits as a number, as a receiver's "*07" and "*7" both mean 7;
  // once the value passes 0xFF no further digits can bring it back.
  unsigned value = 0;
  for (const char* p = star + 1; HexDigitValue(*p) >= 0; ++p) {
    value = value * 16 + static_cast<unsigned>(HexDigitValue(*p));
    if (value > 0xFF) return 0;
  }
  return value == SentenceChecksum(line) ? 1 : 0;
}

