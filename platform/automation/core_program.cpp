// Starting and stopping the program under test, and running code on its
// user-interface thread.
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "automation.h"
#include "user/state.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);

namespace plat::automation {

namespace {

std::mutex gProgramMutex;
std::thread gProgram;
std::atomic<bool> gRunning{false};
std::atomic<int> gExitCode{0};
std::shared_ptr<user::ThreadQueue> gUiQueue;

bool ShowsWindow(uint32_t threadId) {
  user::Lock lk(user::Mutex());
  for (HWND t : user::TopLevels()) {
    user::Wnd* w = user::Find(t);
    if (w->queue->id == threadId && (w->style & WS_VISIBLE)) return true;
  }
  return false;
}

// The program's first top-level window still open: its frame.
HWND FrameWindow(uint32_t threadId) {
  user::Lock lk(user::Mutex());
  HWND oldest = nullptr;
  for (HWND t : user::TopLevels()) {
    user::Wnd* w = user::Find(t);
    if (w->queue->id == threadId && (!oldest || t < oldest)) oldest = t;
  }
  return oldest;
}

}  // namespace

std::shared_ptr<user::ThreadQueue> UiQueue() {
  std::lock_guard<std::mutex> g(gProgramMutex);
  return gUiQueue;
}

}  // namespace plat::automation

using namespace plat::automation;

bool AutomationStartProgram(uint32_t timeoutMs) {
  std::shared_ptr<plat::user::ThreadQueue> queue;
  {
    std::lock_guard<std::mutex> g(gProgramMutex);
    if (gRunning) return false;
    if (gProgram.joinable()) gProgram.join();
    std::promise<std::shared_ptr<plat::user::ThreadQueue>> started;
    auto ready = started.get_future();
    gRunning = true;
    gProgram = std::thread([started = std::move(started)]() mutable {
      started.set_value(plat::user::CurrentQueue());
      static wchar_t commandLine[1] = {0};
      gExitCode = wWinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
      gRunning = false;
    });
    queue = ready.get();
    gUiQueue = queue;
  }
  return AutomationWaitUntil([&] { return !gRunning || ShowsWindow(queue->id); }, timeoutMs) && gRunning;
}

bool AutomationProgramRunning() { return gRunning; }

int AutomationStopProgram() {
  auto queue = UiQueue();
  if (!queue) return -1;
  if (gRunning) {
    if (HWND frame = FrameWindow(queue->id)) {
      PostMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
      plat::user::CallOnThread(
          queue,
          []() -> LRESULT {
            PostQuitMessage(0);
            return 0;
          },
          nullptr, 0xFFFFFFFFu);
    }
  }
  std::lock_guard<std::mutex> g(gProgramMutex);
  if (gProgram.joinable()) gProgram.join();
  gUiQueue = nullptr;
  return gExitCode;
}

bool AutomationRunOnUiThread(const std::function<void()>& fn, uint32_t timeoutMs) {
  auto queue = UiQueue();
  if (!queue || !gRunning) return false;
  if (queue->id == plat::user::CurrentThreadId()) {
    fn();
    return true;
  }
  return plat::user::CallOnThread(
      queue,
      [fn]() -> LRESULT {
        fn();
        return 0;
      },
      nullptr, timeoutMs);
}

bool AutomationWaitUntil(const std::function<bool()>& cond, uint32_t timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (cond()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
}
