// Where a window DC draws. Windows of the window system are found through
// GetWindowTarget; tests and tools may also attach a plain surface under a
// window handle of their own, which drawing then treats as a window.
#pragma once

#include "internal/window_target.h"

namespace plat {

// Makes hwnd drawable: its client (0, 0) is at `origin` on `surface`,
// clipped to `clip` (surface coordinates). Until detached, the attachment
// takes precedence over the window system.
void AttachTestWindow(HWND hwnd, Surface* surface, POINT origin, RECT clip);
void DetachTestWindow(HWND hwnd);

// An attached surface, else the window system's answer. `attached` (may be
// null) tells which it was.
bool LookupWindowTarget(HWND hwnd, WindowTarget* out, bool* attached = nullptr);
// Whether LookupWindowTarget would find hwnd.
bool WindowIsDrawable(HWND hwnd);

}  // namespace plat
