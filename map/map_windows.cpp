// The map window's class. The map is drawn by copying tiles outside
// WM_PAINT; a paint (after a dialog covered it) shows the view's tiles again.
#include "app/frame.h"
#include "map_internal.h"
#include "map_services.h"

HWND gMapWnd = nullptr;

namespace {

LRESULT MapWndOnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  if (hwnd == gMapWnd) RepaintMapWindow();
  return 0;
}

const MessageHandlerEntry kMapMessages[] = {{WM_PAINT, MapWndOnPaint}};

LRESULT CALLBACK MapWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DispatchMessageTable(kMapMessages, 1, hwnd, msg, wParam, lParam);
}

}  // namespace

int RegisterMapWndClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = MapWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"MapWnd";
  return RegisterClassW(&wc) ? 0 : 1;
}
