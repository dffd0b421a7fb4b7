// The program's clock: one monotonic source counted from the program's start,
// or a manual clock a test installed.
#include <sys/time.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "internal/threads.h"
#include "kernel/objects.h"
#include "plat_testclock.h"

namespace plat {
namespace {

using Steady = std::chrono::steady_clock;

Steady::time_point ProgramStart() {
  static const Steady::time_point start = Steady::now();
  return start;
}
const bool kStartTaken = (ProgramStart(), true);

std::atomic<bool> gManual{false};
std::atomic<uint64_t> gManualMs{0};
// Wall-clock time (ms since 1970) when the manual clock read zero.
std::atomic<int64_t> gManualWallBase{0};
// Threads in a wait that only the manual clock can end by time-out.
std::atomic<int> gManualWaiters{0};
// What a test added to the wall clock to set it to a date of its own.
std::atomic<int64_t> gWallShiftMs{0};

uint64_t RealMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - ProgramStart()).count());
}

int64_t WallMs() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Wall-clock time on the active clock, before a test's shift.
int64_t UnshiftedWallMs() {
  if (gManual.load()) return gManualWallBase.load() + static_cast<int64_t>(gManualMs.load());
  return WallMs();
}

int64_t ActiveWallMs() { return UnshiftedWallMs() + gWallShiftMs.load(); }

void FillSystemTime(LPSYSTEMTIME st, int64_t wallMs, bool local) {
  time_t seconds = static_cast<time_t>(wallMs / 1000);
  tm parts{};
  if (local)
    localtime_r(&seconds, &parts);
  else
    gmtime_r(&seconds, &parts);
  st->wYear = static_cast<WORD>(parts.tm_year + 1900);
  st->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  st->wDay = static_cast<WORD>(parts.tm_mday);
  st->wHour = static_cast<WORD>(parts.tm_hour);
  st->wMinute = static_cast<WORD>(parts.tm_min);
  st->wSecond = static_cast<WORD>(parts.tm_sec);
  st->wMilliseconds = static_cast<WORD>(wallMs % 1000);
}

}  // namespace

uint64_t ClockMs() { return gManual.load() ? gManualMs.load() : RealMs(); }

bool ClockIsManual() { return gManual.load(); }

namespace {

template <class Cv>
bool WaitOnClock(Cv& cv, std::unique_lock<std::mutex>& lk, uint32_t timeoutMs) {
  if (!gManual.load()) {
    if (timeoutMs == INFINITE) {
      cv.wait(lk);
      return true;
    }
    return cv.wait_for(lk, std::chrono::milliseconds(timeoutMs)) == std::cv_status::no_timeout;
  }
  // The manual clock moves without notifying anyone: look at it every
  // millisecond. Each look goes back to the caller, which checks its
  // condition again: a notification that comes just as a look times out is
  // lost to the condition variable, never to the caller.
  struct Counted {
    bool timed;
    explicit Counted(bool t) : timed(t) {
      if (timed) ++gManualWaiters;
    }
    ~Counted() {
      if (timed) --gManualWaiters;
    }
  } counted(timeoutMs != INFINITE);
  uint64_t deadline = gManualMs.load() + timeoutMs;
  if (cv.wait_for(lk, std::chrono::milliseconds(1)) == std::cv_status::no_timeout) return true;
  return timeoutMs == INFINITE || !gManual.load() || gManualMs.load() < deadline;
}

}  // namespace

bool ClockWait(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lk, uint32_t timeoutMs) {
  return WaitOnClock(cv, lk, timeoutMs);
}

bool ClockWait(std::condition_variable& cv, std::unique_lock<std::mutex>& lk, uint32_t timeoutMs) {
  return WaitOnClock(cv, lk, timeoutMs);
}

}  // namespace plat

using namespace plat;

void PlatUseManualClock() {
  if (gManual.load()) return;
  uint64_t now = RealMs();
  gManualMs.store(now);
  gManualWallBase.store(WallMs() - static_cast<int64_t>(now));
  gManual.store(true);
}

void PlatAdvanceClock(uint32_t ms) { gManualMs.fetch_add(ms); }

int PlatManualClockWaiters() { return gManualWaiters.load(); }

void PlatSetClock(uint64_t ms) {
  if (!gManual.load()) PlatUseManualClock();
  gManualMs.store(ms);
}

void PlatSetWallClock(int64_t msSince1970) { gWallShiftMs.store(msSince1970 - UnshiftedWallMs()); }

void PlatUseRealClock() {
  gManual.store(false);
  gWallShiftMs.store(0);
}

DWORD WINAPI GetTickCount(void) { return static_cast<DWORD>(ClockMs()); }

ULONGLONG WINAPI GetTickCount64(void) { return ClockMs(); }

void WINAPI GetLocalTime(LPSYSTEMTIME lpSystemTime) { FillSystemTime(lpSystemTime, ActiveWallMs(), true); }

void WINAPI GetSystemTime(LPSYSTEMTIME lpSystemTime) { FillSystemTime(lpSystemTime, ActiveWallMs(), false); }

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
  lpFrequency->QuadPart = 10000000;  // 100 ns units
  return TRUE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
  if (gManual.load()) {
    lpPerformanceCount->QuadPart = static_cast<LONGLONG>(gManualMs.load()) * 10000;
  } else {
    lpPerformanceCount->QuadPart = static_cast<LONGLONG>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - ProgramStart()).count() / 100);
  }
  return TRUE;
}

void WINAPI Sleep(DWORD dwMilliseconds) {
  Checkpoint();
  if (dwMilliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  BlockingScope sleeping;
  std::mutex m;
  std::condition_variable_any never;
  std::unique_lock<std::mutex> lk(m);
  if (dwMilliseconds == INFINITE) {
    for (;;) ClockWait(never, lk, INFINITE);
  }
  uint64_t deadline = ClockMs() + dwMilliseconds;
  for (uint64_t now = ClockMs(); now < deadline; now = ClockMs())
    ClockWait(never, lk, static_cast<uint32_t>(deadline - now));
}
