// The modal loop shared by dialogs, message boxes and popup menus.
#include "internal/modal.h"

#include "user/state.h"

namespace plat {

namespace {

bool IsCharMessage(UINT m) { return m == WM_CHAR || m == WM_DEADCHAR || m == WM_SYSCHAR || m == WM_SYSDEADCHAR; }
bool IsKeyDown(UINT m) { return m == WM_KEYDOWN || m == WM_SYSKEYDOWN; }
bool IsKeyUp(UINT m) { return m == WM_KEYUP || m == WM_SYSKEYUP; }

// One key press does one thing. A loop opened while a key press was handled
// (its key-down or its character) was opened by that key press, so nothing
// more of the press reaches what it opened: not its character
// (TranslateMessage queued it before the key-down was dispatched), not
// characters the host hands over for it late, and not the auto-repeat of its
// key while the key stays down. A loop opened by anything else (a click, a
// timer, a reading sent by a reader) takes every key as it comes, so a
// character typed just before it is never lost. Key presses that come after
// the opening one (typing ahead) reach the loop as usual.
class OpeningKeyPress {
 public:
  OpeningKeyPress() : opening_(user::KeyPressBeingHandled()), held_(opening_.vk != 0) {}

  // True for a message of the opening press, which the loop drops.
  bool Owns(const MSG& m) {
    const uint64_t press = user::PressOfLastMessage();
    if (opening_.press != 0 && press != 0 && press <= opening_.press &&
        (IsCharMessage(m.message) || ((IsKeyDown(m.message) || IsKeyUp(m.message)) && m.wParam == VK_PACKET)))
      return true;
    if (!held_ || m.wParam != opening_.vk || !(IsKeyDown(m.message) || IsKeyUp(m.message))) return false;
    const bool repeat = IsKeyDown(m.message) && (m.lParam & (1L << 30)) != 0;
    if (!repeat) held_ = false;  // released, or pressed anew
    return repeat;
  }

 private:
  const user::KeyDownTaken opening_;
  bool held_;  // its key has not been seen going up or down anew
};

}  // namespace

void RunModalLoop(HWND owner, bool* done, const std::function<bool(MSG*)>& filter) {
  HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  bool reenable = top && IsWindowEnabled(top);
  if (reenable) EnableWindow(top, FALSE);
  OpeningKeyPress opening;
  MSG msg;
  while (!*done) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (opening.Owns(msg)) continue;
    if (filter && filter(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (reenable && IsWindow(top)) EnableWindow(top, TRUE);
}

}  // namespace plat
