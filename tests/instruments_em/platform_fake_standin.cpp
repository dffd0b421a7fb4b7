// Stand-in of the platform calls the RI61 code makes, for these tests only,
// until the platform layer provides them: a settable clock, captured writes,
// and drawing that draws nothing. Delete with instruments/em/winapi_standin.h.
#include <string>

#include "fake_platform.h"
#include "instruments/em/winapi_standin.h"

DWORD gFakeTick = 1000;
std::string gFakeWrites;

BOOL WINAPI ReadFile(HANDLE, LPVOID, DWORD, LPDWORD got, LPOVERLAPPED) {
  *got = 0;
  return FALSE;
}
BOOL WINAPI WriteFile(HANDLE, LPCVOID bytes, DWORD n, LPDWORD written, LPOVERLAPPED) {
  gFakeWrites.append(static_cast<const char*>(bytes), n);
  *written = n;
  return TRUE;
}
BOOL WINAPI PurgeComm(HANDLE, DWORD) { return TRUE; }
VOID WINAPI Sleep(DWORD ms) { gFakeTick += ms; }
DWORD WINAPI GetTickCount(VOID) { return gFakeTick; }
DWORD WINAPI WaitForSingleObject(HANDLE, DWORD) { return WAIT_OBJECT_0; }
BOOL WINAPI SetEvent(HANDLE) { return TRUE; }
BOOL WINAPI ResetEvent(HANDLE) { return TRUE; }
LRESULT WINAPI SendMessageW(HWND, UINT, WPARAM, LPARAM) { return 0; }
HDC WINAPI GetDC(HWND) { return nullptr; }
int WINAPI ReleaseDC(HWND, HDC) { return 1; }
int WINAPI FillRect(HDC, const RECT*, HBRUSH) { return 1; }
BOOL WINAPI EnableWindow(HWND, BOOL) { return FALSE; }
int WINAPI SetBkMode(HDC, int) { return 1; }
HGDIOBJ WINAPI SelectObject(HDC, HGDIOBJ) { return nullptr; }
BOOL WINAPI TextOutW(HDC, int, int, LPCWSTR, int) { return TRUE; }
BOOL WINAPI ExtTextOutW(HDC, int, int, UINT, const RECT*, LPCWSTR, UINT, const INT*) { return TRUE; }
BOOL WINAPI PlaySoundW(LPCWSTR, HMODULE, DWORD) { return TRUE; }
