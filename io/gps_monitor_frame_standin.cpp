// Stand-ins for what the GPS monitor window uses of the frame, until the
// frame is in the program: weak, so the frame's own definitions win.
#include "gps_monitor_frame_services.h"

__attribute__((weak)) int gScreenMode = SCREEN_MENU;
__attribute__((weak)) int gScreenWidth = 0;
__attribute__((weak)) int gScreenHeight = 0;
__attribute__((weak)) int gWindowWidth = 0;
__attribute__((weak)) int gPortraitLayout = 0;
__attribute__((weak)) HFONT gFont20Light = nullptr;
__attribute__((weak)) HFONT gFont24Semibold = nullptr;
__attribute__((weak)) HFONT gFont28Semibold = nullptr;
__attribute__((weak)) HINSTANCE gInstance = nullptr;
__attribute__((weak)) HWND gFrameWnd = nullptr;
__attribute__((weak)) HWND gMenuButtons[10];
