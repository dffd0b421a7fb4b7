// Threads and their cooperative suspension.
//
// SuspendThread never stops a thread at an arbitrary point: it raises the
// target's suspend count and waits until the target is stopped. A thread
// stops at its next Checkpoint, or counts as stopped while it is blocked
// inside a BlockingScope (and stops when the block ends). A thread holding a
// critical section is never stopped, so a suspended thread never leaves a
// lock taken that the suspender may need.
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "internal/threads.h"
#include "kernel/thread_object.h"

namespace plat {
namespace {

// Set at the start of a CreateThread thread, or made on first use by CurrentThreadObject for any
// other thread.
thread_local std::shared_ptr<ThreadObject> tSelf;

struct WakeFd {
  int fd = -1;
  // Runs when the thread ends, closing that thread's eventfd.
  ~WakeFd() {
    if (fd >= 0) close(fd);
  }
};
thread_local WakeFd tWake;

// Thrown by ExitThread to unwind to the thread's start.
struct ThreadExit {
  DWORD code;
};

// A blocked thread that holds a critical section does not count as stopped. SuspendThread keeps
// waiting until that thread lets go of the lock and parks.
bool Stopped(const ThreadObject& t) { return t.parked || (t.blockingDepth > 0 && t.locksHeld == 0); }

// Parking never happens inside a blocking scope, since the thread already counts as stopped there.
// It parks when the outermost scope ends.
bool MayPark(const ThreadObject& t) { return t.suspendCount > 0 && t.locksHeld == 0 && t.blockingDepth == 0; }

// The caller must hold t.m in lk. notify_all wakes a SuspendThread waiting for Stopped. The wait
// lasts until ResumeThread brings the count to 0.
void Park(ThreadObject& t, std::unique_lock<std::mutex>& lk) {
  t.parked = true;
  t.cv.notify_all();
  t.cv.wait(lk, [&] { return t.suspendCount == 0; });
  t.parked = false;
}

// finished and exitCode are set under WaitLock for the wait functions. t->cv is then notified
// under t->m, so a SuspendThread that has just tested finished is already waiting and cannot miss
// the wake-up.
void Finish(const std::shared_ptr<ThreadObject>& t, DWORD code) {
  {
    std::lock_guard<std::mutex> g(WaitLock());
    t->finished = true;
    t->exitCode = code;
  }
  WaitChanged().notify_all();
  std::lock_guard<std::mutex> g(t->m);
  t->cv.notify_all();
}

}  // namespace

std::shared_ptr<ThreadObject> CurrentThreadObject() {
  if (!tSelf) {
    tSelf = std::make_shared<ThreadObject>();
    // Threads not made by CreateThread get their id from gettid here, and startedByLayer stays
    // false.
    tSelf->id = static_cast<DWORD>(syscall(SYS_gettid));
  }
  return tSelf;
}

void IoWaiter::Abort(DWORD code) {
  DWORD none = 0;
  // Only the first reason is kept, since the exchange stores only over 0. A later Abort still
  // wakes the call.
  abortCode.compare_exchange_strong(none, code);
  Wake();
}

void IoWaiter::Wake() {
  uint64_t one = 1;
  // Each write adds 1 to the eventfd counter, so several wakes before a drain leave one readable
  // state.
  if (write(wakeFd, &one, sizeof one) < 0) {
    // The counter cannot overflow in practice; nothing else to do.
  }
}

int ThreadWakeFd() {
  // Non-blocking, so the drain loop ends once the counter is empty instead of blocking.
  if (tWake.fd < 0) tWake.fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  return tWake.fd;
}

void DrainThreadWakeFd() {
  uint64_t value;
  if (tWake.fd >= 0) {
    while (read(tWake.fd, &value, sizeof value) > 0) {
    }
  }
}

// Called with +1 after a lock is taken and -1 after it is released. When the count falls to zero
// with a suspension pending, the thread parks right here.
void AddLockHeld(int delta) {
  ThreadObject& t = *CurrentThreadObject();
  std::unique_lock<std::mutex> lk(t.m);
  t.locksHeld += delta;
  if (MayPark(t)) Park(t, lk);
}

void Checkpoint() {
  // Drawing and message calls come by the thousand: nobody asked this
  // thread to stop, so nothing is locked.
  if (tSelf && tSelf->suspendCount.load(std::memory_order_acquire) == 0) return;
  ThreadObject& t = *CurrentThreadObject();
  std::unique_lock<std::mutex> lk(t.m);
  if (MayPark(t)) Park(t, lk);
}

BlockingScope::BlockingScope() {
  ThreadObject& t = *CurrentThreadObject();
  std::lock_guard<std::mutex> g(t.m);
  // Entering the first level notifies, so a SuspendThread already waiting sees that the thread now
  // counts as stopped.
  if (++t.blockingDepth == 1) t.cv.notify_all();
}

BlockingScope::~BlockingScope() {
  ThreadObject& t = *CurrentThreadObject();
  std::unique_lock<std::mutex> lk(t.m);
  --t.blockingDepth;
  // Leaving the outermost scope with a suspension pending parks before returning, so a suspended
  // thread does no more work after its block ends.
  if (MayPark(t)) Park(t, lk);
}

}  // namespace plat

