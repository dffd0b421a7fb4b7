// A retained 32-bit pixel surface: what a top-level window or a memory bitmap
// draws into. Pixels are 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace plat {

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // Reader threads draw while the user-interface thread does: every drawing
  // call holds this lock for the duration of one primitive.
  std::recursive_mutex lock;
  // Bumped by every drawing call; the backend presents when it changed.
  uint64_t generation = 0;

  void Resize(int w, int h, uint32_t fill = 0xFFFFFF) {
    std::lock_guard<std::recursive_mutex> g(lock);
    width = w < 0 ? 0 : w;
    height = h < 0 ? 0 : h;
    pixels.assign(static_cast<size_t>(width) * height, fill);
    ++generation;
  }
};

}  // namespace plat
