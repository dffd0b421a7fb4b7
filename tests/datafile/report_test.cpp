// A report made on a reader thread reaches the operator without holding the
// reader up.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "automation.h"
#include "automation_dialogs.h"
#include "common/message_box.h"
#include "datafile/datafile_report.h"
#include "../io/screen_pump.h"

namespace {

// This test shows the real box; the executable's other tests get their
// recorded boxes back, or a box of theirs would wait for an answer forever.
class DataFileReportShown : public ::testing::Test {
 protected:
  void SetUp() override {
    gMessageBoxHook = nullptr;
    gDataFileReportHook = nullptr;
  }
  void TearDown() override {
    gMessageBoxHook = boxHook_;
    gDataFileReportHook = reportHook_;
  }

 private:
  decltype(gMessageBoxHook) boxHook_ = gMessageBoxHook;
  decltype(gDataFileReportHook) reportHook_ = gDataFileReportHook;
};

TEST_F(DataFileReportShown, AReaderThreadsReportIsShownWhileTheReaderGoesOn) {
  // The screen's thread keeps handling what other threads send it.
  HWND screen = MakeTestWindow(L"ReportTestScreen", DefWindowProcW);
  ASSERT_NE(screen, nullptr);

  std::atomic<bool> readerOn{false};
  std::thread reader([&] {
    DataFileReport(screen, L"FILE ERROR", L"The data file cannot be written.");
    readerOn = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return readerOn.load(); }, 5000));  // not held up by the box
  reader.join();

  HWND box = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (box = AutomationWaitForDialog(L"MESSAGEOK", 10)) != nullptr; }, 5000));
  EXPECT_EQ(AutomationWindowText(box), L"FILE ERROR");
  EXPECT_EQ(AutomationWindowText(GetDlgItem(box, 550)), L"The data file cannot be written.");
  PostMessageW(box, WM_COMMAND, 1, 0);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(box); }, 5000));
}

}  // namespace
