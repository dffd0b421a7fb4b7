// The kernel file and folder calls of the data-file code, gathered in one
// place.
#pragma once

#include <windows.h>

// Read and write, no sharing, opened if present and created otherwise.
HANDLE FileOpenForRecording(const WCHAR* path);
// Shared read-only open of an existing file, for looking at its first bytes.
HANDLE FileOpenForReading(const WCHAR* path);
// 1 when a file exists at path (also when another program holds it), 0 when not.
int FileExists(const WCHAR* path);
BOOL FileSeekEnd(HANDLE file);
// Moves to the end and gives its position (the file size).
BOOL FileSeekEndAt(HANDLE file, DWORD* position);
BOOL FileSeekStart(HANDLE file);
// Writes all bytes; FALSE on a refused or short write.
BOOL FileWriteAll(HANDLE file, const void* bytes, DWORD length);
// Cuts the file back to its first size bytes.
BOOL FileTruncateAt(HANDLE file, DWORD size);
// Removes a closed file.
BOOL FileDelete(const WCHAR* path);
DWORD FileReadUpTo(HANDLE file, void* bytes, DWORD length);
BOOL FileSync(HANDLE file);
void FileClose(HANDLE file);
// Creates the folder when missing and makes it the current folder; failures
// are left to the opens that follow.
void FileEnterFolder(const WCHAR* path);
