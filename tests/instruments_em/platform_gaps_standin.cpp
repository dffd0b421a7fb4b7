// Weak test-only definitions of the few calls the RI61 code makes that the
// platform layer and the settings subsystem do not provide yet. Any real
// definition replaces these; delete this file once all exist.
#include <windows.h>

__attribute__((weak)) HGDIOBJ WINAPI SelectObject(HDC, HGDIOBJ) { return nullptr; }
__attribute__((weak)) BOOL WINAPI ExtTextOutW(HDC, int, int, UINT, const RECT*, LPCWSTR, UINT, const INT*) {
  return TRUE;
}
__attribute__((weak)) BOOL WINAPI PurgeComm(HANDLE, DWORD) { return TRUE; }
__attribute__((weak)) int LoadSaveSettings(int) { return 0; }
