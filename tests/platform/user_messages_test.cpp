// Sent, posted and timer messages between threads, and the queue's order.
#include <atomic>

#include <plat_testclock.h>

#include "internal/modal.h"
#include "user/input.h"
#include "user/state.h"
#include "user_test_support.h"

using namespace usertest;

namespace {

constexpr UINT kReading = WM_USER + 10;

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClass();
    ClearLog();
    gHandler = [](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
      if (msg != kReading) return false;
      *r = static_cast<LRESULT>(wp) * 2;
      return true;
    };
    window = TopLevel();
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    gHandler = nullptr;
    PlatUseRealClock();  // after the timer tests
  }
  HWND window = nullptr;
};

}  // namespace

TEST_F(Messages, CrossThreadSendRunsOnOwnerWhilePumpingAndReturnsResult) {
  std::atomic<LRESULT> result{0};
  std::thread sender([&] { result = SendMessageW(window, kReading, 21, 0); });
  ASSERT_TRUE(PumpUntil([&] { return result.load() != 0; }));
  sender.join();
  EXPECT_EQ(result, 42);
  auto seen = Seen({kReading});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].thread, std::this_thread::get_id());
}

TEST_F(Messages, CrossThreadSendIsServedInsideAModalLoopButNotInABusyWait) {
  std::atomic<bool> returned{false};
  std::thread sender([&] {
    SendMessageW(window, kReading, 1, 0);
    returned = true;
  });
  // A busy wait handles nothing: the sender stays blocked.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < end) {
  }
  EXPECT_FALSE(returned);
  EXPECT_TRUE(Seen({kReading}).empty());

  // A modal loop serves it; the handler ends the loop.
  bool done = false;
  gHandler = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == kReading) {
      EXPECT_FALSE(IsWindowEnabled(window));  // the owner is disabled meanwhile
      done = true;
    }
    return false;
  };
  plat::RunModalLoop(window, &done);
  sender.join();
  EXPECT_TRUE(returned);
  EXPECT_TRUE(IsWindowEnabled(window));
  EXPECT_EQ(Seen({kReading}).size(), 1u);
}

// Thread B's handler sends back to thread A while A waits in its own send to
// B: A serves it from inside its wait.
TEST_F(Messages, SendersSendingToEachOtherDoNotDeadlock) {
  std::atomic<HWND> other{nullptr};
  std::atomic<bool> stop{false};
  std::thread owner([&] {
    HWND w = TopLevel(L"Other", WS_OVERLAPPED);
    other = w;
    PumpUntil([&] { return stop.load(); }, 10000);
    DestroyWindow(w);
  });
  while (!other) std::this_thread::yield();
  HWND main = window;
  gHandler = [&](HWND hwnd, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (msg != kReading) return false;
    *r = hwnd == main ? 7 : SendMessageW(main, kReading, 0, 0) + 1;
    return true;
  };
  EXPECT_EQ(SendMessageW(other, kReading, 0, 0), 8);
  stop = true;
  owner.join();
}

// Waits until another thread's SendMessageW has reached the given queue.
static void WaitForASentMessage(const std::shared_ptr<plat::user::ThreadQueue>& queue) {
  while ([&] {
    plat::user::Lock lk(plat::user::Mutex());
    return queue->sent.empty();
  }())
    std::this_thread::yield();
}

// Sent first, then posted, then input, then paint, then the timer.
TEST_F(Messages, QueueOrderIsSentPostedInputPaintTimer) {
  Pump();
  ClearLog();
  SetFocus(window);
  SetTimer(window, 1, 10, nullptr);
  InvalidateRect(window, nullptr, FALSE);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  PostMessageW(window, WM_USER + 1, 0, 0);
  PostMessageW(window, WM_USER + 2, 0, 0);
  plat::input::Key('A', true, false, L'a');
  std::atomic<bool> sent{false};
  std::thread sender([&] {
    SendMessageW(window, kReading, 1, 0);
    sent = true;
  });
  WaitForASentMessage(plat::user::CurrentQueue());
  ClearLog();
  PumpUntil([&] { return !Seen({WM_TIMER}).empty(); });
  sender.join();
  KillTimer(window, 1);
  std::vector<UINT> order;
  for (auto& s : Seen({kReading, WM_USER + 1, WM_USER + 2, WM_KEYDOWN, WM_PAINT, WM_TIMER}))
    if (order.empty() || order.back() != s.msg) order.push_back(s.msg);
  std::vector<UINT> expected = {kReading, WM_USER + 1, WM_USER + 2, WM_KEYDOWN, WM_PAINT, WM_TIMER};
  ASSERT_GE(order.size(), expected.size());
  order.resize(expected.size());
  EXPECT_EQ(order, expected);
}

