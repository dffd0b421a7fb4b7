// Stand-ins for the window system's side of the drawing contract, so that
// drawing links and runs before windows exist. They are weak: the window
// system's own definitions replace them when linked in.
#include "internal/window_target.h"

namespace plat {

__attribute__((weak)) bool GetWindowTarget(HWND, WindowTarget*) { return false; }

__attribute__((weak)) void NotifySurfaceChanged(Surface*) {}

__attribute__((weak)) bool ComposeScreen(Surface*) { return false; }

}  // namespace plat
