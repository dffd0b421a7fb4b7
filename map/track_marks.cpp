// Marks on the track layer, given in map pixels. Each mark is drawn into
// every tile it reaches, at that tile's own local position, so a line or dot
// crossing a tile edge (or several) continues without a seam.
#include <algorithm>
#include <cmath>

#include "map_internal.h"
#include "map_services.h"
#include "settings/settings.h"

int gCursorWidth = 13;
int gCursorHalf = 6;

namespace {

long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int W() { return gTileWidth > 0 ? gTileWidth : 1; }
int H() { return gTileHeight > 0 ? gTileHeight : 1; }

int ColumnOf(long long x) {
  long long c = MAP_ORIGIN_TILE + 1 + FloorDiv(x - 1, W());
  return static_cast<int>(std::clamp<long long>(c, -1, MAP_TILE_STORE_SIDE));
}
int RowOf(long long y) {
  long long r = MAP_ORIGIN_TILE + FloorDiv(y, H());
  return static_cast<int>(std::clamp<long long>(r, -1, MAP_TILE_STORE_SIDE));
}

struct PixelBox {
  double left, right, bottom, top;  // map pixels, inclusive
};

PixelBox TileBox(int column, int row, double margin) {
  double left = (static_cast<double>(column) - (static_cast<double>(MAP_ORIGIN_TILE) + 1.0)) * W() + 1;
  double bottom = (static_cast<double>(row) - static_cast<double>(MAP_ORIGIN_TILE)) * H();
  return {left - margin, left + W() - 1 + margin, bottom - margin, bottom + H() - 1 + margin};
}

// Liang-Barsky: does the segment meet the box?
bool SegmentMeetsBox(double x1, double y1, double x2, double y2, const PixelBox& b) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - b.left, b.right - x1, y1 - b.bottom, b.top - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  return true;
}

// The part of the segment that falls within map x from left to right, as
// the lowest and highest y it reaches there; false when none does.
bool SpanWithinColumn(double x1, double y1, double x2, double y2, double left, double right, double* low,
                      double* high) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = x2 - x1;
  if (dx == 0.0) {
    if (x1 < left || x1 > right) return false;
  } else {
    double a = (left - x1) / dx, b = (right - x1) / dx;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  const double ya = y1 + t0 * (y2 - y1), yb = y1 + t1 * (y2 - y1);
  *low = std::min(ya, yb);
  *high = std::max(ya, yb);
  return true;
}

// Calls draw(column, row) for every tile of the store that the box around
// the segment, widened by margin pixels, meets along the segment. Column by
// column, only the rows the segment passes there are tried, so a long line
// costs the tiles along it rather than the tiles of its bounding box.
template <typename Draw>
void ForTilesAlong(int x1, int y1, int x2, int y2, int margin, Draw draw) {
  long long minX = std::min(x1, x2) - margin, maxX = std::max(x1, x2) + margin;
  long long minY = std::min(y1, y2) - margin, maxY = std::max(y1, y2) + margin;
  int c0 = std::max(ColumnOf(minX), 0), c1 = std::min(ColumnOf(maxX), MAP_TILE_STORE_SIDE - 1);
  int r0 = std::max(RowOf(minY), 0), r1 = std::min(RowOf(maxY), MAP_TILE_STORE_SIDE - 1);
  if (c0 == c1 && r0 == r1) {
    draw(c0, r0);
    return;
  }
  for (int c = c0; c <= c1; ++c) {
    const PixelBox column = TileBox(c, MAP_ORIGIN_TILE, margin);
    double low, high;
    if (!SpanWithinColumn(x1, y1, x2, y2, column.left, column.right, &low, &high)) continue;
    // One row more either way than the span asks: the box test below decides.
    int from = std::max(RowOf(static_cast<long long>(std::floor(low)) - margin) - 1, r0);
    int to = std::min(RowOf(static_cast<long long>(std::ceil(high)) + margin) + 1, r1);
    for (int r = from; r <= to; ++r)
      if (SegmentMeetsBox(x1, y1, x2, y2, TileBox(c, r, margin))) draw(c, r);
  }
}

