// Pens and brushes made once at start-up and kept for the run: the fixed set
// the screens select, the colour-map palette, the marker and channel pens.
#include "common/app_globals.h"
#include "common/product.h"
#include "displays/displays.h"
#include "map_services.h"
#include "settings/settings.h"

// Creates the GDI pens and brushes that the map and panels draw with, and keeps their handles in
// globals for the run. CreateStandardPens builds the fixed set from two tables. CreatePalettePens
// makes one pen and brush for each colour-map index in use, and entry k of this table gives both
// gPalettePens[k] and gPaletteBrushes[k]. CreateMapMarkerPens and CreateChannelPens make the
// user-coloured objects, and rebuild them when called with 1. The Shared*Brush functions return a
// created brush when it exists, and a system or stock fallback before then.
const COLORREF gPaletteColors[MAP_PALETTE_ENTRIES] = {
    RGB(32, 0, 255),   RGB(24, 0, 255),   RGB(16, 0, 255),   RGB(8, 0, 255),    RGB(0, 0, 255),
    RGB(0, 16, 255),   RGB(0, 64, 255),   RGB(0, 96, 255),   RGB(0, 111, 255),  RGB(0, 136, 255),
    RGB(0, 160, 255),  RGB(0, 192, 255),  RGB(0, 224, 255),  RGB(0, 255, 255),  RGB(0, 255, 224),
    RGB(0, 255, 192),  RGB(0, 255, 160),  RGB(0, 255, 128),  RGB(0, 255, 96),   RGB(0, 255, 32),
    RGB(0, 255, 16),   RGB(0, 255, 8),    RGB(0, 255, 0),    RGB(16, 255, 0),   RGB(32, 255, 0),
    RGB(64, 255, 0),   RGB(96, 255, 0),   RGB(128, 255, 0),  RGB(160, 255, 0),  RGB(224, 255, 0),
    RGB(240, 255, 0),  RGB(255, 255, 0),  RGB(255, 242, 0),  RGB(255, 224, 0),  RGB(255, 196, 0),
    RGB(255, 160, 0),  RGB(255, 136, 0),  RGB(255, 110, 0),  RGB(255, 96, 0),   RGB(255, 80, 0),
    RGB(255, 64, 0),   RGB(255, 32, 0),   RGB(255, 0, 0),    RGB(255, 0, 8),    RGB(255, 0, 16),
    RGB(255, 0, 32),   RGB(255, 0, 64),   RGB(255, 0, 96),   RGB(255, 0, 128),  RGB(255, 0, 255),
    RGB(255, 255, 255),
};
// CreatePalettePens fills these only up to one past gLastColorIndex, so later slots stay null.
HPEN gPalettePens[MAP_PALETTE_ENTRIES];
HBRUSH gPaletteBrushes[MAP_PALETTE_ENTRIES];
// These are indexed by slot, not channel: ChannelSlots maps each channel to its slots, and a slot
// that no channel maps to keeps whatever handle it held.
HPEN gChannelPens[MAP_CHANNEL_SLOTS];
HPEN gChannelThinPens[MAP_CHANNEL_SLOTS];
HBRUSH gChannelBrushes[MAP_CHANNEL_SLOTS];
COLORREF gBackgroundColor = RGB(0, 0, 0);
HPEN gCursorPen, gPositionPen, gPositionPen2, gBackgroundPen1, gBackgroundPen2, gBackgroundPen3;
HBRUSH gPositionBrush, gBackgroundBrush;
HPEN gPenShadow3, gPen3DLight, gPen3DDarkShadow, gPenBlackA, gPenBlack8, gPenDarkGreen2, gPenRed2, gPenBlue2,
    gPenCyan2, gPenSilver2, gPenSilver, gPenDarkGrey, gPenGrey, gPenBlackB, gPenRedA, gPenWhite, gPenGreen,
    gPenDarkGreen, gPenRedB, gPenOrange, gPenBlue, gPenRed4, gPenRed6, gPenYellow8, gPenYellow, gPenWhite3,
    gPenWhite6, gPenCyan6;
HBRUSH gBrushSilver, gBrushDarkGrey, gBrushGrey, gBrushWhite, gBrushGreen, gBrushDarkGreen, gBrushRed, gBrushOrange,
    gBrushBlue, gBrushButtonFace, gBrushLightGrey, gBrushYellow;

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kCyan = RGB(0, 255, 255);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kSilver = RGB(0xC0, 0xC0, 0xC0);
const COLORREF kDarkGrey = RGB(0x40, 0x40, 0x40);
const COLORREF kGrey = RGB(0xA0, 0xA0, 0xA0);
const COLORREF kDarkGreen = RGB(0x35, 0xB5, 0x15);
const COLORREF kOrange = RGB(255, 96, 0);
const COLORREF kLightGrey = RGB(0xE0, 0xE0, 0xE0);

