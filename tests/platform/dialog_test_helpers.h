// Running a dialog on a thread of its own while the test drives it through
// the input path, as an operator would.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <future>
#include <thread>

#include "automation.h"
#include "user_test_support.h"

namespace dlgtest {

// The dialog window shown most recently (the topmost visible one).
inline HWND WaitForDialogWindow(uint32_t timeoutMs = 5000) {
  HWND found = nullptr;
  AutomationWaitUntil(
      [&] {
        for (HWND h : AutomationListWindows(nullptr)) {
          wchar_t cls[16] = {};
          GetClassNameW(h, cls, 16);
          if (std::wstring(cls) == L"#32770" && IsWindowVisible(h) && IsWindowEnabled(h)) {
            found = h;
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return found;
}

// Runs fn on a new thread, which keeps its own message queue.
template <class F>
auto OnThread(F fn) {
  return std::async(std::launch::async, fn);
}

// A visible top-level window whose WM_COMMAND messages go to onCommand
// (wParam of each), for tests of the controls placed in it.
inline HWND CommandParent(std::function<void(WPARAM)> onCommand) {
  usertest::RegisterTestClass();
  HWND top = usertest::TopLevel(L"Parent", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, {100, 100, 600, 500});
  usertest::gHandler = [top, onCommand](HWND h, UINT msg, WPARAM wParam, LPARAM, LRESULT* r) {
    if (h != top || msg != WM_COMMAND) return false;
    onCommand(wParam);
    *r = 0;
    return true;
  };
  return top;
}

}  // namespace dlgtest
