// Mapping of Windows paths to host paths, and the current folder.
#include "kernel/paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <mutex>
#include <vector>

#include "internal/threads.h"
#include "kernel/objects.h"

namespace plat {
namespace {

// Never destroyed: other threads may still open files while the process
// exits.
std::mutex& CurrentLock() {
  // Every read or write of CurrentFolder happens under this lock, in Split, GetCurrentDirectoryW
  // and SetCurrentDirectoryW.
  static std::mutex* m = new std::mutex;
  return *m;
}
std::wstring& CurrentFolder() {
  // Only SetCurrentDirectoryW changes it, and always to an absolute "X:\..." form built by
  // AbsoluteWindowsPath, so Split can take its first two characters as the drive.
  static std::wstring* folder = new std::wstring(L"C:\\");
  return *folder;
}

}  // namespace

std::string RootDir() {
  // An empty ZOZOZ_ROOT counts as unset.
  const char* root = getenv("ZOZOZ_ROOT");
  if (root && *root) return root;
  const char* home = getenv("HOME");
  if (!home || !*home) {
    // When HOME is unset or empty, the password database is asked next, then /tmp.
    passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : "/tmp";
  }
  return std::string(home) + "/.local/share/zozoz";
}

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool ValidComponent(const std::wstring& c) {
  for (wchar_t ch : c) {
    // Separators never reach here because Split cuts at them.
    if (ch < 32 || ch == L'<' || ch == L'>' || ch == L':' || ch == L'"' || ch == L'|' || ch == L'?' || ch == L'*')
      return false;
  }
  return true;
}

// Splits an absolute or relative Windows path into its drive letter and
// components, with "." and ".." resolved. Windows drops trailing dots and
// spaces from names, so "FILE." is "FILE".
bool Split(LPCWSTR path, wchar_t* drive, std::vector<std::wstring>* parts) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  std::wstring p = path;
  // The long-path prefix is dropped, so "\\?\C:\a" maps as "C:\a".
  if (p.rfind(L"\\\\?\\", 0) == 0) p = p.substr(4);
  // UNC names ("\\server\share") are refused.
  if (p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) return Fail(ERROR_BAD_PATHNAME);
  std::wstring full;
  // A drive-relative form such as "D:x" is read from D's root, not from a current folder on D.
  if (p.size() >= 2 && p[1] == L':' && iswalpha(static_cast<wint_t>(p[0]))) {
    full = p;
  } else {
    std::lock_guard<std::mutex> g(CurrentLock());
    // A rooted name takes only the drive from the current folder: with "D:\x" current, "\a"
    // becomes "D:\a".
    if (!p.empty() && IsSeparator(p[0]))
      full = CurrentFolder().substr(0, 2) + p;
    else
      full = CurrentFolder() + L"\\" + p;
  }
  *drive = static_cast<wchar_t>(towupper(static_cast<wint_t>(full[0])));
  if (*drive < L'A' || *drive > L'Z') return Fail(ERROR_INVALID_NAME);
  parts->clear();
  std::wstring rest = full.substr(2);
  size_t i = 0;
  // The "<=" makes the text after the last separator a component too; empty components from
  // doubled separators are skipped. Example: rest "\a\..\b" gives "", "a", "..", "b", and parts
  // ends as {b}.
  while (i <= rest.size()) {
    size_t j = i;
    while (j < rest.size() && !IsSeparator(rest[j])) ++j;
    std::wstring c = rest.substr(i, j - i);
    i = j + 1;
    if (c == L"..") {
      // A ".." at the drive root fails instead of being ignored, so the mapped path stays inside
      // the drive's folder.
      if (parts->empty()) return Fail(ERROR_ACCESS_DENIED);
      parts->pop_back();
      continue;
    }
    while (!c.empty() && (c.back() == L'.' || c.back() == L' ')) c.pop_back();
    if (c.empty()) continue;
    if (!ValidComponent(c)) return Fail(ERROR_INVALID_NAME);
    parts->push_back(c);
  }
  return true;
}

bool Exists(const std::string& host) {
  struct stat st;
  // lstat counts a dangling symbolic link as existing.
  return lstat(host.c_str(), &st) == 0;
}