// Ticks missed while the thread was busy come as one message, not a burst;
// the next comes a full period after it was handled.
TEST_F(Messages, TimerTicksDoNotPileUp) {
  PlatUseManualClock();
  SetTimer(window, 1, 100, nullptr);
  Pump();
  ClearLog();
  PlatAdvanceClock(99);
  Pump();
  EXPECT_TRUE(Seen({WM_TIMER}).empty());
  PlatAdvanceClock(1000);  // ten periods while busy
  Pump();
  EXPECT_EQ(Seen({WM_TIMER}).size(), 1u);
  PlatAdvanceClock(99);
  Pump();
  EXPECT_EQ(Seen({WM_TIMER}).size(), 1u);
  PlatAdvanceClock(1);
  Pump();
  EXPECT_EQ(Seen({WM_TIMER}).size(), 2u);
  KillTimer(window, 1);
}

TEST_F(Messages, SetTimerWithTheSameIdReplacesThePeriod) {
  PlatUseManualClock();
  SetTimer(window, 1, 60000, nullptr);
  SetTimer(window, 1, 300, nullptr);
  ClearLog();
  PlatAdvanceClock(300);
  Pump();
  auto ticks = Seen({WM_TIMER});
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0].wParam, 1u);
  EXPECT_TRUE(KillTimer(window, 1));
  EXPECT_FALSE(KillTimer(window, 1));  // one timer, not two
  PlatAdvanceClock(60000);
  Pump();
  EXPECT_EQ(Seen({WM_TIMER}).size(), 1u);
}

TEST_F(Messages, GetMessageReturnsZeroWithTheQuitCodeAfterPostedMessages) {
  PostMessageW(window, WM_USER + 1, 0, 0);
  PostQuitMessage(3);
  MSG m;
  ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
  while (m.message != WM_USER + 1) ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
  while (GetMessageW(&m, nullptr, 0, 0)) {
  }
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 3u);
}

// A window filter of -1 takes the thread's own messages only; WM_QUIT comes
// whatever message range is asked for, but never to a window's filter.
TEST_F(Messages, PeekFiltersForThreadMessagesAndQuit) {
  Pump();
  PostMessageW(window, WM_USER + 6, 1, 0);
  PostThreadMessageW(GetCurrentThreadId(), WM_USER + 6, 2, 0);
  const HWND threadOnly = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, threadOnly, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, nullptr);
  EXPECT_EQ(m.wParam, 2u);
  EXPECT_FALSE(PeekMessageW(&m, threadOnly, 0, 0, PM_REMOVE)) << "the window's message stays";
  ASSERT_TRUE(PeekMessageW(&m, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 1u);

  PostQuitMessage(4);
  EXPECT_FALSE(PeekMessageW(&m, window, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 100, WM_USER + 100, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  ASSERT_TRUE(PeekMessageW(&m, threadOnly, WM_USER + 100, WM_USER + 100, PM_REMOVE));
  EXPECT_EQ(m.wParam, 4u);
  EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, PeekWithoutRemoveLeavesTheMessage) {
  Pump();
  PostMessageW(window, WM_USER + 5, 9, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 5, WM_USER + 5, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));
  EXPECT_EQ(m.wParam, 9u);
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));
}

// A sender is never left waiting on a thread that ended without pumping.
TEST_F(Messages, SendToAThreadThatEndsReturnsZero) {
  std::atomic<HWND> other{nullptr};
  std::atomic<bool> release{false};
  std::thread owner([&] {
    other = TopLevel(L"Leaving", WS_OVERLAPPED);
    while (!release) std::this_thread::yield();  // never pumps, then ends
    DestroyWindow(other);  // its own window, which no other thread can end
  });
  while (!other) std::this_thread::yield();
  std::atomic<bool> returned{false};
  LRESULT result = -5;
  std::thread sender([&] {
    result = SendMessageW(other, kReading, 1, 0);
    returned = true;
  });
  WaitForASentMessage(plat::user::QueueOf(GetWindowThreadProcessId(other, nullptr)));
  EXPECT_FALSE(returned);
  release = true;
  owner.join();
  sender.join();
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Seen({kReading}).empty());
}

namespace {

struct Reader {
  HWND target;
  std::atomic<bool> returned{false};
};

DWORD WINAPI SendOneReading(LPVOID p) {
  auto* r = static_cast<Reader*>(p);
  SendMessageW(r->target, kReading, 1, 0);
  r->returned = true;
  return 0;
}

}  // namespace

// A reader waiting in SendMessageW can be suspended; its message is still
// handled when the user-interface thread pumps, and the reader goes on only
// once resumed.
TEST_F(Messages, AReaderSuspendedWhileSendingStillHasItsMessageHandled) {
  Reader r{window};
  HANDLE t = CreateThread(nullptr, 0, SendOneReading, &r, 0, nullptr);
  WaitForASentMessage(plat::user::CurrentQueue());  // the reader is blocked in its send
  EXPECT_EQ(SuspendThread(t), 0u);
  ASSERT_TRUE(PumpUntil([] { return !Seen({kReading}).empty(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(r.returned) << "a suspended reader does not run on";
  EXPECT_EQ(ResumeThread(t), 1u);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(r.returned);
  CloseHandle(t);
}
