// Names in folders: delete, rename, copy, folders, attributes, searches, and
// the program's own and temporary paths.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "internal/threads.h"
#include "kernel/files.h"
#include "kernel/objects.h"
#include "kernel/paths.h"

namespace plat {
namespace {

// Makes a completed rename durable: the folder entry reaches the disk too.
void SyncFolderOf(const std::string& host) {
  // Without a slash there is no folder part to open, so nothing is synced; if the folder cannot be
  // opened the sync is skipped and the caller still reports success.
  size_t slash = host.rfind('/');
  if (slash == std::string::npos) return;
  int fd = open(host.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Lets NotFoundCode choose the code for a missing entry, instead of the fixed ERROR_FILE_NOT_FOUND
// that ErrorFromErrno gives ENOENT; every other errno goes through the general mapping.
BOOL FailPath(const std::string& host) {
  return Fail(errno == ENOENT ? NotFoundCode(host) : ErrorFromErrno(errno));
}

// Only two bits come from the mode: folders get DIRECTORY and everything else ARCHIVE, and
// READONLY is added when the owner write bit is clear. Group and other bits are ignored.
DWORD Attributes(const struct stat& st) {
  DWORD a = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
  return a;
}

// The added constant moves the Unix epoch to the FILETIME epoch. For tv_sec 0 and tv_nsec 0, v is
// 116444736000000000, which is split into its low and high 32 bits.
FILETIME ToFileTime(const timespec& t) {
  // 100 ns units since 1601-01-01.
  uint64_t v = (static_cast<uint64_t>(t.tv_sec) + 11644473600ull) * 10000000ull + static_cast<uint64_t>(t.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)};
}

// '*' matches any run of characters, '?' any one; case does not matter.
bool Matches(const wchar_t* pattern, const wchar_t* name) {
  // On '*', each suffix of name is tried against the rest of the pattern, the empty suffix
  // included. For "*.txt" against "a.TXT", the suffix "a.TXT" fails at '.', while ".TXT" matches
  // case-insensitively.
  for (; *pattern; ++pattern, ++name) {
    if (*pattern == L'*') {
      for (const wchar_t* rest = name;; ++rest) {
        if (Matches(pattern + 1, rest)) return true;
        if (!*rest) return false;
      }
    }
    if (!*name) return false;
    if (*pattern != L'?' && towupper(static_cast<wint_t>(*pattern)) != towupper(static_cast<wint_t>(*name)))
      return false;
  }
  // The pattern is used up, so the match holds only if the name is used up too.
  return !*name;
}

// Holds a snapshot taken when the search opened, plus the index of the next entry to hand out. The
// mutex serializes FindNextFileW calls on one handle.
class FindObject : public KernelObject {
 public:
  FindObject() : KernelObject(ObjectKind::Find) {}
  std::mutex m;
  std::vector<WIN32_FIND_DATAW> found;
  size_t next = 0;
};

// Hands out the entry at next and then advances it. After the last entry, each call fails with
// ERROR_NO_MORE_FILES and leaves data untouched.
BOOL NextFound(HANDLE h, LPWIN32_FIND_DATAW data) {
  auto f = LookupAs<FindObject>(h, ObjectKind::Find);
  if (!f) return FALSE;
  std::lock_guard<std::mutex> g(f->m);
  if (f->next >= f->found.size()) return Fail(ERROR_NO_MORE_FILES);
  *data = f->found[f->next++];
  return TRUE;
}

// With no buffer or too small a buffer, this returns the size needed including the terminator. On
// success it returns the length without the terminator.
DWORD CopyOut(const std::wstring& s, DWORD size, LPWSTR buffer) {
  DWORD len = static_cast<DWORD>(s.size());
  if (!buffer || size <= len) return len + 1;
  std::copy(s.begin(), s.end(), buffer);
  buffer[len] = 0;
  return len;
}

}  // namespace
}  // namespace plat

using namespace plat;

// lstat examines a symbolic link itself rather than its target, so a link is unlinked. Folders are
// refused with ERROR_ACCESS_DENIED before the open-file sharing check runs.
BOOL WINAPI DeleteFileW(LPCWSTR lpFileName) {
  Checkpoint();
  std::string host;
  if (!MapPath(lpFileName, &host)) return FALSE;
  struct stat st;
  if (lstat(host.c_str(), &st) != 0) return FailPath(host);
  if (S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (FileBlocksDelete(host)) return Fail(ERROR_SHARING_VIOLATION);
  if (unlink(host.c_str()) != 0) return FailPath(host);
  return TRUE;
}

// The source's sharing check comes before any look at the target. Renaming a path onto itself
// skips the existence test. A folder target is refused even with MOVEFILE_REPLACE_EXISTING. EXDEV
// is reported as ERROR_NOT_SAME_DEVICE rather than the general ERROR_NOT_SUPPORTED.
BOOL WINAPI MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
  Checkpoint();
  std::string from, to;
  if (!MapPath(lpExistingFileName, &from) || !MapPath(lpNewFileName, &to)) return FALSE;
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return FailPath(from);
  if (FileBlocksDelete(from)) return Fail(ERROR_SHARING_VIOLATION);
  struct stat target;
  if (lstat(to.c_str(), &target) == 0 && !(from == to)) {
    if (!(dwFlags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
    if (S_ISDIR(target.st_mode) || FileBlocksDelete(to)) return Fail(ERROR_ACCESS_DENIED);
  }
  // rename() replaces the target in one step: a reader sees the old file or
  // the new one, never a part.
  if (rename(from.c_str(), to.c_str()) != 0) return Fail(errno == EXDEV ? ERROR_NOT_SAME_DEVICE : ErrorFromErrno(errno));
  // Only the target's folder is synced; the source folder entry is not.
  SyncFolderOf(to);
  return TRUE;
}

BOOL WINAPI MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
  return MoveFileExW(lpExistingFileName, lpNewFileName, 0);
}

// stat follows links when testing the target. Without bFailIfExists, an existing target is
// replaced by the final rename.
BOOL WINAPI CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
  Checkpoint();
  std::string from, to;
  if (!MapPath(lpExistingFileName, &from) || !MapPath(lpNewFileName, &to)) return FALSE;
  struct stat st;
  if (stat(to.c_str(), &st) == 0 && bFailIfExists) return Fail(ERROR_FILE_EXISTS);
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FailPath(from);
  // Copied under a temporary name and renamed, so a failed copy never
  // leaves a half-written target in place of a good one.
  std::string temp = to + ".copy~";
  // O_TRUNC empties any temporary left behind by an earlier run. The mode is 0666 less the umask,
  // not the source's mode.
  int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    close(in);
    return FailPath(to);
  }
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    // A read interrupted by a signal is retried, not treated as an error.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A read of zero bytes is end of file and counts as success; a negative read fails the copy.
      ok = n == 0;
      break;
    }
    // Loops over partial writes until all n bytes are out. A write that returns zero is taken as
    // failure, so the loop cannot spin.
    for (ssize_t put = 0; ok && put < n;) {
      ssize_t w = write(out, buf + put, static_cast<size_t>(n - put));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else put += w;
    }
    if (!ok) break;
  }
  // Saved before close can change errno; a later fdatasync or rename failure replaces it.
  int err = errno;
  close(in);
  // The data reaches the disk before the name can point at it, so a crash never leaves the target
  // holding unwritten blocks.
  if (ok && fdatasync(out) != 0) {
    ok = false;
    err = errno;
  }
  close(out);
  if (ok && rename(temp.c_str(), to.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  // Any failure removes the temporary file and leaves the old target untouched. A zero saved errno
  // is reported as ERROR_WRITE_FAULT.
  if (!ok) {
    unlink(temp.c_str());
    return Fail(err ? ErrorFromErrno(err) : ERROR_WRITE_FAULT);
  }
  SyncFolderOf(to);
  return TRUE;
}

BOOL WINAPI CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes) {
  (void)lpSecurityAttributes;
  Checkpoint();
  std::string host;
  if (!MapPath(lpPathName, &host)) return FALSE;
  // The mode is 0777 less the umask. EEXIST becomes ERROR_ALREADY_EXISTS rather than the general
  // ERROR_FILE_EXISTS, and ENOENT, meaning a missing parent, becomes ERROR_PATH_NOT_FOUND.
  if (mkdir(host.c_str(), 0777) != 0) {
    if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
    if (errno == ENOENT) return Fail(ERROR_PATH_NOT_FOUND);
    return FailWithErrno();
  }
  return TRUE;
}

