#include "gdi/shape_cache.h"

#include <algorithm>
#include <array>

#include "gdi/canvas.h"

namespace plat::gdi {

namespace {

// Symbols are a few pixels across; a shape this big costs little per pixel
// drawn in place.
constexpr double kLargestKept = 256;

struct Entry {
  double width = -1, height = -1, rx = 0, ry = 0, inset = 0;
  bool movable = false;
  KeptShape shape;
};

// A few sizes at once: a symbol's fill and outline, a marker or two.
struct Cache {
  std::array<Entry, 16> entries;
  size_t next = 0;
};

}  // namespace

const KeptShape* CachedShapeSpans(double width, double height, double rx, double ry, double inset) {
  if (!DrawingShortcuts()) return nullptr;
  if (width > kLargestKept || height > kLargestKept) return nullptr;
  thread_local Cache cache;
  for (Entry& e : cache.entries) {
    if (e.width == width && e.height == height && e.rx == rx && e.ry == ry && e.inset == inset)
      return e.movable ? &e.shape : nullptr;
  }
  Entry& e = cache.entries[cache.next];
  cache.next = (cache.next + 1) % cache.entries.size();
  e.width = width;
  e.height = height;
  e.rx = rx;
  e.ry = ry;
  e.inset = inset;
  e.movable = RoundShapeSpans(width, height, rx, ry, inset, &e.shape.spans);
  e.shape.right = e.shape.bottom = 0;
  for (const RowSpan& s : e.shape.spans) {
    // Spans of a shape at the origin start at or right of it.
    if (s.y < 0 || s.x0 < 0) e.movable = false;
    e.shape.right = std::max(e.shape.right, s.x1);
    e.shape.bottom = std::max(e.shape.bottom, s.y + 1);
  }
  return e.movable ? &e.shape : nullptr;
}


}  // namespace plat::gdi
