// Window classes of the map and of the colour bar beside it. The map canvas
// is drawn by the tile code outside WM_PAINT: its paint only validates.
#include "map_services.h"

#include "app/frame.h"
#include "app/frame_services.h"
#include "displays/displays.h"

HWND gMapWnd = nullptr;

namespace {

const MessageHandlerEntry kMapMessages[] = {
    {WM_PAINT, MapWndOnPaint},
};

}  // namespace

LRESULT MapWndOnPaint(HWND, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  BeginPaint(gMapWnd, &ps);
  EndPaint(gMapWnd, &ps);
  return 0;
}

LRESULT CALLBACK MapWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DispatchMessageTable(kMapMessages, 1, hwnd, msg, wParam, lParam);
}

int RegisterMapWndClass(HINSTANCE instance) { return RegisterPanelClass(instance, L"MapWnd", MapWndProc); }
int RegisterColorBarWndClass(HINSTANCE instance) {
  return RegisterPanelClass(instance, L"ColorBarWnd", DefWindowProcW);
}