using namespace plat;

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                           LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                           LPDWORD lpThreadId) {
  (void)lpThreadAttributes;
  (void)dwStackSize;
  if (!lpStartAddress) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto t = std::make_shared<ThreadObject>();
  t->startedByLayer = true;
  // The new thread parks at its first Checkpoint, before the start routine runs, until
  // ResumeThread.
  if (dwCreationFlags & CREATE_SUSPENDED) t->suspendCount = 1;
  // These live on the creator's stack. The thread uses them only inside the guarded block, and the
  // creator waits for started before returning.
  std::mutex idLock;
  std::condition_variable idKnown;
  bool started = false;
  try {
    std::thread([t, lpStartAddress, lpParameter, &idLock, &idKnown, &started] {
      tSelf = t;
      {
        std::lock_guard<std::mutex> g(idLock);
        t->id = static_cast<DWORD>(syscall(SYS_gettid));
        started = true;
        idKnown.notify_all();
      }
      Checkpoint();
      DWORD code;
      try {
        code = lpStartAddress(lpParameter);
      } catch (const ThreadExit& e) {
        code = e.code;
      }
      Finish(t, code);
    }).detach();
  } catch (const std::system_error&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  {
    std::unique_lock<std::mutex> lk(idLock);
    idKnown.wait(lk, [&] { return started; });
  }
  // The id is the kernel thread id, known by now because the creator waited for started.
  if (lpThreadId) *lpThreadId = t->id;
  return AddHandle(t);
}

HANDLE WINAPI GetCurrentThread(void) { return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(-2)); }

DWORD WINAPI GetCurrentThreadId(void) { return CurrentThreadObject()->id; }

DWORD WINAPI GetThreadId(HANDLE Thread) {
  auto t = LookupAs<ThreadObject>(Thread, ObjectKind::Thread);
  // An unknown handle gives 0.
  return t ? t->id : 0;
}

DWORD WINAPI SuspendThread(HANDLE hThread) {
  auto t = LookupAs<ThreadObject>(hThread, ObjectKind::Thread);
  if (!t) return static_cast<DWORD>(-1);
  // A thread suspending itself parks at once, unless it holds a lock or is in a blocking scope;
  // then it parks at the next checkpoint. The previous count is returned either way.
  if (t == CurrentThreadObject()) {
    std::unique_lock<std::mutex> lk(t->m);
    DWORD previous = static_cast<DWORD>(t->suspendCount++);
    if (MayPark(*t)) Park(*t, lk);
    return previous;
  }
  // While waiting, the suspender itself counts as stopped, so another thread suspending it does
  // not wait on it.
  BlockingScope waiting;
  {
    std::unique_lock<std::mutex> lk(t->m);
    DWORD previous = static_cast<DWORD>(t->suspendCount++);
    // A finished thread never stops; it can no longer run either.
    t->cv.wait(lk, [&] {
      if (Stopped(*t) || t->suspendCount == 0) return true;
      std::lock_guard<std::mutex> g(WaitLock());
      return t->finished;
    });
    return previous;
  }
}

DWORD WINAPI ResumeThread(HANDLE hThread) {
  auto t = LookupAs<ThreadObject>(hThread, ObjectKind::Thread);
  if (!t) return static_cast<DWORD>(-1);
  std::lock_guard<std::mutex> g(t->m);
  DWORD previous = static_cast<DWORD>(t->suspendCount);
  // The count never goes below 0; resuming a thread that is not suspended returns 0. Only the step
  // down to 0 wakes the thread.
  if (t->suspendCount > 0 && --t->suspendCount == 0) t->cv.notify_all();
  return previous;
}

