#include "gdi/canvas.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>

#include "gdi/text_record.h"
#include "internal/threads.h"
#include "gdi/window_lookup.h"

namespace plat::gdi {

// Where the window DC being opened on this thread draws. Kept from call to
// call so that its list of excluded rectangles keeps its memory; read only
// while the canvas opens (GetWindowTarget never draws, so it never nests).
WindowTarget& ScratchTarget() {
  thread_local WindowTarget target;
  return target;
}

bool Canvas::Resolve() {
  DcState& st = dc_->state;
  devX_ = devY_ = 0;
  window_ = false;
  target_ = nullptr;
  switch (dc_->kind) {
    case DcKind::Memory:
      if (!st.bitmap || !st.bitmap->surface) return false;
      keep_ = st.bitmap->surface;
      surface_ = keep_.get();
      break;
    case DcKind::Window:
    case DcKind::Paint:
    case DcKind::Surface: {
      attached_ = dc_->kind == DcKind::Surface;
      const WindowTarget* t = &dc_->fixedTarget;
      if (!attached_) {
        WindowTarget& scratch = ScratchTarget();
        if (!LookupWindowTarget(dc_->hwnd, &scratch, &attached_)) return false;
        t = &scratch;
      }
      if (!t->surface) return false;
      surface_ = t->surface;
      devX_ = t->origin.x;
      devY_ = t->origin.y;
      target_ = t;
      window_ = true;
      break;
    }
    case DcKind::Info: return false;
  }
  return true;
}

namespace {

std::atomic<bool> gShortcuts{true};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameRect);
}

}  // namespace

bool DrawingShortcuts() { return gShortcuts.load(std::memory_order_relaxed); }
void UseDrawingShortcuts(bool use) { gShortcuts.store(use, std::memory_order_relaxed); }

// Whether a clip was worked out from the sources this canvas has; only
// compared, nothing copied.
bool Canvas::ClipHolds(const ComposedClip& last) const {
  const DcState& st = dc_->state;
  static const std::vector<RECT> kNone;
  const RECT windowClip = target_ ? target_->clip : RECT{};
  const std::vector<RECT>& excluded = target_ ? target_->excluded : kNone;
  return last.width == surface_->width && last.height == surface_->height && last.window == window_ &&
         (!window_ || SameRect(last.windowClip, windowClip)) && SameRects(last.excluded, excluded) &&
         last.devX == devX_ && last.devY == devY_ && last.hasPaintArea == dc_->hasPaintArea &&
         (!dc_->hasPaintArea || last.paintArea == dc_->paintArea) && last.hasClip == st.hasClip &&
         (!st.hasClip || last.clip == st.clip);
}

namespace {

// The clips this thread worked out last, whatever DC they were for. A window
// DC lives for one reading (GetDC, a few calls, ReleaseDC), so the next DC of
// the same window finds its clip here instead of combining regions again.
// A clip depends on nothing but its sources, which are compared in full.
constexpr size_t kRecentClips = 8;
struct RecentClips {
  std::array<std::shared_ptr<const ComposedClip>, kRecentClips> clips;
  size_t next = 0;
};
RecentClips& Recent() {
  thread_local RecentClips recent;
  return recent;
}

}  // namespace

// The surface, less what lies outside the window's client area and under
// the windows above it, less what lies outside the paint DC's update area
// and outside the clip the program selected.
void Canvas::ComposeClip() {
  const DcState& st = dc_->state;
  if (dc_->lastClip && ClipHolds(*dc_->lastClip)) {
    clip_ = dc_->lastClip;
    return;
  }
  RecentClips& recent = Recent();
  for (const std::shared_ptr<const ComposedClip>& kept : recent.clips) {
    if (kept && ClipHolds(*kept)) {
      dc_->lastClip = kept;
      clip_ = kept;
      return;
    }
  }
  auto made = std::make_shared<ComposedClip>();
  made->width = surface_->width;
  made->height = surface_->height;
  made->window = window_;
  if (target_) {
    made->windowClip = target_->clip;
    made->excluded = target_->excluded;
  }
  made->devX = devX_;
  made->devY = devY_;
  made->hasPaintArea = dc_->hasPaintArea;
  if (dc_->hasPaintArea) made->paintArea = dc_->paintArea;
  made->hasClip = st.hasClip;
  if (st.hasClip) made->clip = st.clip;
  Region clip = Region::FromRect(0, 0, surface_->width, surface_->height);
  if (window_) clip = Region::Combine(clip, Region::FromRect(made->windowClip), RGN_AND);
  made->bounds = clip.Box();
  for (const RECT& r : made->excluded) clip = Region::Combine(clip, Region::FromRect(r), RGN_DIFF);
  if (dc_->hasPaintArea) {
    Region area = dc_->paintArea;
    area.Offset(devX_, devY_);
    clip = Region::Combine(clip, area, RGN_AND);
  }
  if (st.hasClip) {
    Region r = st.clip;
    r.Offset(devX_, devY_);
    clip = Region::Combine(clip, r, RGN_AND);
  }
  made->box = clip.Box();
  made->region = std::move(clip);
  dc_->lastClip = made;
  recent.clips[recent.next] = made;
  recent.next = (recent.next + 1) % kRecentClips;
  clip_ = std::move(made);
}

