// A fresh program root per test, the reports the operator would have seen,
// and answers for the save dialog.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/product.h"
#include "datafile/datafile.h"
#include "datafile/datafile_dialog.h"
#include "datafile/datafile_report.h"

struct Report {
  std::wstring caption;
  std::wstring text;
};

inline std::vector<Report> gReports;
inline std::deque<std::wstring> gDialogAnswers;  // empty string: Cancel
inline int gDialogShown = 0;
inline std::wstring gDialogProposed;  // the name the last dialog was opened with

inline void CaptureReport(const WCHAR* caption, const WCHAR* text) { gReports.push_back({caption, text}); }

inline BOOL AnswerDialog(DataFileDialogRequest* request) {
  ++gDialogShown;
  gDialogProposed = request->file;
  if (gDialogAnswers.empty()) return FALSE;
  std::wstring answer = gDialogAnswers.front();
  gDialogAnswers.pop_front();
  if (answer.empty()) return FALSE;
  wcsncpy(request->file, answer.c_str(), request->fileCapacity - 1);
  return TRUE;
}

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zozoz-datafile-XXXXXX";
    root_ = mkdtemp(pattern);
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    ASSERT_EQ(0, system(("mkdir -p " + root_ + "/C/DATA").c_str()));
    gProduct = PRODUCT_RI61DI2;
    gNavEdition = 0;
    gRecordLength = 27;
    gReports.clear();
    gDialogAnswers.clear();
    gDialogShown = 0;
    gDialogProposed.clear();
    gDataFileReportHook = CaptureReport;
    gDataFileDialogHook = AnswerDialog;
    getrlimit(RLIMIT_FSIZE, &fileSizeLimit_);
  }
  void TearDown() override {
    DataFileClose();
    // A test that filled the disk (the process's file-size limit) leaves
    // room again for the next one.
    setrlimit(RLIMIT_FSIZE, &fileSizeLimit_);
    ASSERT_EQ(0, system(("rm -rf " + root_).c_str()));
  }
  // The Linux path behind "C:\<relative>" (backslashes given as '/').
  std::string HostPath(const std::string& relative) const { return root_ + "/C/" + relative; }
  std::string ReadHostFile(const std::string& relative) const {
    std::ifstream in(HostPath(relative), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  void WriteHostFile(const std::string& relative, const std::string& bytes) const {
    std::ofstream(HostPath(relative), std::ios::binary) << bytes;
  }
  std::string root_;
  rlimit fileSizeLimit_{};
};
