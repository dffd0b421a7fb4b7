// Titles over the map: the quantity the colour map shows, and the RI61-RE2's
// indicator of the channel its target alarm watches.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "common/app_globals.h"
#include "common/helpers.h"
#include "app/logscreen/layout.h"
#include "common/product.h"
#include "displays.h"
#include "map/map_services.h"
#include "settings/settings.h"

namespace {

const char kBlankTitle[] = "            ";  // 12 blanks

struct Titles {
  int product;
  const char* zeroView;      // the title of view 0
  const char* views[8];      // views 1, 2, ...; a missing one leaves the title empty
};

const Titles kTitles[] = {
    {PRODUCT_MG601, kBlankTitle, {kBlankTitle}},
    {PRODUCT_RI61RE2, kBlankTitle, {"Ch E", "Ch L", "Ch F"}},
    {PRODUCT_RI61DI2, kBlankTitle, {"Channel 1", "Channel 2", "Channel 3", "Channel 4/T"}},
    {PRODUCT_RA31, kBlankTitle, {"Conductivity", "Inphase"}},
    {PRODUCT_DI34, kBlankTitle, {}},
    {PRODUCT_RI38VI2, kBlankTitle, {"Conductivity 1 m", "Inphase 1 m", "Conductivity 0.5 m", "Inphase 0.5 m"}},
    {PRODUCT_RI384,
     kBlankTitle,
     {"Coil1 Conductivity", "Coil1 Inphase", "Coil2 Conductivity", "Coil2 Inphase", "Coil3 Conductivity",
      "Coil3 Inphase", "Coil4 Conductivity", "Coil4 Inphase"}},
    {PRODUCT_CS21, "", {}},
};

const Titles kReviewTitles[] = {
    {PRODUCT_MG601, kBlankTitle, {"Review"}},
    {PRODUCT_RI61RE2, kBlankTitle, {"Review ChE", "Review ChL", "Review ChF"}},
    {PRODUCT_RI61DI2, kBlankTitle, {"Review Ch1", "Review Ch2", "Review Ch3", "Review Ch4/T"}},
    {PRODUCT_RA31, kBlankTitle, {"Review Conductivity", "Review Inphase"}},
    {PRODUCT_RI38, kBlankTitle, {"Review Conductivity", "Review Inphase"}},
    {PRODUCT_DI34, kBlankTitle, {}},
    {PRODUCT_RI38VI2,
     kBlankTitle,
     {"Review Conductivity 1 m", "Review Inphase 1 m", "Review Conductivity 0.5 m", "Review Inphase 0.5 m"}},
    {PRODUCT_RI384,
     kBlankTitle,
     {"Review Coil1 Conductivity", "Review Coil1 Inphase", "Review Coil2 Conductivity", "Review Coil2 Inphase",
      "Review Coil3 Conductivity", "Review Coil3 Inphase", "Review Coil4 Conductivity", "Review Coil4 Inphase"}},
    {PRODUCT_CS21, "", {}},
};

// The RI38 names its one shown view by component and dipole.
const char* RI38Title(int view) {
  if (view != 1) return "";
  if (gComponent == 0) return gDipoleMode ? "Conductivity HDM" : "Conductivity VDM";
  return gDipoleMode ? "Inphase HDM" : "Inphase VDM";
}

template <size_t N>
const char* TitleIn(const Titles (&table)[N], int view) {
  for (const Titles& t : table) {
    if (t.product != gProduct) continue;
    if (view == 0) return t.zeroView;
    if (view >= 1 && view <= 8 && t.views[view - 1]) return t.views[view - 1];
    return "";
  }
  return "";
}

const char* TitleText() {
  const int view = gColorMapView;
  if (gMapReviewMode == 1) return TitleIn(kReviewTitles, view);
  if (gProduct == PRODUCT_RI38 && view != 0) return RI38Title(view);
  if (gProduct == PRODUCT_RI38) return kBlankTitle;
  return TitleIn(kTitles, view);
}

// The widest free stretch of the top line between the state line and the
// map size, around the fields the product keeps up there: the marker, the
// DI34-3's Manual-mode hint and line count (with its label), the RI38-4's
// dipole and calibration state and the RI61-RE2's alarm channel.
std::vector<const RECT*> TopLineFields() {
  static RECT lineCount;
  std::vector<const RECT*> fields = {&gMarkerRect};
  if (gProduct == PRODUCT_DI34 && gTriggerMode == SURVEY_MANUAL) {
    fields.push_back(&gPauseHintRect);
    lineCount = {gLineCountLabelLeft, gLineCountRect.top, gLineCountRect.right, gLineCountRect.bottom};
    fields.push_back(&lineCount);
  }
  if (gProduct == PRODUCT_RI384) {
    fields.push_back(&gStatusFieldRects[STATUS_DIPOLE]);
    fields.push_back(&gRI384CalibRect);
  }
  if (gProduct == PRODUCT_RI61RE2 && gRE2AlarmType >= 1) fields.push_back(&gChannelIndicatorRects[3]);
  return fields;
}

std::pair<int, int> TitleRoom() {
  const std::vector<const RECT*> fields = TopLineFields();
  const int from = gStateLineRect.right, to = gMapSizeRect.left;
  std::vector<std::pair<int, int>> taken;
  for (const RECT* f : fields)
    if (f->right > f->left && f->bottom <= 22 && f->right > from && f->left < to) taken.push_back({f->left, f->right});
  std::sort(taken.begin(), taken.end());
  std::pair<int, int> best{from, from};
  int left = from;
  for (const auto& [l, r] : taken) {
    if (l - left > best.second - best.first) best = {left, l};
    left = std::max(left, r);
  }
  if (to - left > best.second - best.first) best = {left, to};
  return best;
}


// Clears the title shown before, but never the top line's other fields: a
// title box from the layout or from a wider room may reach over them.
void ClearOldTitle(HDC hdc) {
  const int saved = SaveDC(hdc);
  std::vector<const RECT*> kept = TopLineFields();
  kept.push_back(&gStateLineRect);
  kept.push_back(&gMapSizeRect);
  for (const RECT* f : kept)
    if (f->right > f->left) ExcludeClipRect(hdc, f->left, f->top, f->right, f->bottom);
  FillRect(hdc, &gChannelTitleRect, gBrushButtonFace);
  RestoreDC(hdc, saved);
}

}  // namespace

