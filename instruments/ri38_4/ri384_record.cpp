// The RI38-4 reading record: letter, status, the twelve words re-encoded
// from the record's averages, the inversion fields, the tick and LF, 47
// bytes in all. Raw bytes may be LF or NUL, so readers take it by position.
#include <cstring>

#include "datafile/datafile.h"
#include "datafile/record_format.h"
#include "ri384.h"

void BuildRI384Record(const unsigned char head[RI384_RECORD_HEAD], DWORD tick, char* line) {
  std::memset(line, 0, DATAFILE_MAX_RECORD);
  std::memcpy(line, head, RI384_RECORD_HEAD);
  const int length = RecordLength();
  for (int i = RI384_RECORD_HEAD; i < length - 1; ++i) line[i] = ' ';
  PutTick(line, tick);
  line[length - 1] = '\n';
}

BOOL WriteRI384Record(const unsigned char head[RI384_RECORD_HEAD], DWORD tick) {
  char line[DATAFILE_MAX_RECORD];
  BuildRI384Record(head, tick, line);
  return DataFileWrite(line, static_cast<DWORD>(RecordLength()));
}
