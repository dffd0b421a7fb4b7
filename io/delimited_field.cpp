/*
 * Cuts a zero-terminated line into fields at one separator, either by scanning for field n on each
 * call or by indexing up to 32 field starts and lengths once and copying from that index.
 * TakeDelimitedField falls back to rescanning for fields past the index, so both ways give the
 * same field.
 */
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
  // A length equal to outSize would leave no byte for the zero, so such a field is refused rather
  // than cut.
  if (length >= static_cast<std::size_t>(outSize)) return 0;
  std::memcpy(out, start, length);
  out[length] = '\0';
  return 1;
}

void IndexDelimitedFields(const char* line, char separator, DelimitedFields* fields) {
  fields->line = line;
  fields->separator = separator;
  fields->count = 0;
  fields->more = false;
  if (line == nullptr || separator == '\0') return;
  // An empty line still gives one empty field, and "a,,b" gives three with the middle one of
  // length 0.
  for (const char* p = line;;) {
    const char* q = p;
    while (*q != '\0' && *q != separator) ++q;
    fields->start[fields->count] = p;
    fields->length[fields->count] = static_cast<int>(q - p);
    ++fields->count;
    if (*q == '\0') return;
    // Indexing stops at 32 fields, and more tells TakeDelimitedField to rescan the line for later
    // ones.
    if (fields->count == DelimitedFields::kIndexed) {
      fields->more = true;
      return;
    }
    p = q + 1;
  }
}

int TakeDelimitedField(const DelimitedFields* fields, int n, char* out, int outSize) {
  if (n > fields->count && fields->more) return GetDelimitedField(fields->line, n, fields->separator, out, outSize);
  if (n < 1 || n > fields->count || out == nullptr || fields->length[n - 1] >= outSize) return 0;
  std::memcpy(out, fields->start[n - 1], static_cast<std::size_t>(fields->length[n - 1]));
  out[fields->length[n - 1]] = '\0';
  return 1;
}