BOOL WINAPI RemoveDirectoryW(LPCWSTR lpPathName) {
  Checkpoint();
  std::string host;
  if (!MapPath(lpPathName, &host)) return FALSE;
  // A path naming a file gives ERROR_DIRECTORY. A non-empty folder reaches FailPath and becomes
  // ERROR_DIR_NOT_EMPTY.
  if (rmdir(host.c_str()) != 0) return errno == ENOTDIR ? Fail(ERROR_DIRECTORY) : FailPath(host);
  return TRUE;
}

DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName) {
  Checkpoint();
  std::string host;
  if (!MapPath(lpFileName, &host)) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  // Unlike DeleteFileW, stat follows links, so a link reports its target's attributes.
  if (stat(host.c_str(), &st) != 0) {
    FailPath(host);
    return INVALID_FILE_ATTRIBUTES;
  }
  return Attributes(st);
}

HANDLE WINAPI FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
  Checkpoint();
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::wstring query = lpFileName;
  // The query splits at the last slash of either kind. "C:\Data\*.log" gives folder "C:\Data\" and
  // pattern "*.log". "C:*.txt" gives folder "C:" and pattern "*.txt". A bare "*.txt" searches ".".
  size_t cut = query.find_last_of(L"\\/");
  std::wstring folder = cut == std::wstring::npos ? (query.size() >= 2 && query[1] == L':' ? query.substr(0, 2) : L".")
                                                  : query.substr(0, cut + 1);
  std::wstring pattern = cut == std::wstring::npos ? (query.size() >= 2 && query[1] == L':' ? query.substr(2) : query)
                                                   : query.substr(cut + 1);
  // Without this, Matches would demand a literal dot, and names with no dot would not match "*.*".
  if (pattern == L"*.*") pattern = L"*";
  std::string host;
  if (!MapPath(folder.c_str(), &host)) return INVALID_HANDLE_VALUE;
  DIR* d = opendir(host.c_str());
  if (!d) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  auto find = std::make_shared<FindObject>();
  while (dirent* e = readdir(d)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    std::wstring name = FromUtf8(entry);
    // Names of MAX_PATH wide characters or more are skipped, so the zero-filled cFileName always
    // keeps a terminator.
    if (name.size() >= MAX_PATH || !Matches(pattern.c_str(), name.c_str())) continue;
    struct stat st;
    // Entries that cannot be stat'ed, such as dangling links, are left out of the results rather
    // than failing the search.
    if (stat((host + "/" + entry).c_str(), &st) != 0) continue;
    WIN32_FIND_DATAW data{};
    data.dwFileAttributes = Attributes(st);
    // There is no creation time to read, so the modification time fills it.
    data.ftCreationTime = ToFileTime(st.st_mtim);
    data.ftLastAccessTime = ToFileTime(st.st_atim);
    data.ftLastWriteTime = ToFileTime(st.st_mtim);
    data.nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
    data.nFileSizeLow = static_cast<DWORD>(st.st_size);
    std::copy(name.begin(), name.end(), data.cFileName);
    find->found.push_back(data);
  }
  closedir(d);
  // The readdir order is replaced by a case-insensitive name order.
  std::sort(find->found.begin(), find->found.end(), [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
    return lstrcmpiW(a.cFileName, b.cFileName) < 0;
  });
  // An empty result opens no handle and reports ERROR_FILE_NOT_FOUND.
  if (find->found.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE h = AddHandle(find);
  // This consumes the first entry, so the first FindNextFileW returns the second. The last error
  // is then reset.
  NextFound(h, lpFindFileData);
  SetLastError(ERROR_SUCCESS);
  return h;
}

