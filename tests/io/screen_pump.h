// Runs the test thread's message loop, as the logging screen's thread would,
// while reader threads send to it.
#pragma once

#include <windows.h>

#include <functional>

// Until done() holds or ms pass; false on the time-out.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > ms) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(5);
  }
  return true;
}

inline void PumpFor(DWORD ms) { PumpUntil([] { return false; }, ms); }

// A visible top-level window of its own class with the given procedure.
inline HWND MakeTestWindow(const wchar_t* className, WNDPROC proc) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  RegisterClassW(&wc);
  return CreateWindowExW(0, className, L"", WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
}
