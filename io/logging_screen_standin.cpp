// Stand-ins for the logging screen's and the data file's parts the readers
// use, until those are in the program: weak, so the real definitions win.
// They keep what was asked of them, so the readers can be followed in tests.
#include <string>
#include <vector>

#include "logging_screen_standin.h"
#include "tilt_sentence.h"

__attribute__((weak)) HWND gScreenLogWnd = nullptr;
__attribute__((weak)) int gLoggingState = LOG_STOPPED;
__attribute__((weak)) int gTriggerMode = 0;
__attribute__((weak)) int gGPSRecordAll = 1;

CRITICAL_SECTION* StandInRecordLock() {
  static CRITICAL_SECTION* lock = [] {
    auto* section = new CRITICAL_SECTION;
    InitializeCriticalSection(section);
    return section;
  }();
  return lock;
}

std::vector<std::string>& StandInRecords() {
  static auto* records = new std::vector<std::string>;
  return *records;
}

__attribute__((weak)) void WriteSentenceRecords(const char* text, DWORD tick, char firstKind, char, char,
                                                char flag) {
  EnterCriticalSection(StandInRecordLock());
  StandInRecords().push_back(std::string(1, firstKind) + flag + std::to_string(tick) + ":" + text);
  LeaveCriticalSection(StandInRecordLock());
}

__attribute__((weak)) BOOL WriteCommentRecord(const WCHAR* text, char kind) {
  std::string narrow(1, kind);
  for (const WCHAR* p = text; *p != 0; ++p) narrow += static_cast<char>(*p);
  EnterCriticalSection(StandInRecordLock());
  StandInRecords().push_back(narrow);
  LeaveCriticalSection(StandInRecordLock());
  return TRUE;
}

static void KeepRecord(const char* record, int length) {
  EnterCriticalSection(StandInRecordLock());
  StandInRecords().push_back(std::string(record, static_cast<std::size_t>(length)));
  LeaveCriticalSection(StandInRecordLock());
}

__attribute__((weak)) void WriteTiltRecord(double angleA, double angleB, DWORD tick) {
  char record[27];
  FormatTiltRecord(angleA, angleB, tick, record, 27);
  KeepRecord(record, 27);
}

__attribute__((weak)) void WriteRawLineRecord(char kind, const char* text) {
  char record[27];
  FormatRawLineRecord(text, kind, record, 27);
  KeepRecord(record, 27);
}

int CountStandInRecords(const std::string& prefix) {
  EnterCriticalSection(StandInRecordLock());
  int n = 0;
  for (const std::string& record : StandInRecords()) n += record.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
  LeaveCriticalSection(StandInRecordLock());
  return n;
}
