// Stand-in declarations of the Windows API calls the RI61 code makes, with
// their documented signatures, until the platform layer's headers declare
// them. Delete this file (and its include in ri61_externals.h and
// ri61_port.h) once <windows.h> provides these.
#pragma once

#include <windows.h>

// Only a pointer to this struct appears below, so its layout is never needed and a forward
// declaration is enough.
struct _OVERLAPPED;
typedef struct _OVERLAPPED* LPOVERLAPPED;

#ifndef WM_USER
#define WM_USER 0x0400
#endif
#ifndef PURGE_TXCLEAR
#define PURGE_TXABORT 0x0001
#define PURGE_RXABORT 0x0002
#define PURGE_TXCLEAR 0x0004
#define PURGE_RXCLEAR 0x0008
#endif
#ifndef TRANSPARENT
#define TRANSPARENT 1
#endif
#ifndef ETO_CLIPPED
#define ETO_CLIPPED 0x0004
#endif
#ifndef SND_ASYNC
#define SND_ASYNC 0x0001
#define SND_NOSTOP 0x0010
#define SND_RESOURCE 0x00040004
#endif
#ifndef WAIT_OBJECT_0
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#endif

// Declared WINAPI so that the calling convention matches the system exports; a mismatched
// convention would unbalance the stack on 32-bit x86.
BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
                     LPOVERLAPPED lpOverlapped);
BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
                      LPOVERLAPPED lpOverlapped);
BOOL WINAPI PurgeComm(HANDLE hFile, DWORD dwFlags);
VOID WINAPI Sleep(DWORD dwMilliseconds);
DWORD WINAPI GetTickCount(VOID);
DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
BOOL WINAPI SetEvent(HANDLE hEvent);
BOOL WINAPI ResetEvent(HANDLE hEvent);

LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
HDC WINAPI GetDC(HWND hWnd);
int WINAPI ReleaseDC(HWND hWnd, HDC hDC);
int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable);

int WINAPI SetBkMode(HDC hdc, int mode);
// SelectObject returns the object that was selected before, which callers select back once they
// have finished drawing.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c);
BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c,
                        const INT* lpDx);

// With SND_ASYNC, PlaySoundW returns at once while the sound goes on playing.
BOOL WINAPI PlaySoundW(LPCWSTR pszSound, HMODULE hmod, DWORD fdwSound);
