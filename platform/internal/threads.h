// Contract between the kernel's threads and every other area of the layer.
//
// Suspension is cooperative: SuspendThread marks the target and waits until it
// is parked. A thread parks at its next call into the layer (Checkpoint) or,
// when it is already blocked inside the layer (a read, a wait, a cross-thread
// send, a modal loop), counts as parked for as long as it stays blocked and
// parks before it returns. No layer lock may be held while parked.
//
// A thread holding a CRITICAL_SECTION is never parked (its Checkpoints and
// BlockingScopes do not count) until it leaves the last one, so a suspended
// thread never keeps a program lock that its suspender may need.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace plat {

// Called at the start of layer calls a thread makes often (I/O, messages,
// drawing). Parks the calling thread while it is suspended.
void Checkpoint();

// Brackets a blocking wait inside the layer. While a BlockingScope is alive
// the thread counts as parked; its destructor parks if a suspension arrived.
class BlockingScope {
 public:
  BlockingScope();
  ~BlockingScope();
  BlockingScope(const BlockingScope&) = delete;
  BlockingScope& operator=(const BlockingScope&) = delete;
};

// Milliseconds since the program started, on the active clock (the real
// monotonic clock, or a manual clock a test installed).
uint64_t ClockMs();
// True while a test drives the clock by hand.
bool ClockIsManual();

// Waits on cv (lk held) until notified or timeoutMs of the active clock have
// passed; 0xFFFFFFFF waits forever. Returns false on time-out. Spurious wake-ups
// may return true: callers re-check their condition.
bool ClockWait(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lk, uint32_t timeoutMs);
// The same on a plain condition variable: its notify takes no lock of its
// own, so a thread it wakes does not at once wait for the notifier.
bool ClockWait(std::condition_variable& cv, std::unique_lock<std::mutex>& lk, uint32_t timeoutMs);

}  // namespace plat
