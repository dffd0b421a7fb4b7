/*
 * Holds a region as bands: y ranges kept in increasing order, each carrying sorted, disjoint x
 * intervals. Rows the same as the band above are merged into that band. Builder gathers spans row
 * by row, as the rasterisers produce them, and normalises each row into a band. Combine cuts the y
 * axis at every band edge of both operands and combines each slice's rows with a set operation.
 * Row, Contains and Intersects binary-search the bands by their bottom edge.
 */
#include "gdi/region.h"

#include <algorithm>

namespace plat::gdi {

Region Region::FromRect(int left, int top, int right, int bottom) {
  Region r;
  if (left < right && top < bottom) r.bands_.push_back(Band{top, bottom, {Interval{left, right}}});
  return r;
}

// A band that starts where the last one ends and has identical intervals only lengthens that band.
// Empty ranges and empty rows are skipped, which leaves a gap.
void Region::AppendBand(int y0, int y1, std::vector<Interval>&& xs) {
  if (y0 >= y1 || xs.empty()) return;
  if (!bands_.empty()) {
    Band& last = bands_.back();
    if (last.y1 == y0 && last.xs == xs) {
      last.y1 = y1;
      return;
    }
  }
  bands_.push_back(Band{y0, y1, std::move(xs)});
}

// Sorts by x0, drops empty intervals, and merges intervals that overlap or touch. For example,
// {5,8},{1,3},{3,4} becomes {1,4},{5,8}.
static std::vector<Interval> Normalise(std::vector<Interval> v) {
  std::sort(v.begin(), v.end(), [](const Interval& a, const Interval& b) { return a.x0 < b.x0; });
  std::vector<Interval> out;
  for (const Interval& i : v) {
    if (i.x0 >= i.x1) continue;
    if (!out.empty() && i.x0 <= out.back().x1) {
      out.back().x1 = std::max(out.back().x1, i.x1);
    } else {
      out.push_back(i);
    }
  }
  return out;
}

// A row equal to the band ending just above it extends that band by one row instead of adding a
// new one.
void Region::Builder::FlushRow() {
  if (!haveRow_) return;
  std::vector<Interval> xs = Normalise(std::move(cur_));
  cur_.clear();
  if (!xs.empty()) {
    if (!bands_.empty() && bands_.back().y1 == row_ && bands_.back().xs == xs) {
      bands_.back().y1 = row_ + 1;
    } else {
      bands_.push_back(Band{row_, row_ + 1, std::move(xs)});
    }
  }
  haveRow_ = false;
}

void Region::Builder::Add(int y, int x0, int x1) {
  if (x0 >= x1) return;
  // Spans of one row may come in any x order, because Normalise sorts them when the row is
  // flushed.
  if (haveRow_ && y != row_) FlushRow();
  if (!haveRow_) {
    // Rows must come in increasing order; an out-of-order row is dropped
    // rather than breaking the band invariant.
    if (!bands_.empty() && y < bands_.back().y1) return;
    row_ = y;
    haveRow_ = true;
  }
  cur_.push_back(Interval{x0, x1});
}

Region Region::Builder::Finish() {
  FlushRow();
  Region r;
  r.bands_ = std::move(bands_);
  // Clearing after the move leaves the builder empty, so a later Finish returns an empty region.
  bands_.clear();
  return r;
}

std::vector<RECT> Region::Rects() const {
  std::vector<RECT> out;
  for (const Band& b : bands_)
    for (const Interval& i : b.xs) out.push_back(RECT{i.x0, b.y0, i.x1, b.y1});
  return out;
}

// Top and bottom come from the first and last bands because bands are sorted. Each band's left and
// right come from its first and last intervals. This relies on no band being empty, which
// AppendBand and FlushRow keep.
RECT Region::Box() const {
  RECT r{0, 0, 0, 0};
  if (bands_.empty()) return r;
  r.top = bands_.front().y0;
  r.bottom = bands_.back().y1;
  r.left = bands_.front().xs.front().x0;
  r.right = bands_.front().xs.back().x1;
  for (const Band& b : bands_) {
    r.left = std::min<LONG>(r.left, b.xs.front().x0);
    r.right = std::max<LONG>(r.right, b.xs.back().x1);
  }
  return r;
}

int Region::Complexity() const {
  if (bands_.empty()) return NULLREGION;
  if (bands_.size() == 1 && bands_[0].xs.size() == 1) return SIMPLEREGION;
  return COMPLEXREGION;
}

const std::vector<Interval>* Region::Row(int y) const {
  // Finds the first band whose y1 exceeds y. With bands [0,2) and [5,7), y=3 finds [5,7), and 3 <
  // 5 gives null.
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band& b) { return v < b.y1; });
  if (it == bands_.end() || y < it->y0) return nullptr;
  return &it->xs;
}

