// The logging screen's paint handler: frames, captions, labels, the state
// and file lines, the colour legend and the slowly changing fields. Fast
// values are drawn by their handlers into the same rectangles.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/helpers.h"
#include "app/logscreen/logscreen.h"
#include "app/logscreen/layout.h"
#include "app/logscreen/paint_internal.h"
#include "app/logscreen/neighbours.h"
#include "app/survey_run.h"
#include "datafile/datafile.h"
#include "settings/settings.h"

// Paints the logging screen from global layout rectangles. ScreenLogOnPaint selects fonts and
// brushes, then calls the local painters in a fixed order; most of them fill their field with the
// button face before drawing, so an older value does not show through. Text is formatted as 8-bit
// strings into bounded buffers and widened before it is drawn. DrawLoggingStatus redraws only the
// file or state line outside a paint message, and shares FileLineText and StateLineText with the
// full paint so both draw the same text. While gRecordingRefused is nonzero, the file line reports
// the refusal and the Monitoring state line reads NOT RECORDING.
int gRecordingRefused = 0;

namespace {

// Size of every text buffer here: snprintf cuts longer text short, so a long file title is
// truncated instead of overrunning the buffer.
enum { TEXT_CHARS = 320 };

// Rows follow the logging state (monitoring, stand by, logging) and columns the trigger mode 0 to
// 2; LoggingStateText picks the cell.
constexpr const WCHAR* kStateTexts[3][3] = {
    {L"Monitoring (Auto)", L"Monitoring (Wheel)", L"Monitoring (Manual)"},
    {L"Stand By (Auto)", L"Stand By (Wheel)", L"Stand By (Manual)"},
    {L"Logging (Auto)", L"Logging (Wheel)", L"Logging (Manual)"},
};

// Indexed by gNMEAType 0 to 8. PaintGPSPanel falls back to "PDOP:" outside that range and uses
// "SLAM Conf.:" instead for type 7 with the pseudo-GGA flag.
constexpr const WCHAR* kDOPLabels[9] = {L"PDOP:", L"HDOP:", L"PDOP:", L"GDOP:", L"GDOP:",
                                        L"PDOP:", L"PDOP:", L"PDOP:", L"PDOP:"};

// ETO_CLIPPED keeps the text inside rect, so a long line name or file title cannot spill into the
// neighbouring fields.
void PaintClipped(HDC hdc, const RECT& rect, const WCHAR* text) {
  ExtTextOutW(hdc, rect.left, rect.top, ETO_CLIPPED, &rect, text, static_cast<UINT>(lstrlenW(text)), nullptr);
}

// "File: <title>", widened from the 8-bit title; the title is cut to fit.
void FileLineText(WCHAR* out, bool blank) {
  // A refusal wins over the blank form, so the title stays visible while the disk refuses. The
  // blank form, passed while Monitoring, keeps only the label.
  char narrow[TEXT_CHARS];
  if (gRecordingRefused)
    std::snprintf(narrow, sizeof narrow, "File: %s - disk refused", gDataFileTitle);
  else if (blank)
    std::snprintf(narrow, sizeof narrow, "File:        ");
  else
    std::snprintf(narrow, sizeof narrow, "File: %s", gDataFileTitle);
  WidenString(narrow, out);
}

// What the state line shows: the state, or that nothing is being recorded
// since the disk refused a record.
const WCHAR* StateLineText(int loggingState) {
  // Only Monitoring is replaced; Stand By and Logging still show their state while the disk
  // refuses.
  if (gRecordingRefused && loggingState == LOG_MONITORING) return L"NOT RECORDING";
  return LoggingStateText(loggingState, gTriggerMode);
}

void PaintDecorations(HDC hdc) {
  // B is the bottom of the area above the soft buttons. The code draws two vertical rules at x 10
  // and W-14 and a small circle at each of their four ends.
  const int W = gScreenWidth, B = gScreenHeight - gSoftButtonBottomMargin;
  SelectObject(hdc, gPenDarkGrey);
  SelectObject(hdc, gBrushButtonFace);
  MoveToEx(hdc, 10, 10, nullptr);
  LineTo(hdc, 10, B);
  MoveToEx(hdc, W - 14, B, nullptr);
  LineTo(hdc, W - 14, 10);
  Ellipse(hdc, 7, 7, 13, 13);
  Ellipse(hdc, W - 17, 7, W - 11, 13);
  Ellipse(hdc, 7, B - 3, 13, B + 3);
  Ellipse(hdc, W - 17, B - 3, W - 11, B + 3);
}

void PaintColourLegend(HDC hdc) {
  // The legend appears only with the colour-map view, GPS and the map all on, and only once a
  // colour index exists.
  if (!(gColorMapView > 0 && gGPSEnabled > 0 && gMapVisible == 1)) return;
  if (gLastColorIndex < 0) return;
  const int left = gSideStripLeft, right = gSideStripLeft + gSideStripWidth;
  const int bottom = gBarWindowTop + gBarHeight;
  Rectangle(hdc, left, gBarWindowTop, right, bottom);
  // Example: with gBarHeight 202 and gLastColorIndex 9, step is 200/10 = 20, so band k runs from
  // bottom-20(k+1) to bottom-20k.
  const double step = (gBarHeight - 2) / static_cast<double>(gLastColorIndex + 1);
  // Clamped so the pen and brush arrays are never indexed past the palette; step still divides by
  // the full index count.
  const int last = gLastColorIndex < MAP_PALETTE_ENTRIES ? gLastColorIndex : MAP_PALETTE_ENTRIES - 1;
  for (int k = last; k >= 0; --k) {
    SelectObject(hdc, gPalettePens[k]);
    SelectObject(hdc, gPaletteBrushes[k]);
    const int lower = bottom - static_cast<int>(k * step);
    const int upper = bottom - static_cast<int>((k + 1) * step);
    Rectangle(hdc, left + 2, upper, right - 1, lower);
  }
}

void PaintStateLine(HDC hdc) {
  SelectObject(hdc, gBrushButtonFace);
  SelectObject(hdc, gPenDarkGrey);
  SelectObject(hdc, gFontPanel);
  FillRect(hdc, &gStateLineRect, gBrushButtonFace);
  PaintText(hdc, gStateLineRect.left, gStateLineRect.top, StateLineText(gLoggingState));
}

void PaintInfoFrames(HDC hdc) {
  for (const RECT& r : gInfoPanelFrames) PaintPanelFrame(hdc, r.left, r.top, r.right, r.bottom);
}

void PaintLineAndStation(HDC hdc) {
  PaintText(hdc, gInfoLabelLeft, gLineNameRect.top, L"Curr. Line:");
  FillRect(hdc, &gLineNameRect, gBrushButtonFace);
  PaintClipped(hdc, gLineNameRect, gLineName);
  PaintText(hdc, gInfoLabelLeft, gStationRect.top, L"Station:      ");
  SelectObject(hdc, gFontPanelBold);
  FillRect(hdc, &gStationRect, gBrushButtonFace);
  PaintFormatted(hdc, gStationRect.left, gStationRect.top, "%-11.2f", gCurrentStation);
}

void PaintGPSPanel(HDC hdc) {
  const RECT* g = gGPSFieldRects;
  if (gGPSEnabled < 1) {
    SelectObject(hdc, gFontPanelBold);
    FillRect(hdc, &g[GPS_RECT_DOP], gBrushButtonFace);
    PaintText(hdc, gGPSDisabledLeft, g[GPS_RECT_DOP].top, L"GPS Disabled");
    SelectObject(hdc, gFontPanel);
    return;
  }
  SelectObject(hdc, gFontPanel);
  PaintText(hdc, gGPSLabelLeft, g[GPS_RECT_POSITIONS].top, L"Positions: ");
  FillRect(hdc, &g[GPS_RECT_POSITIONS], gBrushButtonFace);
  PaintFormatted(hdc, g[GPS_RECT_POSITIONS].left, g[GPS_RECT_POSITIONS].top, "%-6d", gPositionCount);
  SelectObject(hdc, gFontPanelBold);
  FillRect(hdc, &g[GPS_RECT_PHASE], gBrushButtonFace);
  PaintText(hdc, gGPSLabelLeft, g[GPS_RECT_PHASE].top, L"RTS");
  SelectObject(hdc, gFontPanel);
  // SLAM mode is NMEA type 7 with pseudo-GGA. Types 7 and 8 get no "Sat:" label. Lon and Lat
  // labels appear only for display units 0 and types below 7; otherwise E and N are shown, plus a
  // zone label when the units are nonzero.
  const bool slam = gNMEAType == 7 && gSLAMPseudoGGA == 1;
  const WCHAR* dop = slam ? L"SLAM Conf.:" : (gNMEAType >= 0 && gNMEAType <= 8 ? kDOPLabels[gNMEAType] : L"PDOP:");
  PaintText(hdc, gGPSLabelLeft, g[GPS_RECT_DOP].top, dop);
  if (gNMEAType != 7 && gNMEAType != 8) PaintText(hdc, gSatLabelLeft, g[GPS_RECT_DOP].top, L"Sat:");
  const bool geodetic = gCoordDisplayUnits == 0 && gNMEAType < 7;
  PaintText(hdc, gGPSLabelLeft, g[GPS_RECT_LONGITUDE].top, geodetic ? L"Lon:" : L"E:");
  PaintText(hdc, gGPSLabelLeft, g[GPS_RECT_LATITUDE].top, geodetic ? L"Lat:" : L"N:");
  if (gCoordDisplayUnits != 0) PaintText(hdc, g[GPS_RECT_ZONE_LABEL].left, g[GPS_RECT_ZONE_LABEL].top, L"Z:");
  // "N/A" is a placeholder in the DOP field, which the faster handlers overwrite with a real
  // value.
  if (!slam) {
    SelectObject(hdc, gFontPanelBold);
    FillRect(hdc, &g[GPS_RECT_DOP], gBrushButtonFace);
    PaintText(hdc, gDOPValueLeft, g[GPS_RECT_DOP].top, L"N/A");
  }
}

void PaintFileLine(HDC hdc) {
  SelectObject(hdc, gFontPanel);
  FillRect(hdc, &gFileNameRect, gBrushButtonFace);
  WCHAR text[TEXT_CHARS];
  // While Monitoring the title is hidden unless the disk refused a record.
  FileLineText(text, gLoggingState == LOG_MONITORING);
  PaintClipped(hdc, gFileNameRect, text);
}

void PaintCountAndTime(HDC hdc) {
  PaintText(hdc, gInfoLabelLeft, gCountRect.top, L"Tot. Stns:");
  // gElapsedHms holds hours, minutes and seconds, each printed as two digits.
  PaintFormatted(hdc, gCountRect.left, gCountRect.top, "%-7d", gTotalReadingCount);
  PaintText(hdc, gInfoLabelLeft, gElapsedTimeRect.top, L"Tot. Time:");
  PaintFormatted(hdc, gElapsedTimeRect.left, gElapsedTimeRect.top, "%02d:%02d:%02d", gElapsedHms[0], gElapsedHms[1],
                 gElapsedHms[2]);
}

void PaintLineCount(HDC hdc) {
  // The count row exists only for DI34 Manual stations; in every other case its rectangle is left
  // empty by the layout.
  if (!DI34ManualStations()) return;
  PaintText(hdc, gLineCountLabelLeft, gLineCountRect.top, kLineCountLabel);
  SelectObject(hdc, gFontPanelBold);
  FillRect(hdc, &gLineCountRect, gBrushButtonFace);
  PaintFormatted(hdc, gLineCountRect.left, gLineCountRect.top, "%-6d", gLineReadingCount);
  SelectObject(hdc, gFontPanel);
}

void PaintSpeedRow(HDC hdc) {
  if (gGPSEnabled != 1) return;
  const int top = gSpeedTextRect.top;
  PaintText(hdc, gSpeedLabelLeft, top, L"Speed:");
  PaintFormatted(hdc, gCurveWindowLeft, top, "%0.1f", gSpeedScaleMin);
  WCHAR text[64];
  // The top speed is right-aligned to the window that holds the scale: the map when it is visible,
  // the curve window in landscape, or the speed bar in portrait. Example: a right edge of 700 and
  // a text 24 pixels wide put the label at x 676.
  const int w = FormatAndMeasure(hdc, text, 64, "%0.1f", gSpeedScaleMax);
  int right;
  if (gMapVisible == 1)
    right = gMapWindowLeft + gMapWindowWidth;
  else if (gPortraitLayout != 1)
    right = gCurveWindowLeft + gCurveWindowWidth;
  else
    right = gSpeedBarLeft + gSpeedBarWidth;
  PaintText(hdc, right - w, top, text);
}

}  // namespace