template <typename T>
void Drop(T* object) {
  // A null handle is skipped, and the handle is nulled after deleting, so dropping the same global
  // twice deletes it once.
  if (*object) DeleteObject(*object);
  *object = nullptr;
}

}  // namespace

namespace {

// A colour of the table below: an RGB value, or a system colour by index.
struct PenColour {
  COLORREF rgb;
  // Resolve tests for zero or more, so any negative value selects rgb, not only -1.
  int system;  // -1 for rgb
};

struct PenRow {
  HPEN* pen;
  int width;
  PenColour colour;
};

struct BrushRow {
  HBRUSH* brush;
  PenColour colour;
};

// A system colour is read when the object is created, so pens already made do not follow a later
// change of the system colours.
COLORREF Resolve(PenColour c) { return c.system >= 0 ? GetSysColor(c.system) : c.rgb; }

PenColour Rgb(COLORREF rgb) { return {rgb, -1}; }
PenColour System(int index) { return {0, index}; }

}  // namespace

// Each row names the global it fills, its width and its colour, and the two loops below create
// every pen and brush in table order.
void CreateStandardPens() {
  const PenRow pens[] = {
      {&gPenShadow3, 3, System(COLOR_BTNSHADOW)}, {&gPen3DLight, 1, System(COLOR_3DLIGHT)},
      {&gPen3DDarkShadow, 1, System(COLOR_3DDKSHADOW)}, {&gPenBlackA, 1, Rgb(kBlack)},
      {&gPenBlack8, 8, Rgb(kBlack)},          {&gPenDarkGreen2, 2, Rgb(kDarkGreen)},
      {&gPenRed2, 2, Rgb(kRed)},              {&gPenBlue2, 2, Rgb(kBlue)},
      {&gPenCyan2, 2, Rgb(kCyan)},            {&gPenSilver2, 2, Rgb(kSilver)},
      {&gPenSilver, 1, Rgb(kSilver)},         {&gPenDarkGrey, 1, Rgb(kDarkGrey)},
      {&gPenGrey, 1, Rgb(kGrey)},             {&gPenBlackB, 1, Rgb(kBlack)},
      {&gPenRedA, 1, Rgb(kRed)},              {&gPenWhite, 1, Rgb(kWhite)},
      {&gPenGreen, 1, Rgb(kGreen)},           {&gPenDarkGreen, 1, Rgb(kDarkGreen)},
      {&gPenRedB, 1, Rgb(kRed)},              {&gPenOrange, 1, Rgb(kOrange)},
      {&gPenBlue, 1, Rgb(kBlue)},             {&gPenRed4, 4, Rgb(kRed)},
      {&gPenRed6, 6, Rgb(kRed)},              {&gPenYellow8, 8, Rgb(kYellow)},
      {&gPenYellow, 1, Rgb(kYellow)},         {&gPenWhite3, 3, Rgb(kWhite)},
      {&gPenWhite6, 6, Rgb(kWhite)},          {&gPenCyan6, 6, Rgb(kCyan)},
  };
  const BrushRow brushes[] = {
      {&gBrushSilver, Rgb(kSilver)},       {&gBrushDarkGrey, Rgb(kDarkGrey)},
      {&gBrushGrey, Rgb(kGrey)},           {&gBrushWhite, Rgb(kWhite)},
      {&gBrushGreen, Rgb(kGreen)},         {&gBrushDarkGreen, Rgb(kDarkGreen)},
      {&gBrushRed, Rgb(kRed)},             {&gBrushOrange, Rgb(kOrange)},
      {&gBrushBlue, Rgb(kBlue)},           {&gBrushButtonFace, System(COLOR_BTNFACE)},
      {&gBrushLightGrey, Rgb(kLightGrey)}, {&gBrushYellow, Rgb(kYellow)},
  };
  for (const PenRow& row : pens) *row.pen = CreatePen(PS_SOLID, row.width, Resolve(row.colour));
  for (const BrushRow& row : brushes) *row.brush = CreateSolidBrush(Resolve(row.colour));
}

