// Disk files: opening with Windows dispositions and in-process share modes,
// and I/O against the handle's shared file pointer.
//
// Every ReadFile, WriteFile and pointer move holds the file's lock for the
// whole call, so one WriteFile is never interleaved with another call on the
// same file object. A write the disk does not take completely fails with its
// error code; it is never reported as done.
#include "kernel/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "internal/threads.h"
#include "kernel/objects.h"
#include "kernel/paths.h"
#include "kernel/serial.h"

namespace plat {
namespace {

// A requested right counts as read or write when any of these bits is set, so GENERIC_ALL counts
// as both.
const DWORD kReadRights = GENERIC_READ | GENERIC_ALL | 0x0001;         // FILE_READ_DATA
const DWORD kWriteRights = GENERIC_WRITE | GENERIC_ALL | 0x0002 | 0x0004;  // FILE_WRITE_DATA, FILE_APPEND_DATA

// Identifies the file itself rather than its path, so two names or links to one file share one
// list of openings.
struct FileKey {
  dev_t dev;
  ino_t ino;
  bool operator<(const FileKey& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};

// One live open of a file: what it asked for, what it lets later opens do, and the FileObject it
// belongs to, which removes it on last close.
struct Opening {
  DWORD access;
  DWORD share;
  const void* owner;
};

// Never destroyed: reader threads may still close files while the process
// exits.
std::mutex& ShareLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
// The openings of each file, guarded by ShareLock(). A key is erased once its list is empty.
std::map<FileKey, std::vector<Opening>>& Openings() {
  static auto* o = new std::map<FileKey, std::vector<Opening>>;
  return *o;
}

// The check runs both ways. The new access must be allowed by each existing share mode, and each
// existing access by the new share mode. For example, an existing GENERIC_READ open with
// FILE_SHARE_READ refuses a new GENERIC_WRITE open. An empty list accepts anything.
bool Compatible(const std::vector<Opening>& existing, DWORD access, DWORD share) {
  for (const Opening& o : existing) {
    if ((access & kReadRights) && !(o.share & FILE_SHARE_READ)) return false;
    if ((access & kWriteRights) && !(o.share & FILE_SHARE_WRITE)) return false;
    if ((o.access & kReadRights) && !(share & FILE_SHARE_READ)) return false;
    if ((o.access & kWriteRights) && !(share & FILE_SHARE_WRITE)) return false;
  }
  return true;
}

class FileObject : public KernelObject {
 public:
  FileObject(int f, FileKey k, DWORD a) : KernelObject(ObjectKind::File), fd(f), key(k), access(a) {}
  ~FileObject() override { close(fd); }
  // Removes only this object's opening and drops the key when none remain. Under the same lock, it
  // unlinks the path for FILE_FLAG_DELETE_ON_CLOSE. The descriptor stays open until the destructor
  // runs.
  void OnLastHandleClosed() override {
    std::lock_guard<std::mutex> g(ShareLock());
    auto it = Openings().find(key);
    if (it == Openings().end()) return;
    auto& v = it->second;
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i].owner == this) {
        v.erase(v.begin() + static_cast<long>(i));
        break;
      }
    }
    if (v.empty()) Openings().erase(it);
    if (!deletePath.empty()) unlink(deletePath.c_str());
  }
  const int fd;
  const FileKey key;
  const DWORD access;
  std::string deletePath;  // FILE_FLAG_DELETE_ON_CLOSE
  // Serializes reads, writes, seeks and truncation on the descriptor's single file pointer.
  std::mutex io;
};

// Access with neither read nor write bits opens read-only. Truncation is never requested here (no
// O_TRUNC): OpenDiskFile truncates with ftruncate only after the share check passes.
int OpenFlags(DWORD access, DWORD disposition, DWORD flags) {
  int f = O_CLOEXEC;
  bool r = access & kReadRights, w = access & kWriteRights;
  f |= r && w ? O_RDWR : w ? O_WRONLY : O_RDONLY;
  if (disposition == CREATE_NEW) f |= O_CREAT | O_EXCL;
  if (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) f |= O_CREAT;
  if (flags & FILE_FLAG_WRITE_THROUGH) f |= O_DSYNC;
  return f;
}

