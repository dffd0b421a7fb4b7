#include "datafile/datafile_report.h"

#include <cwchar>

#include "common/app_globals.h"
#include "common/message_box.h"
#include "datafile/datafile.h"
#include "datafile/naming.h"

void (*gDataFileReportHook)(const WCHAR* caption, const WCHAR* text) = nullptr;

namespace {

struct PendingReport {
  HWND owner;
  WCHAR caption[MESSAGE_TITLE_CHARS];
  WCHAR text[MESSAGE_TEXT_CHARS];
};

DWORD WINAPI ShowPendingReport(LPVOID param) {
  auto* report = static_cast<PendingReport*>(param);
  ShowMessageBox(report->owner, L"MESSAGEOK", report->caption, report->text);
  delete report;
  return 0;
}

}  // namespace

void DataFileReport(HWND owner, const WCHAR* caption, const WCHAR* text) {
  if (gDataFileReportHook) {
    gDataFileReportHook(caption, text);
    return;
  }
  if (owner == nullptr || GetWindowThreadProcessId(owner, nullptr) == GetCurrentThreadId()) {
    ShowMessageBox(owner, L"MESSAGEOK", caption, text);
    return;
  }
  // A reader thread that stops in a modal box stops reading its port; the
  // box gets a thread of its own so the readings keep flowing meanwhile.
  auto* report = new PendingReport{owner, {}, {}};
  std::wcsncpy(report->caption, caption, MESSAGE_TITLE_CHARS - 1);
  std::wcsncpy(report->text, text, MESSAGE_TEXT_CHARS - 1);
  HANDLE thread = CreateThread(nullptr, 0, ShowPendingReport, report, 0, nullptr);
  if (thread == nullptr) {
    ShowPendingReport(report);
    return;
  }
  CloseHandle(thread);
}

void ReportDataFileWriteFailure() {
  if (gScreenLogWnd && PostMessageW(gScreenLogWnd, WM_DATAFILE_REFUSED, 0, 0)) return;
  ShowDataFileWriteFailure();
}

void ShowDataFileWriteFailure() {
  DataFileReport(gScreenLogWnd, L"FILE ERROR",
                 L"The data file cannot be written.\r\nRecording to it has stopped.\r\n"
                 L"Everything recorded before is kept.");
}

void FormatSystemReason(DWORD error, WCHAR* text, int chars) {
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                static_cast<DWORD>(chars), nullptr);
  if (length == 0) {
    std::swprintf(text, static_cast<size_t>(chars), L"System error %lu.", static_cast<unsigned long>(error));
    return;
  }
  while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' '))
    text[--length] = L'\0';
}

namespace {

// The most of a folder its line of the message box holds beside "Folder: ":
// at the box's font 34 capitals and digits fill it.
const int kFolderLineChars = 34;

// The folder whole, or its drive, "..." and as much of its end as fits,
// from the start of a folder's name where one begins there.
void CompactFolder(const WCHAR* folder, WCHAR* out, int chars) {
  const int length = static_cast<int>(std::wcslen(folder));
  if (length <= kFolderLineChars) {
    std::swprintf(out, static_cast<size_t>(chars), L"%ls", folder);
    return;
  }
  const WCHAR* drive = std::wcschr(folder, L'\\');
  int head = drive ? static_cast<int>(drive - folder) + 1 : 0;
  if (head > kFolderLineChars / 2) head = 0;
  const int tailChars = kFolderLineChars - head - 3;
  const WCHAR* tail = folder + length - tailChars;
  const WCHAR* name = std::wcschr(tail, L'\\');
  if (name && name < folder + length - 1) tail = name;
  std::swprintf(out, static_cast<size_t>(chars), L"%.*ls...%ls", head, folder, tail);
}

}  // namespace

void FormatDataFileOpenFailure(const WCHAR* path, DWORD error, WCHAR* text, int chars) {
  WCHAR folder[MAX_PATH], shown[MAX_PATH], reason[MESSAGE_TEXT_CHARS];
  DataFileFolderFromPath(path, folder, MAX_PATH);
  CompactFolder(folder, shown, MAX_PATH);
  FormatSystemReason(error, reason, MESSAGE_TEXT_CHARS);
  std::swprintf(text, static_cast<size_t>(chars),
                L"The data file cannot be opened. No file is open.\r\nFolder: %ls\r\n%ls", shown, reason);
}
