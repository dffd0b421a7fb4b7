// The hand-over of posted RA31-family readings. A posting reader does not
// wait for its handler, so one shared buffer would be overwritten by the
// next record before the handler read it (or read half of it). Each record
// is queued with its own tick instead, one entry per posted message, and
// each handler run takes the oldest: a burst is handled in order, none lost
// and none twice.
#include <cstring>

#include "common/app_globals.h"
#include "io/io_lock.h"
#include "ra31_family.h"

namespace {

enum { kCapacity = 2048 };

RA31QueuedRecord gQueue[kCapacity];
int gHead = 0;   // oldest entry
int gCount = 0;

CRITICAL_SECTION* QueueLock() {
  static CRITICAL_SECTION* lock = NewCriticalSection();
  return lock;
}

struct Hold {
  Hold() { EnterCriticalSection(QueueLock()); }
  ~Hold() { LeaveCriticalSection(QueueLock()); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};

}  // namespace

void ClearRA31RecordQueue() {
  Hold hold;
  gHead = 0;
  gCount = 0;
}

bool PushRA31Record(const unsigned char* bytes, int length, DWORD tick) {
  if (length < 0) length = 0;
  if (length > 15) length = 15;
  Hold hold;
  if (gCount == kCapacity) return false;
  RA31QueuedRecord& entry = gQueue[(gHead + gCount) % kCapacity];
  std::memset(entry.bytes, 0, sizeof entry.bytes);
  std::memcpy(entry.bytes, bytes, static_cast<size_t>(length));
  entry.length = length;
  entry.tick = tick;
  ++gCount;
  return true;
}

void DropNewestRA31Record() {
  Hold hold;
  if (gCount > 0) --gCount;
}

bool PopRA31Record(RA31QueuedRecord* out) {
  Hold hold;
  if (gCount == 0) return false;
  *out = gQueue[gHead];
  gHead = (gHead + 1) % kCapacity;
  --gCount;
  return true;
}

int RA31RecordsQueued() {
  Hold hold;
  return gCount;
}

void TakePostedRA31Record(RA31QueuedRecord* out) {
  if (!PopRA31Record(out)) {
    // A message without a queued record (one posted by hand): the record
    // the reader handed over last.
    int length = gRecordBufLen == RI38_SHORT_RECORD ? RI38_SHORT_RECORD : RA31_RECORD_BYTES;
    std::memset(out->bytes, 0, sizeof out->bytes);
    std::memcpy(out->bytes, gRecordBuf, static_cast<size_t>(length));
    out->length = length;
    out->tick = gLastRecordTick;
  }
  // Values a short record lacks read as blanks, as its record keeps them.
  for (int i = out->length; i <= RA31_RECORD_BYTES; ++i) out->bytes[i] = ' ';
  out->bytes[RA31_RECORD_BYTES + 1] = 0;
}
