// LoadSaveSettings: the settings file on disk. It is always written whole,
// to a temporary file that then replaces the old one, so a power loss in
// the middle of a save leaves either the old file or the new one.
#include "settings/settings_file.h"

#include <cstring>
#include <cwchar>

#include "settings/settings.h"
#include "settings/settings_report.h"

// A start runs the loader twice; the operator hears about a problem once.
int gLoadProblemReported = 0;

namespace {

char gFileText[SETTINGS_FILE_MAX_BYTES + 1];

void ReportFileProblem(const WCHAR* what, const WCHAR* path) {
  WCHAR text[SETTINGS_REPORT_TEXT_CHARS + 1];
  swprintf(text, SETTINGS_REPORT_TEXT_CHARS + 1, L"%ls\r\n%ls", what, path);
  ReportSettingsProblem(L"FILE ERROR", text);
}

int WriteWhole(HANDLE file, const char* text, int length) {
  DWORD written = 0;
  if (!WriteFile(file, text, (DWORD)length, &written, NULL)) return 0;
  return written == (DWORD)length && FlushFileBuffers(file);
}

// Creates (or truncates) the file and writes the text, flushed to disk.
int WriteNewFile(const WCHAR* path, const char* text, int length) {
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return 0;
  int written = length >= 0 && WriteWhole(file, text, length);
  return CloseHandle(file) && written;
}

int SaveSettingsFile(const WCHAR* path) {
  int length = FormatSettingsText(gFileText, SETTINGS_FILE_MAX_BYTES);
  WCHAR temp[SETTINGS_PATH_CHARS + 1];
  GetSettingsTempPath(temp);
  if (WriteNewFile(temp, gFileText, length) &&
      MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 1;
  DeleteFileW(temp);
  return 0;
}

int SaveReported(const WCHAR* path) {
  if (SaveSettingsFile(path)) return 1;
  ReportFileProblem(L"The settings could not be saved to", path);
  return 0;
}

// The loader writes the file when it is missing, of another version or
// damaged; a failure is told once per run.
int SaveFromLoad(const WCHAR* path) {
  if (SaveSettingsFile(path)) return 1;
  if (!gLoadProblemReported++) ReportFileProblem(L"The settings could not be saved to", path);
  return 0;
}

// Each line is kept up to two bytes more than a value line may hold, so an
// overlong line is still seen as one and costs only its own setting, while
// the lines after it are read whole. A line ends at CR or LF, as the text
// reader ends it. What lies past the full buffer is beyond every product's
// body.
const int kKeptLineBytes = SETTINGS_VALUE_LINE_CHARS + 2;

int ReadBoundedLines(HANDLE file) {
  static char chunk[4096];
  int length = 0;
  int lineBytes = 0;
  DWORD got = 0;
  while (length < SETTINGS_FILE_MAX_BYTES && ReadFile(file, chunk, sizeof chunk, &got, NULL) && got > 0) {
    for (DWORD i = 0; i < got && length < SETTINGS_FILE_MAX_BYTES; i++) {
      if (chunk[i] == '\n' || chunk[i] == '\r')
        lineBytes = 0;
      else if (lineBytes++ >= kKeptLineBytes)
        continue;
      gFileText[length++] = chunk[i];
    }
  }
  return length;
}

// Reads up to the buffer's size; fewer bytes only at the file's end.
DWORD ReadFull(HANDLE file, char* buffer, DWORD size) {
  DWORD total = 0, got = 0;
  while (total < size && ReadFile(file, buffer + total, size - total, &got, NULL) && got > 0) total += got;
  return total;
}

int SameBytes(const WCHAR* a, const WCHAR* b) {
  HANDLE fa = CreateFileW(a, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  HANDLE fb = CreateFileW(b, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  int same = fa != INVALID_HANDLE_VALUE && fb != INVALID_HANDLE_VALUE;
  static char bytesA[4096], bytesB[4096];
  while (same) {
    DWORD gotA = ReadFull(fa, bytesA, sizeof bytesA);
    DWORD gotB = ReadFull(fb, bytesB, sizeof bytesB);
    same = gotA == gotB && memcmp(bytesA, bytesB, gotA) == 0;
    if (gotA < sizeof bytesA) break;
  }
  if (fa != INVALID_HANDLE_VALUE) CloseHandle(fa);
  if (fb != INVALID_HANDLE_VALUE) CloseHandle(fb);
  return same;
}

// ".OLD", then ".OL1" to ".OL9".
void CopyPath(int n, WCHAR* path) {
  GetSettingsBackupPath(path);
  if (n > 0) path[wcslen(path) - 1] = (WCHAR)(L'0' + n);
}

// Before the loader replaces the operator's file it keeps it whole under the
// first copy name that is free. A copy is never overwritten, so an earlier
// one (the file of the version before, say) stays too; a file that a copy
// already holds is not copied again. 0 when no copy could be made.
int KeepCopyOfFile(const WCHAR* path, WCHAR* copy) {
  for (int n = 0; n < SETTINGS_COPY_NAMES; n++) {
    CopyPath(n, copy);
    if (GetFileAttributesW(copy) == INVALID_FILE_ATTRIBUTES) return CopyFileW(path, copy, TRUE);
    if (SameBytes(path, copy)) return 1;
  }
  return 0;
}

// Without a copy the file is left as it is: the run goes on with what was
// read and the defaults, and the operator is told once.
int KeepCopyReported(const WCHAR* path, WCHAR* copy) {
  if (KeepCopyOfFile(path, copy)) return 1;
  if (!gLoadProblemReported++)
    ReportFileProblem(L"The settings file was left as it is: no copy of it could be kept beside", path);
  return 0;
}

int LoadSettingsFile(const WCHAR* path) {
  HANDLE file = CreateFileW(path, GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    // A file that is there but cannot be read is left alone: it may hold
    // the operator's settings.
    if (GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND) {
      if (!gLoadProblemReported++) ReportFileProblem(L"The settings could not be read from", path);
      return 0;
    }
    // First start (or a reset): the file is written from the defaults.
    return SaveFromLoad(path);
  }
  int length = ReadBoundedLines(file);
  CloseHandle(file);
  SettingsReadResult result = ReadSettingsText(gFileText, length);
  WCHAR copy[SETTINGS_PATH_CHARS + 1];
  if (!result.versionMatches) {
    // The defaults replace a file of another version (silently: a new
    // version starts afresh), but the file is kept whole beside it, so
    // values such as calibration offsets can still be found. A file that
    // is no settings file at all is replaced too, and the operator is told
    // where it went: an empty file among them, since settings that vanished
    // are as lost to the operator as settings overwritten.
    if (!KeepCopyReported(path, copy)) return 0;
    if (!result.versionLine && !gLoadProblemReported++) ReportNoSettingsFile(copy);
    return SaveFromLoad(path);
  }
  DeriveSettingsWorkingValues();
  if (result.badLines == 0) return 1;
  // Values that were missing or out of range now hold their defaults; the
  // file is kept as it was and written clean at once, so the operator is
  // told only once.
  if (!KeepCopyReported(path, copy)) return 0;
  if (!gLoadProblemReported++) ReportDamagedSettings(result, copy);
  return SaveFromLoad(path);
}

int ResetSettingsFile(const WCHAR* path) {
  if (DeleteFileW(path)) return 1;
  DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return 1;
  ReportFileProblem(L"The settings could not be reset; delete this file:", path);
  return 0;
}

}  // namespace

int LoadSaveSettings(int mode) {
  WCHAR path[SETTINGS_PATH_CHARS + 1];
  GetSettingsFilePath(path);
  switch (mode) {
    case SETTINGS_LOAD: return LoadSettingsFile(path);
    case SETTINGS_SAVE: return SaveReported(path);
    case SETTINGS_RESET: return ResetSettingsFile(path);
    default: return 0;
  }
}
