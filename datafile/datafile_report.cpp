#include "datafile/datafile_report.h"

#include "app/app_globals.h"

void (*gDataFileReportHook)(const WCHAR* caption, const WCHAR* text) = nullptr;

void DataFileReport(HWND owner, const WCHAR* caption, const WCHAR* text) {
  if (gDataFileReportHook) gDataFileReportHook(caption, text);
}

void ReportDataFileWriteFailure() {
  DataFileReport(gScreenLogWnd, L"FILE ERROR",
                 L"The data file cannot be written.\r\nRecording to it has stopped.\r\n"
                 L"Everything recorded before is kept.");
}
