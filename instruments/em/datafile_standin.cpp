// Weak stand-in of the data-file writer and globals the RI61 handler uses:
// whole records appended with one write each. The data-file subsystem's own
// definitions replace these.
#include "datafile_standin.h"

#include <cstdio>
#include <cstring>

__attribute__((weak)) std::atomic<HANDLE> gDataFile{INVALID_HANDLE_VALUE};
__attribute__((weak)) int gRecordLength = 27;
__attribute__((weak)) int gRecordLastIndex = 26;
__attribute__((weak)) DWORD gLoggingStartTick = 0;
__attribute__((weak)) int gLineReadingCount = 0;
__attribute__((weak)) int gTotalReadingCount = 0;

__attribute__((weak)) BOOL DataFileWrite(const char* records, DWORD length) {
  HANDLE file = gDataFile;
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  DWORD written = 0;
  return WriteFile(file, records, length, &written, nullptr) && written == length;
}

__attribute__((weak)) BOOL DataFileOpen(const WCHAR* path) {
  HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  SetFilePointer(file, 0, nullptr, FILE_END);
  gDataFile = file;
  return TRUE;
}

__attribute__((weak)) void DataFileClose() {
  HANDLE file = gDataFile.exchange(INVALID_HANDLE_VALUE);
  if (file == INVALID_HANDLE_VALUE) return;
  FlushFileBuffers(file);
  CloseHandle(file);
}

__attribute__((weak)) BOOL DataFileSync() {
  HANDLE file = gDataFile;
  return file != INVALID_HANDLE_VALUE && FlushFileBuffers(file);
}

__attribute__((weak)) void WriteRI61DI2OffsetRecords(double a0, double a1, double a2, double a3, double b0,
                                                     double b1, double b2, double b3) {
  const double fresh[4] = {a0, a1, a2, a3};
  const double prev[4] = {b0, b1, b2, b3};
  int last = gRecordLength - 1;
  if (last < 20 || last > 63) last = 26;
  for (int i = 0; i < 4; ++i) {
    char record[64];
    std::memset(record, ' ', sizeof record);
    char text[64];
    int n = std::snprintf(text, sizeof text, "O%9.2f%9.2f", fresh[i], prev[i]);
    std::memcpy(record, text, static_cast<size_t>(n < last ? n : last));
    record[last] = '\n';
    DataFileWrite(record, static_cast<DWORD>(last + 1));
  }
}
