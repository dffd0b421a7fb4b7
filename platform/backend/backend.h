// The seam between the window system and the host: show the composed
// virtual screen, wait for host events (handing input to plat::input), and
// wake that wait from another thread.
#pragma once

#include <cstdint>
#include <memory>

#include "internal/surface.h"

namespace plat::backend {

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the virtual screen (called with the screen's lock held).
  virtual void Present(const Surface& screen) = 0;
  // Waits up to timeoutMs (0xFFFFFFFF: no limit) for host events and
  // handles them. Returns false when the host has gone.
  virtual bool WaitEvents(uint32_t timeoutMs) = 0;
  // Ends a WaitEvents in progress; safe from any thread.
  virtual void Wake() = 0;
};

// A real window on the desktop; null when the host has no display.
std::unique_ptr<Backend> CreateSdl(int width, int height);

// True when the program runs without a display (ZOZOZ_HEADLESS=1, or no
// display to open).
bool HeadlessRequested();

}  // namespace plat::backend
