// Choosing the virtual screen's size and the host window's.
#include "backend/screen_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plat::backend {

namespace {

constexpr SIZE kDefault{1280, 800};
constexpr SIZE kMin{160, 120};
constexpr SIZE kMax{8192, 8192};

bool Usable(SIZE s) { return s.cx >= kMin.cx && s.cy >= kMin.cy && s.cx <= kMax.cx && s.cy <= kMax.cy; }

bool Parse(const char* text, SIZE* out) {
  int w = 0, h = 0;
  char tail = 0;
  // Exactly two numbers must match: any trailing character makes sscanf return 3, so "800x600px"
  // is rejected.
  if (std::sscanf(text, "%dx%d%c", &w, &h, &tail) != 2) return false;
  *out = SIZE{w, h};
  return Usable(*out);
}

}  // namespace

ScreenChoice ChooseScreen(SIZE available, const char* requested, std::string* complaint) {
  bool display = available.cx > 0 && available.cy > 0;
  SIZE screen{};
  // A malformed request is reported, then treated as absent; an empty string counts as no request.
  if (requested && *requested && !Parse(requested, &screen)) {
    if (complaint)
      *complaint = std::string("ZOZOZ_SCREEN=\"") + requested + "\" is not WIDTHxHEIGHT (160x120 to 8192x8192)";
    screen = SIZE{};
  }
  // Without a request the display's area is used if within kMin..kMax, otherwise kDefault;
  // headless {0,0} gives 1280x800.
  if (!screen.cx) screen = display && Usable(available) ? available : kDefault;
  ScreenChoice choice{screen, screen, false};
  if (display && (screen.cx > available.cx || screen.cy > available.cy)) {
    // The smaller ratio keeps the shape: screen 1920x1200 in 1280x760 gives min(0.667, 0.633), so
    // window 1216x760.
    double scale = std::min(static_cast<double>(available.cx) / screen.cx, static_cast<double>(available.cy) / screen.cy);
    choice.window = SIZE{std::clamp<LONG>(std::lround(screen.cx * scale), 1, available.cx),
                         std::clamp<LONG>(std::lround(screen.cy * scale), 1, available.cy)};
    choice.scaled = true;
  }
  return choice;
}

}  // namespace plat::backend
