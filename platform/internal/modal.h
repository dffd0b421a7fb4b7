// Modal loops (dialogs, message boxes, popup menus) share one loop.
#pragma once

#include <windows.h>

namespace plat {

// Disables owner's top-level window and handles every message of the calling
// thread (sent, posted, input, paint, timers) until *done is true, then
// enables the top-level window again if it was enabled before. *done is set
// by a handler running inside the loop. A WM_QUIT ends the loop early and is
// posted again for the outer loop.
void RunModalLoop(HWND owner, bool* done);

}  // namespace plat
