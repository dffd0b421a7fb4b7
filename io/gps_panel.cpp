/*
 * Draws the logging screen's GPS panel: text fields and two status lamps. ShowGPSPanelText finds a
 * field's remembered state by the address of its RECT. It builds a key from the window, rectangle,
 * text, font and brush, and draws through DrawGPSPanelText only when FieldNeedsDrawing reports a
 * change; any other rectangle is always drawn. ShowGPSFixWalk passes it the fields a walk flagged.
 * LightGPSLamps flips a phase character on each call.
 */
#include "gps_panel.h"

#include <cstring>

#include "common/helpers.h"
#include "displays/field_shown.h"
#include "logging_screen_services.h"
#include "map_view_services.h"

namespace {

// What each text field of the panel last showed. A receiver repeats most of
// them unchanged with every sentence: satellites, quality, dilution, zone.
struct PanelTextsShown {
  FieldShown gps[GPS_RECT_COUNT];
  FieldShown attitude[3];
  FieldShown speed;
};
PanelTextsShown sShown;

// Matching is by address, so only pointers into gGPSFieldRects, gAttitudeRects or gSpeedTextRect
// are found; a copy of one of those rectangles gets null.
FieldShown* ShownFor(const RECT* field) {
  for (int i = 0; i < GPS_RECT_COUNT; ++i)
    if (field == &gGPSFieldRects[i]) return &sShown.gps[i];
  for (int i = 0; i < 3; ++i)
    if (field == &gAttitudeRects[i]) return &sShown.attitude[i];
  return field == &gSpeedTextRect ? &sShown.speed : nullptr;
}

}  // namespace

void DrawGPSPanelText(HDC hdc, const RECT* field, const char* text, int bold, HBRUSH fill) {
  WCHAR wide[GPS_PANEL_TEXT_SIZE + 1];
  char clipped[GPS_PANEL_TEXT_SIZE + 1];
  std::strncpy(clipped, text, GPS_PANEL_TEXT_SIZE);
  // strncpy leaves no terminator when text has GPS_PANEL_TEXT_SIZE or more characters; this cuts
  // longer text there.
  clipped[GPS_PANEL_TEXT_SIZE] = '\0';
  WidenStringUnsigned(clipped, wide);
  FillRect(hdc, field, fill);
  HGDIOBJ previous = SelectObject(hdc, bold ? gFontPanelBold : gFontPanel);
  SetBkMode(hdc, TRANSPARENT);
  // The count comes from the clipped copy, the same characters that were widened.
  ExtTextOutW(hdc, field->left, field->top, ETO_CLIPPED, field, wide, static_cast<UINT>(std::strlen(clipped)),
              nullptr);
  SelectObject(hdc, previous);
}

void ShowGPSPanelText(HDC hdc, const RECT* field, const char* text, int bold, HBRUSH fill) {
  if (FieldShown* shown = ShownFor(field)) {
    FieldKey key;
    // The window and the font are part of the key, so a change of either redraws even identical
    // text.
    key << gScreenLogWnd << *field << text << (bold ? gFontPanelBold : gFontPanel) << fill;
    if (!FieldNeedsDrawing(shown, key)) return;
  }
  DrawGPSPanelText(hdc, field, text, bold, fill);
}

void ShowGPSFixWalk(HDC hdc, const GPSFixWalk* walk) {
  if (walk->showSatellites)
    ShowGPSPanelText(hdc, &gGPSFieldRects[GPS_RECT_SATELLITES], walk->satellitesText, 1, gBrushButtonFace);
  if (walk->showQuality)
    ShowGPSPanelText(hdc, &gGPSFieldRects[GPS_RECT_PHASE], walk->qualityText, 0, gBrushButtonFace);
  if (walk->showDilution)
    ShowGPSPanelText(hdc, &gGPSFieldRects[GPS_RECT_DOP], walk->dilutionText, 1,
                     walk->dilutionRed ? gBrushRed : gBrushButtonFace);
  if (walk->showLatitude)
    ShowGPSPanelText(hdc, &gGPSFieldRects[GPS_RECT_LATITUDE], walk->latitudeText, 0, gBrushButtonFace);
  if (walk->showLongitude)
    ShowGPSPanelText(hdc, &gGPSFieldRects[GPS_RECT_LONGITUDE], walk->longitudeText, 0, gBrushButtonFace);
  for (int i = 0; i < 3; ++i)
    if (walk->showSlam[i]) ShowGPSPanelText(hdc, &gAttitudeRects[i], walk->slamText[i], 1, gBrushButtonFace);
}

static void DrawLamp(HDC hdc, const RECT* field, HBRUSH brush, HPEN pen) {
  FillRect(hdc, field, gBrushButtonFace);
  HGDIOBJ oldBrush = SelectObject(hdc, brush);
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  // Drawn one pixel below the field's top, inside a field already filled with the button face.
  Ellipse(hdc, field->left, field->top + 1, field->right, field->bottom);
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
}

void LightGPSLamps(HDC hdc, int green) {
  HBRUSH brush = green ? gBrushGreen : gBrushRed;
  HPEN pen = green ? gPenGreen : gPenRedB;
  // A phase of '/' lights the first lamp and sets a backslash. Any other value lights the second
  // lamp and sets '/'. So consecutive calls alternate.
  int firstLit = gGPSLampPhase == '/';
  gGPSLampPhase = firstLit ? '\\' : '/';
  DrawLamp(hdc, &gGPSFieldRects[GPS_RECT_LAMP1], firstLit ? brush : gBrushWhite, firstLit ? pen : gPenWhite);
  DrawLamp(hdc, &gGPSFieldRects[GPS_RECT_LAMP2], firstLit ? gBrushWhite : brush, firstLit ? gPenWhite : pen);
}
