// Contract between the window system (user/) and drawing (gdi/).
#pragma once

#include <windows.h>

#include "internal/surface.h"

namespace plat {

// Where a window's pixels live. Each top-level window owns one surface; a
// child draws into its top-level window's surface at its own offset, clipped
// to its own rectangle (children are not clipped out of their parent).
struct WindowTarget {
  Surface* surface = nullptr;
  POINT origin{};   // the window's client (0,0) in surface coordinates
  RECT clip{};      // the window's client rectangle in surface coordinates
};

// Implemented by user/: false when hwnd is not a live window.
bool GetWindowTarget(HWND hwnd, WindowTarget* out);

// Implemented by user/: the window's surface changed; the backend presents
// it at its next chance.
void NotifySurfaceChanged(Surface* surface);

// Implemented by gdi/: a device context for painting hwnd (BeginPaint takes
// one, EndPaint gives it back). Fresh default state, like GetDC's.
HDC CreatePaintDC(HWND hwnd);
void ReleasePaintDC(HDC hdc);

// Implemented by gdi/: forget the text record of a window (it was destroyed
// or erased whole).
void ForgetWindowTexts(HWND hwnd);

// Implemented by user/: composes every visible top-level window onto a
// surface the size of the virtual screen. False when there is no screen yet.
bool ComposeScreen(Surface* out);

}  // namespace plat
