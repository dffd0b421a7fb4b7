// The strokes of a colour swath, written straight into the track tiles'
// pixels. A swath paints one stroke for every pixel of its length, so a
// rebuild paints millions of them: each drawn through a DC would cost more
// than everything else a rebuild does together.
//
// A stroke covers exactly what a Polyline with its pen covers: a pen w
// pixels wide reaches the pixel centres nearer than w/2 to the segment (round
// ends; an even width centred on the pixel corners, an odd one on the pixel
// centres). Here that is worked out in whole numbers, at twice the scale, so
// it is exact; once for each shape (the segment's run, rise and the width)
// and moved to each stroke's place. Up to kLongestStroke no pixel centre
// off the reach's edge lies nearer to it than the DC's rounding allows for,
// so both agree; longer strokes, and pens that are not solid and wide, go
// through the DC as any line does.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "map_internal.h"
#include "map_services.h"

namespace {

const int kLongestStroke = 2048;  // pixels along either axis
const int kWidestPen = 16;

struct PenLook {
  HPEN pen = nullptr;
  bool direct = false;  // solid and wide: written here
  int width = 1;
  uint32_t pixel = 0;  // 0x00RRGGBB
};

// The pens asked about, by handle (the palette's fifty are asked about
// stroke after stroke), in a table that starts again when it fills. The
// palette's pens live for the run, so a handle stands for one pen.
const PenLook& LookOf(HPEN pen) {
  static const PenLook kNoPen;
  if (!pen) return kNoPen;
  constexpr size_t kSlots = 256;
  static PenLook looks[kSlots];
  static size_t used = 0;
  size_t at = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pen)) * 0x9E3779B97F4A7C15ull) >> 56;
  for (; looks[at].pen; at = (at + 1) % kSlots)
    if (looks[at].pen == pen) return looks[at];
  if (used >= kSlots / 2) {
    for (PenLook& l : looks) l = PenLook{};
    used = 0;
  }
  ++used;
  PenLook& look = looks[at];
  LOGPEN info{};
  look = PenLook{};
  look.pen = pen;
  if (pen && GetObjectW(pen, sizeof info, &info) == sizeof info) {
    look.width = static_cast<int>(info.lopnWidth.x);
    look.direct = info.lopnStyle == PS_SOLID && look.width >= 2 && look.width <= kWidestPen;
    const COLORREF c = info.lopnColor;
    look.pixel = (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
                 GetBValue(c);
  }
  return look;
}

struct Span {
  int y, x0, x1;  // [x0, x1) of row y, from the stroke's first end
};

struct Shape {
  std::vector<Span> spans;
  int left = 0, right = 0, top = 0, bottom = 0;  // the box of its pixels, inclusive
};

// Whether the pixel (i, j) from the first end lies within the pen's reach
// of the segment to (dx, dy): all at twice the scale, in whole numbers.
bool Reaches(long long i, long long j, long long dx, long long dy, int width) {
  const long long centre = width % 2;  // odd widths centre on the pixel's centre
  const long long vx = 2 * i + 1 - centre, vy = 2 * j + 1 - centre;
  const long long sx = 2 * dx, sy = 2 * dy;
  const long long reach2 = static_cast<long long>(width) * width;
  const long long along = vx * sx + vy * sy, length2 = sx * sx + sy * sy;
  if (length2 == 0 || along <= 0) return vx * vx + vy * vy < reach2;
  if (along >= length2) return (vx - sx) * (vx - sx) + (vy - sy) * (vy - sy) < reach2;
  const long long cross = vx * sy - vy * sx;
  return cross * cross < reach2 * length2;
}

Shape MakeShape(int dx, int dy, int width) {
  Shape shape;
  shape.left = shape.top = 1 << 30;
  shape.right = shape.bottom = -(1 << 30);
  const int reach = width / 2 + 1;
  for (int j = std::min(0, dy) - reach; j <= std::max(0, dy) + reach; ++j) {
    int first = 0, last = -1;
    bool any = false;
    for (int i = std::min(0, dx) - reach; i <= std::max(0, dx) + reach; ++i) {
      if (!Reaches(i, j, dx, dy, width)) {
        if (any) break;  // the pen's reach is convex: one span a row
        continue;
      }
      if (!any) first = i;
      any = true;
      last = i;
    }
    if (!any) continue;
    shape.spans.push_back({j, first, last + 1});
    shape.left = std::min(shape.left, first);
    shape.right = std::max(shape.right, last);
    shape.top = std::min(shape.top, j);
    shape.bottom = std::max(shape.bottom, j);
  }
  return shape;
}

const Shape& ShapeOf(int dx, int dy, int width) {
  static std::unordered_map<uint64_t, Shape> shapes;
  static uint64_t lastKey = ~uint64_t{0};
  static const Shape* last = nullptr;
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(dx)) << 32) |
                       (static_cast<uint64_t>(static_cast<uint16_t>(dy)) << 8) | static_cast<uint64_t>(width);
  if (key == lastKey && last) return *last;
  auto it = shapes.find(key);
  if (it == shapes.end()) {
    if (shapes.size() >= 4096) shapes.clear();  // a survey uses a few dozen
    it = shapes.emplace(key, MakeShape(dx, dy, width)).first;
  }
  lastKey = key;
  last = &it->second;
  return *last;
}

