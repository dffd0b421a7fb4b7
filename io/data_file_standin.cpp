// Stand-ins for the data file's writer until it is in the program: weak, so
// the writer's own definitions win. They keep one line per record call, so
// the readers can be followed in tests.
#include <string>
#include <vector>

#include "data_file_standin.h"
#include "io_lock.h"
#include "tilt_sentence.h"

CRITICAL_SECTION* StandInRecordLock() {
  // Built on first use and never freed, so the lock and the list outlive static destructors.
  static CRITICAL_SECTION* lock = NewCriticalSection();
  return lock;
}

std::vector<std::string>& StandInRecords() {
  static auto* records = new std::vector<std::string>;
  return *records;
}

int gStandInFileClosed = 0;
int gStandInWriteFailed = 0;

static void KeepRecord(const std::string& record) {
  EnterCriticalSection(StandInRecordLock());
  StandInRecords().push_back(record);
  LeaveCriticalSection(StandInRecordLock());
}

// Weak, so a strong definition elsewhere replaces it at link time; keeps first kind, flag, tick
// and text, e.g. "@p1234:$GPGGA..." for kind '@', flag 'p', tick 1234, and ignores the further and
// time kinds.
__attribute__((weak)) void WriteSentenceRecords(const char* text, DWORD tick, char firstKind, char, char,
                                                char flag) {
  KeepRecord(std::string(1, firstKind) + flag + std::to_string(tick) + ":" + text);
}

__attribute__((weak)) BOOL WriteCommentRecord(const WCHAR* text, char kind) {
  std::string narrow(1, kind);
  // Each wide unit is cut to its low byte, so only ASCII text keeps its characters.
  for (const WCHAR* p = text; *p != 0; ++p) narrow += static_cast<char>(*p);
  KeepRecord(narrow);
  return TRUE;
}

__attribute__((weak)) void WriteTiltRecord(double angleA, double angleB, DWORD tick) {
  char record[27];
  FormatTiltRecord(angleA, angleB, tick, record, 27);
  // Keeps all 27 bytes, zeros included, rather than stopping at the first zero.
  KeepRecord(std::string(record, 27));
}

__attribute__((weak)) void WriteRawLineRecord(char kind, const char* text) {
  char record[27];
  FormatRawLineRecord(text, kind, record, 27);
  KeepRecord(std::string(record, 27));
}

__attribute__((weak)) void DataFileClose() { gStandInFileClosed = 1; }

__attribute__((weak)) BOOL DataFileWriteFailed() { return gStandInWriteFailed ? TRUE : FALSE; }

int CountStandInRecords(const std::string& prefix) {
  EnterCriticalSection(StandInRecordLock());
  int n = 0;
  // compare gives 0 only when the record starts with prefix; a record shorter than prefix never
  // matches.
  for (const std::string& record : StandInRecords()) n += record.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
  LeaveCriticalSection(StandInRecordLock());
  return n;
}