void DrawMapChannelTitle(HDC hdc) {
  if (!hdc) return;
  ClearOldTitle(hdc);
  const char* text = TitleText();
  WCHAR wide[64];
  WidenString(text, wide);
  const int length = static_cast<int>(std::strlen(text));
  HGDIOBJ oldFont = SelectObject(hdc, gFont20Light);
  SIZE size{};
  GetTextExtentPoint32W(hdc, wide, length, &size);
  const auto [roomLeft, roomRight] = TitleRoom();
  gChannelTitleRect.left = (roomLeft + roomRight) / 2 - size.cx / 2;
  gChannelTitleRect.right = gChannelTitleRect.left + size.cx;
  // Where the top line is full (a narrow portrait screen) the title gives
  // way rather than write over the other fields.
  const bool fits = size.cx <= roomRight - roomLeft;
  if (!fits) gChannelTitleRect.right = gChannelTitleRect.left;  // nothing shown, nothing to clear
  if (gMapVisible == 1 && length > 0 && fits) {
    SetBkMode(hdc, TRANSPARENT);
    TextOutW(hdc, gChannelTitleRect.left, gChannelTitleRect.top, wide, length);
  }
  SelectObject(hdc, oldFont);
}

void DrawChannelIndicator(HDC hdc) {
  if (!hdc) return;
  if (gRE2AlarmType < 1) {
    FillRect(hdc, &gChannelIndicatorRects[3], gBrushButtonFace);
    return;
  }
  const int boxes = gChannelIndicatorBoxCount < 0 ? 0 : gChannelIndicatorBoxCount > 3 ? 3 : gChannelIndicatorBoxCount;
  HGDIOBJ oldPen = SelectObject(hdc, gPenBlackA);
  for (int i = 0; i < boxes; ++i) {
    Polyline(hdc, gChannelIndicatorOutlines[i], 5);
    FillRect(hdc, &gChannelIndicatorInnerRects[i], gBrushWhite);
  }
  SelectObject(hdc, oldPen);
  static const char kLetters[] = "ELF";
  const WCHAR letter = gRE2AlarmChannel >= 0 && gRE2AlarmChannel <= 2 ? kLetters[gRE2AlarmChannel] : L' ';
  HGDIOBJ oldFont = SelectObject(hdc, gFontPanel);
  SetBkMode(hdc, TRANSPARENT);
  for (int i = 0; i < 2; ++i) {
    FillRect(hdc, &gChannelIndicatorLabelRects[i], gBrushButtonFace);
    TextOutW(hdc, gChannelIndicatorLabelRects[i].left + 1, gChannelIndicatorLabelRects[i].top, &letter, 1);
  }
  SelectObject(hdc, oldFont);
}
