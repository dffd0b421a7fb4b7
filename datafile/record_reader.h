// Reading the open data file record by record, by position, in large blocks:
// the append checks and the map replay walk the file with it while the GPS
// and tilt readers go on appending at its end.
#pragma once

#include <windows.h>

#include <vector>

struct DataFileRecords {
  int length = 0;           // bytes per record, LF included
  DWORD nextOffset = 0;     // file offset of the next block
  std::vector<char> block;  // whole records read ahead
  size_t at = 0;            // next record in the block
  size_t filled = 0;
  int number = 0;           // records delivered so far (the next is number + 1)
  bool ended = false;
};

// Starts at the file's first record.
void StartDataFileRecords(DataFileRecords* records);
// The next whole record (length bytes) into out, NUL-terminated at its last
// column (where its LF is); false at the end of the file. A last record the
// disk cut short is not delivered.
bool NextDataFileRecord(DataFileRecords* records, char* out);
// True when the record delivered last ends with its LF where the record
// length puts it.
bool RecordEndsInPlace(const char* record, int length);
// Whether the record holds the text anywhere in its columns before the LF
// (binary reading records may hold NUL bytes).
bool RecordContains(const char* record, int length, const char* text);
