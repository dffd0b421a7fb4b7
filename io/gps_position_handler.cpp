/*
 * Handles the GPS reader's hand-overs on the logging screen's thread. OnGPSPosition reads the
 * sentence in gGPSSentence, projects a valid fix into map units, lights the lamps and may sound a
 * warning. It then advances the track for distance and speed, paints the map swath and counts the
 * stored position, ending the run when the store is full. OnGPSGSA shows dilution. OnGPSLinkLost
 * paints the fields red and forgets what they showed.
 */
#include "gps_position_handler.h"

#include <cstdio>
#include <cwchar>

#include "common/product.h"
#include "datafile/datafile.h"
#include "displays/field_shown.h"
#include "gps_fix.h"
#include "gps_fix_projection.h"
#include "gps_panel.h"
#include "gps_reader.h"
#include "gps_sentence_routing.h"
#include "length_units.h"
#include "live_display_services.h"
#include "logging_screen_services.h"
#include "map_view_services.h"
#include "common/app_globals.h"
#include "common/message_box.h"
#include "nmea_field_map.h"
#include "settings/settings.h"

namespace {

struct MapPosition {
  double northing;
  double easting;
};

// Projects a valid fix into map units, showing the UTM fields when the
// coordinates are not shown geodetic and the panel is on screen.
MapPosition ProjectFix(HDC hdc, const GPSFixWalk& walk, bool panelShown) {
  // A walk already in grid coordinates goes to the map unconverted and shows no UTM texts here.
  if (!walk.geodetic) return MapPosition{walk.gridNorthing, walk.gridEasting};
  double northing = 0.0, easting = 0.0;
  // gUTMZone is passed by reference, so once an automatic setting takes the first fix's zone,
  // every later fix projects in that zone.
  ProjectGeodeticFix(walk.latitude, walk.longitude, gUTMZone, &northing, &easting);
  if (gCoordDisplayUnits != 0 && panelShown) {
    char n[GPS_TEXT_SIZE], e[GPS_TEXT_SIZE], z[GPS_TEXT_SIZE];
    FormatUTMTexts(gCoordDisplayUnits, northing, easting, gUTMZone, n, e, z, GPS_TEXT_SIZE);
    ShowGPSPanelText(hdc, &gGPSFieldRects[GPS_RECT_NORTHING], n, 0, gBrushButtonFace);
    ShowGPSPanelText(hdc, &gGPSFieldRects[GPS_RECT_EASTING], e, 0, gBrushButtonFace);
    ShowGPSPanelText(hdc, &gGPSFieldRects[GPS_RECT_ZONE], z, 0, gBrushButtonFace);
  }
  return MapPosition{MetresToMapUnits(northing, gMapUnits), MetresToMapUnits(easting, gMapUnits)};
}

void EnableFirstFixControls() {
  if (gNormalizationDone != 1) return;
  EnableWindow(gSoftButtons[0], TRUE);
  EnableWindow(gSoftButtons[1], TRUE);
  EnableWindow(gSoftButtons[3], TRUE);
  // The channel box count depends on gProduct: 3, 8 or 4. The 3-box case also enables a second set
  // of 3.
  int boxes = gProduct == PRODUCT_RI61RE2 ? 3 : gProduct == PRODUCT_RI384 ? 8 : 4;
  for (int i = 0; i < boxes; ++i) EnableWindow(gChannelCheckBoxes[i], TRUE);
  if (gProduct == PRODUCT_RI61RE2)
    for (int i = 0; i < 3; ++i) EnableWindow(gChannelCheckBoxes2[i], TRUE);
}

void ShowSpeed(HDC hdc, const GPSSpeedUpdate& speed) {
  ShowGPSPanelText(hdc, &gSpeedTextRect, speed.text, 0, gBrushButtonFace);
  // The text always shows; the bar is drawn only while the speed window exists.
  if (gSpeedWnd == nullptr) return;
  HDC speedDC = GetDC(gSpeedWnd);
  DrawSpeedBar(speedDC, SpeedBarEmptyWidth(gSpeedScaleMax, speed.shown, gSpeedPixelsPerUnit));
  ReleaseDC(gSpeedWnd, speedDC);
}

void Paint(const MapPosition& at, double distance) {
  // Manual surveys paint three swaths; other modes paint one.
  if (gTriggerMode == SURVEY_MANUAL)
    PaintThreeTrackSwaths(gMapWnd, gLoggingState, at.northing, at.easting, distance);
  else
    PaintTrackSwath(gMapWnd, gLoggingState, at.northing, at.easting, distance);
}

}  // namespace

void ResetGPSFixState() {
  gPDOP = -2.0;
  // Makes the next valid fix the run's first, which sets the origin and enables the controls
  // instead of giving a speed.
  ResetGPSTrack();
}

