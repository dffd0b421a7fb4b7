// A whole data file as the input of a target: written to drive C, the
// product chosen by the tag it starts with, and opened as the program opens
// a file it is about to continue.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "datafile/datafile.h"
#include "datafile/datafile_report.h"
#include "datafile/naming.h"
#include "fuzz_products.h"
#include "fuzz_support.h"

namespace fuzz {

inline const WCHAR kDataFilePath[] = L"C:\\DATA\\FUZZ.DAT";
inline const char kDataFileHostPath[] = "DATA/FUZZ.DAT";

inline void IgnoreReport(const WCHAR*, const WCHAR*) {}

// The bytes of the file as it is now on drive C.
inline std::string DataFileBytes() {
  std::ifstream in(PrivateDriveC() + "/" + kDataFileHostPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes and opens the input; false when the platform would not open it.
inline bool OpenDataFileInput(const uint8_t* data, size_t size) {
  gDataFileReportHook = IgnoreReport;
  SelectProductFor(data, size, [](char* tag) {
    std::strncpy(tag, DataFileTagPrefix(), 63);
    return std::strlen(tag);
  });
  gRecordLength = DataFileRecordLengthForProduct();
  gRecordLastIndex = gRecordLength - 1;
  WriteDriveFile(kDataFileHostPath, data, size);
  return DataFileOpenForAppendChecks(kDataFilePath);
}

}  // namespace fuzz
