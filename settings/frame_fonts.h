// What the settings summary page uses of the frame: its fonts and the shape
// of the screen. The frame creates and owns them.
#pragma once

#include <windows.h>

extern HFONT gFont20Light;    // 20 px, weight 200
extern HFONT gFont16Regular;  // 16 px, weight 400
extern int gPortraitLayout;   // 1 on a portrait screen
extern int gScreenHeight;     // frame client height in pixels
