// A window class whose messages go to a test's handler, and a record of
// the messages seen, for the window-system tests.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace usertest {

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  std::thread::id thread;
};

inline std::mutex gLogMutex;
inline std::vector<Seen> gLog;
// Return a value to handle the message; nothing passes it to DefWindowProcW.
inline std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> gHandler;

inline LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  {
    std::lock_guard<std::mutex> g(gLogMutex);
    gLog.push_back(Seen{hwnd, msg, wParam, std::this_thread::get_id()});
  }
  LRESULT r = 0;
  if (gHandler && gHandler(hwnd, msg, wParam, lParam, &r)) return r;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Registered afresh with this brush and style: an earlier test of the
// process may have registered the name with others.
inline void RegisterTestClass(const wchar_t* name = L"TestWnd", HBRUSH brush = nullptr, UINT style = 0) {
  UnregisterClassW(name, nullptr);
  WNDCLASSW wc{};
  wc.style = style;
  wc.lpfnWndProc = TestProc;
  wc.cbWndExtra = 4;
  wc.hbrBackground = brush;
  wc.lpszClassName = name;
  RegisterClassW(&wc);
}

inline HWND TopLevel(const wchar_t* title = L"Top", DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                     RECT r = {0, 0, 400, 300}) {
  return CreateWindowExW(0, L"TestWnd", title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                         nullptr, nullptr, nullptr);
}

inline HWND Child(HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE) {
  return CreateWindowExW(0, L"TestWnd", L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

// Messages of the given kinds seen so far, in order.
inline std::vector<Seen> Seen(std::initializer_list<UINT> kinds) {
  std::lock_guard<std::mutex> g(gLogMutex);
  std::vector<struct Seen> out;
  for (auto& s : gLog)
    for (UINT k : kinds)
      if (s.msg == k) out.push_back(s);
  return out;
}

inline void ClearLog() {
  std::lock_guard<std::mutex> g(gLogMutex);
  gLog.clear();
}

// Environment variables a test changes, put back as they were when it ends.
class SavedEnvironment {
 public:
  explicit SavedEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value != nullptr, value ? value : ""});
    }
  }
  ~SavedEnvironment() {
    for (const Variable& v : saved_) {
      if (v.set)
        setenv(v.name.c_str(), v.value.c_str(), 1);
      else
        unsetenv(v.name.c_str());
    }
  }
  SavedEnvironment(const SavedEnvironment&) = delete;
  SavedEnvironment& operator=(const SavedEnvironment&) = delete;

 private:
  struct Variable {
    std::string name;
    bool set;
    std::string value;
  };
  std::vector<Variable> saved_;
};

// Handles everything queued now (without waiting).
inline void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

// Pumps (waiting in GetMessageW) until cond holds or a generous time-out.
inline bool PumpUntil(const std::function<bool()>& cond, int timeoutMs = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  UINT_PTR timer = SetTimer(nullptr, 0, 10, nullptr);  // wakes the wait to look at cond
  bool ok = false;
  while (std::chrono::steady_clock::now() < end) {
    Pump();
    if (cond()) {
      ok = true;
      break;
    }
    MSG m;
    if (GetMessageW(&m, nullptr, 0, 0)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }
  KillTimer(nullptr, timer);
  return ok;
}

}  // namespace usertest
