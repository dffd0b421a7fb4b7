// A set of pixels kept as horizontal bands, each band a sorted list of
// disjoint half-open x intervals. Clip regions, window clips and the region
// objects of the API are all of this one kind.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

namespace plat::gdi {

struct Interval {
  int x0;  // first pixel
  int x1;  // one past the last pixel
  bool operator==(const Interval&) const = default;
};

struct Band {
  int y0;
  int y1;  // one past the last row
  std::vector<Interval> xs;
};

class Region {
 public:
  Region() = default;
  static Region FromRect(int left, int top, int right, int bottom);
  static Region FromRect(const RECT& r) { return FromRect(r.left, r.top, r.right, r.bottom); }

  // Builds a region from spans given row by row in increasing y (any order of
  // spans within a row; overlapping spans are merged).
  class Builder {
   public:
    void Add(int y, int x0, int x1);
    Region Finish();

   private:
    void FlushRow();
    std::vector<Band> bands_;
    int row_ = 0;
    bool haveRow_ = false;
    std::vector<Interval> cur_;
  };

  bool Empty() const { return bands_.empty(); }
  RECT Box() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;
  bool Contains(int x, int y) const;
  // Some pixel of the rectangle lies in the region.
  bool Intersects(const RECT& r) const;
  void Offset(int dx, int dy);
  const std::vector<Band>& Bands() const { return bands_; }
  // The region as disjoint rectangles, band by band.
  std::vector<RECT> Rects() const;
  // The intervals of row y, or nullptr when the row is empty.
  const std::vector<Interval>* Row(int y) const;
  bool operator==(const Region& o) const;

  // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF.
  static Region Combine(const Region& a, const Region& b, int mode);

 private:
  void AppendBand(int y0, int y1, std::vector<Interval>&& xs);
  std::vector<Band> bands_;
};

}  // namespace plat::gdi
