#include "datafile/record_reader.h"

#include <algorithm>
#include <cstring>

#include "datafile/datafile.h"

namespace {

const int kRecordsPerBlock = 8192;

// Up to kRecordsPerBlock records, but no more than the file holds past the
// next one and a record over (a read that returns less than asked is the
// end): a short file is walked without a buffer sized for a long one.
size_t BlockBytes(const DataFileRecords* r) {
  size_t most = static_cast<size_t>(r->length) * kRecordsPerBlock;
  DWORD size = 0;
  if (!DataFileSize(&size) || size < r->nextOffset) return most;
  return std::min(most, static_cast<size_t>(size - r->nextOffset) + static_cast<size_t>(r->length));
}

}  // namespace

bool FillDataFileRecords(DataFileRecords* r) {
  if (r->ended) return false;
  size_t want = BlockBytes(r);
  if (r->capacity < want) {
    r->block.reset(new char[want]);  // read into, never looked at unread
    r->capacity = want;
  }
  DWORD got = DataFileReadAt(r->nextOffset, r->block.get(), static_cast<DWORD>(want));
  // Only whole records count; a cut-short tail stays for a later look.
  size_t whole = got - got % static_cast<DWORD>(r->length);
  r->nextOffset += static_cast<DWORD>(whole);
  r->at = 0;
  r->filled = whole;
  if (got < want) r->ended = true;
  return whole > 0;
}

void StartDataFileRecords(DataFileRecords* r) {
  r->length = gRecordLength > 1 && gRecordLength <= DATAFILE_MAX_RECORD ? gRecordLength : 27;
  r->nextOffset = 0;
  r->at = r->filled = 0;
  r->number = 0;
  r->lastByte = 0;
  r->ended = false;
}

bool RecordContains(const char* record, int length, const char* text) {
  size_t n = std::strlen(text);
  size_t body = length > 0 ? static_cast<size_t>(length - 1) : 0;
  if (n == 0 || n > body) return false;
  for (size_t i = 0; i + n <= body; ++i)
    if (std::memcmp(record + i, text, n) == 0) return true;
  return false;
}
