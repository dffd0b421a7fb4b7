// Kernel services: handles, errors, files and folders, serial ports, threads,
// events, time and the small string helpers. Names, parameter order and
// constant values follow the public Windows documentation.
#pragma once

#include <cstdarg>

#include "types.h"

// Pointer to a LONG of the kind the Interlocked functions below update; volatile makes each access
// through it a real memory load or store.
typedef LONG volatile* LPLONG_VOLATILE;

// ---------------------------------------------------------------- errors
#define ERROR_SUCCESS 0L
// NO_ERROR has the same value as ERROR_SUCCESS, so either name tests for a call that left no
// error.
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_NOT_SAME_DEVICE 17L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_BAD_COMMAND 22L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_GEN_FAILURE 31L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_LOCK_VIOLATION 33L
#define ERROR_HANDLE_EOF 38L
#define ERROR_HANDLE_DISK_FULL 39L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_BROKEN_PIPE 109L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_SEM_TIMEOUT 121L
#define ERROR_INVALID_NAME 123L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_BUSY 170L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_DIRECTORY 267L
#define ERROR_OPERATION_ABORTED 995L
// When a call is given an OVERLAPPED, a FALSE return with this code in GetLastError means the
// operation was started, not that it failed.
#define ERROR_IO_PENDING 997L
#define ERROR_NOACCESS 998L
#define ERROR_IO_DEVICE 1117L
#define ERROR_NOT_FOUND 1168L
#define ERROR_DEVICE_NOT_CONNECTED 1167L
#define ERROR_TIMEOUT 1460L
#define ERROR_MR_MID_NOT_FOUND 317L
#define ERROR_RESOURCE_LANG_NOT_FOUND 1815L

// Read the code straight after the call that reported failure, because later calls may replace it.
DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD dwErrCode);

// ---------------------------------------------------------------- handles
#define DUPLICATE_CLOSE_SOURCE 0x00000001
// Options for DuplicateHandle's dwOptions, which may be ORed. With DUPLICATE_SAME_ACCESS,
// dwDesiredAccess is not used. DUPLICATE_CLOSE_SOURCE closes hSourceHandle as part of the call.
#define DUPLICATE_SAME_ACCESS 0x00000002

// Set nLength to sizeof(SECURITY_ATTRIBUTES) before passing one. bInheritHandle decides whether
// child processes inherit the handle that is created.
typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

// Zero the whole struct before each use. Offset and OffsetHigh form the 64-bit byte position, with
// OffsetHigh as the upper 32 bits: position 0x100000010 is OffsetHigh 1 and Offset 0x10. Pointer
// overlays the same storage. Internal and InternalHigh are filled by the system. hEvent is
// signalled when the operation completes.
typedef struct _OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  union {
    struct {
      DWORD Offset;
      DWORD OffsetHigh;
    };
    PVOID Pointer;
  };
  HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;

// QuadPart is the signed 64-bit value, and LowPart and HighPart view its halves on little-endian
// targets. QuadPart -1 reads as LowPart 0xFFFFFFFF and HighPart -1.
typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;

// A 64-bit count of 100-nanosecond intervals split into two DWORDs. The whole is not 8-byte
// aligned, so combine it as ((ULONGLONG)dwHighDateTime << 32) | dwLowDateTime rather than casting
// the pointer.
typedef struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

// Close each handle once and never use its value afterwards. Search handles from FindFirstFileW go
// to FindClose instead.
BOOL WINAPI CloseHandle(HANDLE hObject);
BOOL WINAPI DuplicateHandle(HANDLE hSourceProcessHandle, HANDLE hSourceHandle, HANDLE hTargetProcessHandle,
                            LPHANDLE lpTargetHandle, DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwOptions);
// Returns a pseudo-handle that stands for the calling process and does not need closing.
HANDLE WINAPI GetCurrentProcess(void);
DWORD WINAPI GetCurrentProcessId(void);

// ---------------------------------------------------------------- files
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

// These are creation dispositions, plain values rather than bits, so never OR them. CREATE_NEW
// fails with ERROR_FILE_EXISTS when the file is present. CREATE_ALWAYS and OPEN_ALWAYS succeed but
// set ERROR_ALREADY_EXISTS when it existed. TRUNCATE_EXISTING needs GENERIC_WRITE.
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

// Attribute bits may be ORed together. FILE_ATTRIBUTE_NORMAL is meaningful only on its own.
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
// All 32 bits are set, and this is what GetFileAttributesW returns on failure. Compare against it
// before testing FILE_ATTRIBUTE_DIRECTORY, since a failed call also has that bit set.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

