#include "gps_panel.h"

#include <cstring>

#include "common/helpers.h"
#include "logging_screen_services.h"
#include "map_view_services.h"

void DrawGPSPanelText(HDC hdc, const RECT* field, const char* text, int bold, HBRUSH fill) {
  WCHAR wide[GPS_PANEL_TEXT_SIZE + 1];
  char clipped[GPS_PANEL_TEXT_SIZE + 1];
  std::strncpy(clipped, text, GPS_PANEL_TEXT_SIZE);
  clipped[GPS_PANEL_TEXT_SIZE] = '\0';
  WidenStringUnsigned(clipped, wide);
  FillRect(hdc, field, fill);
  HGDIOBJ previous = SelectObject(hdc, bold ? gFontPanelBold : gFontPanel);
  SetBkMode(hdc, TRANSPARENT);
  ExtTextOutW(hdc, field->left, field->top, ETO_CLIPPED, field, wide, static_cast<UINT>(std::strlen(clipped)),
              nullptr);
  SelectObject(hdc, previous);
}

void ShowGPSFixWalk(HDC hdc, const GPSFixWalk* walk) {
  if (walk->showSatellites)
    DrawGPSPanelText(hdc, &gGPSFieldRects[GPS_FIELD_SATELLITES], walk->satellitesText, 1, gBrushButtonFace);
  if (walk->showQuality)
    DrawGPSPanelText(hdc, &gGPSFieldRects[GPS_FIELD_QUALITY], walk->qualityText, 0, gBrushButtonFace);
  if (walk->showDilution)
    DrawGPSPanelText(hdc, &gGPSFieldRects[GPS_FIELD_DILUTION], walk->dilutionText, 1,
                     walk->dilutionRed ? gBrushRed : gBrushButtonFace);
  if (walk->showLatitude)
    DrawGPSPanelText(hdc, &gGPSFieldRects[GPS_FIELD_LATITUDE], walk->latitudeText, 0, gBrushButtonFace);
  if (walk->showLongitude)
    DrawGPSPanelText(hdc, &gGPSFieldRects[GPS_FIELD_LONGITUDE], walk->longitudeText, 0, gBrushButtonFace);
  for (int i = 0; i < 3; ++i)
    if (walk->showSlam[i]) DrawGPSPanelText(hdc, &gAttitudeRects[i], walk->slamText[i], 1, gBrushButtonFace);
}

static void DrawLamp(HDC hdc, const RECT* field, HBRUSH brush, HPEN pen) {
  FillRect(hdc, field, gBrushButtonFace);
  HGDIOBJ oldBrush = SelectObject(hdc, brush);
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  Ellipse(hdc, field->left, field->top + 1, field->right, field->bottom);
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
}

void LightGPSLamps(HDC hdc, int green) {
  HBRUSH brush = green ? gBrushGreen : gBrushRed;
  HPEN pen = green ? gPenGreen : gPenRedB;
  int firstLit = gGPSLampPhase == '/';
  gGPSLampPhase = firstLit ? '\\' : '/';
  DrawLamp(hdc, &gGPSFieldRects[GPS_FIELD_LAMP1], firstLit ? brush : gBrushWhite, firstLit ? pen : gPenWhite);
  DrawLamp(hdc, &gGPSFieldRects[GPS_FIELD_LAMP2], firstLit ? gBrushWhite : brush, firstLit ? gPenWhite : pen);
}
