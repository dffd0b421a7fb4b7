// The SDL2 backend: one host window showing the virtual screen, its mouse
// and keyboard turned into the program's input. The window shows the screen
// pixel for pixel where it can (the screen takes the display's usable size);
// a screen larger than the display, or a window the user resized, is scaled
// with linear filtering, so that thin lines and letters blur rather than
// lose whole columns and rows.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "backend/backend.h"
#include "user/input.h"

namespace plat::backend {

namespace {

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

// The character a key gives on a plain layout (what TranslateMessage turns
// into WM_CHAR).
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

// The first character of a UTF-8 text.
wchar_t FirstChar(const char* utf8) {
  auto b = reinterpret_cast<const unsigned char*>(utf8);
  if (b[0] < 0x80) return b[0];
  if ((b[0] & 0xE0) == 0xC0 && (b[1] & 0xC0) == 0x80) return static_cast<wchar_t>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
  if ((b[0] & 0xF0) == 0xE0 && (b[1] & 0xC0) == 0x80 && (b[2] & 0xC0) == 0x80)
    return static_cast<wchar_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
  return 0;
}

class Sdl : public Backend {
 public:
  // The window itself lives until the process ends, like the backend.
  Sdl(SDL_Renderer* renderer, SDL_Texture* texture, Uint32 wakeEvent)
      : renderer_(renderer), texture_(texture), wakeEvent_(wakeEvent) {}

  void Present(const Surface& screen) override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_ScaleMode mode = w == screen.width && h == screen.height ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (!scaleModeSet_ || mode != mode_) {
      SDL_SetTextureScaleMode(texture_, mode);
      mode_ = mode;
      scaleModeSet_ = true;
    }
    SDL_UpdateTexture(texture_, nullptr, screen.pixels.data(), screen.width * 4);
    Show();
  }

  bool WaitEvents(uint32_t timeoutMs) override {
    SDL_Event ev;
    int got = timeoutMs == 0xFFFFFFFFu ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, static_cast<int>(timeoutMs));
    while (got) {
      if (!Handle(ev)) return false;
      got = SDL_PollEvent(&ev);
    }
    return true;
  }

  void Wake() override {
    SDL_Event ev{};
    ev.type = wakeEvent_;
    SDL_PushEvent(&ev);
  }

 private:
  void Show() {
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  bool Handle(const SDL_Event& ev) {
    using plat::input::Button;
    switch (ev.type) {
      case SDL_QUIT:
        plat::input::CloseRequest();
        break;
      case SDL_MOUSEMOTION:
        plat::input::MouseMove(ev.motion.x, ev.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        Button b = ev.button.button == SDL_BUTTON_RIGHT ? Button::Right
                   : ev.button.button == SDL_BUTTON_MIDDLE ? Button::Middle
                                                           : Button::Left;
        plat::input::MouseButton(ev.button.x, ev.button.y, b, ev.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        UINT vk = VirtualKey(ev.key.keysym.sym);
        bool down = ev.type == SDL_KEYDOWN;
        // The character a key press types arrives as a text event right
        // behind it (shifted symbols, other layouts).
        wchar_t ch = down ? KeyChar(ev.key.keysym.sym, ev.key.keysym.mod) : 0;
        SDL_Event text;
        if (down && SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
          if (wchar_t typed = FirstChar(text.text.text)) ch = typed;
        }
        if (vk) {
          plat::input::Key(vk, down, ev.key.repeat != 0, ch);
        } else if (ch) {
          plat::input::Key(0xE7, true, false, ch);  // a character with no key code of its own
          plat::input::Key(0xE7, false, false, 0);
        }
        break;
      }
      case SDL_TEXTINPUT:  // typed without a key press of its own (composed)
        if (wchar_t typed = FirstChar(ev.text.text)) {
          plat::input::Key(0xE7, true, false, typed);
          plat::input::Key(0xE7, false, false, 0);
        }
        break;
      case SDL_WINDOWEVENT:
        // What was presented before is gone once the window was covered,
        // mapped or resized; the texture still holds the screen.
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Show();
        break;
    }
    return true;
  }

  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  Uint32 wakeEvent_;
  // No value outside the enumeration stands for "not set yet": loading one is
  // undefined behaviour.
  SDL_ScaleMode mode_ = SDL_ScaleModeNearest;
  bool scaleModeSet_ = false;
};

struct Borders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The window manager's frame around a shown window. It frames the window a
// moment after mapping it, and a display without one never does: wait a
// little for it.
Borders Decorations(SDL_Window* window) {
  Borders b;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  do {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) == 0 && (b.top || b.left)) return b;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < until);
  return Borders{};
}

}  // namespace

std::unique_ptr<Backend> CreateSdl(const std::function<ScreenChoice(SIZE available)>& choose, ScreenChoice* chosen) {
  // Ctrl-C and SIGTERM end the process as they would any program; SDL's own
  // handlers would only queue an event on the host thread.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no display (%s): running without a window\n", SDL_GetError());
    return nullptr;
  }
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  // Opened over the whole usable area first: the decorations are known only
  // once the window is shown. The renderer comes at once, as making one may
  // open the window anew, which would forget a position given before.
  SDL_Window* window = SDL_CreateWindow("Zozoz", usable.x, usable.y, usable.w, usable.h, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "cannot open a window (%s): running without one\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  Borders b = Decorations(window);
  SIZE available{usable.w - b.left - b.right, usable.h - b.top - b.bottom};
  *chosen = choose(available);
  SDL_SetWindowSize(window, chosen->window.cx, chosen->window.cy);
  SDL_SetWindowPosition(window, usable.x + b.left + std::max<int>(0, (available.cx - chosen->window.cx) / 2),
                        usable.y + b.top + std::max<int>(0, (available.cy - chosen->window.cy) / 2));
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                           chosen->screen.cx, chosen->screen.cy);
  if (!texture) {
    std::fprintf(stderr, "cannot draw in a window (%s): running without one\n", SDL_GetError());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RenderSetLogicalSize(renderer, chosen->screen.cx, chosen->screen.cy);  // mouse positions arrive in screen pixels
  Uint32 wake = SDL_RegisterEvents(1);
  return std::make_unique<Sdl>(renderer, texture, wake);
}

}  // namespace plat::backend