BOOL WINAPI FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
  return NextFound(hFindFile, lpFindFileData);
}

// The kind check stops FindClose from closing a handle of any other kind.
BOOL WINAPI FindClose(HANDLE hFindFile) {
  if (!LookupAs<FindObject>(hFindFile, ObjectKind::Find)) return FALSE;
  return CloseHandle(hFindFile);
}

DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  (void)hModule;
  char exe[4096];
  // readlink does not terminate the string, so the returned length n bounds it. On failure a fixed
  // base name is used instead.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string base = n > 0 ? std::string(exe, static_cast<size_t>(n)) : "zozoz";
  // When there is no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole string is
  // kept.
  base = base.substr(base.rfind('/') + 1);
  std::wstring path = L"C:\\Program Files\\Zozoz\\" + FromUtf8(base) + L".exe";
  // The path is built first, but a null or empty buffer returns 0 without setting an error.
  if (!lpFilename || nSize == 0) return 0;
  DWORD len = static_cast<DWORD>(path.size());
  // The terminator needs one more slot than len. For a 30-character path with nSize 10, 9
  // characters are copied, the terminator goes at index 9, and 10 is returned.
  if (nSize <= len) {
    // Truncated and terminated, as Windows does.
    std::copy(path.begin(), path.begin() + nSize - 1, lpFilename);
    lpFilename[nSize - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  std::copy(path.begin(), path.end(), lpFilename);
  lpFilename[len] = 0;
  return len;
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName) {
  // Only the null name, meaning this program itself, is known. The handle returned is the address
  // of one static object, so it is non-null and the same on every call.
  if (lpModuleName) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  static HINSTANCE__ instance;
  return &instance;
}

DWORD WINAPI GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  std::string host;
  // The folder is created on each call with mode 0700. A failure, such as the folder already
  // existing, is ignored. A buffer of 8 is too small for the 8 characters plus terminator, so 9 is
  // returned.
  if (MapPath(L"C:\\Temp", &host)) mkdir(host.c_str(), 0700);
  return CopyOut(L"C:\\Temp\\", nBufferLength, lpBuffer);
}
