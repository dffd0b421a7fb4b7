// Choosing between a real window and none.
#include <cstdlib>
#include <cstring>

#include "backend/backend.h"

namespace plat::backend {

bool HeadlessRequested() {
  const char* headless = std::getenv("ZOZOZ_HEADLESS");
  if (headless && std::strcmp(headless, "0") != 0 && *headless) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return !(x11 && *x11) && !(wayland && *wayland);
}

}  // namespace plat::backend
