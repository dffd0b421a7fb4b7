// LoadSaveSettings: the settings file on disk. It is always written whole,
// to a temporary file that then replaces the old one, so a power loss in
// the middle of a save leaves either the old file or the new one.
#include "settings/settings_file.h"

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

// Reads at most the buffer; a longer file is damaged beyond its last line.
int ReadWhole(HANDLE file) {
  int length = 0;
  DWORD got = 0;
  while (length < SETTINGS_FILE_MAX_BYTES &&
         ReadFile(file, gFileText + length, (DWORD)(SETTINGS_FILE_MAX_BYTES - length), &got, NULL) &&
         got > 0) {
    length += (int)got;
  }
  return length;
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
  int length = ReadWhole(file);
  CloseHandle(file);
  SettingsReadResult result = ReadSettingsText(gFileText, length);
  if (!result.versionMatches) {
    // The defaults replace a file of another version; the file is kept whole
    // beside it (not just what the buffer held), so values such as
    // calibration offsets can still be found.
    if (length > 0) {
      WCHAR old[SETTINGS_PATH_CHARS + 1];
      GetSettingsBackupPath(old);
      CopyFileW(path, old, FALSE);
    }
    return SaveFromLoad(path);
  }
  DeriveSettingsWorkingValues();
  if (result.badLines == 0) return 1;
  // Values that were missing or out of range now hold their defaults; the
  // file is written clean at once so the operator is told only once.
  if (!gLoadProblemReported++) {
    WCHAR text[SETTINGS_REPORT_TEXT_CHARS + 1];
    swprintf(text, SETTINGS_REPORT_TEXT_CHARS + 1,
             L"The settings file was damaged (line %d).\r\n%d setting(s) were reset to their "
             L"defaults.\r\n%ls",
             result.firstBadLine, result.badLines, path);
    ReportSettingsProblem(L"WARNING", text);
  }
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
