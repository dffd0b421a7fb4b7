// The descriptor of the display connection behind an SDL window, so that the
// host thread can wait for the display and for its own wake-ups in one poll.
// Kept apart from sdl.cpp: the window system's headers (X11's) name things
// the layer's own headers name too.
#include <SDL.h>
#include <SDL_syswm.h>

namespace plat::backend {

int DisplayConnectionFd(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}

}  // namespace plat::backend
