#include "delimited_field.h"

#include <cstring>

int GetDelimitedField(const char* line, int n, char separator, char* out, int outSize) {
  if (line == nullptr || n < 1 || out == nullptr || outSize < 1 || separator == '\0') return 0;
  const char* start = line;
  for (int seen = 1; seen < n; ++seen) {
    const char* next = std::strchr(start, separator);
    if (next == nullptr) return 0;
    start = next + 1;
  }
  const char* end = std::strchr(start, separator);
  std::size_t length = end ? static_cast<std::size_t>(end - start) : std::strlen(start);
  if (length >= static_cast<std::size_t>(outSize)) return 0;
  std::memcpy(out, start, length);
  out[length] = '\0';
  return 1;
}