bool Canvas::Open(HDC hdc) {
  Close();
  Checkpoint();  // a suspended thread stops here, holding no lock
  dc_ = FindDc(hdc);
  if (!dc_) return false;
  dcLock_ = std::unique_lock<std::recursive_mutex>(dc_->lock);
  if (!Resolve()) {
    Close();
    return false;
  }
  surfaceLock_ = std::unique_lock<std::recursive_mutex>(surface_->lock);
  ComposeClip();
  target_ = nullptr;  // the scratch target is the next canvas's
  DcState& st = dc_->state;
  auto offset = [](long long a, long long b, long long c) {
    return static_cast<int>(std::clamp<long long>(a + b - c, -(1LL << 30), 1LL << 30));
  };
  ox_ = offset(devX_, st.viewportOrg.x, st.windowOrg.x);
  oy_ = offset(devY_, st.viewportOrg.y, st.windowOrg.y);
  const RECT& box = clip_->box;
  limit_ = RECT{box.left - ox_, box.top - oy_, box.right - ox_, box.bottom - oy_};
  changed_ = false;
  touched_ = PixelBox{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  return true;
}

bool Canvas::OpenPair(HDC dst, HDC src, Canvas* cd, Canvas* cs) {
  if (dst == src) {
    if (!cd->Open(dst)) return false;
    return true;
  }
  // Open each without holding the other's locks, then take all four locks
  // together in a deadlock-free order.
  if (!cd->Open(dst)) return false;
  Surface* ds = cd->surface_;
  cd->surfaceLock_.unlock();
  cd->dcLock_.unlock();
  if (!cs->Open(src)) {
    cd->Close();
    return false;
  }
  cs->surfaceLock_.unlock();
  cs->dcLock_.unlock();
  if (cs->surface_ == ds) {
    std::lock(cd->dcLock_, cs->dcLock_, cd->surfaceLock_);  // one surface: locked once, through cd
  } else {
    std::lock(cd->dcLock_, cs->dcLock_, cd->surfaceLock_, cs->surfaceLock_);
  }
  return true;
}

void Canvas::Close() {
  if (surface_ && surfaceLock_.owns_lock()) {
    if (changed_) surface_->MarkChanged(touched_);
    surfaceLock_.unlock();
  }
  surfaceLock_ = {};
  if (dcLock_.owns_lock()) dcLock_.unlock();
  dcLock_ = {};
  if (changed_ && window_ && !attached_ && surface_) NotifySurfaceChanged(surface_);
  changed_ = false;
  window_ = false;
  surface_ = nullptr;
  keep_.reset();
  clip_.reset();
  dc_.reset();
}

void Canvas::FillSpan(int y, int x0, int x1, uint32_t pixel) {
  ForSpan(y, x0, x1, [pixel](uint32_t* p, int n, int) { std::fill_n(p, n, pixel); });
}

bool Canvas::WithinOneClipRect(long long left, long long top, long long right, long long bottom) const {
  if (left >= right || top >= bottom || !DrawingShortcuts()) return false;
  // A band is a run of rows with the same intervals: the box must lie in one.
  const std::vector<Band>& bands = clip_->region.Bands();
  auto band = std::upper_bound(bands.begin(), bands.end(), top, [](long long v, const Band& b) { return v < b.y1; });
  if (band == bands.end() || top < band->y0 || bottom > band->y1) return false;
  for (const Interval& i : band->xs) {
    if (left >= i.x0 && right <= i.x1) return true;
  }
  return false;
}

uint32_t* Canvas::Unclipped(const RECT& box) {
  const long long left = static_cast<long long>(box.left) + ox_, right = static_cast<long long>(box.right) + ox_;
  const long long top = static_cast<long long>(box.top) + oy_, bottom = static_cast<long long>(box.bottom) + oy_;
  // The clip lies within the surface, so a box inside it is too.
  if (!WithinOneClipRect(left, top, right, bottom)) return nullptr;
  changed_ = true;
  Touched(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
  return surface_->pixels.data() + static_cast<size_t>(top) * surface_->width + static_cast<size_t>(left);
}

void Canvas::Covered(long long left, long long top, long long right, long long bottom) {
  if (!window_ || !RecordingTexts()) return;
  RECT r{static_cast<LONG>(std::clamp<long long>(left + ox_, 0, surface_->width)),
         static_cast<LONG>(std::clamp<long long>(top + oy_, 0, surface_->height)),
         static_cast<LONG>(std::clamp<long long>(right + ox_, 0, surface_->width)),
         static_cast<LONG>(std::clamp<long long>(bottom + oy_, 0, surface_->height))};
  // Only what the clip let through was painted over.
  if (WithinOneClipRect(r.left, r.top, r.right, r.bottom)) {
    NoteAreaCovered(surface_, {r});
    return;
  }
  Region painted = Region::Combine(clip_->region, Region::FromRect(r), RGN_AND);
  if (!painted.Empty()) NoteAreaCovered(surface_, painted.Rects());
}

bool Canvas::Shows(const RECT& logical) const {
  RECT r{logical.left + ox_, logical.top + oy_, logical.right + ox_, logical.bottom + oy_};
  return clip_->region.Intersects(r);
}

}  // namespace plat::gdi