// Flag bits sit in the top byte, above the attribute bits, so both are ORed into CreateFileW's
// dwFlagsAndAttributes. FILE_FLAG_BACKUP_SEMANTICS is what lets a directory be opened.
#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_OVERLAPPED 0x40000000u
#define FILE_FLAG_NO_BUFFERING 0x20000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u

// Values for dwMoveMethod: the distance is counted from the start, the current position, or the
// end.
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
// With lpDistanceToMoveHigh given, 0xFFFFFFFF can also be the valid low half of a position. On
// that value, check GetLastError for NO_ERROR before treating it as failure. SetFilePointerEx does
// not have this ambiguity.
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)

// Bits for MoveFileExW. Without MOVEFILE_COPY_ALLOWED, a move to another volume fails with
// ERROR_NOT_SAME_DEVICE.
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008

// The size is nFileSizeHigh * 2^32 + nFileSizeLow; high 1 and low 0 is 4294967296 bytes. cFileName
// holds only the entry's own name, not its folder. cAlternateFileName fits a short name with its
// terminator in 14 characters.
typedef struct _WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
} WIN32_FIND_DATAW, *PWIN32_FIND_DATAW, *LPWIN32_FIND_DATAW;

// On failure this returns INVALID_HANDLE_VALUE, not NULL, so compare against that.
HANDLE WINAPI CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
// The count read may be less than requested. A synchronous success that reports 0 bytes read means
// end of file.
BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
                     LPOVERLAPPED lpOverlapped);
BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
                      LPOVERLAPPED lpOverlapped);
// lDistanceToMove is the low 32 bits. When lpDistanceToMoveHigh is non-null, it supplies the upper
// 32 bits and receives the upper half of the new position.
DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod);
BOOL WINAPI SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                             DWORD dwMoveMethod);
DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
BOOL WINAPI GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize);
BOOL WINAPI FlushFileBuffers(HANDLE hFile);
BOOL WINAPI SetEndOfFile(HANDLE hFile);
BOOL WINAPI DeleteFileW(LPCWSTR lpFileName);
BOOL WINAPI MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags);
BOOL WINAPI MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName);
BOOL WINAPI CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists);
BOOL WINAPI CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL WINAPI RemoveDirectoryW(LPCWSTR lpPathName);
DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName);
// Returns the characters copied without the terminator. If the buffer is too small, it returns the
// size needed including the terminator, so a first call with nBufferLength 0 sizes the buffer.
// GetTempPathW follows the same rule.
DWORD WINAPI GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer);
BOOL WINAPI SetCurrentDirectoryW(LPCWSTR lpPathName);
// A failed call returns INVALID_HANDLE_VALUE. Otherwise call FindNextFileW until it returns FALSE
// with ERROR_NO_MORE_FILES, then FindClose.
HANDLE WINAPI FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData);
BOOL WINAPI FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData);
BOOL WINAPI FindClose(HANDLE hFindFile);
// A NULL hModule names the program's own file. A truncated result returns nSize.
DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName);
DWORD WINAPI GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer);

// ---------------------------------------------------------------- serial ports
#define CBR_110 110
// Each CBR_ value is the baud rate itself, so DCB.BaudRate takes these names or the same plain
// numbers.
#define CBR_300 300
#define CBR_600 600
#define CBR_1200 1200
#define CBR_2400 2400
#define CBR_4800 4800
#define CBR_9600 9600
#define CBR_14400 14400
#define CBR_19200 19200
#define CBR_38400 38400
#define CBR_56000 56000
#define CBR_57600 57600
#define CBR_115200 115200
#define CBR_128000 128000
#define CBR_256000 256000

// Codes for DCB.Parity. Parity is checked only when fParity is also set.
#define NOPARITY 0
#define ODDPARITY 1
#define EVENPARITY 2
#define MARKPARITY 3
#define SPACEPARITY 4

// Codes rather than counts: two stop bits is 2, but one stop bit is 0.
#define ONESTOPBIT 0
#define ONE5STOPBITS 1
#define TWOSTOPBITS 2

// Values for the 2-bit fDtrControl field.
#define DTR_CONTROL_DISABLE 0x00
#define DTR_CONTROL_ENABLE 0x01
#define DTR_CONTROL_HANDSHAKE 0x02

