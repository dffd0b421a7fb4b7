// How big the virtual screen is and how the host window shows it: the size
// the program sees (GetSystemMetrics) and the size of the window on the
// desktop. Where the two differ the picture is scaled, which always costs
// sharpness, so the choice avoids it wherever it can.
#pragma once

#include <windows.h>

#include <string>

namespace plat::backend {

struct ScreenChoice {
  SIZE screen{};  // the virtual screen
  SIZE window{};  // the host window's client area (the screen when headless)
  bool scaled = false;
};

// available: the display's usable area less the host window's decorations;
// {0, 0} when there is no display. requested: ZOZOZ_SCREEN's text, or null.
// A requested size is kept, and scaled down (never up) only when it does
// not fit; without one the virtual screen is the available area itself, so
// nothing is scaled; headless it is 1280 x 800. A request that is not
// WIDTHxHEIGHT leaves its complaint in *complaint and counts as none.
ScreenChoice ChooseScreen(SIZE available, const char* requested, std::string* complaint);

}  // namespace plat::backend
