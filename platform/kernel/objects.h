// Kernel objects behind HANDLE values, shared by the kernel's files.
//
// One table maps handle values to reference-counted objects. Values grow and
// are never handed out twice, so a stale handle can only ever fail, never
// reach an object opened later. A call looks its object up once and keeps it
// alive for its own duration, so a CloseHandle from another thread never frees
// an object that is in use.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace plat {

enum class ObjectKind { File, Serial, Thread, Event, Find };

class KernelObject {
 public:
  explicit KernelObject(ObjectKind k) : kind(k) {}
  virtual ~KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;
  // The last handle to the object was closed; references held by calls in
  // progress may still keep it alive.
  virtual void OnLastHandleClosed() {}
  const ObjectKind kind;
};

HANDLE AddHandle(std::shared_ptr<KernelObject> object);
// The object behind h, or null with ERROR_INVALID_HANDLE set.
std::shared_ptr<KernelObject> LookupHandle(HANDLE h);
template <class T>
std::shared_ptr<T> LookupAs(HANDLE h, ObjectKind kind) {
  std::shared_ptr<KernelObject> o = LookupHandle(h);
  if (!o) return nullptr;
  if (o->kind != kind) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return std::static_pointer_cast<T>(o);
}

// Waitable objects (threads, events) share one lock and one condition, so a
// wait on several objects needs no more than that.
std::mutex& WaitLock();
std::condition_variable_any& WaitChanged();

// The Windows code for a POSIX errno value.
DWORD ErrorFromErrno(int err);
// Sets the last error from errno and returns FALSE.
BOOL FailWithErrno();
BOOL Fail(DWORD code);

// The calling thread's object (created for threads the layer did not start).
class ThreadObject;
std::shared_ptr<ThreadObject> CurrentThreadObject();

}  // namespace plat
