// Composes the top-level windows onto the virtual screen and keeps the host
// window showing it. The host's events are waited for on a thread of their
// own, which presents only when something changed, and only the rectangles
// that changed, and otherwise sleeps. The host starts when the program first
// asks the screen's size: on a display the size depends on it.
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

// A burst of drawing (a reading's fields, a repaint) is shown in one go:
// the host presents kSettleMs after the first change it is told of, and at
// most once every kFrameMs.
const uint64_t kSettleMs = 5;
const uint64_t kFrameMs = 15;

// The host presents only what changed since it last presented: the screen
// is composed again inside those rectangles alone.
void RunHost(backend::Backend* host) {
  ScreenComposition composition;
  std::vector<PixelBox> changed;
  uint64_t lastPresent = 0, changedSince = 0;
  bool pending = false;
  for (;;) {
    uint32_t wait = 0xFFFFFFFFu;
    if (gDirty.load()) {
      const uint64_t now = ClockMsReal();
      if (!pending) {
        pending = true;
        changedSince = now;
      }
      const uint64_t due = std::max(changedSince + kSettleMs, lastPresent + kFrameMs);
      if (now >= due) {
        gDirty = false;
        pending = false;
        if (ComposeScreenChanges(&composition, &changed)) {
          std::lock_guard<std::recursive_mutex> g(composition.screen.lock);
          host->Present(composition.screen, changed);
        }
        lastPresent = now;
      } else {
        wait = static_cast<uint32_t>(due - now);
      }
    }
    if (!host->WaitEvents(wait)) return;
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

namespace {

const uint32_t kDesktop = 0x3A6EA5u;

struct Layer {
  std::shared_ptr<Surface> surface;
  POINT at;
};

// The visible top-level windows, bottom first.
std::vector<Layer> VisibleLayers() {
  std::vector<Layer> layers;
  user::Lock lk(user::Mutex());
  auto& tops = user::TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    user::Wnd* w = user::Find(*it);
    if (w->style & WS_VISIBLE) layers.push_back(Layer{w->surface, POINT{w->rect.left, w->rect.top}});
  }
  return layers;
}

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
  return PixelBox{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
}

// The desktop, then every layer bottom up, inside box (out's lock held).
void ComposeBox(Surface* out, const std::vector<Layer>& layers, const PixelBox& box) {
  for (int y = box.top; y < box.bottom; ++y)
    std::fill_n(&out->pixels[static_cast<size_t>(y) * out->width + box.left], box.right - box.left, kDesktop);
  for (const Layer& layer : layers) {
    Surface* src = layer.surface.get();
    std::lock_guard<std::recursive_mutex> sg(src->lock);
    const PixelBox part = Intersect(
        box, PixelBox{layer.at.x, layer.at.y, layer.at.x + src->width, layer.at.y + src->height});
    if (part.Empty()) continue;
    for (int y = part.top; y < part.bottom; ++y) {
      const uint32_t* from =
          &src->pixels[static_cast<size_t>(y - layer.at.y) * src->width + (part.left - layer.at.x)];
      std::copy(from, from + (part.right - part.left), &out->pixels[static_cast<size_t>(y) * out->width + part.left]);
    }
  }
}

// The surfaces common to both lists, in the order of `order`.
std::vector<const Surface*> Common(const std::vector<ComposedLayer>& order, const std::vector<ComposedLayer>& other) {
  std::vector<const Surface*> common;
  for (const ComposedLayer& l : order)
    for (const ComposedLayer& o : other)
      if (o.surface == l.surface) common.push_back(l.surface.get());
  return common;
}

PixelBox Placed(const ComposedLayer& l) { return PixelBox{l.at.x, l.at.y, l.at.x + l.width, l.at.y + l.height}; }

}  // namespace

bool ComposeScreen(Surface* out) {
  if (!out) return false;
  SIZE s = user::ScreenSize();
  std::vector<Layer> layers = VisibleLayers();
  std::lock_guard<std::recursive_mutex> g(out->lock);
  if (out->width != s.cx || out->height != s.cy) out->Resize(s.cx, s.cy);
  ComposeBox(out, layers, PixelBox{0, 0, out->width, out->height});
  ++out->generation;
  return true;
}

bool ComposeScreenChanges(ScreenComposition* composition, std::vector<PixelBox>* changed) {
  changed->clear();
  SIZE s = user::ScreenSize();
  std::vector<Layer> layers = VisibleLayers();
  Surface& out = composition->screen;
  std::lock_guard<std::recursive_mutex> g(out.lock);
  const bool resized = out.width != s.cx || out.height != s.cy;
  if (resized) out.Resize(s.cx, s.cy);
  ChangedBoxes damage;
  std::vector<ComposedLayer> now;
  for (const Layer& layer : layers) {
    ComposedLayer c{layer.surface, layer.at, 0, 0};
    bool whole;
    std::vector<PixelBox> marked;
    {
      Surface& src = *layer.surface;
      std::lock_guard<std::recursive_mutex> sg(src.lock);
      c.width = src.width;
      c.height = src.height;
      whole = src.markedGeneration != src.generation;
      marked = src.changed.Boxes();
      src.changed.Clear();
      src.markedGeneration = src.generation;
    }
    auto before = std::find_if(composition->layers.begin(), composition->layers.end(),
                               [&](const ComposedLayer& l) { return l.surface == c.surface; });
    const bool placedAsBefore = before != composition->layers.end() && before->at.x == c.at.x &&
                                before->at.y == c.at.y && before->width == c.width && before->height == c.height;
    if (!placedAsBefore) {
      if (before != composition->layers.end()) damage.Add(Placed(*before));
      damage.Add(Placed(c));
    } else if (whole) {
      damage.Add(Placed(c));
    } else {
      for (const PixelBox& b : marked)
        damage.Add(Intersect(PixelBox{b.left + c.at.x, b.top + c.at.y, b.right + c.at.x, b.bottom + c.at.y}, Placed(c)));
    }
    now.push_back(c);
  }
  // Windows hidden or gone leave their place; windows restacked change what
  // shows where they overlap.
  for (const ComposedLayer& l : composition->layers)
    if (std::none_of(now.begin(), now.end(), [&](const ComposedLayer& n) { return n.surface == l.surface; }))
      damage.Add(Placed(l));
  if (Common(now, composition->layers) != Common(composition->layers, now)) {
    for (const ComposedLayer& l : composition->layers) damage.Add(Placed(l));
    for (const ComposedLayer& l : now) damage.Add(Placed(l));
  }
  composition->layers = std::move(now);
  const PixelBox screen{0, 0, out.width, out.height};
  if (resized) damage.Add(screen);
  for (const PixelBox& b : damage.Boxes()) {
    const PixelBox part = Intersect(b, screen);
    if (part.Empty()) continue;
    ComposeBox(&out, layers, part);
    changed->push_back(part);
  }
  if (!changed->empty()) ++out.generation;
  return !changed->empty();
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
