// Modal loops (dialogs, message boxes, popup menus) share one loop.
#pragma once

#include <windows.h>

#include <functional>

namespace plat {

// Disables owner's top-level window and handles every message of the calling
// thread (sent, posted, input, paint, timers) until *done is true, then
// enables the top-level window again if it was enabled before. *done is set
// by a handler running inside the loop. A WM_QUIT ends the loop early and is
// posted again for the outer loop. filter, when given, sees each message
// first and returns true when it handled it (a dialog's keyboard).
void RunModalLoop(HWND owner, bool* done, const std::function<bool(MSG*)>& filter = nullptr);

}  // namespace plat
