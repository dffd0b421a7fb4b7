// What the GPS monitor window uses of the frame: the screen mode it shares
// with the main menu, the screen's size and shape, the fonts, the frame
// window and the menu buttons it gives the screen back to.
#pragma once

#include <windows.h>

enum { SCREEN_MENU = 0, SCREEN_LOGGING = 1, SCREEN_GPS_MONITOR = 2 };

// One row {message, handler} of a window's message table.
struct MessageHandlerEntry {
  UINT message;
  LRESULT (*handler)(HWND, UINT, WPARAM, LPARAM);
};

extern int gScreenMode;   // SCREEN_*
extern int gScreenWidth;  // frame client size
extern int gScreenHeight;
extern int gWindowWidth;     // frame outer width
extern int gPortraitLayout;  // 1 on a portrait screen
extern HFONT gFont20Light;
extern HFONT gFont24Semibold;
extern HFONT gFont28Semibold;
extern HINSTANCE gInstance;
extern HWND gFrameWnd;
extern HWND gMenuButtons[10];
