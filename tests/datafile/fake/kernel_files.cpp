// Test-only file, folder and clock calls for the data-file tests while the
// platform layer does not provide them yet; compiles to nothing once it does.
#include <windows.h>

#ifndef GENERIC_READ
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "datafile/kernel_file_standin.h"

namespace {
// Each thread keeps its own last error. Only failing calls set it, so a later success leaves the
// earlier code in place.
thread_local DWORD tLastError = 0;

// Callers get a pointer to this heap object as the HANDLE; CloseHandle deletes it.
struct FakeFile {
  int fd;
};

// Backslashes become slashes, and a drive-lettered path goes under ZOZOZ_ROOT (or /tmp when unset)
// with the letter upper-cased as a folder. For example, "c:\DATA\OLD.T61" becomes
// "<root>/C/DATA/OLD.T61". Each WCHAR is narrowed to one char, and a path with no drive letter
// stays relative.
std::string MapPath(LPCWSTR name) {
  std::string path;
  for (const WCHAR* p = name; *p; ++p) path += *p == L'\\' ? '/' : static_cast<char>(*p);
  if (path.size() >= 2 && path[1] == ':') {
    const char* root = getenv("ZOZOZ_ROOT");
    path = std::string(root ? root : "/tmp") + "/" + static_cast<char>(toupper(path[0])) + path.substr(2);
  }
  return path;
}

// Turns errno into the number GetLastError will return; any errno not listed gives 31.
DWORD ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT: return 2;
    case EACCES: return 5;
    case EEXIST: return 80;
    case ENOSPC: return 112;
    default: return 31;
  }
}
}  // namespace

HANDLE WINAPI CreateFileW(LPCWSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD,
                          HANDLE) {
  // Write access opens write-only unless read is asked as well; with no write access the file is
  // read-only.
  int flags = (access & GENERIC_WRITE) ? ((access & GENERIC_READ) ? O_RDWR : O_WRONLY) : O_RDONLY;
  // OPEN_EXISTING and other unlisted dispositions add no flags, so a missing file fails with
  // ENOENT. Share mode, security and template are ignored.
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: break;
  }
  int fd = open(MapPath(name).c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) {
    tLastError = ErrorFromErrno(errno);
    return INVALID_HANDLE_VALUE;
  }
  return new FakeFile{fd};
}

// Reaching end of file succeeds with zero bytes read; only a read error returns FALSE and sets the
// last error.
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED) {
  ssize_t n = ::read(static_cast<FakeFile*>(file)->fd, buffer, toRead);
  if (read) *read = n > 0 ? static_cast<DWORD>(n) : 0;
  if (n < 0) tLastError = ErrorFromErrno(errno);
  return n >= 0;
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED) {
  ssize_t n = ::write(static_cast<FakeFile*>(file)->fd, buffer, toWrite);
  if (written) *written = n > 0 ? static_cast<DWORD>(n) : 0;
  if (n < 0) tLastError = ErrorFromErrno(errno);
  return n >= 0;
}

// Only the low 32-bit distance is used, and the new offset is returned cut to a DWORD.
DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, PLONG, DWORD method) {
  int whence = method == FILE_END ? SEEK_END : method == FILE_CURRENT ? SEEK_CUR : SEEK_SET;
  off_t at = lseek(static_cast<FakeFile*>(file)->fd, distance, whence);
  return at < 0 ? INVALID_SET_FILE_POINTER : static_cast<DWORD>(at);
}

BOOL WINAPI FlushFileBuffers(HANDLE file) { return fsync(static_cast<FakeFile*>(file)->fd) == 0; }

// Closes the descriptor and frees the FakeFile that CreateFileW made; it always reports success.
BOOL WINAPI CloseHandle(HANDLE object) {
  auto* file = static_cast<FakeFile*>(object);
  close(file->fd);
  delete file;
  return TRUE;
}

BOOL WINAPI CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
  std::string mapped = MapPath(path);
  while (mapped.size() > 1 && mapped.back() == '/') mapped.pop_back();
  if (mkdir(mapped.c_str(), 0755) != 0) {
    tLastError = ErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

DWORD WINAPI GetLastError(void) { return tLastError; }

// Monotonic milliseconds, cut to 32 bits as a DWORD.
DWORD WINAPI GetTickCount(void) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<DWORD>(now.tv_sec * 1000ull + now.tv_nsec / 1000000);
}

// The real-time clock goes through localtime_r, so the TZ setting decides the hour. tm's 0-based
// month and years since 1900 become SYSTEMTIME's 1-12 and the full year.
void WINAPI GetLocalTime(LPSYSTEMTIME time) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm local;
  localtime_r(&now.tv_sec, &local);
  time->wYear = static_cast<WORD>(local.tm_year + 1900);
  time->wMonth = static_cast<WORD>(local.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  time->wDay = static_cast<WORD>(local.tm_mday);
  time->wHour = static_cast<WORD>(local.tm_hour);
  time->wMinute = static_cast<WORD>(local.tm_min);
  time->wSecond = static_cast<WORD>(local.tm_sec);
  time->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}
#endif
