// Guide lines drawn into every background tile: a square grid, or parallel
// lines at an angle. A line's pixel is a function of the map pixel alone, so
// a line crossing a tile edge continues in the neighbour without a step and
// a line on the edge is drawn once.
#include <cmath>

#include "map_internal.h"
#include "map_services.h"
#include "settings/settings.h"

int gGridMode = 0;
double gLinesSlope = 0.0;
double gGridSpacingPixels = 0.0;

namespace {

const double kPi = 3.14159265359;
const int kMaxLines = 10000;
const int kOverhang = 5;  // lines run this far past the tile's edges

// Rounded and held far inside the int range: a spacing of many tiles (a large
// grid interval on a small map) puts the next line far off, and such a value
// must compare as "past the tile" rather than overflow.
int Round(double v) { return static_cast<int>(std::fmin(std::fmax(std::floor(v + 0.5), -1e9), 1e9)); }

struct TileBounds {
  int left, right, bottom, top;  // map pixels of the tile's first and last column and row
};

TileBounds BoundsOf(int column, int row) {
  TileBounds b;
  b.left = (column - MAP_ORIGIN_TILE) * gTileWidth - gTileStepX;
  b.right = b.left + gTileStepX;
  b.bottom = (row - MAP_ORIGIN_TILE) * gTileHeight;
  b.top = b.bottom + gTileStepY;
  return b;
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// Lines x = k s: local column = round(k s) - left.
void VerticalLines(HDC dc, const TileBounds& b, double s) {
  long long first = static_cast<long long>(std::ceil((b.left - 0.5) / s));
  for (int n = 0; n < kMaxLines; ++n) {
    double x = (first + n) * s;
    int local = Round(x) - b.left;
    if (local > gTileStepX) break;
    if (local >= 0) Line(dc, local, -kOverhang, local, gTileHeight + kOverhang);
  }
}

// Lines y = k s: local row = top - round(k s).
void HorizontalLines(HDC dc, const TileBounds& b, double s) {
  long long first = static_cast<long long>(std::ceil((b.bottom - 0.5) / s));
  for (int n = 0; n < kMaxLines; ++n) {
    double y = (first + n) * s;
    int local = b.top - Round(y);
    if (local < 0) break;
    if (local <= gTileStepY) Line(dc, -kOverhang, local, gTileWidth + kOverhang, local);
  }
}

// The family y = slope x + k s, each member as one segment across the tile.
void SlopedLines(HDC dc, const TileBounds& b, double s) {
  double xa = b.left - kOverhang, xb = b.right + kOverhang;
  double ya = gLinesSlope * xa, yb = gLinesSlope * xb;
  double lowest = std::fmin(ya, yb), highest = std::fmax(ya, yb);
  // Members whose segment meets the tile's rows, bottom - 5 .. top + 5.
  long long kFirst = static_cast<long long>(std::ceil((b.bottom - kOverhang - highest) / s));
  long long kLast = static_cast<long long>(std::floor((b.top + kOverhang - lowest) / s));
  for (long long k = kFirst; k <= kLast && k - kFirst < kMaxLines; ++k) {
    double offset = k * s;
    Line(dc, -kOverhang, b.top - Round(ya + offset), gTileStepX + kOverhang, b.top - Round(yb + offset));
  }
}

}  // namespace

void UpdateGridSpacing() {
  if (gGridType == 0)
    gGridMode = 0;
  else
    gGridMode = gLinesAngle > 0.0 ? 1 : gLinesAngle < 0.0 ? -1 : 2;
  double spacing = gGridInterval;
  if (gGridMode != 0 && gLinesAngle != 0.0) {
    gLinesSlope = std::tan((90.0 - gLinesAngle) * kPi / 180.0);
    spacing = gGridInterval / std::sin(gLinesAngle * kPi / 180.0);
  }
  gGridSpacingPixels = gMapSize > 0 ? std::fabs(gTileWidth * spacing / static_cast<double>(gMapSize)) : 0.0;
  ForgetSpareGrids();
}

void DrawTileGrid(HDC dc, int column, int row) {
  PatBlt(dc, 0, 0, gTileWidth, gTileHeight, WHITENESS);
  double s = gGridSpacingPixels;
  // No spacing (or a spacing below a pixel) would only grey the tile over.
  if (!std::isfinite(s) || s < 1.0 || gTileWidth <= 0 || gTileHeight <= 0) return;
  HGDIOBJ oldPen = SelectObject(dc, gPenSilver);
  TileBounds b = BoundsOf(column, row);
  switch (gGridMode) {
    case 0:
      VerticalLines(dc, b, s);
      HorizontalLines(dc, b, s);
      break;
    case 2: VerticalLines(dc, b, s); break;
    default:
      if (std::isfinite(gLinesSlope)) SlopedLines(dc, b, s);
      break;
  }
  SelectObject(dc, oldPen);
}
