// The seam between the window system and the host: show the composed
// virtual screen, wait for host events (handing input to plat::input), and
// wake that wait from another thread. The host also decides the virtual
// screen's size, from the display it has.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "backend/screen_choice.h"
#include "internal/surface.h"

namespace plat::backend {

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the virtual screen, of which only the `changed` rectangles differ
  // from what was shown before (called with the screen's lock held).
  virtual void Present(const Surface& screen, const std::vector<PixelBox>& changed) = 0;
  // Waits up to timeoutMs (0xFFFFFFFF: no limit) for host events and
  // handles them. Returns false when the host has gone.
  virtual bool WaitEvents(uint32_t timeoutMs) = 0;
  // Ends a WaitEvents in progress; safe from any thread.
  virtual void Wake() = 0;
};

// A real window on the desktop; null when the host has no display. choose
// gets the area a window can show without scaling (the display's usable
// area less the window's decorations) and says how big the virtual screen
// and the window are; its answer is kept in *chosen.
std::unique_ptr<Backend> CreateSdl(const std::function<ScreenChoice(SIZE available)>& choose, ScreenChoice* chosen);

// True when the program runs without a display (ZOZOZ_HEADLESS=1, or no
// display to open).
bool HeadlessRequested();

}  // namespace plat::backend
