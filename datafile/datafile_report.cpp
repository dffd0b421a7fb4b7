#include "datafile/datafile_report.h"

#include <cwchar>

#include "common/app_globals.h"
#include "common/message_box.h"
#include "datafile/datafile.h"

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
