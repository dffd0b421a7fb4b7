// The data file the readers write into while a test runs: a real one, under
// the test's own root, read back record by record.
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/app_globals.h"
#include "datafile/datafile.h"

// Opens C:\IO.DAT under root (from UseFreshRoot) with 27-byte records.
inline bool OpenRecordedFile(const std::string& root) {
  mkdir(root.c_str(), 0755);
  mkdir((root + "/C").c_str(), 0755);
  std::remove((root + "/C/IO.DAT").c_str());
  gRecordLength = 27;
  gLoggingStartTick = 0;
  return DataFileOpen(L"C:\\IO.DAT") == TRUE;
}

inline std::vector<std::string> RecordedRecords(const std::string& root) {
  std::ifstream in(root + "/C/IO.DAT", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string all = bytes.str();
  std::vector<std::string> records;
  for (size_t at = 0; at + 27 <= all.size(); at += 27) records.push_back(all.substr(at, 27));
  return records;
}

// Records starting with prefix.
inline int CountRecorded(const std::string& root, const std::string& prefix) {
  int n = 0;
  for (const std::string& r : RecordedRecords(root)) n += r.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
  return n;
}

// Sentence time records ('!') with the given flag: 'p' for a fix handed on.
inline int CountSentenceTimes(const std::string& root, char flag) {
  int n = 0;
  for (const std::string& r : RecordedRecords(root)) n += r[0] == '!' && r[7] == flag ? 1 : 0;
  return n;
}