// Values for the 2-bit fRtsControl field; RTS_CONTROL_TOGGLE uses the top value, 3.
#define RTS_CONTROL_DISABLE 0x00
#define RTS_CONTROL_ENABLE 0x01
#define RTS_CONTROL_HANDSHAKE 0x02
#define RTS_CONTROL_TOGGLE 0x03

// PurgeComm bits, which may be ORed: ABORT ends pending reads or writes, and CLEAR empties the
// driver's queues.
#define PURGE_TXABORT 0x0001
#define PURGE_RXABORT 0x0002
#define PURGE_TXCLEAR 0x0004
#define PURGE_RXCLEAR 0x0008

// EscapeCommFunction codes, which are single values, not bits.
#define SETXOFF 1
#define SETXON 2
#define SETRTS 3
#define CLRRTS 4
#define SETDTR 5
#define CLRDTR 6
#define SETBREAK 8
#define CLRBREAK 9

// Bits in GetCommModemStatus's result; each is set while that input line is on.
#define MS_CTS_ON 0x0010
#define MS_DSR_ON 0x0020
#define MS_RING_ON 0x0040
#define MS_RLSD_ON 0x0080

// Event bits for SetCommMask. WaitCommEvent reports which of them happened.
#define EV_RXCHAR 0x0001
#define EV_RXFLAG 0x0002
#define EV_TXEMPTY 0x0004
#define EV_CTS 0x0008
#define EV_DSR 0x0010
#define EV_RLSD 0x0020
#define EV_BREAK 0x0040
#define EV_ERR 0x0080
#define EV_RING 0x0100

// Bits returned through ClearCommError's lpErrors.
#define CE_RXOVER 0x0001
#define CE_OVERRUN 0x0002
#define CE_RXPARITY 0x0004
#define CE_FRAME 0x0008
#define CE_BREAK 0x0010

// In COMMTIMEOUTS, ReadIntervalTimeout MAXDWORD with both total read values 0 makes ReadFile
// return at once with whatever is queued, even nothing.
#define MAXDWORD 0xFFFFFFFFu

// Fill a DCB with GetCommState, change fields, then pass it to SetCommState, with DCBlength set to
// sizeof(DCB). The bit fields from fBinary to fDummy2 add up to exactly 32 bits, one DWORD after
// BaudRate.
typedef struct _DCB {
  DWORD DCBlength;
  DWORD BaudRate;
  DWORD fBinary : 1;
  DWORD fParity : 1;
  DWORD fOutxCtsFlow : 1;
  DWORD fOutxDsrFlow : 1;
  DWORD fDtrControl : 2;
  DWORD fDsrSensitivity : 1;
  DWORD fTXContinueOnXoff : 1;
  DWORD fOutX : 1;
  DWORD fInX : 1;
  DWORD fErrorChar : 1;
  DWORD fNull : 1;
  DWORD fRtsControl : 2;
  // When set, reads and writes fail after a line error until ClearCommError is called.
  DWORD fAbortOnError : 1;
  DWORD fDummy2 : 17;
  WORD wReserved;
  WORD XonLim;
  WORD XoffLim;
  // ByteSize is the number of data bits per character, such as 8. Parity and StopBits take the
  // codes defined above.
  BYTE ByteSize;
  BYTE Parity;
  BYTE StopBits;
  char XonChar;
  char XoffChar;
  char ErrorChar;
  char EofChar;
  char EvtChar;
  WORD wReserved1;
} DCB, *LPDCB;

// Times are in milliseconds. A read's total limit is ReadTotalTimeoutMultiplier times the bytes
// requested plus ReadTotalTimeoutConstant: 10, 100 and a 50-byte read give 600 ms. All fields 0
// means no time limit. ReadIntervalTimeout caps the gap between two received bytes.
typedef struct _COMMTIMEOUTS {
  DWORD ReadIntervalTimeout;
  DWORD ReadTotalTimeoutMultiplier;
  DWORD ReadTotalTimeoutConstant;
  DWORD WriteTotalTimeoutMultiplier;
  DWORD WriteTotalTimeoutConstant;
} COMMTIMEOUTS, *LPCOMMTIMEOUTS;

// Filled by ClearCommError. cbInQue counts bytes received but not yet read, and cbOutQue counts
// bytes not yet sent.
typedef struct _COMSTAT {
  DWORD fCtsHold : 1;
  DWORD fDsrHold : 1;
  DWORD fRlsdHold : 1;
  DWORD fXoffHold : 1;
  DWORD fXoffSent : 1;
  DWORD fEof : 1;
  DWORD fTxim : 1;
  DWORD fReserved : 25;
  DWORD cbInQue;
  DWORD cbOutQue;
} COMSTAT, *LPCOMSTAT;

