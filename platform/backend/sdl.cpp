// The SDL2 backend: one host window showing the virtual screen, its mouse
// and keyboard turned into the program's input. The window shows the screen
// pixel for pixel where it can (the screen takes the display's usable size),
// through the window's own surface: each present copies and shows only the
// rectangles that changed. A screen larger than the display, or a window the
// user resized, is scaled whole with linear filtering, so that thin lines and
// letters blur rather than lose whole columns and rows; mouse positions are
// scaled back.
#include <SDL.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "backend/backend.h"
#include "backend/sdl_keyboard.h"
#include "user/input.h"

namespace plat::backend {

// sdl_connection.cpp: the display connection's descriptor, or -1 where it
// cannot be had (a display other than X11).
int DisplayConnectionFd(SDL_Window* window);

namespace {

class Sdl : public Backend {
 public:
  // The window itself lives until the process ends, like the backend. Where
  // the display connection's descriptor is known, the host waits for it and
  // for an event counter of its own in one poll, and a wake-up is a write to
  // the counter; elsewhere it waits in SDL, woken by an event pushed to SDL
  // (which on X11 travels through the display server and back).
  Sdl(SDL_Window* window, Uint32 wakeEvent)
      : window_(window),
        wakeEvent_(wakeEvent),
        connection_(DisplayConnectionFd(window)),
        keyboard_(
            [](UINT vk, bool down, bool repeat, wchar_t ch, uint64_t ofPress) {
              return plat::input::Key(vk, down, repeat, ch, false, ofPress);
            },
            SDL_IsTextInputActive()) {
    if (connection_ >= 0) wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  }

  void Present(const Surface& screen, const std::vector<PixelBox>& changed) override {
    last_ = &screen;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    SDL_Surface* source = Wrap(screen);
    if (!target || !source) {
      if (source) SDL_FreeSurface(source);
      return;
    }
    if (target->w == screen.width && target->h == screen.height) {
      // Pixel for pixel: only the changed rectangles are copied and shown.
      view_ = SDL_Rect{0, 0, screen.width, screen.height};
      rects_.clear();
      for (const PixelBox& b : changed) {
        SDL_Rect r{b.left, b.top, b.right - b.left, b.bottom - b.top};
        SDL_Rect to = r;
        SDL_BlitSurface(source, &r, target, &to);
        rects_.push_back(r);
      }
      if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    } else {
      StretchWhole(source, target, screen);
      SDL_UpdateWindowSurface(window_);
    }
    SDL_FreeSurface(source);
  }

  bool WaitEvents(uint32_t timeoutMs) override {
    SDL_Event ev;
    if (wake_ < 0) {
      int got = timeoutMs == 0xFFFFFFFFu ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, static_cast<int>(timeoutMs));
      while (got) {
        if (!Handle(ev)) return false;
        got = SDL_PollEvent(&ev);
      }
      keyboard_.EndOfBatch();
      return true;
    }
    // What the display sent is taken first: the connection then stays quiet
    // until the display speaks again, and only this thread reads it.
    if (!HandleQueued()) return false;
    pollfd fds[2] = {{connection_, POLLIN, 0}, {wake_, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs == 0xFFFFFFFFu ? -1 : static_cast<int>(timeoutMs)) > 0 && fds[1].revents) {
      uint64_t count;
      while (read(wake_, &count, sizeof count) > 0) {
      }
    }
    return HandleQueued();
  }

  void Wake() override {
    if (wake_ >= 0) {
      const uint64_t one = 1;
      if (write(wake_, &one, sizeof one) < 0) {
        // The counter cannot overflow in practice; nothing else to do.
      }
      return;
    }
    SDL_Event ev{};
    ev.type = wakeEvent_;
    SDL_PushEvent(&ev);
  }

 private:
  // Handles every event the display has sent; false once the host has gone.
  bool HandleQueued() {
    SDL_PumpEvents();
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (!Handle(ev)) return false;
    keyboard_.EndOfBatch();
    return true;
  }

