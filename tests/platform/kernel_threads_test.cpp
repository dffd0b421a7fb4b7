// Threads, cooperative suspension, events, waits and the clock.
#include <windows.h>

#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "internal/threads.h"
#include "plat_testclock.h"
#include "tests/support/fixed_date.h"

namespace {

// Polls up to 5000 times, 1 ms apart, so it waits at least about five seconds before giving up. It
// returns true the moment the condition holds.
bool Eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 5000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Shared between the test and Spin. count is atomic so the test can read it while the thread keeps
// adding to it. stop ends the loop, and useSleep chooses whether each round passes through Sleep
// or plat::Checkpoint.
struct Busy {
  std::atomic<long> count{0};
  std::atomic<bool> stop{false};
  bool useSleep = false;
};

// The exit code 3 lets the test tell that this function really returned.
DWORD WINAPI Spin(LPVOID p) {
  auto* b = static_cast<Busy*>(p);
  while (!b->stop) {
    ++b->count;
    if (b->useSleep)
      Sleep(1);
    else
      plat::Checkpoint();
  }
  return 3;
}

TEST(Threads, ABusyThreadStopsAtItsNextCheckpointOrSleep) {
  for (bool useSleep : {false, true}) {
    SCOPED_TRACE(useSleep ? "Sleep" : "Checkpoint");
    Busy b;
    b.useSleep = useSleep;
    HANDLE t = CreateThread(nullptr, 0, Spin, &b, 0, nullptr);
    ASSERT_TRUE(Eventually([&] { return b.count > 10; }));
    // SuspendThread returns the previous count, 0. stoppedAt is read only after the call returns,
    // so an unchanged count 50 ms later shows the thread had already halted at its Sleep or
    // Checkpoint.
    EXPECT_EQ(SuspendThread(t), 0u);
    long stoppedAt = b.count;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(b.count, stoppedAt);
    // A suspended thread has not ended, so a zero-timeout wait on it times out.
    EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);
    EXPECT_EQ(ResumeThread(t), 1u);
    EXPECT_TRUE(Eventually([&] { return b.count > stoppedAt + 10; }));
    b.stop = true;
    EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, 3u);
    CloseHandle(t);
  }
}

DWORD WINAPI Mark(LPVOID p) {
  static_cast<std::atomic<int>*>(p)->store(1);
  return 0;
}