// Pens are made once and kept: the widths of the few last asked about are
// remembered (the palette's pens alternate along a swath).
int PenWidth(HPEN pen) {
  static HPEN pens[8] = {};
  static int widths[8] = {};
  static int next = 0;
  for (int i = 0; i < 8; ++i)
    if (pens[i] == pen && pen) return widths[i];
  LOGPEN info{};
  int width = pen && GetObjectW(pen, sizeof info, &info) == sizeof info ? static_cast<int>(info.lopnWidth.x) : 1;
  pens[next] = pen;
  widths[next] = width;
  next = (next + 1) % 8;
  return width;
}

// The pen last selected into the drawing DC, which stays selected while the
// strokes of one colour follow each other.
HDC sPenDC = nullptr;
HPEN sPen = nullptr;

void SelectPen(HDC dc, HPEN pen) {
  if (dc == sPenDC && pen == sPen) return;
  SelectObject(dc, pen);
  sPenDC = dc;
  sPen = pen;
}

// A filled circle of the given radius around map pixel (x, y), in every
// track tile it reaches.
void DrawDotAt(HDC dc, int x, int y, int radius, HPEN pen, HBRUSH brush) {
  SelectPen(dc, pen);
  SelectObject(dc, brush);
  int reach = radius + 2 + PenWidth(pen);
  const MapDrawingBounds bounds(MapSegmentBox(x, y, x, y, radius + 2 + std::max(PenWidth(pen), 1)));
  ForTilesAlong(x, y, x, y, reach, [&](int c, int r) {
    if (!SelectMapTile(dc, c, r, MAP_LAYER_TRACK)) return;
    int lx, ly;
    PixelToTileLocal(x, y, c, r, &lx, &ly);
    Ellipse(dc, lx - 1 - radius, ly - 1 - radius, lx + radius + 1, ly + radius + 1);
  });
}

int Midpoint(int a, int b) { return static_cast<int>((a + static_cast<double>(b)) / 2.0); }

}  // namespace

void ForgetMapPenSelection() {
  sPenDC = nullptr;
  sPen = nullptr;
}

void DrawSegmentAcrossTiles(HDC dc, int x1, int y1, int x2, int y2, HPEN pen) {
  SelectPen(dc, pen);
  int margin = PenWidth(pen) / 2 + 2;
  // The line, its round ends included, lies within the margin: the tiles
  // beyond it are not drawn into either.
  const MapDrawingBounds bounds(MapSegmentBox(x1, y1, x2, y2, std::max(margin, 2)));
  ForTilesAlong(x1, y1, x2, y2, margin, [&](int c, int r) {
    if (!SelectMapTile(dc, c, r, MAP_LAYER_TRACK)) return;
    int ax, ay, bx, by;
    PixelToTileLocal(x1, y1, c, r, &ax, &ay);
    PixelToTileLocal(x2, y2, c, r, &bx, &by);
    // One call for the line (the DC's current position is not used here).
    const POINT ends[2] = {{ax, ay}, {bx, by}};
    Polyline(dc, ends, 2);
  });
}

void DrawTrackDotAcrossTiles(HDC dc, int column, int row, int tileX, int tileY, HPEN pen, HBRUSH brush) {
  // Back to the map pixel: local x = x - 1 - (column - 1001) W, local y =
  // (row - 999) H - 1 - y.
  long long x = static_cast<long long>(tileX) + 1 + (static_cast<long long>(column) - (MAP_ORIGIN_TILE + 1)) * W();
  long long y = (static_cast<long long>(row) - (MAP_ORIGIN_TILE - 1)) * H() - 1 - tileY;
  DrawDotAt(dc, static_cast<int>(x), static_cast<int>(y), gPositionSize, pen, brush);
}

void DrawTrackDot(HDC dc, int x1, int y1, int x2, int y2, HPEN pen, HBRUSH brush) {
  DrawDotAt(dc, Midpoint(x1, x2), Midpoint(y1, y2), gPositionSize, pen, brush);
}

