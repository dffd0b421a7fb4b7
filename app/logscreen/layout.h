// The logging screen's geometry: where every child window, button, panel
// field and label sits, in pixels of the logging screen's client area. The
// layout writes these values at each survey start and at Toggle View; the
// painters only read them.
#pragma once

#include <windows.h>

// ---- Screen layout ----
extern int gUpperAreaHeight;    // band holding profiles, bars and numbers
extern int gStatusBlockHeight;  // height of the five-line status block
extern int gCurveWindowLeft;
extern int gCurveWindowTop;
extern int gNumbersWindowLeft;
extern int gNumbersWindowTop;
extern int gNumbersPanelHeight;
extern int gBarWindowLeft;
extern int gBarWindowTop;
extern int gBarWindowGap;
extern int gBarHalfWidth;
extern int gMapWindowLeft;
extern int gMapWindowTop;
extern int gSpeedBarLeft;
extern int gSpeedBarTop;
extern int gSideStripLeft;  // colour legend strip beside the bars
extern int gSideStripWidth;
// The two views' values, kept for the information-panel layouts.
extern int gSpeedBarTopMapShown;
extern int gSpeedBarTopMapHidden;
extern int gBarHeightMapShown;
extern int gBarHeightMapHidden;
// Soft buttons, map buttons and the pause hint.
extern int gSoftButtonLeft;
extern int gSoftButtonTop;
extern int gSoftButtonWidth;
extern int gSoftButtonHeight;
extern int gSoftButtonGap;
extern int gSoftButtonBottomMargin;  // free band at the bottom of the screen
extern int gMapButtonTop;
extern int gMapButtonHeight;
extern RECT gPauseHintArea;
// The pause hint's font (the light 20-pixel one on a screen 1000 pixels wide
// or more) and its first line, the wider of its two.
HFONT PauseHintFont();
inline constexpr const WCHAR* kPauseHintFirstLine = L"Tap/Click PAUSE button or";

// ---- Buttons the logging screen owns besides the frame's shared ones ----
enum {
  SOFT_BUTTON_COUNT = 4,
  MAP_BUTTON_COUNT = 9,
  CHANNEL_BOX_MAX = 8,
  CHANNEL_BOX_SECOND_ROW = 3,
};
extern HWND gPauseButton;
extern HWND gMapButtons[MAP_BUTTON_COUNT];
extern HWND gChannelCheckBoxes2[CHANNEL_BOX_MAX];  // RI61-RE2 second coil, 3 used

// ---- Information panel ----
// Indexes of gGPSFieldRects.
enum {
  GPS_RECT_EASTING = 0,
  GPS_RECT_NORTHING = 1,
  GPS_RECT_ZONE = 2,
  GPS_RECT_ZONE_LABEL = 3,
  GPS_RECT_POSITIONS = 4,
  GPS_RECT_LAMP2 = 5,
  GPS_RECT_LAMP1 = 6,
  GPS_RECT_PHASE = 7,
  GPS_RECT_SATELLITES = 8,
  GPS_RECT_DOP = 9,
  GPS_RECT_LATITUDE = 10,
  GPS_RECT_LONGITUDE = 11,
  GPS_RECT_COUNT = 12,
};
// Indexes of gStatusFieldRects.
enum { STATUS_CURRENT = 0, STATUS_DIPOLE = 1, STATUS_MODE = 2, STATUS_BATTERY = 3 };
// Labels of the attitude row (gSLAMLabelRects) and values (gAttitudeRects:
// R, P, Y); tilt panel labels (gTiltLabelRects) and values (gTiltValueRects:
// roll, pitch); CS-21 rows: pitch, roll, battery, temperature.
enum { SLAM_LABEL_Y = 0, SLAM_LABEL_P = 1, SLAM_LABEL_R = 2, SLAM_LABEL_SLAM = 3 };
enum { TILT_LABEL_TITLE = 0, TILT_LABEL_ROLL = 1, TILT_LABEL_PITCH = 2 };
enum { CS21_ROW_PITCH = 0, CS21_ROW_ROLL = 1, CS21_ROW_BATTERY = 2, CS21_ROW_TEMPERATURE = 3 };

