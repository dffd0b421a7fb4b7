// Finding RA31-family records in the byte stream. ASCII records end in CR
// and are taken as the bytes right before it, RI38-VI2 frames end in FF FF
// with their letter 15 places before the last FF: either way a reader falls
// into step after any noise without a start byte.
#include <cstring>

#include "ra31_family.h"

namespace {

const int kRestartAfter = 180;
const DWORD kCountLimitMs = 1000;

bool IsVI2Letter(unsigned char c) { return c == 'T' || c == 't'; }

}  // namespace

void ResetRA31LineScan(RA31LineScan* scan) { scan->index = -1; }

int FeedRA31LineByte(RA31LineScan* scan, unsigned char byte, int length, unsigned char* out) {
  if (++scan->index > kRestartAfter) {
    scan->index = -1;
    return RA31_SCAN_RESTARTED;
  }
  int i = scan->index;
  scan->buf[i] = byte;
  // A short line stays in the buffer and merges with what follows.
  if (byte != '\r' || i < length) return RA31_SCAN_MORE;
  const unsigned char* record = scan->buf + i - length;
  // The bytes stay: the next record is found again from its own CR.
  if (record[0] != 'T') return RA31_SCAN_REJECTED;
  std::memcpy(out, record, static_cast<size_t>(length));
  out[length] = 0;
  scan->index = -1;
  return RA31_SCAN_RECORD;
}

int FeedRI38VI2FrameByte(RA31LineScan* scan, unsigned char byte, unsigned char* out) {
  if (++scan->index > kRestartAfter) {
    scan->index = -1;
    return RA31_SCAN_RESTARTED;
  }
  int i = scan->index;
  scan->buf[i] = byte;
  // An FF FF inside the data is not an end: the letter must stand 15 places
  // before the last FF.
  if (byte != 0xFF || i <= RI38VI2_RECORD_BYTES) return RA31_SCAN_MORE;
  if (scan->buf[i - 1] != 0xFF || !IsVI2Letter(scan->buf[i - 15])) return RA31_SCAN_MORE;
  std::memcpy(out, scan->buf + i - 15, RI38VI2_RECORD_BYTES);
  out[RI38VI2_RECORD_BYTES] = 0;
  scan->index = -1;
  return RA31_SCAN_RECORD;
}

void ResetRI38LengthScan(RI38LengthScan* scan) {
  scan->counting = 0;
  scan->count = 0;
  scan->lastCount = 0;
  scan->countStart = 0;
}

void ExpireRI38LengthCount(RI38LengthScan* scan, DWORD now) {
  if (scan->counting && now - scan->countStart > kCountLimitMs) {
    scan->counting = 0;
    scan->lastCount = 0;
  }
}

int FeedRI38LengthByte(RI38LengthScan* scan, unsigned char byte, DWORD now) {
  ExpireRI38LengthCount(scan, now);
  if (!scan->counting) {
    if (byte != 'T') return 0;
    scan->counting = 1;
    scan->count = 1;
    scan->countStart = now;
    return 0;
  }
  if (byte != '\r') {
    ++scan->count;
    return 0;
  }
  scan->counting = 0;
  // A port opened mid-record, or a status byte that reads 'T', gives one
  // wrong count: a length is taken only when two lines in a row agree.
  int count = scan->count;
  bool known = count == RI38_SHORT_RECORD || count == RA31_RECORD_BYTES;
  if (known && count == scan->lastCount) return count;
  scan->lastCount = count;
  return 0;
}
