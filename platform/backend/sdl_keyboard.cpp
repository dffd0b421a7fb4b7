// The SDL backend's keyboard (see sdl_keyboard.h).
#include "backend/sdl_keyboard.h"

namespace plat::backend {

namespace {

// Presses gone on without their text that a late text may still belong to;
// older ones are forgotten.
constexpr size_t kMostOwed = 8;

UINT VirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<UINT>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<UINT>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<UINT>(VK_F1 + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<UINT>(VK_NUMPAD1 + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_PLUS: case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
  }
  return 0;
}

// The character a key gives by itself on a plain layout, for keys that type
// no text: Enter, Backspace, Tab and Escape, and every key when SDL sends no
// text (with Ctrl, or text input off). Ctrl's own character is made later,
// by the input path.
wchar_t KeyChar(SDL_Keycode k, Uint16 mod) {
  bool shift = (mod & KMOD_SHIFT) != 0;
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<wchar_t>((shift != ((mod & KMOD_CAPS) != 0) ? 'A' : 'a') + (k - SDLK_a));
  if (k == SDLK_RETURN || k == SDLK_KP_ENTER) return L'\r';
  if (k == SDLK_BACKSPACE) return 8;
  if (k == SDLK_TAB) return 9;
  if (k == SDLK_ESCAPE) return 27;
  if (k >= 32 && k < 127 && !shift) return static_cast<wchar_t>(k);
  return 0;
}

// Whether SDL may follow the key-down with text: a key that prints (the
// keypad's too), without Ctrl. SDL sends no text for control characters.
bool MayType(SDL_Keycode k, Uint16 mod) {
  if (mod & KMOD_CTRL) return false;
  if (k >= SDLK_KP_DIVIDE && k <= SDLK_KP_PERIOD) return k != SDLK_KP_ENTER;
  return k >= 32 && k != SDLK_DELETE && !(k & SDLK_SCANCODE_MASK);
}

// The characters of a UTF-8 text, at most `room`; a broken sequence ends it.
size_t DecodeUtf8(const char* utf8, wchar_t* out, size_t room) {
  auto b = reinterpret_cast<const unsigned char*>(utf8);
  size_t n = 0;
  while (*b && n < room) {
    int extra = *b < 0x80 ? 0 : (*b & 0xE0) == 0xC0 ? 1 : (*b & 0xF0) == 0xE0 ? 2 : (*b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) break;
    uint32_t c = extra == 0 ? *b : *b & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
      if ((b[i] & 0xC0) != 0x80) return n;
      c = (c << 6) | (b[i] & 0x3F);
    }
    out[n++] = static_cast<wchar_t>(c);
    b += extra + 1;
  }
  return n;
}

}  // namespace

bool SdlKeyboard::Take(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_KEYDOWN: {
      Release();
      const SDL_Keysym& key = ev.key.keysym;
      const UINT vk = VirtualKey(key.sym);
      const bool repeat = ev.key.repeat != 0;
      if (textEvents_ && MayType(key.sym, key.mod))
        held_ = HeldKey{vk, repeat};
      else
        Press(vk, repeat, KeyChar(key.sym, key.mod));
      return true;
    }
    case SDL_KEYUP:
      Release();
      if (UINT vk = VirtualKey(ev.key.keysym.sym)) sink_(vk, false, false, 0, 0);
      return true;
    case SDL_TEXTINPUT: {
      wchar_t chars[SDL_TEXTINPUTEVENT_TEXT_SIZE];
      const size_t n = DecodeUtf8(ev.text.text, chars, SDL_TEXTINPUTEVENT_TEXT_SIZE);
      if (n == 0) return true;
      if (held_) {
        const uint64_t press = Press(held_->vk, held_->repeat, chars[0]);
        held_.reset();
        owed_.clear();  // texts come with their keys: none is late
        Typed(chars + 1, n - 1, press);
      } else if (!owed_.empty()) {
        const uint64_t press = owed_.front();
        owed_.pop_front();
        Typed(chars, n, press);
      } else {
        Typed(chars, n, 0);  // composed, with no key of its own
      }
      return true;
    }
    default:
      Release();
      return false;
  }
}

void SdlKeyboard::Release() {
  if (!held_) return;
  const uint64_t press = Press(held_->vk, held_->repeat, 0);
  held_.reset();
  if (!press) return;
  owed_.push_back(press);
  if (owed_.size() > kMostOwed) owed_.pop_front();
}

uint64_t SdlKeyboard::Press(UINT vk, bool repeat, wchar_t ch) {
  if (vk) return sink_(vk, true, repeat, ch, 0);
  if (!ch) return 0;
  const uint64_t press = sink_(VK_PACKET, true, false, ch, 0);
  sink_(VK_PACKET, false, false, 0, press);
  return press;
}

void SdlKeyboard::Typed(const wchar_t* chars, size_t count, uint64_t ofPress) {
  for (size_t i = 0; i < count; ++i) {
    const uint64_t press = sink_(VK_PACKET, true, false, chars[i], ofPress);
    sink_(VK_PACKET, false, false, 0, press);
  }
}

}  // namespace plat::backend
