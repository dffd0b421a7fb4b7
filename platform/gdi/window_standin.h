// Stand-in for the window system's side of the drawing contract, so drawing
// can be built and tested before windows exist. The definitions are weak:
// the window system's own replace them when it is linked in.
#pragma once

#include "internal/window_target.h"

namespace plat {

// Makes hwnd a drawable window for the stand-in: its client (0, 0) is at
// `origin` on `surface`, clipped to `clip` (surface coordinates).
void StandinAttachWindow(HWND hwnd, Surface* surface, POINT origin, RECT clip);
void StandinDetachWindow(HWND hwnd);

}  // namespace plat