LRESULT OnGPSPosition(HWND hwnd, UINT, WPARAM, LPARAM) {
  // Released on every path before the possible end of the run, because EndRunAtFullPositionStore
  // never returns.
  HDC hdc = GetDC(gScreenLogWnd);
  GPSWalkUnits units{gNMEAType, gCoordDisplayUnits, gMapUnits, gRTSUnits};
  GPSFixWalk walk;
  // The panel's texts are made only when the panel can be seen; a hidden
  // screen's drawing is lost anyway.
  const bool panelShown = IsWindowVisible(gScreenLogWnd) != FALSE;
  if (panelShown) {
    WalkGPSFieldMap(gGPSSentence, &units, &walk);
    ShowGPSFixWalk(hdc, &walk);
  } else {
    ExtractGPSFix(gGPSSentence, &units, &walk);
  }
  MapPosition at{0.0, 0.0};
  // For an invalid fix at stays (0, 0) but is then never used.
  if (walk.valid) at = ProjectFix(hdc, walk, panelShown);

  int green = GPSStatusGreen(gNMEAType, gGPSWarningEnabled, gGPSMinSatellites, gGPSDilutionLimit, gGPSQualityMask);
  // SND_NOSTOP leaves a sound already playing uncut instead of restarting it on every sentence.
  if (!green && gGPSLinkLost == 0 && gGPSMaskAudio == 1)
    PlaySoundW(L"SOUND_GPSWARNING", nullptr, SND_RESOURCE | SND_ASYNC | SND_NOSTOP);
  // The lamps change on every sentence, valid or not.
  LightGPSLamps(hdc, green);

  if (walk.valid) {
    GPSSpeedUpdate speed;
    AdvanceGPSTrack(gGPSSentence, gTimeFieldIndex, at.northing, at.easting, gMapUnits, gSpeedUnits, &speed);
    // The first fix paints with distance 0. A later fix shows speed only when the interval between
    // fixes was positive.
    if (speed.first) {
      EnableFirstFixControls();
      Paint(at, 0.0);
    } else if (speed.speedShown) {
      ShowSpeed(hdc, speed);
    }
    if (gTrackRecording == 1) {
      if (gColorMapView > 0) HandOverColourRow(gLoggingState == LOG_LOGGING, gInstrumentEnabled);
      // In review mode the colour row is still handed over, but nothing is painted.
      if (gMapReviewMode != 1) Paint(at, speed.distance);
    }
  }

  int full = 0;
  if (gLoggingState == LOG_LOGGING) {
    char stored[GPS_TEXT_SIZE];
    full = CountGPSPosition(gGPSRecordAll, gTriggerMode == SURVEY_MANUAL, stored, GPS_TEXT_SIZE);
    // The stored-positions text is refreshed on each sentence while logging, even when
    // CountGPSPosition did not count.
    ShowGPSPanelText(hdc, &gGPSFieldRects[GPS_RECT_POSITIONS], stored, 0, gBrushButtonFace);
  }
  ReleaseDC(gScreenLogWnd, hdc);
  if (full) EndRunAtFullPositionStore(hwnd);
  return 0;
}

LRESULT OnGPSGSA(HWND, UINT, WPARAM, LPARAM) {
  char text[GPS_TEXT_SIZE];
  TakeGSADilution(gGPSSentence, text, GPS_TEXT_SIZE);
  HDC hdc = GetDC(gScreenLogWnd);
  ShowGPSPanelText(hdc, &gGPSFieldRects[GPS_RECT_DOP], text, 1, gBrushButtonFace);
  ReleaseDC(gScreenLogWnd, hdc);
  return 0;
}

LRESULT OnGPSLinkLost(HWND, UINT, WPARAM, LPARAM) {
  // Each list covers the lamps and status fields plus the coordinate fields the panel shows:
  // latitude and longitude when gCoordDisplayUnits is 0, otherwise northing, easting and zone.
  static const int kGeodetic[] = {GPS_RECT_LAMP1, GPS_RECT_LAMP2, GPS_RECT_SATELLITES, GPS_RECT_DOP,
                                  GPS_RECT_LATITUDE, GPS_RECT_LONGITUDE};
  static const int kProjected[] = {GPS_RECT_LAMP1, GPS_RECT_LAMP2, GPS_RECT_SATELLITES, GPS_RECT_DOP,
                                   GPS_RECT_NORTHING, GPS_RECT_EASTING, GPS_RECT_ZONE};
  HDC hdc = GetDC(gScreenLogWnd);
  if (gCoordDisplayUnits == 0) {
    for (int field : kGeodetic) FillRect(hdc, &gGPSFieldRects[field], gBrushRed);
  } else {
    for (int field : kProjected) FillRect(hdc, &gGPSFieldRects[field], gBrushRed);
  }
  ReleaseDC(gScreenLogWnd, hdc);
  // The receiver's first sentence after the loss draws every field again,
  // even one whose text is the same as before.
  ForgetFieldsShown();
  return 0;
}

void EndRunAtFullPositionStore(HWND owner) {
  // The GPS reader waits in its hand-over to this handler, so it stops
  // there; the instrument reader stops at its next call.
  SuspendThread(gGPSThread);
  // The timer and the instrument reader are stopped only when the instrument is enabled.
  if (gInstrumentEnabled) {
    KillTimer(gScreenLogWnd, LOGGING_SCREEN_TIMER);
    if (gInstrumentThread != nullptr) SuspendThread(gInstrumentThread);
  }
  gLoggingState = LOG_MONITORING;
  gTrackRecording = 0;
  // Everything recorded is made durable before the operator is told, and
  // the message says so only when the disk took every record.
  DataFileClose();
  WCHAR text[MESSAGE_TEXT_CHARS];
  // The message's middle line tells the operator whether the data file took every record.
  std::swprintf(text, MESSAGE_TEXT_CHARS, L"%ls\r\n%ls\r\n%ls", L"Maximum number of GPS positions reached.",
                DataFileWriteFailed() ? L"Some records could not be written to the data file."
                                      : L"Current data file is saved.",
                L"Please press OK and restart the program.");
  ShowMessageBox(owner, L"MESSAGEOK", L"INFORMATION", text);
  // The process ends after OK, so OnGPSPosition never gets control back.
  ExitProcess(0);
}
