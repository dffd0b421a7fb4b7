#include "gdi/window_lookup.h"

#include <map>
#include <mutex>

namespace plat {

namespace {

std::mutex gLock;
std::map<HWND, WindowTarget>& Attached() {
  static auto* m = new std::map<HWND, WindowTarget>;
  return *m;
}

}  // namespace

void AttachTestWindow(HWND hwnd, Surface* surface, POINT origin, RECT clip) {
  std::lock_guard<std::mutex> g(gLock);
  Attached()[hwnd] = WindowTarget{surface, origin, clip};
}

void DetachTestWindow(HWND hwnd) {
  std::lock_guard<std::mutex> g(gLock);
  Attached().erase(hwnd);
}

bool LookupWindowTarget(HWND hwnd, WindowTarget* out, bool* attached) {
  {
    std::lock_guard<std::mutex> g(gLock);
    auto it = Attached().find(hwnd);
    if (it != Attached().end()) {
      *out = it->second;
      if (attached) *attached = true;
      return true;
    }
  }
  if (attached) *attached = false;
  return GetWindowTarget(hwnd, out);
}

}  // namespace plat