// The name in folder `dir` matching `name` case-insensitively: the exact
// name if present, else the first match in byte order, else `name` itself.
std::string FindName(const std::string& dir, const std::wstring& name) {
  std::string exact = ToUtf8(name);
  // The exact name is tried first, so the common case costs one lstat and no folder scan.
  if (Exists(dir + "/" + exact)) return exact;
  DIR* d = opendir(dir.c_str());
  // A folder that cannot be opened yields the name as given, so a later open reports it missing.
  if (!d) return exact;
  std::string best;
  while (dirent* e = readdir(d)) {
    std::string entry = e->d_name;
    // Taking the smallest byte-order match makes the choice independent of readdir's order.
    if (SameName(FromUtf8(entry), name) && (best.empty() || entry < best)) best = entry;
  }
  closedir(d);
  return best.empty() ? exact : best;
}

}  // namespace

std::string ToUtf8(const std::wstring& s) {
  // Four bytes per wide unit bounds the UTF-8 output; a failed conversion gives an empty string.
  std::string out(s.size() * 4 + 1, '\0');
  int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &out[0],
                              static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

std::wstring FromUtf8(const std::string& s) {
  std::wstring out(s.size() + 1, L'\0');
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &out[0],
                              static_cast<int>(out.size()));
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  // Names of different lengths never match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (towupper(static_cast<wint_t>(a[i])) != towupper(static_cast<wint_t>(b[i]))) return false;
  return true;
}

bool AbsoluteWindowsPath(LPCWSTR windowsPath, std::wstring* absolute) {
  wchar_t drive;
  std::vector<std::wstring> parts;
  if (!Split(windowsPath, &drive, &parts)) return false;
  *absolute = std::wstring(1, drive) + L":";
  for (auto& p : parts) *absolute += L"\\" + p;
  // A bare drive becomes "C:\".
  if (parts.empty()) *absolute += L"\\";
  return true;
}

bool MapPath(LPCWSTR windowsPath, std::string* hostPath) {
  wchar_t drive;
  std::vector<std::wstring> parts;
  if (!Split(windowsPath, &drive, &parts)) return false;
  std::string root = RootDir();
  std::string host = root;
  host += '/';
  host += static_cast<char>(drive);
  // Drive C always exists, as on Windows.
  if (drive == L'C' && !Exists(host)) {
    std::error_code ignored;
    std::filesystem::create_directories(host, ignored);
  }
  for (auto& p : parts) {
    // A missing name keeps the caller's case, so a new file is created as spelled.
    std::string name = FindName(host, p);
    host += '/';
    host += name;
  }
  *hostPath = host;
  return true;
}

DWORD NotFoundCode(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  std::string dir = slash == std::string::npos ? "." : hostPath.substr(0, slash);
  struct stat st;
  // A missing file in an existing folder is ERROR_FILE_NOT_FOUND; a missing folder is
  // ERROR_PATH_NOT_FOUND.
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

}  // namespace plat

using namespace plat;

DWORD WINAPI GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  std::lock_guard<std::mutex> g(CurrentLock());
  DWORD len = static_cast<DWORD>(CurrentFolder().size());
  // A buffer that is too small gets the size needed, terminator included: with "C:\a" and
  // nBufferLength 4, it returns 5. Success returns the length without the terminator.
  if (!lpBuffer || nBufferLength <= len) return len + 1;
  std::copy(CurrentFolder().begin(), CurrentFolder().end(), lpBuffer);
  lpBuffer[len] = 0;
  return len;
}

BOOL WINAPI SetCurrentDirectoryW(LPCWSTR lpPathName) {
  Checkpoint();
  std::wstring absolute;
  std::string host;
  // The absolute form is what gets stored; the host form is only used to check that the folder
  // exists.
  if (!AbsoluteWindowsPath(lpPathName, &absolute) || !MapPath(lpPathName, &host)) return FALSE;
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return Fail(NotFoundCode(host));
  if (!S_ISDIR(st.st_mode)) return Fail(ERROR_DIRECTORY);
  // The lock is held only for the store, after the checks.
  std::lock_guard<std::mutex> g(CurrentLock());
  CurrentFolder() = absolute;
  return TRUE;
}
