// Stand-in of the platform calls the RI61 code makes, for these tests only,
// until the platform layer provides them: a settable clock, captured writes,
// and drawing that draws nothing. Delete with instruments/em/winapi_standin.h.
#include <string>

#include "fake_platform.h"
#include "instruments/em/winapi_standin.h"

// The clock starts at 1000 and, of the calls here, only Sleep moves it, so code that times itself
// with GetTickCount sees exactly the time it slept and no real time passes.
DWORD gFakeTick = 1000;
// WriteFile appends to this and nothing here empties it, so it holds every byte written since it
// was last cleared.
std::string gFakeWrites;
std::function<void(UINT)> gFakeSendHook;

// Each read fails at once with zero bytes, so a reader never blocks here and never gets data.
__attribute__((weak)) BOOL WINAPI ReadFile(HANDLE, LPVOID, DWORD, LPDWORD got, LPOVERLAPPED) {
  *got = 0;
  return FALSE;
}
// All n bytes are always reported written, so callers never see a short write.
__attribute__((weak)) BOOL WINAPI WriteFile(HANDLE, LPCVOID bytes, DWORD n, LPDWORD written, LPOVERLAPPED) {
  gFakeWrites.append(static_cast<const char*>(bytes), n);
  *written = n;
  return TRUE;
}
__attribute__((weak)) BOOL WINAPI PurgeComm(HANDLE, DWORD) { return TRUE; }
__attribute__((weak)) VOID WINAPI Sleep(DWORD ms) { gFakeTick += ms; }
__attribute__((weak)) DWORD WINAPI GetTickCount(VOID) { return gFakeTick; }
// Every wait returns at once as signalled, so no wait times out.
__attribute__((weak)) DWORD WINAPI WaitForSingleObject(HANDLE, DWORD) { return WAIT_OBJECT_0; }
__attribute__((weak)) BOOL WINAPI SetEvent(HANDLE) { return TRUE; }
__attribute__((weak)) BOOL WINAPI ResetEvent(HANDLE) { return TRUE; }
// With no hook set, the message is dropped and 0 returned.
__attribute__((weak)) LRESULT WINAPI SendMessageW(HWND, UINT message, WPARAM, LPARAM) {
  if (gFakeSendHook) gFakeSendHook(message);
  return 0;
}
// Being weak, any real definition linked in takes the place of each of these.
__attribute__((weak)) HDC WINAPI GetDC(HWND) { return nullptr; }
__attribute__((weak)) int WINAPI ReleaseDC(HWND, HDC) { return 1; }
__attribute__((weak)) int WINAPI FillRect(HDC, const RECT*, HBRUSH) { return 1; }
__attribute__((weak)) BOOL WINAPI EnableWindow(HWND, BOOL) { return FALSE; }
__attribute__((weak)) int WINAPI SetBkMode(HDC, int) { return 1; }
__attribute__((weak)) HGDIOBJ WINAPI SelectObject(HDC, HGDIOBJ) { return nullptr; }
__attribute__((weak)) BOOL WINAPI TextOutW(HDC, int, int, LPCWSTR, int) { return TRUE; }
__attribute__((weak)) BOOL WINAPI ExtTextOutW(HDC, int, int, UINT, const RECT*, LPCWSTR, UINT, const INT*) { return TRUE; }
__attribute__((weak)) BOOL WINAPI PlaySoundW(LPCWSTR, HMODULE, DWORD) { return TRUE; }
