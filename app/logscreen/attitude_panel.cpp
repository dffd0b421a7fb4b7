// The CS-21's attitude indicator with its four status rows (pitch, roll,
// battery, temperature), each value beside its label inside a frame. Where
// the profile area beside the map holds them and still leaves the strip
// charts half its width, they stand at its left, the indicator above the
// rows; elsewhere (portrait screens, and landscape screens too narrow for
// both) they take a band of their own under the speed bar, the indicator
// left of the rows, and the charts keep the whole profile area.
#include <algorithm>

#include "app/logscreen/layout.h"
#include "app/logscreen/layout_internal.h"
#include "app/logscreen/neighbours.h"
#include "app/logscreen/paint_internal.h"

RECT gAttitudeBand;
RECT gCS21StatusFrames[2];

namespace {

// Width of the box round the indicator and its status rows at the
// profile's left (never narrower than the circle).
int gIndicatorBoxWidth;

// The sample a status row is as wide as: its label and the widest value.
constexpr const WCHAR* kStatusSample = L"Pitch [deg]: -88.8";
constexpr const WCHAR* kValueSample = L"-88.8";

// Room between a frame and what it holds.
enum { FRAME_PAD = 6 };

}  // namespace

CS21StatusSize MeasureCS21Status() {
  CS21StatusSize size{};
  if (!gScreenLogWnd) return size;
  HDC hdc = GetDC(gScreenLogWnd);
  size.width = MeasureText(hdc, gFontPanel, kStatusSample);
  MeasureText(hdc, gFontPanelBold, kValueSample);
  size.rowHeight = gMeasuredHeight;
  ReleaseDC(gScreenLogWnd, hdc);
  return size;
}

bool AttitudeFitsBesideCharts(int width, int height) {
  const CS21StatusSize status = MeasureCS21Status();
  return status.width + 8 <= width / 2 && 6 * status.rowHeight + 12 <= height;
}

namespace {

// Height of one frame of the band: two status rows.
int BandFrameHeight(const CS21StatusSize& status) { return 2 * status.rowHeight + 2 * FRAME_PAD + 4; }

// The circle fills its frame's height less 2 pixels above and below.
int BandIndent(int frameHeight) { return std::max(0, frameHeight / 2 - 2); }

// Width the band's two frames take side by side: the indicator (when
// shown) with pitch and roll, then battery and temperature.
int BandRowWidth(const CS21StatusSize& status, bool indicator) {
  const int circle = indicator ? 4 + 2 * BandIndent(BandFrameHeight(status)) : 0;
  return circle + 2 * FRAME_PAD + status.width + 2 * FRAME_PAD + 2 * FRAME_PAD + status.width;
}

}  // namespace

int AttitudeBandHeight(int width) {
  const CS21StatusSize status = MeasureCS21Status();
  const int frame = BandFrameHeight(status);
  // A band too narrow for the indicator leaves it out before it stacks the
  // frames one above the other.
  return BandRowWidth(status, false) <= width ? frame : 2 * frame + FRAME_PAD;
}

int PlaceAttitudeBesideCharts(int top, int width) {
  gPanelIndent = std::min(TruncToPixel(gCurve1PlotHeight * 0.6), width / 2);
  // The four status rows under the indicator stay inside the profile's
  // height and the box keeps them whole: on a short profile the indicator
  // gets smaller and its box wider than the circle. The charts keep at
  // least half the width.
  const CS21StatusSize status = MeasureCS21Status();
  gPanelIndent = std::max(0, std::min(gPanelIndent, (gCurveWindowHeight - 6 * status.rowHeight - 12) / 2));
  gIndicatorBoxWidth = std::min(std::max(2 * gPanelIndent, status.width + 8), std::max(width / 2, 0));
  gPanelIndent = std::min(gPanelIndent, gIndicatorBoxWidth / 2);
  // The indicator's box: its centre lies gPanelIndent right of and below
  // these (the first is the x, the second the y).
  gIndicatorTop = gProfileLeft + (gIndicatorBoxWidth - 2 * gPanelIndent) / 2;
  gIndicatorLeft = top;
  return gIndicatorBoxWidth;
}

void PlaceAttitudeInBand() {
  gIndicatorBoxWidth = 0;
  const CS21StatusSize status = MeasureCS21Status();
  const int frame = BandFrameHeight(status);
  const bool indicator = BandRowWidth(status, true) <= gAttitudeBand.right - gAttitudeBand.left;
  gPanelIndent = indicator ? BandIndent(frame) : 0;
  gIndicatorTop = gAttitudeBand.left + 4;
  gIndicatorLeft = gAttitudeBand.top + (frame - 2 * gPanelIndent) / 2;
}

