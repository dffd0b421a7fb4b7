// Drawing and colour collection shared by the RA31-family and RI38-VI2
// reading handlers.
#include "ra31_panel.h"

#include "ra31_family.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_di2_panel.h"
#include "instruments/ri61/ri61_externals.h"

namespace {

// A window that does not exist (yet) is not drawn on: a null window would
// mean the whole screen.
HDC DCOf(HWND hwnd) {
  HDC hdc = hwnd ? GetDC(hwnd) : nullptr;
  // The transparent background lets text drawn here keep the face already painted behind it.
  if (hdc) SetBkMode(hdc, TRANSPARENT);
  return hdc;
}

}  // namespace

void DrawLogScreenField(const RECT& field, HFONT font, const char* text) {
  HDC hdc = DCOf(gScreenLogWnd);
  if (!hdc) return;
  DrawPanelField(hdc, field, font, text);
  ReleaseDC(gScreenLogWnd, hdc);
}

void DrawMarkerField(bool marked) { DrawLogScreenField(gMarkerRect, gFontPanelBold, marked ? "Marker" : " "); }

void DrawRecordedReadingFields() { DrawRI61RecordedFields(); }

void ScrollRA31Profile(const int32_t profileRows[8]) {
  HDC hdc = DCOf(gCurveWnd1);
  if (!hdc) return;
  ScrollRA31FamilyProfile(hdc, profileRows);
  ReleaseDC(gCurveWnd1, hdc);
}

// Each bar window is tried on its own, so a missing first window does not stop the second.
void DrawRA31Bars(const int32_t firstBarRows[4], const int32_t secondBarRows[4], bool both) {
  if (HDC hdc = DCOf(gBarQWnd)) {
    DrawBarQGraph(hdc, firstBarRows);
    ReleaseDC(gBarQWnd, hdc);
  }
  if (!both) return;
  if (HDC hdc = DCOf(gBarIWnd)) {
    DrawBarIGraph(hdc, secondBarRows);
    ReleaseDC(gBarIWnd, hdc);
  }
}

// The panel font is selected and the previous one is not restored. The caller must pass the
// context to EndNumbersWindowDrawing, which releases it against gNumbersWnd.
HDC BeginNumbersWindowDrawing() {
  HDC hdc = DCOf(gNumbersWnd);
  if (hdc) SelectObject(hdc, gFontPanel);
  return hdc;
}

void EndNumbersWindowDrawing(HDC hdc) {
  if (hdc) ReleaseDC(gNumbersWnd, hdc);
}

// An index outside 0 to MAP_READINGS_PER_FIX-1 is dropped. Row 1 is used only when gCollectRow is
// 1, and each stored entry advances gReadingsSinceFix.
void CollectReadingColour(int entry) {
  if (gCollectColors != 1) return;
  if (gReadingsSinceFix < 0 || gReadingsSinceFix >= MAP_READINGS_PER_FIX) return;
  int row = gCollectRow == 1 ? 1 : 0;
  gReadingColors[row][gReadingsSinceFix++] = entry;
}

void CountRecordedReading() {
  // The station advances only if the flag was already 1 before this call. For example, with a flag
  // of 0 and station 10, this reading stays at 10 and the next goes to 10 plus the increment.
  if (gAdvanceStation == 1) gCurrentStation += gStationIncrement;
  ++gLineReadingCount;
  ++gTotalReadingCount;
  gAdvanceStation = 1;
  gStationReadingIndex = 0;
}
