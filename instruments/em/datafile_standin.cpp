// Weak stand-in of the data-file services: appends whole records to the open
// file with one write each, until the data-file writer lands.
#include <cstdio>
#include <cstring>

#include "datafile_standin.h"
#include "winapi_standin.h"

__attribute__((weak)) std::atomic<HANDLE> gDataFile{INVALID_HANDLE_VALUE};
__attribute__((weak)) int gRecordLength = 27;
__attribute__((weak)) int gRecordLastIndex = 26;
__attribute__((weak)) DWORD gLoggingStartTick = 0;
__attribute__((weak)) int gLineReadingCount = 0;
__attribute__((weak)) int gTotalReadingCount = 0;

__attribute__((weak)) BOOL DataFileWrite(const char* records, DWORD length) {
  if (gDataFile == INVALID_HANDLE_VALUE) return FALSE;
  DWORD written = 0;
  return WriteFile(gDataFile, records, length, &written, nullptr) && written == length;
}

__attribute__((weak)) void WriteRI61DI2OffsetRecords(double n1, double n2, double n3, double n4, double p1, double p2, double p3,
                               double p4) {
  const double fresh[4] = {n1, n2, n3, n4};
  const double prev[4] = {p1, p2, p3, p4};
  for (int i = 0; i < 4; ++i) {
    char record[64];
    std::memset(record, ' ', sizeof record);
    char text[64];
    int n = std::snprintf(text, sizeof text, "O%9.2f%9.2f", fresh[i], prev[i]);
    int last = gRecordLength - 1;
    if (last < 1 || last > 63) last = 26;
    std::memcpy(record, text, static_cast<size_t>(n < last ? n : last));
    record[last] = '\n';
    DataFileWrite(record, static_cast<DWORD>(last + 1));
  }
}
