// The frame's shared message box as the input subsystem uses it.
#pragma once

#include <windows.h>

#include "app/app_globals.h"  // MESSAGE_TEXT_CHARS

// Shows "MESSAGEOK" with the caption and text (lines separated by "\r\n"),
// owned by the frame window; returns the box's result.
int ShowMessageOK(const WCHAR* caption, const WCHAR* text);
