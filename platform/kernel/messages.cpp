// FormatMessageW for the system's own messages: the English text Windows
// gives for each error code this layer leaves in GetLastError, so that the
// program can tell an operator why a call failed in the words Windows uses.
#include <windows.h>

#include <cwchar>

namespace {

struct SystemMessage {
  DWORD code;
  const wchar_t* text;
};

const SystemMessage kSystemMessages[] = {
    {ERROR_SUCCESS, L"The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, L"Incorrect function."},
    {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, L"The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, L"The system cannot open the file."},
    {ERROR_ACCESS_DENIED, L"Access is denied."},
    {ERROR_INVALID_HANDLE, L"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, L"Not enough memory resources are available to process this command."},
    {ERROR_INVALID_DATA, L"The data is invalid."},
    {ERROR_OUTOFMEMORY, L"Not enough memory resources are available to complete this operation."},
    {ERROR_NOT_SAME_DEVICE, L"The system cannot move the file to a different disk drive."},
    {ERROR_NO_MORE_FILES, L"There are no more files."},
    {ERROR_WRITE_PROTECT, L"The media is write protected."},
    {ERROR_BAD_COMMAND, L"The device does not recognize the command."},
    {ERROR_WRITE_FAULT, L"The system cannot write to the specified device."},
    {ERROR_READ_FAULT, L"The system cannot read from the specified device."},
    {ERROR_GEN_FAILURE, L"A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION, L"The process cannot access the file because it is being used by another process."},
    {ERROR_LOCK_VIOLATION,
     L"The process cannot access the file because another process has locked a portion of the file."},
    {ERROR_HANDLE_EOF, L"Reached the end of the file."},
    {ERROR_HANDLE_DISK_FULL, L"The disk is full."},
    {ERROR_NOT_SUPPORTED, L"The request is not supported."},
    {ERROR_FILE_EXISTS, L"The file exists."},
    {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
    {ERROR_BROKEN_PIPE, L"The pipe has been ended."},
    {ERROR_DISK_FULL, L"There is not enough space on the disk."},
    {ERROR_SEM_TIMEOUT, L"The semaphore timeout period has expired."},
    {ERROR_INSUFFICIENT_BUFFER, L"The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, L"The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_MOD_NOT_FOUND, L"The specified module could not be found."},
    {ERROR_NEGATIVE_SEEK, L"An attempt was made to move the file pointer before the beginning of the file."},
    {ERROR_DIR_NOT_EMPTY, L"The directory is not empty."},
    {ERROR_BAD_PATHNAME, L"The specified path is invalid."},
    {ERROR_BUSY, L"The requested resource is in use."},
    {ERROR_ALREADY_EXISTS, L"Cannot create a file when that file already exists."},
    {ERROR_FILENAME_EXCED_RANGE, L"The filename or extension is too long."},
    {ERROR_DIRECTORY, L"The directory name is invalid."},
    {ERROR_OPERATION_ABORTED,
     L"The I/O operation has been aborted because of either a thread exit or an application request."},
    {ERROR_IO_PENDING, L"Overlapped I/O operation is in progress."},
    {ERROR_NOACCESS, L"Invalid access to memory location."},
    {ERROR_IO_DEVICE, L"The request could not be performed because of an I/O device error."},
    {ERROR_DEVICE_NOT_CONNECTED, L"The device is not connected."},
    {ERROR_NOT_FOUND, L"Element not found."},
    {ERROR_TIMEOUT, L"This operation returned because the timeout period expired."},
};

// A linear scan that returns the first entry whose code matches; unlisted codes give null.
const wchar_t* FindSystemMessage(DWORD code) {
  for (const SystemMessage& m : kSystemMessages)
    if (m.code == code) return m.text;
  return nullptr;
}

// Returns 0, the character count FormatMessageW reports on failure, after setting the last error.
DWORD Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

DWORD WINAPI FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPWSTR lpBuffer,
                            DWORD nSize, va_list* Arguments) {
  (void)lpSource;
  (void)Arguments;
  // Only the caller-buffer, system-table form is served. Allocation, string or module sources, and
  // width limits are refused with ERROR_INVALID_PARAMETER.
  const DWORD kUnsupported = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_STRING |
                             FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_MAX_WIDTH_MASK;
  if (!(dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) || (dwFlags & kUnsupported) || !lpBuffer)
    return Fail(ERROR_INVALID_PARAMETER);
  WORD language = PRIMARYLANGID(dwLanguageId);
  // Only the primary language is checked, so any English sublanguage is accepted.
  if (language != LANG_NEUTRAL && language != LANG_ENGLISH) return Fail(ERROR_RESOURCE_LANG_NOT_FOUND);
  const wchar_t* text = FindSystemMessage(dwMessageId);
  if (!text) return Fail(ERROR_MR_MID_NOT_FOUND);
  size_t length = wcslen(text) + 2;  // and its CR LF
  // The buffer must also hold the terminator. "Incorrect function." has 19 characters, so length
  // is 21, nSize must be at least 22, and 21 is returned.
  if (length + 1 > nSize) return Fail(ERROR_INSUFFICIENT_BUFFER);
  wmemcpy(lpBuffer, text, length - 2);
  lpBuffer[length - 2] = L'\r';
  lpBuffer[length - 1] = L'\n';
  lpBuffer[length] = L'\0';
  // The returned count includes the CR LF but not the terminator.
  return static_cast<DWORD>(length);
}
