// What a recorded data file holds, as the recorder reports it after a run:
// whether every record is whole, the records of each kind and, for numbered
// frames (devsim --numbered), the frames recorded, any gap, and those of the
// frames sent while the run recorded that the file does not hold.
#pragma once

#include <map>
#include <string>
#include <vector>

struct FileSummary {
  bool read = false;
  bool whole = true;  // every record recordLength bytes with its LF last
  long records = 0;
  std::map<char, long> kinds;
  long readings = 0;  // reading records carrying a numbered frame
  long firstFrame = -1, lastFrame = -1;
  long missing = 0;     // frames between first and last that are not in the file
  long disordered = 0;  // frames recorded again or after a later one
  std::vector<long> frames;  // the numbers in file order
  // How many of `frames` come before the first "PAUSED" marker; -1 when the
  // file holds no such marker.
  long framesBeforePaused = -1;
  // The frames the instrument sent between Go and PAUSE (-1: not known),
  // and how many of them the file does not hold (before its PAUSED marker,
  // when it has one: a reading written after it was written while paused).
  long sentFirst = -1, sentLast = -1;
  long sentMissing = 0;
};

// The number of the frame a reading record was made of, made whole from the
// number of the reading before it (-1: none), or -1 for a record that is
// no numbered reading. The record is as long as the product's records.
using RecordNumber = long (*)(const char* record, long previous);

// How the product's reading records carry a numbered frame; nullptr for a
// product devsim does not number.
RecordNumber RecordNumberOf(int product);

// "PAUSED" or "PAUSED BMP", the marker a PAUSE writes (a record at least
// eight bytes long).
bool IsPausedMarker(const char* record);

// Reads the bytes of the file after `from` (what an earlier run left is
// not counted); numbered frames only with a `number`.
FileSummary SummarizeDataFile(const std::string& bytes, size_t from, int recordLength, RecordNumber number);

// Counts the frames first..last that the file does not hold before its
// PAUSED marker: a run whose readings stopped reaching the file part-way
// through loses its last ones, which no gap between recorded frames shows.
void CompareWithSent(FileSummary* s, long first, long last);

// "records 1234 (T 900, @ 200, ...)" and, when numbered frames were found,
// "numbered-frames first A last B missing K readings N disordered D"; after
// CompareWithSent "sent-frames first A last B missing K".
std::string DescribeSummary(const FileSummary& s);