void PaintText(HDC hdc, int x, int y, const WCHAR* text) {
  TextOutW(hdc, x, y, text, lstrlenW(text));
}

void PaintFormatted(HDC hdc, int x, int y, const char* format, ...) {
  char narrow[TEXT_CHARS];
  va_list args;
  va_start(args, format);
  std::vsnprintf(narrow, sizeof narrow, format, args);
  va_end(args);
  WCHAR wide[TEXT_CHARS];
  WidenString(narrow, wide);
  PaintText(hdc, x, y, wide);
}

int PaintedWidth(HDC hdc, const WCHAR* text) {
  SIZE size{};
  GetTextExtentPoint32W(hdc, text, lstrlenW(text), &size);
  return size.cx;
}

int FormatAndMeasure(HDC hdc, WCHAR* out, int capacity, const char* format, double value) {
  char narrow[TEXT_CHARS];
  std::snprintf(narrow, sizeof narrow, format, value);
  // Cut to capacity-1 characters so that the widened text and its terminator fit in out.
  if (static_cast<int>(std::strlen(narrow)) >= capacity) narrow[capacity - 1] = 0;
  WidenString(narrow, out);
  return PaintedWidth(hdc, out);
}

void PaintPanelFrame(HDC hdc, int left, int top, int right, int bottom) {
  SelectObject(hdc, gPenDarkGrey);
  SelectObject(hdc, gBrushButtonFace);
  RoundRect(hdc, left, top, right, bottom, 10, 10);
}

