// The virtual screen as the user sees it.
#pragma once

#include "internal/surface.h"

namespace plat {

// Composes every visible top-level window in z-order onto out (resized to
// the virtual screen). False when out is null.
bool ComposeScreen(Surface* out);

}  // namespace plat
