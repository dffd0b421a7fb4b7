// Running a dialog on a thread of its own while the test drives it through
// the input path, as an operator would.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <future>
#include <thread>

#include "automation.h"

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

}  // namespace dlgtest