// One precomputed information panel (map shown or map hidden).
struct InfoPanelLayout {
  int rowTop[5];       // row 0 lowest
  int rowStep;
  int blockHeight;     // the left block's shift, kept as gStatusBlockHeight
  int columns[4];      // a, b, c, d
  int infoLabelLeft;
  int gpsLabelLeft;
  int gpsDisabledLeft;
  int dopValueLeft;
  int satLabelLeft;
  int speedLabelLeft;
  RECT fileName, lineName, station, count, elapsedTime;
  RECT gps[GPS_RECT_COUNT];
  RECT speedText;
  RECT status[4];
  int batteryLabelLeft;
  int currentLabelLeft;
  RECT lamps[2];
  RECT gradientLabel;
  RECT marker;
  int markerSet;       // 1 when this set moves the MARKER field
  RECT frames[2];      // the rounded frames round the two blocks
};
extern InfoPanelLayout gInfoPanelMapShown;
extern InfoPanelLayout gInfoPanelMapHidden;

extern RECT gInfoPanelFrames[2];  // the current set's two rounded frames
extern RECT gFileNameRect;
extern RECT gLineNameRect;
extern int gInfoLabelLeft;
extern RECT gGPSFieldRects[GPS_RECT_COUNT];
extern int gGPSLabelLeft;
extern int gGPSDisabledLeft;
extern int gDOPValueLeft;
extern int gSatLabelLeft;
extern int gInfoColumn1Left;
extern int gInfoColumn2Left;
extern int gInfoColumn2Right;
extern int gInfoPanelTop;
extern int gInfoLastRowTop;
extern int gSpeedLabelLeft;
extern RECT gSpeedTextRect;
extern RECT gCalibTextRect;
extern int gRE2BatteryLabelLeft;
extern int gRE2CurrentLabelLeft;
extern RECT gGradientLabelRect;
extern RECT gSLAMLabelRects[4];
extern RECT gAttitudeRects[3];
extern RECT gTiltLabelRects[3];
extern RECT gTiltValueRects[2];
extern RECT gCS21StatusLabelRects[4];
extern RECT gStateLineRect;
extern RECT gPauseHintRect;
// RI61-RE2 channel indicator over the map (under a map narrowed for the
// profile where the top line is too short for it): gChannelIndicatorRects
// holds the boxes (left, middle, right; one box uses entry 0) and the
// surrounding area in entry 3; the inner rectangles, outlines and side
// labels are here.
extern int gChannelIndicatorBoxCount;
extern RECT gChannelIndicatorInnerRects[3];
extern POINT gChannelIndicatorOutlines[3][5];
extern RECT gChannelIndicatorLabelRects[2];
extern RECT gBusyAreaRect;  // covers the five busy dots

// The DI34-3 in Manual mode takes stations; its top line counts the
// stations of the current line (gLineCountRect, after this label).
bool DI34ManualStations();
inline constexpr WCHAR kLineCountLabel[] = L"Line Stns:";

// ---- Operations ----
// The screen layout for a landscape or a portrait screen (gPortraitLayout).
void LayoutScreenLogLandscape();
void LayoutScreenLogPortrait();
// The panels, measured in the panel fonts on the window's device context.
void LayoutStatusPanel(HWND window);
void LayoutInfoPanelMapHidden(HWND window);
void LayoutInfoPanelNarrow(HWND window);
void LayoutInfoPanelWide(HWND window);
// Makes the set of the current view current and lays out the rows that
// depend on the view.
void ApplyPanelLayout(HWND window);
// What a survey start does to lay the logging screen out: the screen layout
// of the screen's shape, then both information-panel sets and the current
// one.
void LayoutLoggingScreenForRun();
// What Toggle View does after gMapVisible changed: the screen layout again
// and the precomputed panel set of the new view.
void RelayoutLoggingScreenView();
