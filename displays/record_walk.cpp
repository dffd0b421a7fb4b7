// Backward walk through the data file, read ahead in blocks of records so a
// reload costs a few reads rather than one per record.
#include "displays/record_walk.h"

#include <algorithm>
#include <cstring>

namespace {

const DWORD kRecordsPerRead = 256;

bool ReadChunkBefore(BackwardWalk* walk, DWORD end) {
  const DWORD length = static_cast<DWORD>(walk->length);
  const DWORD records = std::min(end / length, kRecordsPerRead);
  if (records == 0) return false;
  const DWORD bytes = records * length;
  walk->chunk.resize(bytes);
  if (DataFileReadAt(end - bytes, walk->chunk.data(), bytes) != bytes) return false;
  walk->chunkStart = end - bytes;
  walk->chunkEnd = end;
  return true;
}

}  // namespace

bool StartBackwardWalk(BackwardWalk* walk) {
  walk->length = gRecordLength;
  if (walk->length < 2 || walk->length > DATAFILE_MAX_RECORD) return false;
  DWORD size = 0;
  if (!DataFileSize(&size)) return false;
  // A record the disk cut short at the end is no record: the walk begins at
  // the last whole one.
  walk->position = size - size % static_cast<DWORD>(walk->length);
  walk->chunkStart = walk->chunkEnd = walk->position;
  walk->chunk.clear();
  return true;
}

bool PreviousRecord(BackwardWalk* walk, char* record) {
  const DWORD length = static_cast<DWORD>(walk->length);
  if (walk->position < length) return false;
  const DWORD start = walk->position - length;
  if (start < walk->chunkStart && !ReadChunkBefore(walk, walk->position)) return false;
  const char* bytes = walk->chunk.data() + (start - walk->chunkStart);
  if (bytes[length - 1] != '\n') return false;
  std::memcpy(record, bytes, length);
  record[length - 1] = '\0';
  walk->position = start;
  return true;
}
