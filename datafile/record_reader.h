// Reading the open data file record by record, by position, in large blocks:
// the append checks and the map replay walk the file with it while the GPS
// and tilt readers go on appending at its end.
#pragma once

#include <windows.h>

#include <memory>

struct DataFileRecords {
  int length = 0;                 // bytes per record, LF included
  DWORD nextOffset = 0;           // file offset of the next block
  std::unique_ptr<char[]> block;  // whole records read ahead
  size_t capacity = 0;
  size_t at = 0;  // next record in the block
  size_t filled = 0;
  int number = 0;      // records delivered so far (the next is number + 1)
  char lastByte = 0;   // the last column of the record delivered last (its LF)
  bool ended = false;
};

// Starts at the file's first record.
void StartDataFileRecords(DataFileRecords* records);
// Reads the next block of whole records; false at the end of the file.
bool FillDataFileRecords(DataFileRecords* records);
// The next whole record (length bytes), NUL-terminated at its last column
// where its LF was; null at the end of the file. The record stays valid until
// the next call. A last record the disk cut short is not delivered.
inline char* NextDataFileRecord(DataFileRecords* r) {
  if (r->at >= r->filled && !FillDataFileRecords(r)) return nullptr;
  char* record = r->block.get() + r->at;
  r->lastByte = record[r->length - 1];
  record[r->length - 1] = '\0';
  r->at += static_cast<size_t>(r->length);
  ++r->number;
  return record;
}
// True when the record delivered last ended with its LF where the record
// length puts it.
inline bool RecordEndsInPlace(const DataFileRecords& records) { return records.lastByte == '\n'; }
// Whether the record holds the text anywhere in its columns before the LF
// (binary reading records may hold NUL bytes).
bool RecordContains(const char* record, int length, const char* text);
