// Composes the top-level windows onto the virtual screen and keeps the host
// window showing it. The host's events are waited for on a thread of their
// own, which presents only when something changed and otherwise sleeps. The
// host starts when the program first asks the screen's size: on a display
// the size depends on it.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "backend/backend.h"
#include "internal/window_target.h"
#include "user/state.h"

namespace plat {

uint64_t ClockMsReal();

namespace {

std::atomic<bool> gDirty{false};
std::once_flag gStartOnce;
backend::Backend* gBackend = nullptr;  // set once, lives until exit
backend::ScreenChoice gChoice;         // set before gStartOnce completes
std::mutex gChoiceMutex;               // a headless screen may be chosen again

void RunHost(backend::Backend* host) {
  Surface screen;
  uint64_t lastPresent = 0;
  for (;;) {
    uint32_t wait = 0xFFFFFFFFu;
    if (gDirty.load()) {
      uint64_t now = ClockMsReal();
      if (now - lastPresent >= 15) {
        gDirty = false;
        ComposeScreen(&screen);
        std::lock_guard<std::recursive_mutex> g(screen.lock);
        host->Present(screen);
        lastPresent = now;
      } else {
        wait = static_cast<uint32_t>(15 - (now - lastPresent));
      }
    }
    if (!host->WaitEvents(gDirty.load() ? std::min<uint32_t>(wait, 15) : wait)) return;
  }
}

void StartHost() {
  const char* requested = std::getenv("ZOZOZ_SCREEN");
  std::string complaint;
  auto choose = [requested, &complaint](SIZE available) {
    return backend::ChooseScreen(available, requested, &complaint);
  };
  if (!backend::HeadlessRequested()) {
    // The host window is opened, and its events waited for, on the host
    // thread: SDL wants both on one thread.
    std::atomic<int> ready{0};
    std::thread([&ready, &choose] {
      auto host = backend::CreateSdl(choose, &gChoice);
      gBackend = host.get();
      ready = 1;
      ready.notify_all();
      if (host) RunHost(host.release());
    }).detach();
    ready.wait(0);
  }
  if (!gBackend) {
    std::lock_guard<std::mutex> g(gChoiceMutex);
    gChoice = choose(SIZE{0, 0});
  }
  if (!complaint.empty())
    std::fprintf(stderr, "%s; using %ldx%ld\n", complaint.c_str(), static_cast<long>(gChoice.screen.cx),
                 static_cast<long>(gChoice.screen.cy));
}

}  // namespace

bool ComposeScreen(Surface* out) {
  if (!out) return false;
  SIZE s = user::ScreenSize();
  struct Layer {
    std::shared_ptr<Surface> surface;
    POINT at;
  };
  std::vector<Layer> layers;
  {
    user::Lock lk(user::Mutex());
    auto& tops = user::TopLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
      user::Wnd* w = user::Find(*it);
      if (w->style & WS_VISIBLE) layers.push_back(Layer{w->surface, POINT{w->rect.left, w->rect.top}});
    }
  }
  std::lock_guard<std::recursive_mutex> g(out->lock);
  if (out->width != s.cx || out->height != s.cy) out->Resize(s.cx, s.cy);
  std::fill(out->pixels.begin(), out->pixels.end(), 0x3A6EA5u);  // the desktop
  for (auto& layer : layers) {
    Surface* src = layer.surface.get();
    std::lock_guard<std::recursive_mutex> sg(src->lock);
    int x0 = std::max<int>(0, layer.at.x), x1 = std::min<int>(s.cx, layer.at.x + src->width);
    int y0 = std::max<int>(0, layer.at.y), y1 = std::min<int>(s.cy, layer.at.y + src->height);
    for (int y = y0; y < y1; ++y) {
      if (x1 <= x0) break;
      const uint32_t* from = &src->pixels[static_cast<size_t>(y - layer.at.y) * src->width + (x0 - layer.at.x)];
      std::copy(from, from + (x1 - x0), &out->pixels[static_cast<size_t>(y) * s.cx + x0]);
    }
  }
  ++out->generation;
  return true;
}

void NotifySurfaceChanged(Surface*) { user::SurfaceChanged(); }

namespace user {
SIZE ScreenSize() {
  std::call_once(gStartOnce, StartHost);
  std::lock_guard<std::mutex> g(gChoiceMutex);
  return gChoice.screen;
}

void ChooseScreenAgain() {
  std::call_once(gStartOnce, StartHost);
  if (gBackend) return;
  std::string complaint;
  std::lock_guard<std::mutex> g(gChoiceMutex);
  gChoice = backend::ChooseScreen(SIZE{0, 0}, std::getenv("ZOZOZ_SCREEN"), &complaint);
}

void SurfaceChanged() {
  std::call_once(gStartOnce, StartHost);
  if (!gBackend) return;
  if (!gDirty.exchange(true)) gBackend->Wake();
}
}  // namespace user

uint64_t ClockMsReal() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace plat
