// Weak stand-ins of the few platform calls the RI61 code makes that the
// platform layer does not provide yet (drawing text with a font, purging a
// serial port). The platform's own definitions replace these; delete this
// file once the drawing and serial parts of the layer have landed.
#include <windows.h>

__attribute__((weak)) HGDIOBJ WINAPI SelectObject(HDC, HGDIOBJ) { return nullptr; }
__attribute__((weak)) BOOL WINAPI ExtTextOutW(HDC, int, int, UINT, const RECT*, LPCWSTR, UINT, const INT*) {
  return TRUE;
}
__attribute__((weak)) BOOL WINAPI PurgeComm(HANDLE, DWORD) { return TRUE; }
