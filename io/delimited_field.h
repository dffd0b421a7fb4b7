// The one field splitter of the program: NMEA sentences, tilt sentences and
// text files are all cut into fields by it.
#pragma once

#include <cstddef>

// Copies field n (1 = the text before the first separator) of the
// zero-terminated line into out, zero-terminated, and returns 1. Returns 0,
// leaving out untouched, when the line has fewer fields or when the field
// does not fit in outSize bytes: a field too long for its buffer is treated
// as absent rather than cut, so a damaged value is never taken for a good one.
// The last field runs to the end of the line (an NMEA checksum stays in it).
int GetDelimitedField(const char* line, int n, char separator, char* out, int outSize);

// The same for a character array, bounded by the array's size.
template <std::size_t N>
inline int GetDelimitedField(const char* line, int n, char separator, char (&out)[N]) {
  return GetDelimitedField(line, n, separator, out, static_cast<int>(N));
}

// A line cut into fields once, for a reader that takes many fields of the
// same line: the fields taken from it are those GetDelimitedField gives.
struct DelimitedFields {
  enum { kIndexed = 32 };
  const char* line;
  char separator;
  int count;      // fields indexed
  bool more;      // the line has fields past the indexed ones
  const char* start[kIndexed];
  int length[kIndexed];
};

void IndexDelimitedFields(const char* line, char separator, DelimitedFields* fields);
int TakeDelimitedField(const DelimitedFields* fields, int n, char* out, int outSize);