void PlaceAttitudeNowhere() {
  gIndicatorBoxWidth = 0;
  gPanelIndent = 0;
}

namespace {

void PlaceRow(int row, int x, int y, int labelWidth, int valueWidth, int height, int valueRight) {
  gCS21StatusLabelRects[row] = {x, y, x + labelWidth, y + height};
  gCS21StatusRects[row] = {x + labelWidth - valueWidth + 1, y, valueRight, y + height};
}

// Beside the charts: the indicator with pitch and roll in one frame, battery
// and temperature in another under it, down to the profile's bottom.
void LayOutBesideCharts(int wp, int wv, int h) {
  const int x0 = gProfileLeft + (gIndicatorBoxWidth - wp) / 2;
  const int y0 = 20 + 2 * gPanelIndent + 2;
  const int rows[4] = {y0, y0 + h, y0 + 4 * h, y0 + 5 * h};
  const int boxRight = gProfileLeft + gIndicatorBoxWidth;
  for (int i = 0; i < 4; ++i) {
    // The temperature may reach further right, never less far than the
    // others: a short profile would leave it no room at all.
    const int right =
        i == 3 ? std::min(std::max(gProfileLeft + gCurve1PlotHeight, x0 + wp + 1), boxRight - 1) : x0 + wp + 1;
    PlaceRow(i, x0, rows[i], wp, wv, h, right);
  }
  const int rollBottom = rows[CS21_ROW_ROLL] + h;
  gCS21StatusFrames[0] = {gProfileLeft, gProfileTop, boxRight, rollBottom + 6};
  gCS21StatusFrames[1] = {gProfileLeft, rollBottom + 12, boxRight, gCurveWindowTop + gCurveWindowHeight};
}

// In the band: the indicator (where it was given room) with pitch and roll
// in one frame, battery and temperature in another right of it, or under it
// where the band is too narrow for both side by side.
void LayOutInBand(int wp, int wv, int h) {
  const RECT& band = gAttitudeBand;
  const int frame = BandFrameHeight(MeasureCS21Status());
  const int rowsTop = (frame - 2 * h) / 2;
  int x = (gPanelIndent > 0 ? gIndicatorTop + 2 * gPanelIndent : band.left) + FRAME_PAD;
  PlaceRow(CS21_ROW_PITCH, x, band.top + rowsTop, wp, wv, h, x + wp + 1);
  PlaceRow(CS21_ROW_ROLL, x, band.top + rowsTop + h, wp, wv, h, x + wp + 1);
  gCS21StatusFrames[0] = {band.left, band.top, x + wp + FRAME_PAD, band.top + frame};
  int top = band.top;
  if (band.bottom - band.top >= 2 * frame)
    top += frame + FRAME_PAD;
  else
    x = gCS21StatusFrames[0].right + FRAME_PAD + FRAME_PAD;
  PlaceRow(CS21_ROW_BATTERY, x, top + rowsTop, wp, wv, h, x + wp + 1);
  PlaceRow(CS21_ROW_TEMPERATURE, x, top + rowsTop + h, wp, wv, h, x + wp + 1);
  gCS21StatusFrames[1] = {x - FRAME_PAD, top, x + wp + FRAME_PAD, top + frame};
}

}  // namespace

void LayoutCS21Status(HDC hdc) {
  for (RECT* rects : {gCS21StatusRects, gCS21StatusLabelRects, gCS21StatusFrames})
    for (int i = 0; i < (rects == gCS21StatusFrames ? 2 : 4); ++i) rects[i] = {};
  const int wp = MeasureText(hdc, gFontPanel, kStatusSample);
  const int wv = MeasureText(hdc, gFontPanelBold, kValueSample);
  const int h = gMeasuredHeight;
  if (gAttitudeBand.bottom > gAttitudeBand.top)
    LayOutInBand(wp, wv, h);
  else if (gIndicatorBoxWidth >= wp)
    LayOutBesideCharts(wp, wv, h);
  // Otherwise the screen has no room for them: nothing is shown rather
  // than a value without its label.
}

void PaintCS21Status(HDC hdc) {
  for (const RECT& frame : gCS21StatusFrames)
    if (frame.right > frame.left) PaintPanelFrame(hdc, frame.left, frame.top, frame.right, frame.bottom);
  static constexpr const WCHAR* kLabels[4] = {L"Pitch [deg]:", L"Roll [deg]:", L"Battery [V]:", L"Temp. [C]:"};
  for (int i = 0; i < 4; ++i)
    if (gCS21StatusLabelRects[i].right > gCS21StatusLabelRects[i].left)
      PaintText(hdc, gCS21StatusLabelRects[i].left, gCS21StatusLabelRects[i].top, kLabels[i]);
}
