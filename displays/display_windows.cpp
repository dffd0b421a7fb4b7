// Window classes of the live display panels. Each panel paints itself from
// the display globals; until the panels' painters are built, a paint only
// validates the window.
#include "displays.h"

namespace {

LRESULT CALLBACK DisplayWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int RegisterDisplayClass(HINSTANCE instance, const wchar_t* name) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DisplayWndProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = name;
  return RegisterClassW(&wc) ? 0 : 1;
}

int RegisterDecayWndClass(HINSTANCE instance) { return RegisterDisplayClass(instance, L"DecayWnd"); }
int RegisterBarQWndClass(HINSTANCE instance) { return RegisterDisplayClass(instance, L"BarQWnd"); }
int RegisterBarIWndClass(HINSTANCE instance) { return RegisterDisplayClass(instance, L"BarIWnd"); }
int RegisterCurveWndClass(HINSTANCE instance) { return RegisterDisplayClass(instance, L"CurveWnd"); }
int RegisterNumbersWndClass(HINSTANCE instance) { return RegisterDisplayClass(instance, L"NumbersWnd"); }
int RegisterSpeedWndClass(HINSTANCE instance) { return RegisterDisplayClass(instance, L"SpeedWnd"); }
