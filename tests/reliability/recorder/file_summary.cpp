#include "file_summary.h"

#include <algorithm>
#include <cstdio>

#include "ri61.h"

namespace {

// The frame a 27-byte RI61 reading record was made of: its first ten bytes,
// then the three after the two blank columns.
long FrameNumber(const char* record) {
  devsim::RI61Frame f;
  std::copy(record, record + 10, f.begin());
  std::copy(record + 13, record + 16, f.begin() + 10);
  return devsim::RI61FrameNumber(f);
}

}  // namespace

FileSummary SummarizeDataFile(const std::string& bytes, size_t from, int recordLength) {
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
    if (r[0] != 'T' || length != 27) continue;
    long n = FrameNumber(r);
    if (n < 0) continue;
    if (s.readings > 0 && n > s.lastFrame + 1) s.missing += n - s.lastFrame - 1;
    if (s.readings == 0) s.firstFrame = n;
    s.lastFrame = std::max(s.lastFrame, n);
    ++s.readings;
  }
  return s;
}

std::string DescribeSummary(const FileSummary& s) {
  char line[160];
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
    std::snprintf(line, sizeof line, "numbered-frames first %ld last %ld missing %ld readings %ld\n", s.firstFrame,
                  s.lastFrame, s.missing, s.readings);
    text.append(line);
  }
  return text;
}