TEST(Threads, SuspendCountsAddUpAndASuspendedStartWaitsForResume) {
  std::atomic<int> ran{0};
  DWORD id = 0;
  // CREATE_SUSPENDED starts the count at 1. The suspend then returns 1 and raises it to 2, and the
  // first resume returns 2 and brings it back to 1, so Mark still has not run.
  HANDLE t = CreateThread(nullptr, 0, Mark, &ran, CREATE_SUSPENDED, &id);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(GetThreadId(t), id);
  EXPECT_EQ(SuspendThread(t), 1u);
  EXPECT_EQ(ResumeThread(t), 2u);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(ran, 0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  // Resuming from 1 to 0 lets Mark run. Once it has ended, a resume returns 0, and after
  // CloseHandle a suspend returns (DWORD)-1.
  EXPECT_EQ(ResumeThread(t), 1u);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(ResumeThread(t), 0u);
  CloseHandle(t);
  EXPECT_EQ(SuspendThread(t), static_cast<DWORD>(-1));
}

DWORD WINAPI SuspendSelf(LPVOID p) {
  SuspendThread(GetCurrentThread());
  static_cast<std::atomic<int>*>(p)->store(1);
  return 0;
}

TEST(Threads, AThreadSuspendingItselfStopsAtOnce) {
  std::atomic<int> after{0};
  HANDLE t = CreateThread(nullptr, 0, SuspendSelf, &after, 0, nullptr);
  // Once it has suspended itself, a suspension from here finds a count of 1.
  ASSERT_TRUE(Eventually([&] {
    // Each probe undoes its own suspension at once. The previous count is 1 only after SuspendSelf
    // has suspended itself, so the loop ends exactly then.
    DWORD previous = SuspendThread(t);
    ResumeThread(t);
    return previous == 1;
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(after, 0);
  // Returns 1, the thread's own suspension, and lets it go on to store 1.
  EXPECT_EQ(ResumeThread(t), 1u);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(after, 1);
  CloseHandle(t);
}

struct Holder {
  CRITICAL_SECTION lock;
  std::atomic<bool> inside{false}, left{false};
};

DWORD WINAPI HoldLock(LPVOID p) {
  auto* h = static_cast<Holder*>(p);
  EnterCriticalSection(&h->lock);
  h->inside = true;
  Sleep(100);  // a checkpoint, but the lock is held
  h->left = true;
  LeaveCriticalSection(&h->lock);
  // Loops forever so the thread never exits. The test resumes it and closes the handle without
  // waiting for it.
  for (;;) Sleep(1);
}

TEST(Threads, AThreadHoldingACriticalSectionIsStoppedOnlyAfterLeavingIt) {
  Holder h;
  InitializeCriticalSection(&h.lock);
  HANDLE t = CreateThread(nullptr, 0, HoldLock, &h, 0, nullptr);
  ASSERT_TRUE(Eventually([&] { return h.inside.load(); }));
  // Returns only after the thread has left the critical section, so left is already true when this
  // call comes back.
  SuspendThread(t);
  EXPECT_TRUE(h.left);
  EXPECT_TRUE(TryEnterCriticalSection(&h.lock));  // never left taken by a stopped thread
  LeaveCriticalSection(&h.lock);
  DeleteCriticalSection(&h.lock);
  ResumeThread(t);
  CloseHandle(t);
}

struct Waiter {
  HANDLE event;
  std::atomic<int> passed{0};
};

DWORD WINAPI WaitThenMark(LPVOID p) {
  auto* w = static_cast<Waiter*>(p);
  WaitForSingleObject(w->event, INFINITE);
  w->passed = 1;
  return 0;
}

TEST(Threads, AThreadBlockedInAWaitIsStoppedAndStaysStoppedWhenSignalled) {
  Waiter w;
  w.event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE t = CreateThread(nullptr, 0, WaitThenMark, &w, 0, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The event is manual-reset, so it is still set when the thread is resumed. The 50 ms pause
  // after SetEvent shows the suspended thread did not pass its wait.
  EXPECT_EQ(SuspendThread(t), 0u);  // returns although the thread never reaches a checkpoint
  SetEvent(w.event);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(w.passed, 0);
  ResumeThread(t);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(w.passed, 1);
  CloseHandle(t);
  CloseHandle(w.event);
}

// EXPECT_EXIT runs the block in a child process. ExitProcess does not return, so b stays alive
// while Spin runs, and the spinning thread does not keep the process alive.
TEST(Threads, ExitProcessEndsWithItsCodeWhileOtherThreadsRun) {
  EXPECT_EXIT(
      {
        Busy b;
        CreateThread(nullptr, 0, Spin, &b, 0, nullptr);
        ExitProcess(3);
      },
      testing::ExitedWithCode(3), "");
}

TEST(Events, ManualAndAutoResetWithTimeouts) {
  // After the wait that a signal ended, a manual-reset event is still set, so the second wait
  // succeeds. An auto-reset event was cleared by that wait, so the second one times out.
  struct Case {
    BOOL manual;
    DWORD secondWait;
  } cases[] = {{TRUE, WAIT_OBJECT_0}, {FALSE, WAIT_TIMEOUT}};
  for (const Case& c : cases) {
    HANDLE e = CreateEventW(nullptr, c.manual, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(e, 20), WAIT_TIMEOUT);
    std::thread setter([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      SetEvent(e);
    });
    EXPECT_EQ(WaitForSingleObject(e, 5000), WAIT_OBJECT_0);
    setter.join();
    EXPECT_EQ(WaitForSingleObject(e, 0), c.secondWait);
    ResetEvent(e);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    CloseHandle(e);
  }
  HANDLE both[2] = {CreateEventW(nullptr, TRUE, FALSE, nullptr), CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  SetEvent(both[1]);
  // Wait-all needs both events, so it times out here. It also leaves the auto-reset one set, which
  // is why the wait-any that follows can report index 1 and clear it.
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 10), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
  SetEvent(both[0]);
  SetEvent(both[1]);
  // Both events are set, so wait-all succeeds and clears the auto-reset one. A wait-any then finds
  // only index 0 still set.
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0);  // the auto-reset one was taken
  EXPECT_EQ(WaitForSingleObject(both[1], 0), WAIT_TIMEOUT);
  CloseHandle(both[0]);
  CloseHandle(both[1]);
  // A handle value that names no object fails the wait and sets ERROR_INVALID_HANDLE as the last
  // error.
  EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(0x7777), 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// 1 when about to sleep, 2 when woken.
DWORD WINAPI SleepASecond(LPVOID p) {
  static_cast<std::atomic<int>*>(p)->store(1);
  Sleep(1000);
  static_cast<std::atomic<int>*>(p)->store(2);
  return 0;
}

// The clock tests leave the real clock behind them, whatever they set: a
// later test in the process waits on real time.
class Clock : public testing::Test {
 protected:
  // Runs even after a failed assertion, so a test that stops half-way still hands the next test a
  // clock that moves.
  void TearDown() override { PlatUseRealClock(); }
};

TEST_F(Clock, TheManualClockDrivesTicksSleepsAndWaits) {
  PlatUseManualClock();
  DWORD start = GetTickCount();
  std::atomic<int> woke{0};
  HANDLE t = CreateThread(nullptr, 0, SleepASecond, &woke, 0, nullptr);
  HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> waited{0xDEAD};
  std::atomic<bool> waiting{false};
  std::thread waiter([&] {
    waiting = true;
    waited = WaitForSingleObject(e, 500);
  });
  // Both read the clock for their deadlines before it first moves.
  ASSERT_TRUE(Eventually([&] { return waiting && woke == 1; }));
  // Under the manual clock, 50 ms of real time leaves the tick count where it was. waited keeps
  // its initial value because the 500 ms wait has not ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(GetTickCount(), start);
  EXPECT_EQ(woke, 1);
  EXPECT_EQ(waited, 0xDEADu);
  // 500 ms ends the waiter's timeout but not the one-second sleep. 499 more makes 999 and still
  // leaves it asleep, and the last 1 wakes it with the ticks exactly 1000 past start.
  PlatAdvanceClock(500);
  EXPECT_TRUE(Eventually([&] { return waited == WAIT_TIMEOUT; }));
  PlatAdvanceClock(499);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(woke, 1);
  PlatAdvanceClock(1);
  EXPECT_TRUE(Eventually([&] { return woke == 2; }));
  EXPECT_EQ(GetTickCount() - start, 1000u);
  waiter.join();
  WaitForSingleObject(t, 0);
  CloseHandle(t);
  CloseHandle(e);
}

// Under the manual clock a wait looks at the clock every millisecond; a
// signal that comes just as one look times out still wakes the waiter.
TEST_F(Clock, AWaiterUnderTheManualClockSeesEverySignal) {
  PlatUseManualClock();
  struct Shared {
    HANDLE go = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> woken{0};
  };
  // Held by shared_ptr so the event and the counter outlive this test if the waiter has to be
  // detached below.
  auto shared = std::make_shared<Shared>();
  constexpr int rounds = 1000;
  std::thread waiter([shared] {
    for (int i = 0; i < rounds; ++i) {
      WaitForSingleObject(shared->go, INFINITE);
      ++shared->woken;
    }
  });
  bool allSeen = true;
  for (int i = 0; i < rounds && allSeen; ++i) {
    // Now and then let the waiter's look run out, so the signal meets it there.
    if (i % 2) std::this_thread::sleep_for(std::chrono::microseconds(900 + i % 200));
    SetEvent(shared->go);
    allSeen = Eventually([&] { return shared->woken == i + 1; });
    EXPECT_TRUE(allSeen) << "the signal of round " << i << " was lost";
  }
  if (allSeen) {
    waiter.join();
    CloseHandle(shared->go);
  } else {
    waiter.detach();  // it waits for a signal it will never see
  }
  PlatUseRealClock();
}

TEST_F(Clock, TicksWrapAt32BitsAndCountFromProgramStart) {
  EXPECT_LT(GetTickCount(), 60u * 60 * 1000);  // not the machine's uptime
  // The clock is set just past 2^32 ms. The 32-bit tick count wraps to 5, while the 64-bit one
  // keeps the full value.
  PlatSetClock(0x100000000ull + 5);
  EXPECT_EQ(GetTickCount(), 5u);
  EXPECT_EQ(GetTickCount64(), 0x100000000ull + 5);
  SYSTEMTIME st;
  GetLocalTime(&st);
  EXPECT_GE(st.wYear, 2024);
  EXPECT_LT(st.wMilliseconds, 1000);
  LARGE_INTEGER f, c1, c2;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c1);
  PlatAdvanceClock(10);
  QueryPerformanceCounter(&c2);
  // Ten manual milliseconds must show as exactly 10 ms of counter ticks, whatever frequency the
  // counter reports.
  EXPECT_EQ((c2.QuadPart - c1.QuadPart) * 1000 / f.QuadPart, 10);
}

// The local time of a date, as SYSTEMTIME counts it: months 1 to 12, days
// of the week from Sunday 0, the zone's summer time applied; the system time
// of the same instant is UTC.
TEST_F(Clock, LocalTimeCountsMonthsFromOneInTheLocalZone) {
  struct Case {
    int64_t utcMs;
    WORD year, month, day, dayOfWeek, hour, minute, second, ms, utcHour;
  };
  // The zone is UTC+1, or UTC+2 from the last Sunday of March to the last Sunday of October at
  // 03:00. So 12:05 UTC in July reads 14:05 local, and 23:59:59 UTC on 31 January becomes Sunday 1
  // February at 00:59:59. The day-of-week values follow from 1 January 2026 being a Thursday (4):
  // 2026 has 365 days, so 1 January 2027 falls on a Friday (5).
  const Case cases[] = {
      {1783598703250, 2026, 7, 9, 4, 14, 5, 3, 250, 12},   // 2026-07-09 12:05:03.250 UTC
      {1769903999000, 2026, 2, 1, 0, 0, 59, 59, 0, 23},    // 2026-01-31 23:59:59 UTC
      {1767225600000, 2026, 1, 1, 4, 1, 0, 0, 0, 0},       // 2026-01-01 00:00:00 UTC
      {1798761599999, 2027, 1, 1, 5, 0, 59, 59, 999, 23},  // 2026-12-31 23:59:59.999 UTC
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utcMs);
    PlatUseManualClock();  // the date stands still while it is read
    FixedWallClock date(c.utcMs, "CET-1CEST,M3.5.0,M10.5.0/3");
    SYSTEMTIME local{}, utc{};
    GetLocalTime(&local);
    GetSystemTime(&utc);
    EXPECT_EQ(local.wYear, c.year);
    EXPECT_EQ(local.wMonth, c.month);
    EXPECT_EQ(local.wDay, c.day);
    EXPECT_EQ(local.wDayOfWeek, c.dayOfWeek);
    EXPECT_EQ(local.wHour, c.hour);
    EXPECT_EQ(local.wMinute, c.minute);
    EXPECT_EQ(local.wSecond, c.second);
    EXPECT_EQ(local.wMilliseconds, c.ms);
    // Only the hour of the system time is checked, to show that it stays in UTC while the local
    // hour moves.
    EXPECT_EQ(utc.wHour, c.utcHour);
  }
}

}  // namespace
