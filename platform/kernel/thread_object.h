// The kernel object of a thread: its suspension state, its exit and the
// synchronous I/O it is blocked in (for CancelSynchronousIo).
#pragma once

#include <atomic>

#include "kernel/objects.h"

namespace plat {

// A blocked synchronous I/O call. Whoever aborts it stores the reason and
// signals wakeFd, which the blocked call polls beside its device; Wake
// signals it without a reason, to have the call look at its device again.
struct IoWaiter {
  enum Kind { Read, Write, Event };
  Kind kind = Read;
  int wakeFd = -1;
  std::atomic<DWORD> abortCode{0};
  void Abort(DWORD code);
  void Wake();
};

// The calling thread's wake-up descriptor (an eventfd, made on first use).
int ThreadWakeFd();
// Empties the calling thread's wake-up descriptor.
void DrainThreadWakeFd();

class ThreadObject : public KernelObject {
 public:
  ThreadObject() : KernelObject(ObjectKind::Thread) {}
  DWORD id = 0;
  bool startedByLayer = false;  // by CreateThread, not adopted on first use

  // Suspension state, under m. The count is also read without the lock by
  // the thread itself, at each checkpoint: while it is 0 there is nothing to
  // stop for, and a suspension that arrives just after that read finds the
  // thread at its next checkpoint, as if it had just passed this one.
  std::mutex m;
  std::condition_variable cv;
  std::atomic<int> suspendCount{0};
  bool parked = false;
  int blockingDepth = 0;
  int locksHeld = 0;  // critical sections held: never stopped meanwhile

  // Under WaitLock().
  bool finished = false;
  DWORD exitCode = STILL_ACTIVE;

  // The synchronous I/O the thread is blocked in, under ioLock.
  std::mutex ioLock;
  IoWaiter* io = nullptr;
};

// Counts critical sections the calling thread holds; dropping to zero is a
// checkpoint.
void AddLockHeld(int delta);

}  // namespace plat