const WCHAR* LoggingStateText(int loggingState, int triggerMode) {
  // A trigger mode outside 0 to 2, or an unknown state, gives an empty string and draws nothing.
  if (triggerMode < 0 || triggerMode > 2) return L"";
  switch (loggingState) {
    case LOG_MONITORING:
      return kStateTexts[0][triggerMode];
    case LOG_STANDBY:
      return kStateTexts[1][triggerMode];
    case LOG_LOGGING:
      return kStateTexts[2][triggerMode];
    default:
      return L"";
  }
}

LRESULT ScreenLogOnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  ++gLogScreenPaints;
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  // The order matters: the map size, the RI384 lines, the channel title in the light font and the
  // captions are drawn first, then the frames. Transparent mode is set only after these, so every
  // later text leaves the button-face fill behind it.
  if (gMapVisible == 1) PaintMapSizeText(hdc);
  PaintRI384Lines(hdc);
  SelectObject(hdc, gFont20Light);
  DrawMapChannelTitle(hdc);
  SelectObject(hdc, gFontPanel);
  SelectObject(hdc, gBrushButtonFace);
  PaintSlamAndGradientCaptions(hdc);
  PaintDecorations(hdc);
  SelectObject(hdc, gBrushButtonFace);
  SetBkMode(hdc, TRANSPARENT);
  PaintColourLegend(hdc);
  PaintStateLine(hdc);
  if (gInstrumentEnabled > 0) PaintBarScaleLabels(hdc);
  PaintInfoFrames(hdc);
  PaintInstrumentStatusRows(hdc);
  SelectObject(hdc, gFontPanel);
  PaintLineAndStation(hdc);
  PaintGPSPanel(hdc);
  PaintFileLine(hdc);
  PaintCountAndTime(hdc);
  PaintLineCount(hdc);
  PaintSpeedRow(hdc);
  // Whatever uncovered the hint's place (a button leaving, a box closing)
  // must not take the hint away while Logging.
  if (gLoggingState == LOG_LOGGING) PaintPauseHint(hdc, LOG_LOGGING);
  EndPaint(hwnd, &ps);
  UpdateWindow(hwnd);
  // A box or dialog open over the screen keeps the keys: a repaint behind it
  // (a reading, a window uncovered) would leave it deaf to Escape and Enter.
  if (IsWindowEnabled(GetAncestor(hwnd, GA_ROOT))) SetFocus(hwnd);
  return 0;
}

void DrawLoggingStatus(int what) {
  // what 0 redraws the file line, always with the title; 1 to 3 redraw the state line for
  // Monitoring, Stand By and Logging. Any other value, or a missing window, draws nothing.
  if (what < 0 || what > 3 || !gScreenLogWnd) return;
  HDC hdc = GetDC(gScreenLogWnd);
  SelectObject(hdc, gFontPanel);
  SetBkMode(hdc, TRANSPARENT);
  if (what == 0) {
    FillRect(hdc, &gFileNameRect, gBrushButtonFace);
    WCHAR text[TEXT_CHARS];
    FileLineText(text, false);
    PaintClipped(hdc, gFileNameRect, text);
  } else {
    // Entry 0 is never read, because what 0 takes the file-line branch.
    static constexpr int kStates[4] = {0, LOG_MONITORING, LOG_STANDBY, LOG_LOGGING};
    FillRect(hdc, &gStateLineRect, gBrushButtonFace);
    PaintText(hdc, gStateLineRect.left, gStateLineRect.top, StateLineText(kStates[what]));
  }
  ReleaseDC(gScreenLogWnd, hdc);
}