void CreatePalettePens() {
  // This covers indices 0 to gLastColorIndex + 1, clamped to the array. With gLastColorIndex 10 it
  // makes 12 pens and 12 brushes; with gLastColorIndex at or past MAP_PALETTE_ENTRIES - 1 it stops
  // at the last entry.
  int last = gLastColorIndex + 1 < MAP_PALETTE_ENTRIES ? gLastColorIndex + 1 : MAP_PALETTE_ENTRIES - 1;
  for (int k = 0; k <= last; ++k) {
    gPalettePens[k] = CreatePen(PS_SOLID, 2, gPaletteColors[k]);
    gPaletteBrushes[k] = CreateSolidBrush(gPaletteColors[k]);
  }
}

void CreateMapMarkerPens(int recreate) {
  // With recreate 1, the cursor and position objects are deleted and made again from the current
  // colours. The background objects are made only for other values, so they are created once and
  // kept.
  if (recreate == 1) {
    Drop(&gCursorPen);
    Drop(&gPositionPen);
    Drop(&gPositionPen2);
    Drop(&gPositionBrush);
  }
  gCursorPen = CreatePen(PS_SOLID, 1, gCursorColor);
  gPositionPen = CreatePen(PS_SOLID, 1, gPositionColor);
  gPositionBrush = CreateSolidBrush(gPositionColor);
  gPositionPen2 = CreatePen(PS_SOLID, 2, gPositionColor);
  if (recreate != 1) {
    gBackgroundPen1 = CreatePen(PS_SOLID, 1, gBackgroundColor);
    gBackgroundBrush = CreateSolidBrush(gBackgroundColor);
    gBackgroundPen2 = CreatePen(PS_SOLID, 2, gBackgroundColor);
    gBackgroundPen3 = CreatePen(PS_SOLID, 3, gBackgroundColor);
  }
}

namespace {

// Which pen slots a channel's colour goes to: the RI38-4 spreads its four
// channels over pairs of slots, the CS-21 repeats them four slots on.
int ChannelSlots(int channel, int slots[2]) {
  // In this first branch, channel 2 goes to slots 8 and 10; in the second branch it goes to slots
  // 2 and 6. In both branches, channels 4 and up get no slot, and any other product maps channel c
  // to slot c alone.
  if (gProduct == PRODUCT_RI384) {
    if (channel >= 4) return 0;
    slots[0] = 4 * channel;
    slots[1] = 4 * channel + 2;
    return 2;
  }
  if (gProduct == PRODUCT_CS21) {
    if (channel >= 4) return 0;
    slots[0] = channel;
    slots[1] = channel + 4;
    return 2;
  }
  slots[0] = channel;
  return 1;
}

}  // namespace

void CreateChannelPens(int recreate) {
  if (recreate == 1) {
    for (int i = 0; i < MAP_CHANNEL_SLOTS; ++i) {
      Drop(&gChannelPens[i]);
      Drop(&gChannelThinPens[i]);
      Drop(&gChannelBrushes[i]);
    }
  }
  for (int channel = 0; channel < MAP_CHANNELS; ++channel) {
    int slots[2];
    int count = ChannelSlots(channel, slots);
    for (int n = 0; n < count; ++n) {
      int slot = slots[n];
      // The wide pen takes the channel's own thickness, while the thin pen is always one pixel
      // wide; the brush uses the same colour.
      gChannelPens[slot] = CreatePen(PS_SOLID, gChannelThickness[channel], gChannelColor[channel]);
      gChannelThinPens[slot] = CreatePen(PS_SOLID, 1, gChannelColor[channel]);
      gChannelBrushes[slot] = CreateSolidBrush(gChannelColor[channel]);
    }
  }
  if (gProduct == PRODUCT_RI384) {
    static const int kBarI[4] = {0, 4, 8, 12};
    static const int kBarQ[4] = {2, 6, 10, 14};
    for (int i = 0; i < 4; ++i) gBarIChannels[i] = kBarI[i], gBarQChannels[i] = kBarQ[i];
  } else if (gProduct == PRODUCT_CS21) {
    for (int i = 0; i < 4; ++i) gBarIChannels[i] = gBarQChannels[i] = i;
  }
}

HBRUSH SharedButtonFaceBrush() {
  // Before CreateStandardPens has run, this falls back to COLOR_BTNFACE + 1, the system-colour
  // form that a window class's background accepts.
  return gBrushButtonFace ? gBrushButtonFace : reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
}

HBRUSH SharedWhiteBrush() { return gBrushWhite ? gBrushWhite : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }

// The panel is green while logging only once the green brush exists; otherwise it is white.
HBRUSH SharedPanelBrush() { return gLoggingState == LOG_LOGGING && gBrushGreen ? gBrushGreen : SharedWhiteBrush(); }
