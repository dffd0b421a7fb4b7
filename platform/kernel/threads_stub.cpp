// Placeholder for the cooperative suspension and clock; replaced by the
// kernel's thread implementation.
#include <chrono>

#include "internal/threads.h"

namespace plat {

void Checkpoint() {}
BlockingScope::BlockingScope() {}
BlockingScope::~BlockingScope() {}

static const auto kStart = std::chrono::steady_clock::now();

uint64_t ClockMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kStart).count());
}

bool ClockWait(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lk, uint32_t timeoutMs) {
  if (timeoutMs == 0xFFFFFFFFu) {
    cv.wait(lk);
    return true;
  }
  return cv.wait_for(lk, std::chrono::milliseconds(timeoutMs)) == std::cv_status::no_timeout;
}

}  // namespace plat
