// The information panel in its three forms: stacked below a narrow profile
// (map shown), side by side beside a wide one (map shown), and across the
// bottom of the screen (map hidden). Each form is computed once per survey
// start into its own set, so Toggle View only swaps sets.
#include <algorithm>
#include <cmath>

#include "app/logscreen/layout.h"
#include "app/logscreen/layout_internal.h"
#include "app/logscreen/neighbours.h"
#include "settings/settings.h"

namespace {

enum Variant { NARROW, WIDE, MAP_HIDDEN };

// Breathing room between a rounded frame and the text inside it.
enum { FRAME_INSET = 4 };

// The widest geographic coordinate the GPS handler shows: hemisphere,
// degrees, minutes and seconds to four decimals.
constexpr const WCHAR* kCoordinateSample = L"W888\u00B088'88.8888\"";
// The widest grid coordinate: a UTM northing in US survey feet.
constexpr const WCHAR* kGridSample = L"-88888888.88 USft";

// The narrowest column a portrait screen stacks its information panel in.
enum { INFO_COLUMN_MIN = 140 };

// The variant's rows, columns, frames and the right ends of its left block.
struct Frame {
  int t, R0, a, b, c, d;
  int shift;        // the left block's upward shift
  int blockHeight;  // what gStatusBlockHeight becomes
  int half;
  int fieldEnd;     // right end of the time, count and file fields
  int nameEnd;      // right end of the station and line fields
  RECT leftFrame;   // round the line, station, count and time rows
  RECT gpsFrame;    // round the GPS rows
  int row(int k) const { return R0 - k * t; }
};

// The zone value keeps this far from its label.
enum { ZONE_GAP = 4 };

// The status rows' lamps, and their distance from the rows' texts.
enum { LAMP_SIZE = 13, LAMP_GAP = 4 };

// Width of the GPS block's widest row from its label's left: a geographic
// coordinate, or, with grid coordinates shown, the easting with the zone
// beside it.
int GPSRowWidth(HDC hdc) {
  const int geographic = MeasureText(hdc, gFontPanel, L"Lon:") + 4 + MeasureText(hdc, gFontPanel, kCoordinateSample);
  if (gCoordDisplayUnits == 0) return geographic;
  const int grid = MeasureText(hdc, gFontPanel, L"E:") + 4 + MeasureText(hdc, gFontPanel, kGridSample) + 1 +
                   MeasureText(hdc, gFontPanel, L"Z:") + ZONE_GAP + MeasureText(hdc, gFontPanel, L"33");
  return std::max(geographic, grid);
}

// Width the GPS block needs inside its frame: its widest row with room on
// both sides.
int GPSBlockWidth(HDC hdc) { return FRAME_INSET + GPSRowWidth(hdc) + FRAME_INSET; }

// The frames round the two blocks. On a landscape screen with the map shown
// the GPS block sits below a narrow profile and the left block above it,
// or the two side by side below a wide profile; with the map hidden they sit
// side by side along the bottom. A portrait screen stacks them in the
// column under the profile, or, with the map hidden, puts them side by side
// left of the bars.
void PlaceFrames(Variant v, Frame* f) {
  const int T = f->row(4) - 4, B = gScreenHeight - gSoftButtonBottomMargin, U = gUpperAreaHeight;
  const int S = f->shift;
  if (gPortraitLayout == 1) {
    if (v == MAP_HIDDEN) {
      const int bottom = gBarWindowTop + gBarHeight;
      f->leftFrame = {f->a, T, f->b - 6, bottom};
      f->gpsFrame = {f->b, T, gBarWindowLeft - 4, bottom};
    } else {
      f->gpsFrame = {f->a, T, f->a + gInfoColumnWidth, B};
      f->leftFrame = {f->b, T - S, f->b + gInfoColumnWidth, B - S};
    }
  } else if (v == MAP_HIDDEN) {
    f->leftFrame = {f->a, T, f->b - 5, f->row(0) + 4 + gTextLinePitch};
    f->gpsFrame = {f->b + 5, T, f->c - 5, B};
  } else if (v == NARROW) {
    f->gpsFrame = {f->a, T, f->a + gProfilePlotWidth, U};
    f->leftFrame = {f->b, T - S, f->b + gProfilePlotWidth, U - S};
  } else {
    f->leftFrame = {f->a, T, f->b - 10, U};
    f->gpsFrame = {f->b, T, f->c, U};
  }
}

Frame FrameOf(HDC hdc, Variant v) {
  const bool portrait = gPortraitLayout == 1;
  const int P = gTextLinePitch, H = gScreenHeight, U = gUpperAreaHeight;
  Frame f{};
  f.d = gCurveWindowLeft + gCurveWindowWidth - gCurveWindowWidth / 4;
  switch (v) {
    case NARROW:  // landscape only
      f.t = P - 4;
      f.R0 = U - f.t - 4;
      f.a = f.b = f.c = gProfileLeft;
      f.shift = 5 * f.t + 10;
      f.fieldEnd = gProfileLeft + gProfilePlotWidth - 1;
      break;
    case WIDE:
      if (portrait) {
        // The ten rows share what the two soft buttons' height leaves over
        // or lacks, rounded down: rounded toward zero, a lack would lift
        // the panel's frame above the buttons' top, into the bars' bottom
        // labels.
        const int e = static_cast<int>(std::floor((2 + 2 * gSoftButtonHeight - (10 * P + 20)) / 10.0));
        f.t = P + e;
        f.R0 = H - 16 - f.t - 4;
        f.a = f.b = gProfileLeft;
        f.c = f.b + gInfoColumnWidth;
        f.shift = 5 * f.t + 10;
        f.fieldEnd = f.a + gInfoColumnWidth - 1;
      } else {
        f.t = P + 4;
        f.R0 = U - f.t - 4;
        f.half = (gProfilePlotWidth - 10) / 2;
        f.a = gProfileLeft;
        f.b = f.a + f.half + 10;
        f.c = f.b + f.half;
        f.shift = 0;
        f.fieldEnd = f.a + f.half - 1;
      }
      break;
    case MAP_HIDDEN:
      if (portrait) {
        f.t = P + (gBarHeight - (5 * P + 10)) / 5;
        f.R0 = gBarWindowTop + gBarHeight - 4 - P;
        f.half = (gBarWindowLeft - 2 - 20) / 2;
        f.a = 20;
        f.b = 20 + f.half + 2;
        f.c = f.d = gBarWindowLeft - 10;
        // On a narrow screen the halves are too small for a coordinate: the
        // GPS block takes what it needs and the left block the rest.
        f.b = std::min(f.b, gBarWindowLeft - 4 - GPSBlockWidth(hdc));
      } else {
        f.t = P - 4;
        f.R0 = H - 16 - 4 - P;
        f.a = 20;
        f.b = 20 + MapHiddenBlockWidth();
        f.c = MapHiddenBlocksRight();
      }
      f.shift = 0;
      f.fieldEnd = f.b - 10;
      break;
  }
  f.nameEnd = v == MAP_HIDDEN ? f.b - 15 : f.fieldEnd;
  f.blockHeight = v == MAP_HIDDEN ? 5 * f.t + 10 : f.shift;
  PlaceFrames(v, &f);
  return f;
}

// The labels of the left block, and the widest value its fixed-format
// fields show (a station of four digits and two decimals, in bold).
const WCHAR* const kLeftBlockLabels[] = {L"Curr. Line:", L"Station:", L"Tot. Stns:", L"Tot. Time:"};

void LayoutLeftBlock(HDC hdc, Variant v, const Frame& f, InfoPanelLayout* out) {
  int labelX, valueX;
  if (v == WIDE) {
    const int w = MeasureText(hdc, gFontPanelBold, L"Tot Time:  00:00:00");
    labelX = gPortraitLayout == 1 ? f.a + 10 : f.a + (f.half - w) / 2;
    valueX = labelX + MeasureText(hdc, gFontPanelBold, L"Tot Time:") + 6;
  } else {
    const int w = MeasureText(hdc, gFontPanel, L"# of Stns:888999");
    const int span = v == NARROW ? gProfilePlotWidth : f.b - 5 - f.a;
    labelX = f.a + (span - w) / 2 - 18;
    valueX = labelX + MeasureText(hdc, gFontPanel, L"# of Stns:") + 18;
  }
  // Where the block is narrow the labels keep inside the frame and the
  // values close up to the widest label, so that they are not cut.
  const int labelLeftmost = f.leftFrame.left + FRAME_INSET;
  if (labelX < labelLeftmost) {
    valueX += labelLeftmost - labelX;
    labelX = labelLeftmost;
  }
  int widestLabel = 0;
  for (const WCHAR* label : kLeftBlockLabels) widestLabel = std::max(widestLabel, MeasureText(hdc, gFontPanel, label));
  const int valueWidth = MeasureText(hdc, gFontPanelBold, L"-8888.88");
  valueX = std::max(labelX + widestLabel + 4, std::min(valueX, f.nameEnd - valueWidth));
  const int h = gMeasuredHeight;
  auto field = [&](int row, int left, int right) {
    const int top = f.row(row) - f.shift;
    return RECT{left, top, right, top + h};
  };
  out->elapsedTime = field(0, valueX, f.fieldEnd);
  out->count = field(1, valueX, f.fieldEnd);
  out->station = field(2, valueX, f.nameEnd);
  out->lineName = field(3, valueX, f.nameEnd);
  out->fileName = field(4, labelX, f.fieldEnd);
  out->infoLabelLeft = labelX;
}

void LayoutGPSBlock(HDC hdc, Variant v, const Frame& f, InfoPanelLayout* out) {
  const int wLon = MeasureText(hdc, gFontPanel, L"Lon: -188 88 88.88888");
  int gx;
  if (v == NARROW)
    gx = f.c + (gProfilePlotWidth - wLon) / 2 - 4;
  else if (v == WIDE)
    gx = gPortraitLayout == 1 ? f.b + 10 : f.b + (f.half - wLon) / 2 - 8;
  else
    gx = f.b + (f.c - f.b - wLon) / 2 - 4;
  // The widest row keeps inside the frame, its label too.
  gx = std::min(gx, static_cast<int>(f.gpsFrame.right) - FRAME_INSET - GPSRowWidth(hdc));
  gx = std::max(gx, static_cast<int>(f.gpsFrame.left) + FRAME_INSET);
  RECT* g = out->gps;

  const int geoX = gx + MeasureText(hdc, gFontPanel, L"Lon:") + 4;
  const int geoW = MeasureText(hdc, gFontPanel, kCoordinateSample);
  const int h = gMeasuredHeight;
  g[GPS_RECT_LONGITUDE] = RectAt(geoX, f.row(0), geoW, h);
  g[GPS_RECT_LATITUDE] = RectAt(geoX, f.row(1), geoW, h);

  const int gridX = gx + MeasureText(hdc, gFontPanel, L"E:") + (v == WIDE ? 1 : 4);
  const int gridW = MeasureText(hdc, gFontPanel, kGridSample);
  g[GPS_RECT_EASTING] = RectAt(gridX, f.row(0), gridW, h);
  g[GPS_RECT_NORTHING] = RectAt(gridX, f.row(1), gridW, h);
  out->gpsDisabledLeft = gridX;
  // Only one pair shows. Under the grid labels "E:" and "N:" the geographic
  // fields, which also carry a grid receiver's values and "N/A" for a lost
  // fix, take the grid fields' places, so that neither pair's fill cuts into
  // the other's text.
  if (gCoordDisplayUnits != 0 || gNMEAType >= 7) {
    g[GPS_RECT_LONGITUDE] = g[GPS_RECT_EASTING];
    g[GPS_RECT_LATITUDE] = g[GPS_RECT_NORTHING];
  }

  g[GPS_RECT_ZONE_LABEL] = RectAt(g[GPS_RECT_EASTING].right + 1, f.row(0), MeasureText(hdc, gFontPanel, L"Z:"), h);
  g[GPS_RECT_ZONE] =
      RectAt(g[GPS_RECT_ZONE_LABEL].right + ZONE_GAP, f.row(0), MeasureText(hdc, gFontPanel, L"33"), h);

  const int positionsX = gx + MeasureText(hdc, gFontPanel, L"Positions: ") + 4;
  g[GPS_RECT_POSITIONS] = RectAt(positionsX, f.row(4), MeasureText(hdc, gFontPanel, L"88888"), h);

  const int lampX = gx + MeasureText(hdc, gFontPanel, L"PHASE") + 6;
  g[GPS_RECT_PHASE] = {gx, f.row(3), lampX - 1, f.row(3) + h};
  g[GPS_RECT_LAMP1] = RectAt(lampX, f.row(3), 13, 13);
  g[GPS_RECT_LAMP2] = RectAt(lampX + 13 + 5, f.row(3), 13, 13);

  const bool slam = gNMEAType == 7 && gSLAMPseudoGGA == 1;
  const WCHAR* first = slam ? (v == MAP_HIDDEN ? L"SLAM Conf.: 888" : L"SLAM Conf.: 88") : L"GDOP: N/A";
  const WCHAR* second = slam ? L"SLAM Conf.:" : L"PDOP:";
  const int satX = gx + MeasureText(hdc, gFontPanel, first) + 12;
  const int dopX = gx + MeasureText(hdc, gFontPanel, second) + 4;
  g[GPS_RECT_DOP] = {dopX, f.row(2), satX - 1, f.row(2) + h};
  const int satValueX = satX + MeasureText(hdc, gFontPanel, L"Sat:") + 4;
  g[GPS_RECT_SATELLITES] = RectAt(satValueX, f.row(2), MeasureText(hdc, gFontPanelBold, L"88") + 1, h);

  out->gpsLabelLeft = gx;
  out->satLabelLeft = satX;
  out->dopValueLeft = dopX;
}

void LayoutSpeedField(HDC hdc, Variant v, InfoPanelLayout* out) {
  const int full = MeasureText(hdc, gFontPanel, L"Speed: 88.56 ft/s");
  const int label = MeasureText(hdc, gFontPanel, L"Speed:");
  int x0, y;
  if (v == MAP_HIDDEN) {
    x0 = gPortraitLayout == 1 ? 20 + (gScreenWidth - 40 - full) / 2 : 20 + (20 + gCurveWindowWidth - full) / 2;
    y = gSpeedBarTopMapHidden;
  } else {
    x0 = gMapWindowLeft + (gMapWindowWidth - full) / 2;
    if (v == WIDE) gSpeedBarTopMapShown = gMapWindowTop + gMapWindowHeight + gTextLinePitch + 2;
    y = v == WIDE ? gSpeedBarTopMapShown : gSpeedBarTop;
  }
  const int valueX = x0 + label + 5;
  out->speedLabelLeft = x0;
  // The line above the speed bar holds a whole line of text, even where the
  // line pitch is cut below the text height.
  const int lineHeight = std::max(gTextLinePitch, gTextHeight + 2);
  out->speedText = {valueX, y - lineHeight + 1, valueX + full - label + 40, y};
}

// On a landscape screen the RI61-RE2's battery and current sit in the top
// line; on a portrait one beside the bars like every other product's.
bool OwnRE2LabelPlaces() { return gProduct == PRODUCT_RI61RE2 && gPortraitLayout != 1; }

void LayoutStatusRows(HDC hdc, Variant v, InfoPanelLayout* out) {
  // A status row is never shorter than its text, even where the line
  // pitch is cut below the text height (the RI61-RE2 on a narrow portrait
  // screen).
  const int P = gTextLinePitch, row = std::max(P - 4, gTextHeight - 2);
  const bool portrait = gPortraitLayout == 1;
  const int wl = MeasureText(hdc, gFontPanel, v == NARROW && gProduct == PRODUCT_RI61RE2 ? L"B:" : L"    Mode: ");
  const int x0 = portrait ? gNumbersWindowLeft : gBarWindowLeft;
  const bool letterMode = gProduct == PRODUCT_RI61RE2 || gProduct == PRODUCT_RI61DI2;
  const int wMode = MeasureText(hdc, gFontPanel, letterMode ? L"D" : L"Horizontal");
  const int modeLeft = x0 + wl;
  int modeTop = gBarWindowTop;
  if (!portrait)
    modeTop = gBarWindowTop + (v == MAP_HIDDEN ? gBarHeightMapHidden : gBarHeightMapShown) + 15;
  RECT& mode = out->status[STATUS_MODE];
  RECT& battery = out->status[STATUS_BATTERY];
  RECT& current = out->status[STATUS_CURRENT];
  mode = {modeLeft, modeTop, modeLeft + wMode + 2, modeTop + row};

  int batteryLabel = x0, currentLabel = x0;
  if (OwnRE2LabelPlaces()) {
    if (v == NARROW) {
      batteryLabel = gProfileLeft + 10;
      currentLabel = batteryLabel + wl + 60;
    } else if (v == WIDE) {
      batteryLabel = gProfileLeft + 60;
      currentLabel = gProfileLeft + gProfilePlotWidth / 2 + 10;
    } else {
      // Two thirds along the profile, but the current's value ends over the
      // profile, short of the bars' labels (a screen under 800 pixels).
      const int wb = MeasureText(hdc, gFontPanel, L"12.9 V");
      const int rowWidth = wl + 70 + wl + 2 + wb;
      batteryLabel = std::min(20 + 2 * gCurveWindowWidth / 3, 20 + gCurveWindowWidth - rowWidth);
      currentLabel = batteryLabel + wl + 70;
    }
  }
  out->batteryLabelLeft = batteryLabel;
  out->currentLabelLeft = currentLabel;

  const int wb = MeasureText(hdc, gFontPanel, L"12.9 V");
  // The RI61-RE2 writes its voltage after a space.
  const int wv = gProduct == PRODUCT_RI61RE2 ? MeasureText(hdc, gFontPanel, L" 12.9 V") : wb;
  if (gProduct == PRODUCT_RI61RE2 && v == NARROW) {
    // Two pixels after its label, like the current, so that "B:" and the
    // voltage do not read as one word.
    battery = RectAt(batteryLabel + wl + 2, 2, wv, row);
    current = RectAt(currentLabel + wl + 2, 2, wb, row);
  } else if (v == NARROW) {
    battery = RectAt(modeLeft, mode.bottom, wv + 3, row);
    current = RectAt(modeLeft, battery.bottom, wb, row);
  } else if (OwnRE2LabelPlaces()) {
    battery = RectAt(batteryLabel + wl + 2, 2, v == WIDE ? wv + 3 : wv, row);
    current = RectAt(currentLabel + wl + 2, 2, wb, row);
  } else {
    battery = RectAt(x0 + wl + 2, mode.bottom, wv + 3, row);
    current = RectAt(x0 + wl + 2, mode.bottom + row, wb, row);
  }
  if (DI34ManualStations()) {
    // The station's reading counter, "Rdg: 3 of 6" in bold: as wide as its
    // text, starting below the descenders of the readings row above it and
    // deep enough for its own.
    const int width = MeasureText(hdc, gFontPanelBold, L"Rdg: 8 of 8") + 2;
    const int top = current.top + 2;
    current = {gNumbersWindowLeft + 7, top, gNumbersWindowLeft + 7 + width, top + gMeasuredHeight};
  }

  // The RA31 family's two lamps stand just left of the rows whose setting
  // the reading contradicts: the dipole lamp [1] by the dipole row, the
  // other [0] by the row under it (spacing or component). Right of the
  // battery field, in a column as narrow as the numbers panel, they would
  // cover the rows' texts and run past the screen's edge line.
  const int lampLeft = std::min(x0, gNumbersWindowLeft) - LAMP_GAP - LAMP_SIZE;
  out->lamps[1] = RectAt(lampLeft, battery.top, LAMP_SIZE, LAMP_SIZE);
  out->lamps[0] = RectAt(lampLeft, battery.top + row, LAMP_SIZE, LAMP_SIZE);

  const int wg = MeasureText(hdc, gFontPanel, L"Gradient [nT/m]");
  const int gradientTop = gNumbersWindowTop + gNumbersPanelHeight - 2 * P;
  out->gradientLabel = {gNumbersWindowLeft + (110 - wg) / 2, gradientTop, gNumbersWindowLeft + 110,
                        gradientTop + gMeasuredHeight};

  // Each of the RI61-RE2's sets holds its marker's place, so a view shown
  // again gets its own: the status line's, or in the narrow variant the
  // map's middle.
  out->markerSet = gProduct == PRODUCT_RI61RE2 ? 1 : 0;
  out->marker = gMarkerRect;
  if (gProduct == PRODUCT_RI61RE2 && v == NARROW) {
    const int w = MeasureText(hdc, gFont20Light, L"MARKER 1 ");
    const int left = gMapWindowLeft + gMapWindowWidth / 2 - w / 2;
    out->marker = {left, 3, left + w, 20};
    // Over a map narrowed for the profile (a screen under 800 pixels) it
    // would cover the state line and the map size: the line under the map
    // holds it.
    const RECT& line = gLineUnderMap;
    if ((left < gStateLineRect.right || left + w > gMapSizeRect.left) && line.bottom > line.top)
      out->marker = {left, line.top, left + w, line.top + 17};
  }
}

void LayoutVariant(HWND window, Variant v, InfoPanelLayout* out) {
  HDC hdc = GetDC(window);
  const Frame f = FrameOf(hdc, v);
  *out = InfoPanelLayout{};
  for (int k = 0; k < 5; ++k) out->rowTop[k] = f.row(k);
  out->rowStep = f.t;
  out->blockHeight = f.blockHeight;
  out->columns[0] = f.a;
  out->columns[1] = f.b;
  out->columns[2] = f.c;
  out->columns[3] = f.d;
  out->frames[0] = f.leftFrame;
  out->frames[1] = f.gpsFrame;
  LayoutLeftBlock(hdc, v, f, out);
  LayoutGPSBlock(hdc, v, f, out);
  LayoutSpeedField(hdc, v, out);
  LayoutStatusRows(hdc, v, out);
  gStatusBlockHeight = f.blockHeight;
  ReleaseDC(window, hdc);
}

}  // namespace

void LayoutInfoPanelNarrow(HWND window) { LayoutVariant(window, NARROW, &gInfoPanelMapShown); }
void LayoutInfoPanelWide(HWND window) { LayoutVariant(window, WIDE, &gInfoPanelMapShown); }
void LayoutInfoPanelMapHidden(HWND window) { LayoutVariant(window, MAP_HIDDEN, &gInfoPanelMapHidden); }

void FitInfoColumnToText(HWND window) {
  HDC hdc = GetDC(window);
  // The GPS rows start 10 pixels into the column.
  gInfoColumnWidth = std::max(static_cast<int>(INFO_COLUMN_MIN), 10 + GPSRowWidth(hdc) + FRAME_INSET);
  ReleaseDC(window, hdc);
}