BOOL WINAPI SetupComm(HANDLE hFile, DWORD dwInQueue, DWORD dwOutQueue);
BOOL WINAPI GetCommState(HANDLE hFile, LPDCB lpDCB);
BOOL WINAPI SetCommState(HANDLE hFile, LPDCB lpDCB);
BOOL WINAPI GetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts);
BOOL WINAPI SetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts);
BOOL WINAPI PurgeComm(HANDLE hFile, DWORD dwFlags);
BOOL WINAPI EscapeCommFunction(HANDLE hFile, DWORD dwFunc);
BOOL WINAPI ClearCommError(HANDLE hFile, LPDWORD lpErrors, LPCOMSTAT lpStat);
BOOL WINAPI TransmitCommChar(HANDLE hFile, char cChar);
BOOL WINAPI SetCommMask(HANDLE hFile, DWORD dwEvtMask);
BOOL WINAPI GetCommMask(HANDLE hFile, LPDWORD lpEvtMask);
BOOL WINAPI WaitCommEvent(HANDLE hFile, LPDWORD lpEvtMask, LPOVERLAPPED lpOverlapped);
BOOL WINAPI GetCommModemStatus(HANDLE hFile, LPDWORD lpModemStat);
// A NULL lpOverlapped cancels all of the handle's pending operations. Each cancelled operation
// completes with ERROR_OPERATION_ABORTED.
BOOL WINAPI CancelIoEx(HANDLE hFile, LPOVERLAPPED lpOverlapped);
BOOL WINAPI CancelSynchronousIo(HANDLE hThread);

// ---------------------------------------------------------------- threads and synchronisation
#define CREATE_SUSPENDED 0x00000004
// GetExitCodeThread reports this while the thread runs, so a thread that returns 259 looks still
// running. Wait on its handle to know it ended.
#define STILL_ACTIVE 259
// For WaitForMultipleObjects, WAIT_OBJECT_0 + i names lpHandles[i]; with three handles, a result
// of 2 means the third one.
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)
#define MAXIMUM_WAIT_OBJECTS 64

// With CREATE_SUSPENDED, the thread runs only after ResumeThread. The returned handle needs
// CloseHandle even after the thread ends.
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                           LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                           LPDWORD lpThreadId);
// The pseudo-handle means "the calling thread" wherever it is used; use GetCurrentThreadId for an
// id to hand to others.
HANDLE WINAPI GetCurrentThread(void);
DWORD WINAPI GetCurrentThreadId(void);
DWORD WINAPI GetThreadId(HANDLE Thread);
// Both return the previous suspend count, or (DWORD)-1 on failure. A thread runs only when the
// count is back at 0, so two suspends need two resumes.
DWORD WINAPI SuspendThread(HANDLE hThread);
DWORD WINAPI ResumeThread(HANDLE hThread);
BOOL WINAPI GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
[[noreturn]] void WINAPI ExitThread(DWORD dwExitCode);
[[noreturn]] void WINAPI ExitProcess(UINT uExitCode);

// A manual-reset event stays signalled until ResetEvent and releases every waiter. An auto-reset
// event releases one waiter and then resets itself.
HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                           LPCWSTR lpName);
BOOL WINAPI SetEvent(HANDLE hEvent);
BOOL WINAPI ResetEvent(HANDLE hEvent);
// INFINITE never times out; 0 tests the object and returns at once.
DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
DWORD WINAPI WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);
void WINAPI Sleep(DWORD dwMilliseconds);

// A lock held by one thread at a time, re-entrant for its owner. While a
// thread holds one it is never stopped by SuspendThread, so a suspended
// thread never leaves a lock taken.
typedef struct _CRITICAL_SECTION {
  // Opaque state set by InitializeCriticalSection. The struct must be initialized before any
  // Enter, and must not be used after DeleteCriticalSection.
  void* Impl;
  LONG Reserved[6];
} CRITICAL_SECTION, *LPCRITICAL_SECTION;

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Each Enter, and each TryEnter that returned TRUE, needs one Leave from the same thread. A lock
// entered twice is held until the second Leave.
void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);

