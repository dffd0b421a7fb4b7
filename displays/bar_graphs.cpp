// Bar graphs: one vertical bar per channel beside the profiles. A reading
// repaints only the strip between each bar's old and new top, so the panel
// never flickers at the reading rate; a repaint draws every bar whole from
// the level it last reached.
#include <algorithm>

#include "common/app_globals.h"
#include "common/product.h"
#include "displays.h"
#include "displays/display_drawing.h"
#include "instruments/shared/channel_values.h"
#include "map/map_services.h"
#include "settings/settings.h"

int gBarQLastY[DISPLAY_MAX_BARS];
int gBarILastY[DISPLAY_MAX_BARS];
int gBarPrevTops[DISPLAY_MAX_BARS];
int gBarQLevelY[DISPLAY_MAX_BARS] = {-1, -1, -1, -1, -1, -1, -1, -1};
int gBarILevelY[DISPLAY_MAX_BARS] = {-1, -1, -1, -1, -1, -1, -1, -1};

namespace {

// One bar panel as the incremental painter sees it.
struct BarPanel {
  int sign;        // of the panel's range, see gAxisSign
  int zero;        // zero-line row when the range spans zero
  int plotHeight;  // rows 0 .. plotHeight
  int width;       // of each bar
  int count;
  int* lastRows;
  int* levels;
  int* drawnFlag;
};

int Baseline(int sign, int zero, int plotHeight) {
  if (sign < 0) return 0;
  if (sign == 0) return zero;
  return plotHeight;
}

// The right end of the panel as the device context shows it.
int PanelRight(HDC hdc) {
  RECT box{};
  GetClipBox(hdc, &box);
  return box.right;
}

// Fills the rows between two rows (in either order) over x left..right.
void FillRows(HDC hdc, int left, int right, int rowA, int rowB, HBRUSH brush, HPEN pen) {
  const int top = std::min(rowA, rowB), bottom = std::max(rowA, rowB);
  if (top == bottom || left >= right) return;
  HGDIOBJ oldBrush = SelectObject(hdc, brush);
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  Rectangle(hdc, left, top, right, bottom);
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
}

int ClampColour(int index) { return std::clamp(index, 0, MAP_CHANNEL_SLOTS - 1); }

void Whiten(HDC hdc, int left, int width, int rowA, int rowB) {
  FillRows(hdc, left - 1, left + width + 1, rowA, rowB, gBrushWhite, gPenWhite);
}

void PaintBar(HDC hdc, int left, int width, int rowA, int rowB, int colour) {
  FillRows(hdc, left, left + width, rowA, rowB, gChannelBrushes[ClampColour(colour)],
           gChannelThinPens[ClampColour(colour)]);
}

// Brings one bar from its last row p to the new row y.
void StepBar(HDC hdc, const BarPanel& panel, int left, int colour, int p, int y) {
  const int z = panel.zero, h = panel.plotHeight, w = panel.width;
  switch (panel.sign) {
    case -1:
      if (y <= p) Whiten(hdc, left, w, p, y);
      else PaintBar(hdc, left, w, p, y, colour);
      break;
    case 1:
      if (y >= p) Whiten(hdc, left, w, p, y);
      else PaintBar(hdc, left, w, y, p, colour);
      break;
    default:
      if (y > z) {  // below zero
        if (p >= z) {
          if (y <= p) Whiten(hdc, left, w, p, y);
          else PaintBar(hdc, left, w, y, p, colour);
        } else {  // it stood above zero: it crosses the line
          Whiten(hdc, left, w, p, z);
          PaintBar(hdc, left, w, y, z, colour);
        }
      } else {  // at or above zero
        if (p < z) {
          if (y >= p) Whiten(hdc, left, w, p, y);
          else PaintBar(hdc, left, w, y, p, colour);
        } else {
          Whiten(hdc, left, w, h, z);
          PaintBar(hdc, left, w, y, z, colour);
        }
      }
      break;
  }
}

// The frame's tick rows go over the bars once they stand: drawing them
// before as well would only be drawn over.
template <typename Frame, typename Colour>
void DrawPanel(HDC hdc, const BarPanel& panel, const int32_t* rows, Frame frame, Colour colourOf) {
  if (!hdc || !rows) return;
  const int base = Baseline(panel.sign, panel.zero, panel.plotHeight);
  if (*panel.drawnFlag == 0) {
    *panel.drawnFlag = 1;
    RECT plot{1, 1, PanelRight(hdc) - 1, panel.plotHeight};
    FillRect(hdc, &plot, gBrushWhite);
    for (int i = 0; i < panel.count; ++i) panel.lastRows[i] = base;
  }
  for (int i = 0; i < panel.count; ++i) {
    if (gBarLeft[i] < 0) continue;  // no slot on this layout
    // Far-off values reach one row past the panel's edge, no further: the
    // picture is the same and no rectangle is larger than the panel.
    const int y = std::clamp<int32_t>(rows[i], -1, panel.plotHeight + 1);
    StepBar(hdc, panel, gBarLeft[i], colourOf(i), panel.lastRows[i], y);
    panel.lastRows[i] = y;
    panel.levels[i] = std::clamp(y, 0, panel.plotHeight);
  }
  frame();
}

// Every bar with a level, whole, from its level to the baseline.
template <typename Colour>
void DrawLevels(HDC hdc, const int* levels, int count, int width, int base, Colour colourOf) {
  if (!hdc) return;
  for (int i = 0; i < count; ++i)
    if (levels[i] >= 0 && gBarLeft[i] >= 0) PaintBar(hdc, gBarLeft[i], width, levels[i], base, colourOf(i));
}

int BarQCount() { return std::clamp(gBarCount, 0, 6); }
int BarICount() { return std::clamp(gBarCount, 0, 4); }

int BarQColour(int bar) {
  if (gProduct == PRODUCT_DI34) return gBarIChannels[std::clamp(gActiveDipole, 0, 5)];
  return gBarIChannels[bar];
}
int BarIColour(int bar) { return gBarQChannels[bar]; }

BarPanel BarQPanel() {
  return {gAxisSign[0], gAxisTicksBar1[1], gBarPlotHeight, gBarLevelStep, BarQCount(), gBarQLastY, gBarQLevelY,
          &gBars2Drawn};
}

BarPanel BarIPanel() {
  return {gAxisSign[1], gAxisTicksBar2[1], gBarPlotHeight, gBarLevelStep, BarICount(), gBarILastY, gBarILevelY,
          &gBars1Drawn};
}

// The single panel's own width; the layout leaves the shared width unset.
int SinglePanelWidth() { return gProfileAreaWidth > 0 ? gProfileAreaWidth : gBarPanelWidth; }

}  // namespace