void DrawTrackLine(HDC dc, int x1, int y1, int x2, int y2) {
  if (gPositionSize == 4) DrawSegmentAcrossTiles(dc, x1, y1, x2, y2, gPositionPen);
  if (gPositionSize == 5) DrawSegmentAcrossTiles(dc, x1, y1, x2, y2, gPositionPen2);
}

void DrawTrackSegment(HDC dc, int x1, int y1, int x2, int y2) {
  if (gPositionSize >= 4) {
    DrawTrackLine(dc, x1, y1, x2, y2);
    return;
  }
  int mx = Midpoint(x1, x2), my = Midpoint(y1, y2);
  if (gSensorCount == 1) {
    // Two sensors side by side: one dot on each half of the line.
    int qx = (x2 - x1) / 4, qy = (y2 - y1) / 4;
    DrawDotAt(dc, mx - qx, my - qy, gPositionSize, gPositionPen, gPositionBrush);
    DrawDotAt(dc, mx + qx, my + qy, gPositionSize, gPositionPen, gPositionBrush);
    return;
  }
  DrawDotAt(dc, mx, my, gPositionSize, gPositionPen, gPositionBrush);
}

void DrawLineWithPen(HDC dc, int x1, int y1, int x2, int y2, HPEN pen) {
  SelectPen(dc, pen);
  POINT points[2] = {{x1, y1}, {x2, y2}};
  Polyline(dc, points, 2);
}

void DrawFilledCircle(HDC dc, int x, int y, int radius, HPEN pen, HBRUSH brush) {
  SelectPen(dc, pen);
  SelectObject(dc, brush);
  Ellipse(dc, x - 1 - radius, y - 1 - radius, x + radius + 1, y + radius + 1);
}

void DrawCursorCross(HDC dc, int x, int y) {
  HGDIOBJ old = SelectObject(dc, gCursorPen);
  MoveToEx(dc, x - gCursorHalf, y, nullptr);
  LineTo(dc, x + gCursorHalf + 1, y);
  MoveToEx(dc, x, y - gCursorHalf, nullptr);
  LineTo(dc, x, y + gCursorHalf + 1);
  SelectObject(dc, old);
}

void SetCursorSize() {
  int i = gCursorSizeIndex;
  if (i < 0 || i > 5) i = 3;
  gCursorWidth = i == 5 ? 19 : 2 * i + 7;
  gCursorHalf = i == 5 ? 9 : i + 3;
}

void DrawPositionMarker(HDC dc, int x, int y, int x2, int y2, int style, HPEN pen, HPEN pen2, HBRUSH brush,
                        COLORREF color) {
  auto plus = [&](int arm) {
    SelectPen(dc, pen);
    MoveToEx(dc, x - arm, y, nullptr);
    LineTo(dc, x + arm + 1, y);
    MoveToEx(dc, x, y - arm, nullptr);
    LineTo(dc, x, y + arm + 1);
  };
  auto box = [&](int cx, int cy, int half) {
    SelectPen(dc, pen);
    SelectObject(dc, brush);
    Rectangle(dc, cx - half, cy - half, cx + half, cy + half);
  };
  switch (style) {
    case -2: SetPixel(dc, x, y, color); break;
    case -1: plus(1); break;
    case 0: box(x, y, 1); break;
    case 1:
      plus(2);
      box(x, y, 1);
      break;
    case 2: box(x, y, 2); break;
    case 3:
      plus(3);
      box(x, y, 2);
      break;
    case 4:
      DrawLineWithPen(dc, x, y, x2, y2, pen);
      box(x, y, 1);
      box(x2, y2, 1);
      break;
    case 5:
      DrawLineWithPen(dc, x, y, x2, y2, pen2);
      box(x, y, 2);
      box(x2, y2, 2);
      break;
    default: break;
  }
}

void ForMapTilesAlong(int x1, int y1, int x2, int y2, int margin, const std::function<void(int, int)>& draw) {
  ForTilesAlong(x1, y1, x2, y2, margin, draw);
}

bool MapSegmentMeetsTile(int x1, int y1, int x2, int y2, int margin, int column, int row) {
  return SegmentMeetsBox(x1, y1, x2, y2, TileBox(column, row, margin));
}