// Exchange and ExchangeAdd return the old value; Increment and Decrement return the new one. With
// *p 5, CompareExchange(p, 9, 5) stores 9 and returns 5, while CompareExchange(p, 9, 4) leaves 5
// and returns 5.
LONG WINAPI InterlockedExchange(LONG volatile* Target, LONG Value);
LONG WINAPI InterlockedIncrement(LONG volatile* Addend);
LONG WINAPI InterlockedDecrement(LONG volatile* Addend);
LONG WINAPI InterlockedExchangeAdd(LONG volatile* Addend, LONG Value);
LONG WINAPI InterlockedCompareExchange(LONG volatile* Destination, LONG Exchange, LONG Comparand);

// ---------------------------------------------------------------- time
typedef struct _SYSTEMTIME {
  // wMonth runs 1 to 12, wDayOfWeek 0 to 6 from Sunday, and wMilliseconds 0 to 999.
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;

// The DWORD count wraps after 2^32 ms, so take elapsed time as unsigned now - start. Start
// 0xFFFFFF00 and now 0x100 give 0x200, or 512 ms. GetTickCount64 does not wrap.
DWORD WINAPI GetTickCount(void);
ULONGLONG WINAPI GetTickCount64(void);
// GetLocalTime gives local time and GetSystemTime gives UTC.
void WINAPI GetLocalTime(LPSYSTEMTIME lpSystemTime);
void WINAPI GetSystemTime(LPSYSTEMTIME lpSystemTime);
// Seconds are the counter difference divided by the frequency: 30000 ticks at 10000000 per second
// is 3 ms.
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);

// ---------------------------------------------------------------- strings
#define CP_ACP 0
#define CP_UTF8 65001

// Lengths count characters without the terminator.
int WINAPI lstrlenW(LPCWSTR lpString);
int WINAPI lstrlenA(LPCSTR lpString);
LPWSTR WINAPI lstrcpyW(LPWSTR lpString1, LPCWSTR lpString2);
// iMaxLength counts the terminator, so at most iMaxLength - 1 characters are copied and the result
// is terminated. Copying "hello" with 4 gives "hel".
LPWSTR WINAPI lstrcpynW(LPWSTR lpString1, LPCWSTR lpString2, int iMaxLength);
LPWSTR WINAPI lstrcatW(LPWSTR lpString1, LPCWSTR lpString2);
// Returns a negative, zero or positive value as the first string sorts before, equal to, or after
// the second; the i forms ignore case.
int WINAPI lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2);
int WINAPI lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2);
LPSTR WINAPI lstrcpyA(LPSTR lpString1, LPCSTR lpString2);
int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2);

// Formatted output into a buffer of at least 1024 characters; at most 1023
// characters and the terminator are written. Beyond the usual conversions,
// %f, %e and %g format floating point.
int wsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, ...);
int wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...);
// The va_list forms let a variadic wrapper forward its own arguments after va_start; the caller
// then calls va_end.
int WINAPI wvsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, va_list arglist);
int WINAPI wvsprintfA(LPSTR lpOut, LPCSTR lpFmt, va_list arglist);

// A cbMultiByte of -1 means the input is null-terminated, and the returned count then includes the
// terminator. A cchWideChar of 0 writes nothing and returns the size needed, so two calls size and
// then fill the buffer.
int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar);
// For CP_UTF8, lpDefaultChar and lpUsedDefaultChar must be NULL.
int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar);

void WINAPI OutputDebugStringW(LPCWSTR lpOutputString);

// ---------------------------------------------------------------- messages
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
// The primary language goes in the low 10 bits and the sublanguage above them.
// MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT) is (1 << 10) | 9, which is 0x0409.
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))
// Keeps the low 10 bits: 0x0409 & 0x3ff gives 9, LANG_ENGLISH.
#define PRIMARYLANGID(lgid) ((WORD)(lgid) & 0x3ff)

// The system's text of an error code (FORMAT_MESSAGE_FROM_SYSTEM), in
// English, ending in CR LF as Windows gives it: every code this layer's
// calls leave in GetLastError has one. Only the system's messages, into the
// caller's buffer and without a line width: any other source, an allocated
// buffer or a width fails with ERROR_INVALID_PARAMETER. An unknown code
// fails with ERROR_MR_MID_NOT_FOUND, a buffer too small for the text and its
// terminator with ERROR_INSUFFICIENT_BUFFER (nothing written). The texts have
// no inserts; Arguments is not read.
DWORD WINAPI FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPWSTR lpBuffer,
                            DWORD nSize, va_list* Arguments);