void DrawBarQFrame(HDC hdc, int right) { DrawTickRows(hdc, gAxisTicksBar1, 0, right, gAxisSign[0] == 0); }

void DrawBarIFrame(HDC hdc) { DrawTickRows(hdc, gAxisTicksBar2, 0, gBarBaseY, gAxisSign[1] == 0); }

void DrawBarGridLines(HDC hdc, int mode) {
  const int width = mode == 0 ? SinglePanelWidth() : SinglePanelWidth() / 2 - 2;
  const bool spansZero = mode == 2 ? gScaleMin2 < 0.0 && gScaleMax2 > 0.0 : gScaleMin1 < 0.0 && gScaleMax1 > 0.0;
  DrawTickRows(hdc, gAxisTicksBarPanel, 0, width, spansZero);
}

void DrawBarQGraph(HDC hdc, const int32_t* rows) {
  DrawPanel(hdc, BarQPanel(), rows, [hdc] { DrawBarQFrame(hdc, gBarBaseY); }, BarQColour);
}

void DrawBarIGraph(HDC hdc, const int32_t* rows) {
  DrawPanel(hdc, BarIPanel(), rows, [hdc] { DrawBarIFrame(hdc); }, BarIColour);
}

void ShowBarGraphs(const int32_t* qRows, const int32_t* iRows) {
  if (HDC hdc = gBarQWnd ? GetDC(gBarQWnd) : nullptr) {
    DrawBarQGraph(hdc, qRows);
    ReleaseDC(gBarQWnd, hdc);
  }
  if (HDC hdc = gBarIWnd ? GetDC(gBarIWnd) : nullptr) {
    DrawBarIGraph(hdc, iRows);
    ReleaseDC(gBarIWnd, hdc);
  }
}

void DrawBars(HDC hdc, const int32_t* rows, int count) {
  const BarPanel panel{gAxisSign[0], gAxisTicksBar1[1], gBarHeight, gBarWidth, std::clamp(count, 0, 8),
                       gBarPrevTops, gBarLastTop, &gStripChartStarted};
  DrawPanel(hdc, panel, rows, [hdc] { DrawBarGridLines(hdc, 0); }, [](int bar) { return bar; });
}

void DrawBarQLevels(HDC hdc) {
  DrawLevels(hdc, gBarQLevelY, BarQCount(), gBarLevelStep, Baseline(gAxisSign[0], gAxisTicksBar1[1], gBarPlotHeight),
             BarQColour);
}

void DrawBarILevels(HDC hdc) {
  DrawLevels(hdc, gBarILevelY, BarICount(), gBarLevelStep, Baseline(gAxisSign[1], gAxisTicksBar2[1], gBarPlotHeight),
             BarIColour);
}

void DrawBarRectangles(HDC hdc, int count) {
  DrawLevels(hdc, gBarLastTop, std::clamp(count, 0, 8), gBarWidth,
             Baseline(gAxisSign[0], gAxisTicksBar1[1], gBarHeight), [](int bar) { return bar; });
}
