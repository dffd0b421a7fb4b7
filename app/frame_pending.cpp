// Least behaviour of what the frame uses of neighbours still being built
// (see frame_pending.h). Every definition is weak, so the owner's own
// definition takes its place as soon as it is linked in.
#include "app/frame_pending.h"

#define PENDING __attribute__((weak))

PENDING int gConnTimeoutMs = 200;
PENDING int gGPSTestMode = 0;
PENDING int gGPSSimulatorOn = 0;
PENDING int gRI384InputMode = 0;

PENDING int RegisterMonitorGPSClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = L"MonitorGPSWnd";
  return RegisterClassW(&wc) ? 0 : 1;
}
