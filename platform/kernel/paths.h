// Windows paths mapped onto the host file system.
//
// "X:\a\b" lives at $ZOZOZ_ROOT/X/a/b (default ~/.local/share/zozoz);
// relative names start at the process's current folder. Existing names are
// found whatever their case. A name is data: ".." may not climb above its
// drive's root, so nothing a file name holds reaches outside the root.
#pragma once

#include <string>

#include <windows.h>

namespace plat {

// $ZOZOZ_ROOT, or ~/.local/share/zozoz when it is not set.
std::string RootDir();

// The host path of a Windows path; false with the last error set when the
// name is invalid (ERROR_INVALID_NAME, ERROR_PATH_NOT_FOUND) or would leave
// its drive (ERROR_ACCESS_DENIED).
bool MapPath(LPCWSTR windowsPath, std::string* hostPath);

// The absolute Windows form of a path ("C:\a\b"), checked as MapPath does.
bool AbsoluteWindowsPath(LPCWSTR windowsPath, std::wstring* absolute);

// ERROR_FILE_NOT_FOUND when the folder of hostPath exists, else
// ERROR_PATH_NOT_FOUND.
DWORD NotFoundCode(const std::string& hostPath);

std::string ToUtf8(const std::wstring& s);
std::wstring FromUtf8(const std::string& s);

// Case-insensitive comparison of names, as Windows compares file names.
bool SameName(const std::wstring& a, const std::wstring& b);

}  // namespace plat
