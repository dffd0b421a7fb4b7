// Starting and stopping the program under test.
#include <future>
#include <mutex>
#include <thread>

#include "automation.h"
#include "automation/core_program.h"
#include "internal/threads.h"

// Weak: an executable that never starts the program (most test executables)
// links without one, even when the linker takes this file for another symbol.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand)
    __attribute__((weak));

namespace plat::automation {

namespace {

std::mutex gProgramMutex;
std::thread gProgram;
std::atomic<int> gExitCode{0};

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

}  // namespace plat::automation

using namespace plat::automation;

void AutomationChooseScreenAgain() { plat::user::ChooseScreenAgain(); }

void AutomationForgetThreadClasses() { plat::user::ForgetClassesOf(plat::user::CurrentThreadId()); }

void AutomationAdoptUiThread() { SetUiQueue(plat::user::CurrentQueue()); }

void AutomationLeaveUiThread() {
  auto queue = UiQueue();
  if (queue && queue->id == plat::user::CurrentThreadId()) SetUiQueue(nullptr);
}

bool AutomationStartProgram(uint32_t timeoutMs) {
  std::shared_ptr<plat::user::ThreadQueue> queue;
  {
    std::lock_guard<std::mutex> g(gProgramMutex);
    if (gProgramRunning || !wWinMain) return false;
    if (gProgram.joinable()) gProgram.join();
    plat::user::ChooseScreenAgain();
    std::promise<std::shared_ptr<plat::user::ThreadQueue>> started;
    auto ready = started.get_future();
    gProgramRunning = true;
    gProgram = std::thread([started = std::move(started)]() mutable {
      started.set_value(plat::user::CurrentQueue());
      static wchar_t commandLine[1] = {0};
      gExitCode = wWinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
      // The program's process would end here, and its window classes with
      // it: the next start registers them afresh.
      plat::user::ForgetClassesOf(plat::user::CurrentThreadId());
      gProgramRunning = false;
    });
    queue = ready.get();
    SetUiQueue(queue);
  }
  bool shown = AutomationWaitUntil([&] { return !gProgramRunning || ShowsWindow(queue->id); }, timeoutMs) &&
               gProgramRunning;
  // The window shows while the program is still setting up (making its
  // controls, choosing the focus): input sent now could find no window to
  // take it. Once the thread takes a call, it is waiting for input.
  // A program waiting for a hand-driven clock may not take it until the test
  // moves the clock: then the test owns the timing and is not held up.
  if (shown && !plat::ClockIsManual()) {
    auto taken = std::make_shared<std::atomic<bool>>(false);
    plat::user::PostCall(queue, [taken]() -> LRESULT {
      taken->store(true);
      return 0;
    });
    AutomationWaitUntil([&] { return taken->load() || !gProgramRunning; }, timeoutMs);
  }
  return shown;
}

int AutomationStopProgram() {
  auto queue = UiQueue();
  if (!queue) return -1;
  if (gProgramRunning) {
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
  SetUiQueue(nullptr);
  return gExitCode;
}
