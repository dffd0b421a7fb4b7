// Each test of the window system starts without windows another test left
// open: top-level windows still open on the test's thread when it ends (or
// fails half-way) are destroyed after it, as a fixture of its own would. A
// window left open keeps the activation and the focus, and the next test's
// dialog on another thread then waits for this one to answer.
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
