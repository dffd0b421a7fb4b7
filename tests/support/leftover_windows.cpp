// Linked into the test executables whose tests open windows on the test's
// own thread: each test starts without windows another test left open.
// Top-level windows still open on the test's thread when it ends (or fails
// half-way) are destroyed after it, as a fixture of its own would. A window
// left open keeps the activation and the focus: a dialog or a program on
// another thread would later wait for this thread to answer.
#include <automation.h>
#include <gtest/gtest.h>
#include <windows.h>

namespace {

class DestroyLeftoverWindows : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (HWND h : AutomationListWindows(nullptr))
      if (GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId()) DestroyWindow(h);
  }
};

const bool kListening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new DestroyLeftoverWindows);
  return true;
}();

}  // namespace
