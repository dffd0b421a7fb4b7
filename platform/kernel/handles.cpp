// The handle table and the calling thread's last error.
#include <cerrno>
#include <unistd.h>
#include <unordered_map>

#include "kernel/objects.h"
#include "kernel/thread_object.h"

namespace plat {
namespace {

// All access to entries and handleCounts happens under lock.
struct Table {
  std::mutex lock;
  std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> entries;
  // Handle count per object, to know when its last handle goes.
  std::unordered_map<const KernelObject*, int> handleCounts;
  // Values start at 0x1000 and step by 4 and are never reused. They stay well clear of the pseudo
  // values near the top of the range.
  uintptr_t next = 0x1000;
};

Table& GetTable() {
  static Table* t = new Table;  // never destroyed: threads may outlive main
  return *t;
}

// Each thread keeps its own last error, so one thread's failure never overwrites another's code.
thread_local DWORD tLastError = 0;

// These are the pseudo handles for the current process and the current thread; neither is ever
// stored in the table.
const uintptr_t kCurrentProcess = static_cast<uintptr_t>(-1);
const uintptr_t kCurrentThread = static_cast<uintptr_t>(-2);

}  // namespace

// The handle count is per object, so handles made by DuplicateHandle for the same object share one
// count.
HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
  Table& t = GetTable();
  std::lock_guard<std::mutex> g(t.lock);
  uintptr_t value = t.next;
  t.next += 4;
  ++t.handleCounts[object.get()];
  t.entries.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE h) {
  uintptr_t value = reinterpret_cast<uintptr_t>(h);
  // The current-thread pseudo handle resolves to the calling thread's object without touching the
  // table.
  if (value == kCurrentThread) return CurrentThreadObject();
  Table& t = GetTable();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.entries.find(value);
  if (it == t.entries.end()) {
    tLastError = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  return it->second;
}

// Leaked on purpose in the same way as the table, so it stays usable while threads wind down.
std::mutex& WaitLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}

std::condition_variable_any& WaitChanged() {
  static std::condition_variable_any* cv = new std::condition_variable_any;
  return *cv;
}

DWORD ErrorFromErrno(int err) {
  switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENXIO:
    case ENODEV: return ERROR_FILE_NOT_FOUND;
    case EIO: return ERROR_IO_DEVICE;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ETIMEDOUT: return ERROR_SEM_TIMEOUT;
    case EXDEV: return ERROR_NOT_SUPPORTED;
    default: return ERROR_GEN_FAILURE;
  }
}

BOOL FailWithErrno() {
  tLastError = ErrorFromErrno(errno);
  return FALSE;
}

BOOL Fail(DWORD code) {
  tLastError = code;
  return FALSE;
}

}  // namespace plat

using namespace plat;

DWORD WINAPI GetLastError(void) { return tLastError; }
void WINAPI SetLastError(DWORD dwErrCode) { tLastError = dwErrCode; }

// The object is taken out of the table under the lock. OnLastHandleClosed runs only after the lock
// is released, so that callback can use the handle table without deadlocking on the non-recursive
// mutex.
BOOL WINAPI CloseHandle(HANDLE hObject) {
  if (reinterpret_cast<uintptr_t>(hObject) == kCurrentThread) return TRUE;  // a pseudo handle
  std::shared_ptr<KernelObject> object;
  bool last = false;
  {
    Table& t = GetTable();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.entries.find(reinterpret_cast<uintptr_t>(hObject));
    if (it == t.entries.end()) return Fail(ERROR_INVALID_HANDLE);
    object = std::move(it->second);
    t.entries.erase(it);
    auto c = t.handleCounts.find(object.get());
    if (--c->second == 0) {
      t.handleCounts.erase(c);
      last = true;
    }
  }
  // The moved-out reference keeps the object alive through the callback even though its table
  // entry is gone.
  if (last) object->OnLastHandleClosed();
  return TRUE;
}

BOOL WINAPI DuplicateHandle(HANDLE hSourceProcessHandle, HANDLE hSourceHandle, HANDLE hTargetProcessHandle,
                            LPHANDLE lpTargetHandle, DWORD dwDesiredAccess, BOOL bInheritHandle,
                            DWORD dwOptions) {
  (void)dwDesiredAccess;
  (void)bInheritHandle;
  // Only the current process is accepted as source and target; access rights and inheritance are
  // ignored.
  if (hSourceProcessHandle != GetCurrentProcess() || hTargetProcessHandle != GetCurrentProcess())
    return Fail(ERROR_INVALID_HANDLE);
  std::shared_ptr<KernelObject> object = LookupHandle(hSourceHandle);
  if (!object) return FALSE;
  HANDLE copy = AddHandle(object);
  if (lpTargetHandle) *lpTargetHandle = copy;
  // The copy is added before the source is closed, so the count never reaches zero in between and
  // OnLastHandleClosed does not fire.
  if (dwOptions & DUPLICATE_CLOSE_SOURCE) CloseHandle(hSourceHandle);
  return TRUE;
}

HANDLE WINAPI GetCurrentProcess(void) { return reinterpret_cast<HANDLE>(kCurrentProcess); }
DWORD WINAPI GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }
