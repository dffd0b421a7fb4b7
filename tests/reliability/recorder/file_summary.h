// What a recorded data file holds, as the recorder reports it after a run:
// whether every record is whole, the records of each kind and, for numbered
// RI61 frames (devsim --numbered), the frames recorded and any gap.
#pragma once

#include <map>
#include <string>

struct FileSummary {
  bool read = false;
  bool whole = true;  // every record recordLength bytes with its LF last
  long records = 0;
  std::map<char, long> kinds;
  long readings = 0;  // reading records carrying a numbered frame
  long firstFrame = -1, lastFrame = -1;
  long missing = 0;  // frames between first and last that are not in the file
};

// Reads the bytes of the file after `from` (what an earlier run left is
// not counted).
FileSummary SummarizeDataFile(const std::string& bytes, size_t from, int recordLength);

// "records 1234 (T 900, @ 200, ...)" and, when numbered frames were found,
// "numbered-frames first A last B missing K readings N".
std::string DescribeSummary(const FileSummary& s);
