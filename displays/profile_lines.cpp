// Whole profile lines drawn at once, for the reloads: point ranges as
// polylines, and the RI61 and RA31-family charts' lines replayed step by
// step from the oldest point, exactly as the live chart drew them, so a
// reloaded chart matches the one it replaces pixel for pixel.
#include <algorithm>
#include <vector>

#include "common/app_globals.h"
#include "displays.h"
#include "displays/display_drawing.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

HPEN ChannelPen(int pen) { return gChannelPens[std::clamp(pen, 0, MAP_CHANNEL_SLOTS - 1)]; }

// One run of lines sharing their x, newest point first: at each step from
// the oldest the live chart whitened its newest columns, drew the grid
// stubs and joined each line to its previous point (the oldest is a dot).
void ReplayRun(HWND hwnd, const POINT* const* lines, int lineCount, int n) {
  if (!hwnd || n <= 0) return;
  HDC hdc = GetDC(hwnd);
  if (!hdc) return;
  HGDIOBJ oldPen = SelectObject(hdc, gPenWhite);
  const bool spansZero = gScaleMin1 < 0.0 && gScaleMax1 > 0.0;
  for (int s = n - 1; s >= 0; --s) {
    const int x = lines[0][s].x;
    DrawNewestColumns(hdc, x, gAxisTicksProfile1, spansZero);
    for (int k = 0; k < lineCount; ++k) {
      SelectObject(hdc, ChannelPen(k));
      const POINT& from = s == n - 1 ? lines[k][s] : lines[k][s + 1];
      MoveToEx(hdc, from.x, from.y, nullptr);
      LineTo(hdc, x, lines[k][s].y);
    }
  }
  SelectObject(hdc, oldPen);
  ReleaseDC(hwnd, hdc);
}

}  // namespace

void DrawProfileChannelRange(HWND hwnd, const POINT* points, int from, int to, int pen) {
  if (!hwnd || !points || to <= from) return;
  HDC hdc = GetDC(hwnd);
  if (!hdc) return;
  HGDIOBJ old = SelectObject(hdc, ChannelPen(pen));
  if (to - from == 1) {
    // A single point shows as a dot.
    const POINT dot[2] = {points[from], points[from]};
    Polyline(hdc, dot, 2);
  } else {
    Polyline(hdc, points + from, to - from);
  }
  SelectObject(hdc, old);
  ReleaseDC(hwnd, hdc);
}

void ReplayProfileChannels(HWND hwnd, const POINT* const* lines, const int* counts, int lineCount, const int* ticks,
                           bool spansZero) {
  if (!hwnd || !lines || !counts || lineCount <= 0) return;
  // The oldest point not yet drawn of each line.
  std::vector<int> next(static_cast<size_t>(lineCount));
  int oldest = NewestColumn() + 1;
  for (int k = 0; k < lineCount; ++k) {
    next[k] = counts[k] - 1;
    if (next[k] >= 0) oldest = std::min(oldest, static_cast<int>(lines[k][next[k]].x));
  }
  if (oldest > NewestColumn()) return;
  HDC hdc = GetDC(hwnd);
  if (!hdc) return;
  HGDIOBJ oldPen = SelectObject(hdc, gPenWhite);
  for (int x = oldest; x <= NewestColumn(); x += 2) {
    DrawNewestColumns(hdc, x, ticks, spansZero);
    for (int k = 0; k < lineCount; ++k) {
      for (; next[k] >= 0 && lines[k][next[k]].x <= x; --next[k]) {
        const POINT* p = lines[k] + next[k];
        // A run goes on from a point at most one step further left.
        const bool joined = next[k] + 1 < counts[k] && p->x - p[1].x <= 2;
        const POINT& from = joined ? p[1] : *p;
        SelectObject(hdc, ChannelPen(k));
        MoveToEx(hdc, from.x, from.y, nullptr);
        LineTo(hdc, p->x, p->y);
      }
    }
  }
  SelectObject(hdc, oldPen);
  ReleaseDC(hwnd, hdc);
}

void DrawFourProfileLines(HWND hwnd, const POINT* a, const POINT* b, const POINT* c, const POINT* d, int n) {
  const POINT* lines[4] = {a, b, c, d};
  ReplayRun(hwnd, lines, 4, n);
}

void DrawThreeProfileLines(HWND hwnd, const POINT* a, const POINT* b, const POINT* c, int n) {
  const POINT* lines[3] = {a, b, c};
  ReplayRun(hwnd, lines, 3, n);
}
