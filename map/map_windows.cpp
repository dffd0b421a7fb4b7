// Window classes of the map and of the colour bar beside it. Both paint
// themselves; until the tile store draws, a paint only validates.
#include "map_services.h"

HWND gMapWnd = nullptr;

namespace {

LRESULT CALLBACK MapPanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int RegisterMapPanelClass(HINSTANCE instance, const wchar_t* name) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = MapPanelProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = name;
  return RegisterClassW(&wc) ? 0 : 1;
}

}  // namespace

int RegisterMapWndClass(HINSTANCE instance) { return RegisterMapPanelClass(instance, L"MapWnd"); }
int RegisterColorBarWndClass(HINSTANCE instance) { return RegisterMapPanelClass(instance, L"ColorBarWnd"); }