BOOL WINAPI GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  auto t = LookupAs<ThreadObject>(hThread, ObjectKind::Thread);
  if (!t) return FALSE;
  std::lock_guard<std::mutex> g(WaitLock());
  // The exit code stays STILL_ACTIVE until Finish runs.
  if (lpExitCode) *lpExitCode = t->exitCode;
  return TRUE;
}

void WINAPI ExitThread(DWORD dwExitCode) {
  auto self = CurrentThreadObject();
  // Threads from CreateThread unwind by exception back to their start. Adopted threads finish here
  // and end with pthread_exit.
  if (self->startedByLayer) throw ThreadExit{dwExitCode};
  Finish(self, dwExitCode);
  pthread_exit(nullptr);
}

void WINAPI ExitProcess(UINT uExitCode) {
  // Other threads keep running until the process ends, so static
  // destructors must not run under them.
  std::fflush(nullptr);
  _exit(static_cast<int>(uExitCode));
}

// ---------------------------------------------------------------- critical sections
namespace {

struct CriticalSection {
  std::mutex m;
  std::condition_variable cv;
  // owner is a thread id, 0 when free; count is the recursion depth.
  DWORD owner = 0;
  int count = 0;
};

CriticalSection* Impl(LPCRITICAL_SECTION cs) { return static_cast<CriticalSection*>(cs->Impl); }

bool TryTake(CriticalSection& c, DWORD me) {
  std::lock_guard<std::mutex> g(c.m);
  // Taking is recursive: the owner may take again, and count grows each time.
  if (c.count != 0 && c.owner != me) return false;
  c.owner = me;
  ++c.count;
  return true;
}

}  // namespace

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  lpCriticalSection->Impl = new CriticalSection;
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  CriticalSection& c = *Impl(lpCriticalSection);
  DWORD me = GetCurrentThreadId();
  for (;;) {
    // A checkpoint before each try lets a suspension stop the thread while it contends, because no
    // lock is held yet.
    Checkpoint();
    if (TryTake(c, me)) {
      AddLockHeld(1);
      return;
    }
    // lk is declared after this scope, so it unlocks c.m first. Any parking in the scope's
    // destructor therefore happens without c.m held.
    BlockingScope waiting;
    std::unique_lock<std::mutex> lk(c.m);
    // Waking on count 0 only leads to a retry, since another thread may take the section first.
    c.cv.wait(lk, [&] { return c.count == 0; });
  }
}

BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  // Unlike Enter, there is no checkpoint here.
  if (!TryTake(*Impl(lpCriticalSection), GetCurrentThreadId())) return FALSE;
  AddLockHeld(1);
  return TRUE;
}

void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  CriticalSection& c = *Impl(lpCriticalSection);
  {
    std::lock_guard<std::mutex> g(c.m);
    // A release by a thread that does not own the section, or of a free section, is ignored and
    // changes nothing.
    if (c.count == 0 || c.owner != GetCurrentThreadId()) return;
    if (--c.count == 0) {
      c.owner = 0;
      c.cv.notify_all();
    }
  }
  // Runs after c.m is released, so parking here does not block others on this section.
  AddLockHeld(-1);
}

void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  delete Impl(lpCriticalSection);
  lpCriticalSection->Impl = nullptr;
}

// ---------------------------------------------------------------- interlocked
LONG WINAPI InterlockedExchange(LONG volatile* Target, LONG Value) {
  // These GCC builtins are sequentially consistent. Increment and Decrement return the new value;
  // ExchangeAdd returns the old one.
  return __atomic_exchange_n(Target, Value, __ATOMIC_SEQ_CST);
}
LONG WINAPI InterlockedIncrement(LONG volatile* Addend) { return __atomic_add_fetch(Addend, 1, __ATOMIC_SEQ_CST); }
LONG WINAPI InterlockedDecrement(LONG volatile* Addend) { return __atomic_sub_fetch(Addend, 1, __ATOMIC_SEQ_CST); }
LONG WINAPI InterlockedExchangeAdd(LONG volatile* Addend, LONG Value) {
  return __atomic_fetch_add(Addend, Value, __ATOMIC_SEQ_CST);
}
LONG WINAPI InterlockedCompareExchange(LONG volatile* Destination, LONG Exchange, LONG Comparand) {
  // On failure, the builtin writes the current value into Comparand; on success, Comparand already
  // equals it. Either way, the value before the call is returned.
  __atomic_compare_exchange_n(Destination, &Comparand, Exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return Comparand;
}
