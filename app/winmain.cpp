// The program's entry point and the registration of every window class.
#include "app/frame.h"

namespace {

// Process exit codes (2 when a window class fails to register, 16 when the frame window is not
// created) and the resource ID of the frame's icon.
enum { EXIT_CLASS_FAILED = 2, EXIT_NO_FRAME = 16, FRAME_ICON = 108 };

// Win32 takes a system colour index plus one in place of a brush handle, so the background follows
// the button-face colour.
HBRUSH ButtonFaceBrush() { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)); }

}  // namespace

// Returns 0 on success, 1 when the logging screen's own class fails, and 2 when any display class
// fails. It stops at the first failure, so the classes after it stay unregistered.
int RegisterScreenLogClasses(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ScreenLogWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = ButtonFaceBrush();
  wc.lpszClassName = L"ScreenLogWnd";
  if (!RegisterClassW(&wc)) return 1;
  // Each of these registration functions returns 0 on success.
  static int (*const kDisplayClasses[])(HINSTANCE) = {
      RegisterDecayWndClass,   RegisterBarQWndClass,  RegisterBarIWndClass,
      RegisterCurveWndClass,   RegisterNumbersWndClass, RegisterSpeedWndClass,
      RegisterMapWndClass,     RegisterColorBarWndClass};
  for (int (*registerClass)(HINSTANCE) : kDisplayClasses) {
    if (registerClass(instance) != 0) return 2;
  }
  return 0;
}

int RegisterWindowClasses(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = FrameWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(FRAME_ICON));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = ButtonFaceBrush();
  wc.lpszClassName = L"Zozoz";
  RegisterClassW(&wc);  // a failure shows as no frame window (exit code 16)
  // Codes 1 and 2 from the logging screen both count as one failure. The GPS monitor class is
  // still registered after such a failure.
  int failed = RegisterScreenLogClasses(instance) != 0;
  if (RegisterMonitorGPSClass(instance) != 0) failed = 1;
  return failed ? EXIT_CLASS_FAILED : 0;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand) {
  int registered = RegisterWindowClasses(instance);
  if (registered != 0) return registered;
  if (!CreateFrameWindow(instance, commandLine, showCommand)) return EXIT_NO_FRAME;
  MSG msg;
  // The loop ends on WM_QUIT (0) and on an error (-1).
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // After WM_QUIT, wParam holds the code given to PostQuitMessage.
  return static_cast<int>(msg.wParam);
}
