// Clicking and typing through the same path as the user's mouse and keyboard.
#include "automation.h"
#include "automation/core_program.h"
#include "user/input.h"

namespace {

// Waits until the program has taken the input and finished handling it: a
// call sent afterwards runs only once the handler returned (or entered a
// modal loop of its own).
bool Settle(uint32_t timeoutMs) {
  if (!plat::input::WaitInputTaken(timeoutMs)) return false;
  auto queue = plat::automation::UiQueue();
  if (!queue || queue->id == plat::user::CurrentThreadId()) return true;
  return plat::user::CallOnThread(queue, []() -> LRESULT { return 0; }, nullptr, timeoutMs);
}

}  // namespace

bool AutomationClickScreen(int x, int y, uint32_t timeoutMs) {
  plat::input::MouseMove(x, y);
  plat::input::MouseButton(x, y, plat::input::Button::Left, true);
  plat::input::MouseButton(x, y, plat::input::Button::Left, false);
  return Settle(timeoutMs);
}

bool AutomationClickClient(HWND hwnd, int x, int y, uint32_t timeoutMs) {
  POINT p{x, y};
  if (!ClientToScreen(hwnd, &p)) return false;
  return AutomationClickScreen(p.x, p.y, timeoutMs);
}

bool AutomationClick(HWND hwnd, uint32_t timeoutMs) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) return false;
  return AutomationClickScreen((r.left + r.right) / 2, (r.top + r.bottom) / 2, timeoutMs);
}

bool AutomationKeyEvent(UINT vk, bool down, bool repeat, wchar_t ch, uint32_t timeoutMs) {
  plat::input::Key(vk, down, repeat, ch);
  return Settle(timeoutMs);
}

bool AutomationKey(UINT vk, wchar_t ch, uint32_t timeoutMs) {
  plat::input::Key(vk, true, false, ch);
  plat::input::Key(vk, false, false, 0);
  return Settle(timeoutMs);
}

bool AutomationType(const wchar_t* text, uint32_t timeoutMs) {
  for (; text && *text; ++text) {
    wchar_t c = *text;
    UINT vk = 0xE7;  // a character with no key of its own
    if (c >= L'a' && c <= L'z') vk = static_cast<UINT>(c - L'a' + 'A');
    if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L' ') vk = static_cast<UINT>(c);
    if (c == L'\n' || c == L'\r') {
      vk = VK_RETURN;
      c = L'\r';
    }
    plat::input::Key(vk, true, false, c);
    plat::input::Key(vk, false, false, 0);
  }
  return Settle(timeoutMs);
}
