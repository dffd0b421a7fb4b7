// The program's user-interface thread as automation knows it, running code
// on it, and waiting for conditions.
#include <chrono>
#include <mutex>
#include <thread>

#include "automation.h"
#include "automation/core_program.h"

namespace plat::automation {

namespace {

// Guards only gUiQueue; gProgramRunning is atomic and is read without this lock.
std::mutex gUiMutex;
std::shared_ptr<user::ThreadQueue> gUiQueue;

}  // namespace

std::atomic<bool> gProgramRunning{false};

// Returns a copy taken under the lock, so a caller keeps testing and using the same queue even if
// SetUiQueue replaces or clears it meanwhile.
std::shared_ptr<user::ThreadQueue> UiQueue() {
  std::lock_guard<std::mutex> g(gUiMutex);
  return gUiQueue;
}

void SetUiQueue(std::shared_ptr<user::ThreadQueue> queue) {
  std::lock_guard<std::mutex> g(gUiMutex);
  gUiQueue = std::move(queue);
}

}  // namespace plat::automation

using namespace plat::automation;

bool AutomationProgramRunning() { return gProgramRunning; }

bool AutomationRunOnUiThread(const std::function<void()>& fn, uint32_t timeoutMs) {
  auto queue = UiQueue();
  if (!queue || !gProgramRunning) return false;
  // When called from the UI thread itself, fn runs at once instead of going through the queue.
  if (queue->id == plat::user::CurrentThreadId()) {
    fn();
    return true;
  }
  // fn is captured by copy, so the queued call holds its own function object rather than the
  // caller's reference.
  return plat::user::CallOnThread(
      queue,
      [fn]() -> LRESULT {
        fn();
        return 0;
      },
      nullptr, timeoutMs);
}

// Polls cond every 3 ms, and cond is tested before the deadline, so a timeout of 0 still checks it
// once; with 10 ms it is checked about four times.
bool AutomationWaitUntil(const std::function<bool()>& cond, uint32_t timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (cond()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
}
