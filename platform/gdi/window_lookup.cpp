#include "gdi/window_lookup.h"

#include <atomic>
#include <map>
#include <mutex>

namespace plat {

namespace {

std::mutex gLock;
std::map<HWND, WindowTarget>& Attached() {
  static auto* m = new std::map<HWND, WindowTarget>;
  return *m;
}
// How many are attached, read without the lock: in the program there are
// none, and every drawing call on a window asks.
std::atomic<size_t> gAttachedCount{0};

// Under gLock: the attachment of hwnd, or null.
const WindowTarget* AttachedTarget(HWND hwnd) {
  if (gAttachedCount.load(std::memory_order_acquire) == 0) return nullptr;
  auto it = Attached().find(hwnd);
  return it == Attached().end() ? nullptr : &it->second;
}

}  // namespace

void AttachTestWindow(HWND hwnd, Surface* surface, POINT origin, RECT clip) {
  std::lock_guard<std::mutex> g(gLock);
  Attached()[hwnd] = WindowTarget{surface, origin, clip};
  gAttachedCount.store(Attached().size(), std::memory_order_release);
}

void DetachTestWindow(HWND hwnd) {
  std::lock_guard<std::mutex> g(gLock);
  Attached().erase(hwnd);
  gAttachedCount.store(Attached().size(), std::memory_order_release);
}

bool LookupWindowTarget(HWND hwnd, WindowTarget* out, bool* attached) {
  if (gAttachedCount.load(std::memory_order_acquire) != 0) {
    std::lock_guard<std::mutex> g(gLock);
    if (const WindowTarget* t = AttachedTarget(hwnd)) {
      *out = *t;
      if (attached) *attached = true;
      return true;
    }
  }
  if (attached) *attached = false;
  return GetWindowTarget(hwnd, out);
}

bool WindowIsDrawable(HWND hwnd) {
  if (gAttachedCount.load(std::memory_order_acquire) != 0) {
    std::lock_guard<std::mutex> g(gLock);
    if (AttachedTarget(hwnd)) return true;
  }
  return WindowHasTarget(hwnd);
}

}  // namespace plat
