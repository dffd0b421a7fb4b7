// Reading a recorded line back: the fixed-length records, and what a line
// recorded with Go .. PAUSE segments must hold.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datafile/datafile.h"
#include "datafile/record_builders.h"
#include "tools/devsim/ri61.h"

// The data file cut into its fixed-length records.
inline std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> records;
  for (size_t at = 0; at + 27 <= bytes.size(); at += 27) records.push_back(bytes.substr(at, 27));
  return records;
}

// The kind and text of a comment record (the tick follows them).
inline std::string MarkerText(const WCHAR* text) {
  char record[DATAFILE_MAX_RECORD];
  BuildCommentRecord(record, text, 'X', 0);
  return std::string(record, 12);
}

struct LineSummary {
  int markers = 0;
  int readings = 0;
  int sentences = 0;
};

// Checks the records after the header: every record ends in LF, "$STARTED"
// and "PAUSED" alternate, readings and sentences lie only between them, and
// each reading is a frame the instrument sent (frame bytes 0-9 and 10-12 at
// record columns 0-9 and 13-15), in the order sent.
inline LineSummary CheckRecordedLine(const std::string& afterHeader, const std::vector<devsim::RI61Frame>& sent) {
  LineSummary summary;
  bool logging = false;
  auto next = sent.begin();
  for (const std::string& r : Records(afterHeader)) {
    EXPECT_EQ(r[26], '\n');
    if (r.compare(0, 12, MarkerText(L"$STARTED")) == 0) {
      EXPECT_FALSE(logging);
      logging = true;
      ++summary.markers;
    } else if (r.compare(0, 12, MarkerText(L"PAUSED")) == 0) {
      EXPECT_TRUE(logging);
      logging = false;
      ++summary.markers;
    } else if (r[0] == 'T') {
      EXPECT_TRUE(logging) << "a reading outside Go .. PAUSE";
      devsim::RI61Frame f;
      std::copy(r.begin(), r.begin() + 10, f.begin());
      std::copy(r.begin() + 13, r.begin() + 16, f.begin() + 10);
      next = std::find(next, sent.end(), f);
      EXPECT_NE(next, sent.end()) << "a reading the instrument did not send, or out of order";
      ++summary.readings;
    } else if (r[0] == '@') {
      EXPECT_TRUE(logging) << "a sentence outside Go .. PAUSE";
      ++summary.sentences;
    }
  }
  EXPECT_FALSE(logging);
  EXPECT_EQ(Records(afterHeader).size() * 27, afterHeader.size());
  return summary;
}
