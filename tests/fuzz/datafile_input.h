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

// The product and record length the input's tag selects.
inline void SelectDataFileProduct(const uint8_t* data, size_t size) {
  gDataFileReportHook = IgnoreReport;
  SelectProductFor(data, size, [](char* tag) {
    std::strncpy(tag, DataFileTagPrefix(), 63);
    return std::strlen(tag);
  });
  gRecordLength = DataFileRecordLengthForProduct();
  gRecordLastIndex = gRecordLength - 1;
}

// Writes and opens the input; false when the platform would not open it.
inline bool OpenDataFileInput(const uint8_t* data, size_t size) {
  SelectDataFileProduct(data, size);
  WriteDriveFile(kDataFileHostPath, data, size);
  return DataFileOpenForAppendChecks(kDataFilePath);
}

// The same for a target that only reads the file: it stays open from one
// input to the next (opening and closing it costs more than a replay), and
// each input replaces what it holds through the program's own writer.
inline bool ReplaceDataFileInput(const uint8_t* data, size_t size) {
  SelectDataFileProduct(data, size);
  if (gDataFile.load() == INVALID_HANDLE_VALUE) {
    WriteDriveFile(kDataFileHostPath, data, 0);  // its folder
    if (!DataFileOpenForAppendChecks(kDataFilePath)) return false;
  }
  return DataFileTruncate() && DataFileWrite(reinterpret_cast<const char*>(data), static_cast<DWORD>(size));
}

}  // namespace fuzz
