// The modal loop shared by dialogs, message boxes and popup menus.
#include "internal/modal.h"

#include "user/state.h"

namespace plat {

void RunModalLoop(HWND owner, bool* done, const std::function<bool(MSG*)>& filter) {
  HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  bool reenable = top && IsWindowEnabled(top);
  if (reenable) EnableWindow(top, FALSE);
  MSG msg;
  while (!*done) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (filter && filter(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (reenable && IsWindow(top)) EnableWindow(top, TRUE);
}

}  // namespace plat