HANDLE OpenDiskFile(LPCWSTR name, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  // Truncating an existing file requires write access.
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
      (disposition == TRUNCATE_EXISTING && !(access & kWriteRights))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string host;
  if (!MapPath(name, &host)) return INVALID_HANDLE_VALUE;
  // FILE_ATTRIBUTE_READONLY only sets the mode of a file this call creates.
  mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;

  // Held from the existence check until the opening is registered, so two concurrent opens of one
  // file always see each other's share modes.
  std::lock_guard<std::mutex> g(ShareLock());
  struct stat before;
  // Taken before open, because O_CREAT would make the file exist. It decides whether CREATE_ALWAYS
  // truncates and whether ERROR_ALREADY_EXISTS is reported.
  bool existed = stat(host.c_str(), &before) == 0;
  int fd = open(host.c_str(), OpenFlags(access, disposition, flags), mode);
  if (fd < 0) {
    SetLastError(errno == ENOENT ? NotFoundCode(host) : ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  fstat(fd, &st);
  // POSIX lets a directory be opened read-only; it is refused here with ERROR_ACCESS_DENIED.
  if (S_ISDIR(st.st_mode)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  FileKey key{st.st_dev, st.st_ino};
  // operator[] creates an empty list for a file not yet open, so every failure path below erases
  // the key while the list is still empty.
  auto& openings = Openings()[key];
  // Checked before any truncation, so a refused open never destroys data.
  if (!Compatible(openings, access, share)) {
    close(fd);
    if (openings.empty()) Openings().erase(key);
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  // CREATE_ALWAYS truncates only a file that already existed, since a newly created one is already
  // empty.
  if ((disposition == CREATE_ALWAYS && existed) || disposition == TRUNCATE_EXISTING) {
    if (ftruncate(fd, 0) != 0) {
      DWORD code = ErrorFromErrno(errno);
      close(fd);
      if (openings.empty()) Openings().erase(key);
      SetLastError(code);
      return INVALID_HANDLE_VALUE;
    }
  }
  auto file = std::make_shared<FileObject>(fd, key, access);
  if (flags & FILE_FLAG_DELETE_ON_CLOSE) file->deletePath = host;
  // Registered before the handle exists. The owner pointer lets OnLastHandleClosed find exactly
  // this entry among several opens of one file.
  openings.push_back(Opening{access, share, file.get()});
  HANDLE h = AddHandle(file);
  // Even on success, CREATE_ALWAYS or OPEN_ALWAYS on an existing file leaves ERROR_ALREADY_EXISTS
  // as the last error.
  SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                       : ERROR_SUCCESS);
  return h;
}

std::shared_ptr<FileObject> LookupFile(HANDLE h) { return LookupAs<FileObject>(h, ObjectKind::File); }

// Reads until count bytes arrive or end of file is reached, retrying interrupted reads. *done
// accumulates, so on an error it still holds the bytes read before it.
BOOL FileRead(FileObject& f, void* buffer, DWORD count, DWORD* done) {
  if (!(f.access & kReadRights)) return Fail(ERROR_ACCESS_DENIED);
  std::lock_guard<std::mutex> g(f.io);
  char* p = static_cast<char*>(buffer);
  while (*done < count) {
    ssize_t n = read(f.fd, p + *done, count - *done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FailWithErrno();
    }
    if (n == 0) break;  // end of file: success with fewer bytes
    *done += static_cast<DWORD>(n);
  }
  return TRUE;
}

BOOL FileWrite(FileObject& f, const void* buffer, DWORD count, DWORD* done) {
  if (!(f.access & kWriteRights)) return Fail(ERROR_ACCESS_DENIED);
  std::lock_guard<std::mutex> g(f.io);
  const char* p = static_cast<const char*>(buffer);
  while (*done < count) {
    ssize_t n = write(f.fd, p + *done, count - *done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FailWithErrno();
    }
    // A write that takes zero bytes would otherwise loop forever, so it fails instead of being
    // reported as done.
    if (n == 0) return Fail(ERROR_WRITE_FAULT);
    *done += static_cast<DWORD>(n);
  }
  return TRUE;
}

bool Seek(HANDLE hFile, LONGLONG distance, DWORD method, LONGLONG* position) {
  auto f = LookupFile(hFile);
  if (!f) return false;
  int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
  // An unknown move method is refused before the file lock is taken.
  if (whence < 0) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> g(f->io);
  // One system call; a move before the start is refused by the system
  // (EINVAL, the method being valid) and leaves the pointer where it was.
  off_t pos = lseek(f->fd, static_cast<off_t>(distance), whence);
  if (pos < 0) return errno == EINVAL ? Fail(ERROR_NEGATIVE_SEEK) : FailWithErrno();
  *position = pos;
  return true;
}

}  // namespace

// True only when the file has a live opening that denies FILE_SHARE_DELETE. A missing file, or one
// with no openings, never blocks deletion.
bool FileBlocksDelete(const std::string& hostPath) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return false;
  std::lock_guard<std::mutex> g(ShareLock());
  auto it = Openings().find(FileKey{st.st_dev, st.st_ino});
  if (it == Openings().end()) return false;
  for (const Opening& o : it->second)
    if (!(o.share & FILE_SHARE_DELETE)) return true;
  return false;
}

}  // namespace plat

using namespace plat;

HANDLE WINAPI CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
  (void)lpSecurityAttributes;
  (void)hTemplateFile;
  Checkpoint();
  int port;
  // Serial port names bypass the disk path. Only OPEN_EXISTING is accepted, and the access and
  // share modes are not passed on.
  if (IsSerialName(lpFileName, &port)) {
    if (dwCreationDisposition != OPEN_EXISTING) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
    }
    return OpenSerialPort(port);
  }
  return OpenDiskFile(lpFileName, dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes);
}

BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
                     LPOVERLAPPED lpOverlapped) {
  Checkpoint();
  DWORD done = 0;
  // The count is zeroed before validation, so a call refused early reports 0. Overlapped I/O is
  // refused, and a null buffer is allowed only for zero bytes.
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  if (lpOverlapped || (!lpBuffer && nNumberOfBytesToRead)) return Fail(ERROR_INVALID_PARAMETER);
  auto o = LookupHandle(hFile);
  if (!o) return FALSE;
  BOOL ok;
  if (o->kind == ObjectKind::File)
    ok = FileRead(static_cast<FileObject&>(*o), lpBuffer, nNumberOfBytesToRead, &done);
  else if (o->kind == ObjectKind::Serial)
    ok = SerialRead(*o, lpBuffer, nNumberOfBytesToRead, &done);
  else
    ok = Fail(ERROR_INVALID_HANDLE);
  // Reported on failure too: the bytes transferred before the error.
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
  return ok;
}

BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
                      LPOVERLAPPED lpOverlapped) {
  Checkpoint();
  DWORD done = 0;
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  if (lpOverlapped || (!lpBuffer && nNumberOfBytesToWrite)) return Fail(ERROR_INVALID_PARAMETER);
  auto o = LookupHandle(hFile);
  if (!o) return FALSE;
  BOOL ok;
  if (o->kind == ObjectKind::File)
    ok = FileWrite(static_cast<FileObject&>(*o), lpBuffer, nNumberOfBytesToWrite, &done);
  else if (o->kind == ObjectKind::Serial)
    ok = SerialWrite(*o, lpBuffer, nNumberOfBytesToWrite, &done);
  else
    ok = Fail(ERROR_INVALID_HANDLE);
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
  return ok;
}

DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  Checkpoint();
  // With a high part, the two 32-bit halves form one signed 64-bit distance; without one, the low
  // value is sign-extended. For example, high -1 with low 0xFFFFFFFE gives -2.
  LONGLONG distance = lpDistanceToMoveHigh
                          ? static_cast<LONGLONG>((static_cast<uint64_t>(static_cast<uint32_t>(*lpDistanceToMoveHigh)) << 32) |
                                                  static_cast<uint32_t>(lDistanceToMove))
                          : lDistanceToMove;
  LONGLONG position = 0;
  if (!Seek(hFile, distance, dwMoveMethod, &position)) return INVALID_SET_FILE_POINTER;
  if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = static_cast<LONG>(position >> 32);
  // INVALID_SET_FILE_POINTER can also be the true low half of a large position, so success clears
  // the last error to let callers tell the two apart.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(position);
}

BOOL WINAPI SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                             DWORD dwMoveMethod) {
  Checkpoint();
  LONGLONG position = 0;
  if (!Seek(hFile, liDistanceToMove.QuadPart, dwMoveMethod, &position)) return FALSE;
  if (lpNewFilePointer) lpNewFilePointer->QuadPart = position;
  return TRUE;
}

BOOL WINAPI GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
  auto f = LookupFile(hFile);
  if (!f) return FALSE;
  struct stat st;
  if (fstat(f->fd, &st) != 0) return FailWithErrno();
  lpFileSize->QuadPart = st.st_size;
  return TRUE;
}

DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(hFile, &size)) return INVALID_FILE_SIZE;
  if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(size.QuadPart >> 32);
  // As with SetFilePointer, INVALID_FILE_SIZE can be a real low half, and the cleared last error
  // marks success.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size.QuadPart);
}

BOOL WINAPI FlushFileBuffers(HANDLE hFile) {
  Checkpoint();
  auto o = LookupHandle(hFile);
  if (!o) return FALSE;
  if (o->kind == ObjectKind::Serial) return SerialFlush(*o);
  if (o->kind != ObjectKind::File) return Fail(ERROR_INVALID_HANDLE);
  auto& f = static_cast<FileObject&>(*o);
  if (!(f.access & kWriteRights)) return Fail(ERROR_ACCESS_DENIED);
  // fdatasync runs without the file's io lock.
  BlockingScope syncing;  // may take long on a slow card; no lock is held
  if (fdatasync(f.fd) != 0) return FailWithErrno();
  return TRUE;
}

BOOL WINAPI SetEndOfFile(HANDLE hFile) {
  auto f = LookupFile(hFile);
  if (!f) return FALSE;
  if (!(f->access & kWriteRights)) return Fail(ERROR_ACCESS_DENIED);
  // Holding io keeps another call from moving the pointer between reading it and truncating at it.
  // A pointer past the end extends the file instead.
  std::lock_guard<std::mutex> g(f->io);
  off_t pos = lseek(f->fd, 0, SEEK_CUR);
  if (pos < 0 || ftruncate(f->fd, pos) != 0) return FailWithErrno();
  return TRUE;
}
