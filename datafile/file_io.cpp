/*
 * Thin wrappers over the Win32 kernel calls that give the data-file code its file, folder and
 * clock services, each reducing the call's result to a success flag, a count or a 1/0 answer. A
 * recording handle is opened read-write with no sharing and created when absent; a reading handle
 * opens only an existing file and shares both read and write, so it can open a file another handle
 * already holds. Seeks and truncation pass no high word to SetFilePointer, so positions stay
 * within 32 bits.
 */
#include "datafile/file_io.h"

#include "datafile/datafile_clock.h"

HANDLE FileOpenForRecording(const WCHAR* path) {
  return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE FileOpenForReading(const WCHAR* path) {
  return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

int FileExists(const WCHAR* path) {
  if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return 1;
  // Not reachable for another reason than its absence: the name is still taken.
  DWORD error = GetLastError();
  // Any other error, such as a sharing or access failure, answers 1, so a caller looking for a
  // free name will not pick one that merely could not be inspected.
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : 1;
}

BOOL FileSeekEndAt(HANDLE file, DWORD* position) {
  *position = SetFilePointer(file, 0, nullptr, FILE_END);
  return *position != INVALID_SET_FILE_POINTER;
}

BOOL FileSeekEnd(HANDLE file) {
  DWORD position;
  return FileSeekEndAt(file, &position);
}

BOOL FileSeekStart(HANDLE file) {
  return SetFilePointer(file, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

BOOL FileWriteAll(HANDLE file, const void* bytes, DWORD length) {
  DWORD written = 0;
  return WriteFile(file, bytes, length, &written, nullptr) && written == length;
}

BOOL FileTruncateAt(HANDLE file, DWORD size) {
  return SetFilePointer(file, static_cast<LONG>(size), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
         SetEndOfFile(file);
}

BOOL FileDelete(const WCHAR* path) { return DeleteFileW(path); }

DWORD FileReadUpTo(HANDLE file, void* bytes, DWORD length) {
  DWORD read = 0;
  // A failed read and a read at end of file both return 0, so callers see the same result for
  // either.
  if (!ReadFile(file, bytes, length, &read, nullptr)) return 0;
  return read;
}

BOOL FileSync(HANDLE file) { return FlushFileBuffers(file); }

void FileClose(HANDLE file) { CloseHandle(file); }

void FileEnterFolder(const WCHAR* path) {
  CreateDirectoryW(path, nullptr);
  SetCurrentDirectoryW(path);
}

DWORD DataFileTick() { return GetTickCount(); }

void DataFileLocalTime(SYSTEMTIME* time) { GetLocalTime(time); }
