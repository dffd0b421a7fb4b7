// A retained 32-bit pixel surface: what a top-level window or a memory bitmap
// draws into. Pixels are 0x00RRGGBB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace plat {

// A rectangle of a surface's pixels, right and bottom edges excluded.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
};

// Rectangles that together cover what changed, kept few: a box inside one
// already kept adds nothing, and once kMax boxes are kept a new one joins
// the kept box it grows least. The boxes always cover every box added.
class ChangedBoxes {
 public:
  static constexpr size_t kMax = 16;
  void Add(PixelBox b);
  void Clear() { boxes_.clear(); }
  const std::vector<PixelBox>& Boxes() const { return boxes_; }

 private:
  std::vector<PixelBox> boxes_;
};

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // Reader threads draw while the user-interface thread does: every drawing
  // call holds this lock for the duration of one primitive.
  std::recursive_mutex lock;
  // Bumped by every drawing call; the backend presents when it changed.
  uint64_t generation = 0;
  // What changed since the screen was last composed from this surface (the
  // host's composer takes it): the boxes drawing named, good while every
  // change since was named (markedGeneration == generation). A change that
  // only bumps the generation (a resize, say) counts as the whole surface.
  ChangedBoxes changed;
  uint64_t markedGeneration = 0;

  // Drawing changed the pixels inside `box` (under the lock).
  void MarkChanged(PixelBox box) {
    const bool allNamed = markedGeneration == generation;
    ++generation;
    if (allNamed) markedGeneration = generation;
    changed.Add(box);
  }

  void Resize(int w, int h, uint32_t fill = 0xFFFFFF) {
    std::lock_guard<std::recursive_mutex> g(lock);
    width = w < 0 ? 0 : w;
    height = h < 0 ? 0 : h;
    pixels.assign(static_cast<size_t>(width) * height, fill);
    ++generation;
  }
};

inline void ChangedBoxes::Add(PixelBox b) {
  if (b.Empty()) return;
  auto contains = [](const PixelBox& a, const PixelBox& in) {
    return a.left <= in.left && a.top <= in.top && a.right >= in.right && a.bottom >= in.bottom;
  };
  auto unite = [](const PixelBox& a, const PixelBox& c) {
    return PixelBox{a.left < c.left ? a.left : c.left, a.top < c.top ? a.top : c.top,
                    a.right > c.right ? a.right : c.right, a.bottom > c.bottom ? a.bottom : c.bottom};
  };
  auto area = [](const PixelBox& a) { return static_cast<int64_t>(a.right - a.left) * (a.bottom - a.top); };
  for (const PixelBox& kept : boxes_)
    if (contains(kept, b)) return;
  // Boxes the new one covers go; it takes their place.
  std::erase_if(boxes_, [&](const PixelBox& kept) { return contains(b, kept); });
  if (boxes_.size() < kMax) {
    boxes_.push_back(b);
    return;
  }
  // Full: the box joins the kept one it grows least (drawing calls come by
  // the thousand where nobody takes the marks, so this stays one pass).
  size_t best = 0;
  int64_t bestGrowth = INT64_MAX;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const int64_t growth = area(unite(boxes_[i], b)) - area(boxes_[i]);
    if (growth < bestGrowth) {
      bestGrowth = growth;
      best = i;
    }
  }
  boxes_[best] = unite(boxes_[best], b);
}

}  // namespace plat