// The tiles last written into, with their places in map pixels, while the
// store keeps them where they were. The first is the one written into last.
struct KnownTile {
  uint32_t* pixels = nullptr;
  unsigned moves = 0;
  int width = 0, height = 0;
  int column = 0, row = 0;
  long long left = 0, right = 0, bottom = 0, top = 0;  // map pixels, inclusive
};
KnownTile sKnown[4];

bool StillKnown(const KnownTile& tile) {
  return tile.pixels && tile.moves == MapTileMoves() && tile.width == gTileWidth && tile.height == gTileHeight;
}

KnownTile Know(uint32_t* pixels, int column, int row) {
  const long long w = gTileWidth, h = gTileHeight;
  KnownTile tile;
  tile.pixels = pixels;
  tile.moves = MapTileMoves();
  tile.width = gTileWidth;
  tile.height = gTileHeight;
  tile.column = column;
  tile.row = row;
  tile.left = (static_cast<long long>(column) - (MAP_ORIGIN_TILE + 1)) * w + 1;
  tile.right = tile.left + w - 1;
  tile.bottom = (static_cast<long long>(row) - MAP_ORIGIN_TILE) * h;
  tile.top = tile.bottom + h - 1;
  return tile;
}

// The tile's pixels, from those known or from the store; it becomes the
// first known. Null where the store has no tile.
const KnownTile* TileToWrite(int column, int row) {
  int found = 3;
  for (int i = 0; i < 4; ++i) {
    if (sKnown[i].column == column && sKnown[i].row == row && StillKnown(sKnown[i])) {
      found = i;
      break;
    }
  }
  KnownTile tile = sKnown[found];
  if (found == 3 && !(tile.column == column && tile.row == row && StillKnown(tile))) {
    uint32_t* pixels = MapTilePixels(column, row, MAP_LAYER_TRACK);
    if (!pixels) return nullptr;
    tile = Know(pixels, column, row);
  }
  for (int i = found; i > 0; --i) sKnown[i] = sKnown[i - 1];
  sKnown[0] = tile;
  return &sKnown[0];
}

// The shape with its first end at map pixel (x, y), in the tile; clipped
// to the tile unless it lies inside.
void StampInto(const KnownTile& tile, int x, int y, const Shape& shape, uint32_t colour, bool inside) {
  const int w = gTileWidth, h = gTileHeight;
  const long long lx = x - tile.left, ly = tile.top - y;
  for (const Span& s : shape.spans) {
    const long long row = ly + s.y;
    long long from = lx + s.x0, to = lx + s.x1;
    if (!inside) {
      if (row < 0 || row >= h) continue;
      from = std::max<long long>(from, 0);
      to = std::min<long long>(to, w);
      if (from >= to) continue;
    }
    uint32_t* line = tile.pixels + static_cast<size_t>(row) * static_cast<size_t>(w);
    for (long long k = from; k < to; ++k) line[k] = colour;
  }
}

}  // namespace

void DrawSwathStroke(HDC dc, int x1, int y1, int x2, int y2, HPEN pen) {
  const PenLook& look = LookOf(pen);
  const long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
  if (!look.direct || std::llabs(dx) > kLongestStroke || std::llabs(dy) > kLongestStroke || gTileWidth <= 0 ||
      gTileHeight <= 0) {
    DrawSegmentAcrossTiles(dc, x1, y1, x2, y2, pen);
    return;
  }
  // Map y grows north, a tile's rows south.
  const Shape& shape = ShapeOf(static_cast<int>(dx), static_cast<int>(-dy), look.width);
  // A line with this pen is drawn into the tiles within this margin of it.
  const int margin = look.width / 2 + 2;
  const long long left = std::min(x1, x2) - margin, right = std::max(x1, x2) + margin;
  const long long bottom = std::min(y1, y2) - margin, top = std::max(y1, y2) + margin;
  // A known tile's pixels are written without asking the store again: the
  // box of the shape's pixels is the change the next show takes from the
  // tiles (its rows run south).
  const MapDrawingBounds bounds({static_cast<long long>(x1) + shape.left, static_cast<long long>(y1) - shape.bottom,
                                 static_cast<long long>(x1) + shape.right, static_cast<long long>(y1) - shape.top});
  const KnownTile& last = sKnown[0];
  if (StillKnown(last) && left >= last.left && right <= last.right && bottom >= last.bottom && top <= last.top) {
    StampInto(last, x1, y1, shape, look.pixel, true);
    return;
  }
  int c0, r0, c1, r1, unused;
  PixelToTile(static_cast<int>(left), static_cast<int>(bottom), &c0, &r0, &unused, &unused);
  PixelToTile(static_cast<int>(right), static_cast<int>(top), &c1, &r1, &unused, &unused);
  auto drawIn = [&](int column, int row) {
    const KnownTile* tile = TileToWrite(column, row);
    if (tile) StampInto(*tile, x1, y1, shape, look.pixel, false);
  };
  // Across the edges of at most four tiles, those the line's margin meets
  // are the ones ForMapTilesAlong gives; further out it walks them.
  if (c1 - c0 > 1 || r1 - r0 > 1 || c0 < 0 || r0 < 0 || c1 >= MAP_TILE_STORE_SIDE || r1 >= MAP_TILE_STORE_SIDE) {
    ForMapTilesAlong(x1, y1, x2, y2, margin, drawIn);
    return;
  }
  for (int column = c0; column <= c1; ++column)
    for (int row = r0; row <= r1; ++row)
      if ((c0 == c1 && r0 == r1) || MapSegmentMeetsTile(x1, y1, x2, y2, margin, column, row)) drawIn(column, row);
}