  // The screen's pixels seen as an SDL surface (0x00RRGGBB), not copied.
  static SDL_Surface* Wrap(const Surface& screen) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(screen.pixels.data()), screen.width,
                                              screen.height, 32, screen.width * 4, SDL_PIXELFORMAT_RGB888);
  }

  // A window of another size than the screen (a screen larger than the
  // display, or a window the user resized) shows the whole screen scaled
  // with linear filtering, its shape kept, the rest of the window black.
  void StretchWhole(SDL_Surface* source, SDL_Surface* target, const Surface& screen) {
    const double scale = std::min(static_cast<double>(target->w) / screen.width,
                                  static_cast<double>(target->h) / screen.height);
    const int w = std::max(1, static_cast<int>(screen.width * scale + 0.5));
    const int h = std::max(1, static_cast<int>(screen.height * scale + 0.5));
    view_ = SDL_Rect{(target->w - w) / 2, (target->h - h) / 2, w, h};
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    SDL_Surface* same = source;
    if (target->format->format != source->format->format) same = SDL_ConvertSurface(source, target->format, 0);
    if (!same) return;
    SDL_Rect to = view_;
    if (SDL_SoftStretchLinear(same, nullptr, target, &to) != 0) SDL_BlitScaled(same, nullptr, target, &to);
    if (same != source) SDL_FreeSurface(same);
  }

  // A window position in screen pixels.
  void ToScreen(int* x, int* y) const {
    if (!last_ || view_.w <= 0 || view_.h <= 0) return;
    *x = static_cast<int>((static_cast<int64_t>(*x) - view_.x) * last_->width / view_.w);
    *y = static_cast<int>((static_cast<int64_t>(*y) - view_.y) * last_->height / view_.h);
  }

  // What was shown is gone once the window was covered, mapped or resized:
  // the whole screen is shown again.
  void ShowAgain() {
    if (!last_) return;
    const PixelBox all{0, 0, last_->width, last_->height};
    Present(*last_, std::vector<PixelBox>{all});
  }

  bool Handle(const SDL_Event& ev) {
    using plat::input::Button;
    if (keyboard_.Take(ev)) return true;
    switch (ev.type) {
      case SDL_QUIT:
        plat::input::CloseRequest();
        break;
      case SDL_MOUSEMOTION: {
        int x = ev.motion.x, y = ev.motion.y;
        ToScreen(&x, &y);
        plat::input::MouseMove(x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        Button b = ev.button.button == SDL_BUTTON_RIGHT ? Button::Right
                   : ev.button.button == SDL_BUTTON_MIDDLE ? Button::Middle
                                                           : Button::Left;
        int x = ev.button.x, y = ev.button.y;
        ToScreen(&x, &y);
        plat::input::MouseButton(x, y, b, ev.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ShowAgain();
        break;
    }
    return true;
  }

  SDL_Window* window_;
  Uint32 wakeEvent_;
  const int connection_;  // the display connection's descriptor, or -1
  int wake_ = -1;         // the host's own wake-up counter, with connection_
  const Surface* last_ = nullptr;  // the screen last shown (the host's own, on this thread)
  SDL_Rect view_{0, 0, 0, 0};      // where the screen shows in the window
  std::vector<SDL_Rect> rects_;
  SdlKeyboard keyboard_;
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
  // once the window is shown. Its surface comes at once, as making one
  // through the graphics driver may open the window anew, which would forget
  // a position given before. The surface is the window's own pixels, handed
  // to the display a rectangle at a time; where the display offers no such
  // surface, one drawn through the graphics driver.
  SDL_Window* window = SDL_CreateWindow("Zozoz", usable.x, usable.y, usable.w, usable.h, SDL_WINDOW_RESIZABLE);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* pixels = window ? SDL_GetWindowSurface(window) : nullptr;
  if (window && !pixels) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    pixels = SDL_GetWindowSurface(window);
  }
  if (!pixels) {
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
  Uint32 wake = SDL_RegisterEvents(1);
  return std::make_unique<Sdl>(window, wake);
}

}  // namespace plat::backend
