#include "gdi/window_standin.h"

#include <map>
#include <mutex>

namespace plat {

namespace {

std::mutex gLock;
std::map<HWND, WindowTarget>& Windows() {
  static auto* m = new std::map<HWND, WindowTarget>;
  return *m;
}

}  // namespace

void StandinAttachWindow(HWND hwnd, Surface* surface, POINT origin, RECT clip) {
  std::lock_guard<std::mutex> g(gLock);
  Windows()[hwnd] = WindowTarget{surface, origin, clip};
}

void StandinDetachWindow(HWND hwnd) {
  std::lock_guard<std::mutex> g(gLock);
  Windows().erase(hwnd);
}

__attribute__((weak)) bool GetWindowTarget(HWND hwnd, WindowTarget* out) {
  std::lock_guard<std::mutex> g(gLock);
  auto it = Windows().find(hwnd);
  if (it == Windows().end()) return false;
  *out = it->second;
  return true;
}

__attribute__((weak)) void NotifySurfaceChanged(Surface*) {}

__attribute__((weak)) bool ComposeScreen(Surface*) { return false; }

}  // namespace plat
