// A drawing call's view of its device context: the surface it draws into,
// where logical (0, 0) lands on it, and the clip in surface coordinates.
// Opening a canvas takes the DC's lock and the surface's lock for the
// duration of one primitive; closing it marks the box of the pixels it wrote
// as changed on the surface and, for a window, tells the window system the
// surface changed.
#pragma once

#include <windows.h>

#include <algorithm>
#include <mutex>

#include "gdi/objects.h"
#include "gdi/region.h"
#include "internal/surface.h"

namespace plat::gdi {

// A DC's clip in surface coordinates and everything it was worked out from.
// Working it out combines regions; a DC drawn with many times in a row (a
// map tile, a panel) reuses it while none of its sources changed.
struct ComposedClip {
  // Sources
  int width = 0, height = 0;  // of the surface
  bool window = false;
  RECT windowClip{};
  std::vector<RECT> excluded;
  bool hasPaintArea = false;
  Region paintArea;
  int devX = 0, devY = 0;
  bool hasClip = false;
  Region clip;
  // Results
  Region region;
  RECT box{};     // of the region
  RECT bounds{};  // the part of the surface the DC may read
};

class Canvas {
 public:
  Canvas() = default;
  ~Canvas() { Close(); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Resolves hdc and locks it and its surface. False (and nothing locked)
  // when the DC is unknown, has no surface, or its window is gone.
  bool Open(HDC hdc);
  // Opens two canvases at once (BitBlt), locking without lock-order
  // deadlocks. `src` may be the same DC as `dst`.
  static bool OpenPair(HDC dst, HDC src, Canvas* cd, Canvas* cs);
  void Close();

  Dc& dc() { return *dc_; }
  DcState& state() { return dc_->state; }
  Surface& surface() { return *surface_; }
  HWND hwnd() const { return dc_->hwnd; }
  const Region& clip() const { return clip_->region; }
  // The clip box in logical coordinates: rasterisers produce nothing outside.
  const RECT& limit() const { return limit_; }
  // Logical to surface offset.
  int ox() const { return ox_; }
  int oy() const { return oy_; }
  // Logical to device (client) offset.
  int dx() const { return ox_ - devX_; }
  int dy() const { return oy_ - devY_; }

  // Visits the visible parts of logical row y, [x0, x1):
  // f(pixels, count, surface x of the first pixel).
  template <typename F>
  void ForSpan(int y, int x0, int x1, F&& f) {
    long long sy = static_cast<long long>(y) + oy_;
    if (sy < 0 || sy >= surface_->height) return;
    const std::vector<Interval>* row = clip_->region.Row(static_cast<int>(sy));
    if (!row) return;
    long long a = static_cast<long long>(x0) + ox_, b = static_cast<long long>(x1) + ox_;
    uint32_t* line = surface_->pixels.data() + static_cast<size_t>(sy) * surface_->width;
    for (const Interval& i : *row) {
      long long lo = std::max<long long>(a, i.x0), hi = std::min<long long>(b, i.x1);
      if (lo < hi) {
        f(line + lo, static_cast<int>(hi - lo), static_cast<int>(lo));
        Touched(static_cast<int>(lo), static_cast<int>(sy), static_cast<int>(hi), static_cast<int>(sy) + 1);
      }
    }
    changed_ = true;
  }
  // The part of the surface this DC may read: the bitmap, or the window's
  // client area (surface coordinates).
  const RECT& bounds() const { return clip_->bounds; }
  void FillSpan(int y, int x0, int x1, uint32_t pixel);
  // The surface pixel at logical (box.left, box.top) when the whole logical
  // box lies inside one rectangle of the clip, so that a small shape can be
  // written without clipping each span (rows are stride() pixels apart);
  // nullptr otherwise. The surface counts as changed.
  uint32_t* Unclipped(const RECT& box);
  int stride() const { return surface_->width; }
  // A rectangle in logical coordinates is being painted opaquely: the texts
  // recorded under it are gone.
  void Covered(long long left, long long top, long long right, long long bottom);
  // Some of a rectangle in logical coordinates lies inside the clip.
  bool Shows(const RECT& logical) const;

 private:
  bool Resolve();
  // The box (surface coordinates) lies inside one rectangle of the clip.
  bool WithinOneClipRect(long long left, long long top, long long right, long long bottom) const;
  void ComposeClip();
  bool ClipHolds(const ComposedClip& last) const;
  // The pixels in [left, right) x [top, bottom) (surface coordinates) were
  // written: the box the window system is told changed grows to hold them.
  void Touched(int left, int top, int right, int bottom) {
    touched_.left = std::min(touched_.left, left);
    touched_.top = std::min(touched_.top, top);
    touched_.right = std::max(touched_.right, right);
    touched_.bottom = std::max(touched_.bottom, bottom);
  }
  DcPtr dc_;
  std::unique_lock<std::recursive_mutex> dcLock_;
  std::unique_lock<std::recursive_mutex> surfaceLock_;
  std::shared_ptr<Surface> keep_;  // a bitmap's surface stays alive while drawn
  Surface* surface_ = nullptr;
  std::shared_ptr<const ComposedClip> clip_;
  RECT limit_{};
  // While opening a window DC: where its window draws.
  const WindowTarget* target_ = nullptr;
  int ox_ = 0, oy_ = 0, devX_ = 0, devY_ = 0;
  bool changed_ = false;
  PixelBox touched_{};  // what was written, surface coordinates (empty while nothing was)
  bool window_ = false;
  bool attached_ = false;  // a test surface, not the window system's
};

// The shortcuts drawing takes for the common cases (shapes and fonts looked
// up once and reused, spans written without clipping each one) give the same
// pixels as the general paths; tests turn them off to compare the two.
bool DrawingShortcuts();
void UseDrawingShortcuts(bool use);

// Fills the logical box [left, right) x [top, bottom) (fills.cpp).
void FillBox(Canvas& c, long long left, long long top, long long right, long long bottom, uint32_t pixel);

// A raster operation that reads no source over a logical box (fills.cpp).
void PatternBlt(Canvas& c, long long x, long long y, long long w, long long h, DWORD rop);

}  // namespace plat::gdi
