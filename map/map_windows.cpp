// The map window's class. The map is drawn by copying tiles outside
// WM_PAINT; a paint (after a dialog covered it) shows the view's tiles again.
#include "app/frame.h"
#include "displays/displays.h"
#include "map_internal.h"
#include "map_services.h"

HWND gMapWnd = nullptr;

LRESULT MapWndOnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  NoteMapViewChange();  // the erase, or whatever was uncovered
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  if (hwnd == gMapWnd) RepaintMapWindow();
  return 0;
}

namespace {

const MessageHandlerEntry kMapMessages[] = {{WM_PAINT, MapWndOnPaint}};

}  // namespace

LRESULT CALLBACK MapWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DispatchMessageTable(kMapMessages, 1, hwnd, msg, wParam, lParam);
}

// Registered with the attributes of the other display panels.
int RegisterMapWndClass(HINSTANCE instance) { return RegisterPanelClass(instance, L"MapWnd", MapWndProc); }