bool Region::Contains(int x, int y) const {
  const std::vector<Interval>* row = Row(y);
  if (!row) return false;
  for (const Interval& i : *row) {
    if (x >= i.x0 && x < i.x1) return true;
  }
  return false;
}

bool Region::Intersects(const RECT& r) const {
  if (r.left >= r.right || r.top >= r.bottom) return false;
  // Starts at the first band reaching below r.top and stops at the first band beginning at or
  // below r.bottom.
  auto it = std::upper_bound(bands_.begin(), bands_.end(), r.top, [](LONG v, const Band& b) { return v < b.y1; });
  for (; it != bands_.end() && it->y0 < r.bottom; ++it) {
    for (const Interval& i : it->xs) {
      if (i.x0 < r.right && r.left < i.x1) return true;
    }
  }
  return false;
}

// Coordinates saturate far beyond any surface instead of wrapping.
static int Shift(int v, int d) {
  // Widening to long long first keeps the addition from overflowing before the clamp to ±2^30.
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(v) + d, -(1LL << 30), 1LL << 30));
}

void Region::Offset(int dx, int dy) {
  for (Band& b : bands_) {
    b.y0 = Shift(b.y0, dy);
    b.y1 = Shift(b.y1, dy);
    for (Interval& i : b.xs) {
      i.x0 = Shift(i.x0, dx);
      i.x1 = Shift(i.x1, dx);
    }
  }
}

bool Region::operator==(const Region& o) const {
  if (bands_.size() != o.bands_.size()) return false;
  for (size_t i = 0; i < bands_.size(); ++i) {
    if (bands_[i].y0 != o.bands_[i].y0 || bands_[i].y1 != o.bands_[i].y1 || bands_[i].xs != o.bands_[i].xs) {
      return false;
    }
  }
  return true;
}

static bool Apply(bool a, bool b, int mode) {
  switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    // Any other mode, RGN_COPY included, keeps a.
    default: return a;
  }
}

// Between two consecutive cuts, membership in each row cannot change, so testing the left cut
// decides the whole piece. Since cuts ascend, ia and ib only move forward. For example, with
// a={0,4}, b={2,6} and RGN_DIFF, the cuts are 0,2,4,6 and only [0,2) is kept.
static std::vector<Interval> CombineRow(const std::vector<Interval>* a, const std::vector<Interval>* b, int mode) {
  static const std::vector<Interval> kNone;
  const std::vector<Interval>& va = a ? *a : kNone;
  const std::vector<Interval>& vb = b ? *b : kNone;
  std::vector<int> cuts;
  cuts.reserve(2 * (va.size() + vb.size()));
  for (const Interval& i : va) cuts.insert(cuts.end(), {i.x0, i.x1});
  for (const Interval& i : vb) cuts.insert(cuts.end(), {i.x0, i.x1});
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<Interval> out;
  size_t ia = 0, ib = 0;
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    int x = cuts[k];
    while (ia < va.size() && va[ia].x1 <= x) ++ia;
    while (ib < vb.size() && vb[ib].x1 <= x) ++ib;
    bool inA = ia < va.size() && va[ia].x0 <= x;
    bool inB = ib < vb.size() && vb[ib].x0 <= x;
    if (!Apply(inA, inB, mode)) continue;
    if (!out.empty() && out.back().x1 == x) {
      out.back().x1 = cuts[k + 1];
    } else {
      out.push_back(Interval{x, cuts[k + 1]});
    }
  }
  return out;
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
  std::vector<int> ys;
  for (const Band& band : a.bands_) ys.insert(ys.end(), {band.y0, band.y1});
  for (const Band& band : b.bands_) ys.insert(ys.end(), {band.y0, band.y1});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  Region out;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    // Each slice lies wholly inside or outside every band of both regions, so the row at its first
    // y holds for all of it. Slices covered by neither region give empty rows, which AppendBand
    // drops.
    std::vector<Interval> row = CombineRow(a.Row(ys[k]), b.Row(ys[k]), mode);
    out.AppendBand(ys[k], ys[k + 1], std::move(row));
  }
  return out;
}

}  // namespace plat::gdi
