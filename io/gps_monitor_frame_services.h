// What the GPS monitor window uses of the frame: the shared screen state,
// sizes, fonts and windows, the row type of its message table, and the menu
// buttons it gives the screen back to.
#pragma once

#include <windows.h>

#include "common/app_globals.h"
#include "app/frame_services.h"

extern HWND gMenuButtons[10];
