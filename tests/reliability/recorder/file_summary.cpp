#include "file_summary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/product.h"
#include "cs21.h"
#include "mg601.h"
#include "ra31_family.h"
#include "ri384.h"
#include "ri61.h"

namespace {

const uint8_t* Bytes(const char* record) { return reinterpret_cast<const uint8_t*>(record); }

// RI61-DI2: the frame's first ten bytes, two blank columns, its last three.
long RI61DI2Number(const char* record, long) {
  devsim::RI61Frame f;
  std::copy(record, record + 10, f.begin());
  std::copy(record + 13, record + 16, f.begin() + 10);
  return devsim::RI61FrameNumber(f);
}

// RI61-RE2: the frame's thirteen bytes in the record's first columns.
long RI61RE2Number(const char* record, long) {
  devsim::RI61Frame f;
  std::copy(Bytes(record), Bytes(record) + f.size(), f.begin());
  return devsim::RI61FrameNumber(f);
}

// RA31-VE2, RI38 and DI34-3: the ASCII record as it came.
long RA31AsciiNumber(const char* record, long previous) {
  return devsim::RA31FamilyRecordNumber(record, false, previous);
}

// RI38-VI2: the binary record as it came.
long RI38VI2Number(const char* record, long previous) { return devsim::RA31FamilyRecordNumber(record, true, previous); }

// RI38-4: letter, status and the words re-encoded from one frame.
long RI384Number(const char* record, long) { return devsim::RI384FrameNumber(Bytes(record)); }

// MG601: 'T', "$P" and the sentence's values.
long MG601Number(const char* record, long) { return devsim::MG601SentenceNumber(record); }

// CS-21: 'T', then the sentence from its '$'.
long CS21Number(const char* record, long previous) { return devsim::CS21SentenceNumber(record + 1, previous); }

}  // namespace

bool IsPausedMarker(const char* record) { return record[0] == 'X' && std::strncmp(record + 1, "PAUSED", 6) == 0; }

RecordNumber RecordNumberOf(int product) {
  switch (product) {
    case PRODUCT_RI61DI2: return RI61DI2Number;
    case PRODUCT_RI61RE2: return RI61RE2Number;
    case PRODUCT_RA31:
    case PRODUCT_RI38:
    case PRODUCT_DI34: return RA31AsciiNumber;
    case PRODUCT_RI38VI2: return RI38VI2Number;
    case PRODUCT_RI384: return RI384Number;
    case PRODUCT_MG601: return MG601Number;
    case PRODUCT_CS21: return CS21Number;
    default: return nullptr;
  }
}

FileSummary SummarizeDataFile(const std::string& bytes, size_t from, int recordLength, RecordNumber number) {
  FileSummary s;
  s.read = true;
  if (recordLength <= 0) return s;
  size_t length = static_cast<size_t>(recordLength);
  s.whole = (bytes.size() - std::min(from, bytes.size())) % length == 0;
  for (size_t at = from; at + length <= bytes.size(); at += length) {
    const char* r = bytes.data() + at;
    if (r[length - 1] != '\n') s.whole = false;
    ++s.records;
    ++s.kinds[r[0]];
    if (s.framesBeforePaused < 0 && IsPausedMarker(r)) s.framesBeforePaused = static_cast<long>(s.frames.size());
    long n = number ? number(r, s.lastFrame) : -1;
    if (n < 0) continue;
    if (s.readings == 0) {
      // Readings of the same kind before the first numbered one are the
      // frames just before it: some carry their number only relative to
      // the one before (the CS-21's third sentence).
      long before = s.kinds[r[0]] - 1;
      for (long k = before; k > 0; --k) s.frames.push_back(n - k);
      s.readings = before;
      s.firstFrame = n - before;
      if (before > 0) s.lastFrame = n - 1;
    }
    if (s.readings > 0 && n > s.lastFrame + 1) s.missing += n - s.lastFrame - 1;
    if (s.readings > 0 && n <= s.lastFrame) ++s.disordered;
    s.lastFrame = std::max(s.lastFrame, n);
    s.frames.push_back(n);
    ++s.readings;
  }
  return s;
}

void CompareWithSent(FileSummary* s, long first, long last) {
  s->sentFirst = first;
  s->sentLast = last;
  std::vector<long> held = s->frames;
  if (s->framesBeforePaused >= 0) held.resize(static_cast<size_t>(s->framesBeforePaused));
  std::sort(held.begin(), held.end());
  held.erase(std::unique(held.begin(), held.end()), held.end());
  auto from = std::lower_bound(held.begin(), held.end(), first);
  auto to = std::upper_bound(held.begin(), held.end(), last);
  s->sentMissing = std::max(0L, last - first + 1) - static_cast<long>(to - from);
}

std::string DescribeSummary(const FileSummary& s) {
  char line[200];
  std::snprintf(line, sizeof line, "records %ld (", s.records);
  std::string text = line;
  const char* separator = "";
  for (const auto& [kind, count] : s.kinds) {
    unsigned char k = static_cast<unsigned char>(kind);
    if (k >= 32 && k < 127)
      std::snprintf(line, sizeof line, "%s%c %ld", separator, k, count);
    else
      std::snprintf(line, sizeof line, "%s0x%02X %ld", separator, k, count);
    text.append(line);
    separator = ", ";
  }
  std::snprintf(line, sizeof line, ")\nrecords-whole %s\n", s.whole ? "yes" : "no");
  text.append(line);
  if (s.readings > 0) {
    std::snprintf(line, sizeof line, "numbered-frames first %ld last %ld missing %ld readings %ld disordered %ld\n",
                  s.firstFrame, s.lastFrame, s.missing, s.readings, s.disordered);
    text.append(line);
  }
  if (s.sentFirst >= 0) {
    std::snprintf(line, sizeof line, "sent-frames first %ld last %ld missing %ld\n", s.sentFirst, s.sentLast,
                  s.sentMissing);
    text.append(line);
  }
  return text;
}
