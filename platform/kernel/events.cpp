// Events and the waits on events and threads.
#include <vector>

#include "internal/threads.h"
#include "kernel/thread_object.h"

namespace plat {
namespace {

// A waitable flag. A manual-reset event stays signalled after a wait succeeds on it, while an
// auto-reset event is cleared by the one wait that takes it.
class EventObject : public KernelObject {
 public:
  EventObject(bool manual, bool initial) : KernelObject(ObjectKind::Event), manualReset(manual), signalled(initial) {}
  const bool manualReset;
  bool signalled;  // under WaitLock()
};

// Under WaitLock().
bool IsSignalled(const KernelObject& o) {
  // Only events and threads reach here, because WaitForMultipleObjects refuses every other kind.
  // So any object that is not an event is read as a thread, which counts as signalled once it has
  // finished.
  if (o.kind == ObjectKind::Event) return static_cast<const EventObject&>(o).signalled;
  return static_cast<const ThreadObject&>(o).finished;
}

// A successful wait clears an auto-reset event; manual-reset events and threads keep their state.
// Callers check and consume in the same hold of WaitLock(), so two waiters can never both take one
// auto-reset signal.
void Consume(KernelObject& o) {
  if (o.kind != ObjectKind::Event) return;
  auto& e = static_cast<EventObject&>(o);
  if (!e.manualReset) e.signalled = false;
}

BOOL SetSignal(HANDLE h, bool on) {
  auto e = LookupAs<EventObject>(h, ObjectKind::Event);
  if (!e) return FALSE;
  {
    std::lock_guard<std::mutex> g(WaitLock());
    e->signalled = on;
  }
  // Only setting wakes waiters, since a reset cannot satisfy any wait. The notification is sent
  // after the lock is released.
  if (on) WaitChanged().notify_all();
  return TRUE;
}

}  // namespace
}  // namespace plat

using namespace plat;

HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                           LPCWSTR lpName) {
  (void)lpEventAttributes;
  (void)lpName;  // events are never shared by name within this program
  SetLastError(ERROR_SUCCESS);
  return AddHandle(std::make_shared<EventObject>(bManualReset != FALSE, bInitialState != FALSE));
}

BOOL WINAPI SetEvent(HANDLE hEvent) { return SetSignal(hEvent, true); }

BOOL WINAPI ResetEvent(HANDLE hEvent) { return SetSignal(hEvent, false); }

// Every handle is looked up before anything is waited on, so a bad handle fails with nothing
// consumed. Wait-all consumes only when every object is signalled at once. Wait-any returns the
// lowest signalled index and consumes only that object: with {A, B} both auto-reset and signalled,
// it returns WAIT_OBJECT_0 and B stays signalled.
DWORD WINAPI WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds) {
  Checkpoint();
  if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || !lpHandles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<KernelObject>> objects;
  for (DWORD i = 0; i < nCount; ++i) {
    auto o = LookupHandle(lpHandles[i]);
    if (!o || (o->kind != ObjectKind::Event && o->kind != ObjectKind::Thread)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    objects.push_back(std::move(o));
  }
  // The deadline is fixed before blocking. With a zero timeout the objects are checked once and
  // WAIT_TIMEOUT follows; with INFINITE the deadline is never read.
  uint64_t deadline = ClockMs() + dwMilliseconds;
  BlockingScope waiting;
  std::unique_lock<std::mutex> lk(WaitLock());
  for (;;) {
    if (bWaitAll) {
      bool all = true;
      for (auto& o : objects) all = all && IsSignalled(*o);
      if (all) {
        for (auto& o : objects) Consume(*o);
        return WAIT_OBJECT_0;
      }
    } else {
      for (DWORD i = 0; i < nCount; ++i) {
        if (IsSignalled(*objects[i])) {
          Consume(*objects[i]);
          return WAIT_OBJECT_0 + i;
        }
      }
    }
    uint32_t remaining = INFINITE;
    if (dwMilliseconds != INFINITE) {
      uint64_t now = ClockMs();
      if (now >= deadline) return WAIT_TIMEOUT;
      remaining = static_cast<uint32_t>(deadline - now);
    }
    // ClockWait may return on a spurious wake-up or on a time-out alike, so the loop re-checks the
    // objects and the deadline each time.
    ClockWait(WaitChanged(), lk, remaining);
  }
}

DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  return WaitForMultipleObjects(1, &hHandle, FALSE, dwMilliseconds);
}
