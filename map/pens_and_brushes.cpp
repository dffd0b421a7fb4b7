// Pens and brushes made once at start-up and kept for the run: the fixed set
// the screens select, the colour-map palette, the marker and channel pens.
#include "map_services.h"
#include "settings/settings.h"

HPEN gPalettePens[MAP_PALETTE_ENTRIES];
HBRUSH gPaletteBrushes[MAP_PALETTE_ENTRIES];
HPEN gChannelPens[MAP_CHANNEL_PENS];
HBRUSH gChannelBrushes[MAP_CHANNEL_PENS];
HPEN gPenCursor;
HPEN gPenPosition;
HBRUSH gBrushPosition;
HPEN gPenDarkGrey, gPenWhite, gPenWhite3, gPenWhite6, gPenBlackA, gPenBlackB, gPenBlack8, gPenRed4, gPenRed6,
    gPenRedA, gPenYellow8, gPenCyan2, gPenCyan6, gPenSilver, gPenBlue;
HBRUSH gBrushButtonFace, gBrushLightGrey, gBrushWhite, gBrushBlue, gBrushSilver, gBrushRed, gBrushDarkGrey,
    gBrushYellow;

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kCyan = RGB(0, 255, 255);
const COLORREF kSilver = RGB(192, 192, 192);
const COLORREF kDarkGrey = RGB(128, 128, 128);
const COLORREF kLightGrey = RGB(211, 211, 211);
const COLORREF kBlue = RGB(0, 0, 255);

void Replace(HGDIOBJ* object, HGDIOBJ created, int recreate) {
  if (recreate && *object) DeleteObject(*object);
  *object = created;
}

// Blue through green and yellow to red over the palette's entries.
COLORREF PaletteColour(int index, int last) {
  double t = last > 0 ? static_cast<double>(index) / last : 0.0;
  if (t > 1.0) t = 1.0;
  double r = t < 0.5 ? 0.0 : (t - 0.5) * 2.0;
  double g = t < 0.5 ? t * 2.0 : (1.0 - t) * 2.0;
  double b = t < 0.5 ? 1.0 - t * 2.0 : 0.0;
  return RGB(static_cast<int>(r * 255), static_cast<int>(g * 255), static_cast<int>(b * 255));
}

}  // namespace

void CreateStandardPens() {
  gPenDarkGrey = CreatePen(PS_SOLID, 1, kDarkGrey);
  gPenWhite = CreatePen(PS_SOLID, 1, kWhite);
  gPenWhite3 = CreatePen(PS_SOLID, 3, kWhite);
  gPenWhite6 = CreatePen(PS_SOLID, 6, kWhite);
  gPenBlackA = CreatePen(PS_SOLID, 1, kBlack);
  gPenBlackB = CreatePen(PS_SOLID, 2, kBlack);
  gPenBlack8 = CreatePen(PS_SOLID, 8, kBlack);
  gPenRed4 = CreatePen(PS_SOLID, 4, kRed);
  gPenRed6 = CreatePen(PS_SOLID, 6, kRed);
  gPenRedA = CreatePen(PS_SOLID, 1, kRed);
  gPenYellow8 = CreatePen(PS_SOLID, 8, kYellow);
  gPenCyan2 = CreatePen(PS_SOLID, 2, kCyan);
  gPenCyan6 = CreatePen(PS_SOLID, 6, kCyan);
  gPenSilver = CreatePen(PS_SOLID, 1, kSilver);
  gPenBlue = CreatePen(PS_SOLID, 1, kBlue);
  gBrushButtonFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  gBrushLightGrey = CreateSolidBrush(kLightGrey);
  gBrushWhite = CreateSolidBrush(kWhite);
  gBrushBlue = CreateSolidBrush(kBlue);
  gBrushSilver = CreateSolidBrush(kSilver);
  gBrushRed = CreateSolidBrush(kRed);
  gBrushDarkGrey = CreateSolidBrush(kDarkGrey);
  gBrushYellow = CreateSolidBrush(kYellow);
}

void CreatePalettePens() {
  int last = gLastColorIndex + 1 < MAP_PALETTE_ENTRIES ? gLastColorIndex + 1 : MAP_PALETTE_ENTRIES - 1;
  for (int i = 0; i <= last; ++i) {
    COLORREF colour = PaletteColour(i, last);
    gPalettePens[i] = CreatePen(PS_SOLID, 2, colour);
    gPaletteBrushes[i] = CreateSolidBrush(colour);
  }
}

void CreateMapMarkerPens(int recreate) {
  Replace(reinterpret_cast<HGDIOBJ*>(&gPenCursor), CreatePen(PS_SOLID, 1, gCursorColor), recreate);
  Replace(reinterpret_cast<HGDIOBJ*>(&gPenPosition), CreatePen(PS_SOLID, 1, gPositionColor), recreate);
  Replace(reinterpret_cast<HGDIOBJ*>(&gBrushPosition), CreateSolidBrush(gPositionColor), recreate);
}

void CreateChannelPens(int recreate) {
  for (int i = 0; i < MAP_CHANNEL_PENS; ++i) {
    int width = gChannelThickness[i] > 0 ? gChannelThickness[i] : 1;
    Replace(reinterpret_cast<HGDIOBJ*>(&gChannelPens[i]), CreatePen(PS_SOLID, width, gChannelColor[i]), recreate);
    Replace(reinterpret_cast<HGDIOBJ*>(&gChannelBrushes[i]), CreateSolidBrush(gChannelColor[i]), recreate);
  }
}
