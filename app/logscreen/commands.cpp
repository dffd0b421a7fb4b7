// The logging screen's commands: which family carries out each code, the
// checks for a missing instrument, GPS or map, and the commands that open one
// of the settings' dialogs over the screen.
#include "app/logscreen/commands_internal.h"
#include "app/logscreen/neighbours.h"
#include "common/message_box.h"
#include "datafile/datafile.h"
#include "settings/setup_dialogs.h"

namespace {

// Shows the "INFORMATION" box over the logging screen, then repaints the area the box covered. It
// always returns false, so each Needs check can return its result directly as "input missing".
bool ShowMissingInput(const WCHAR* text) {
  ShowMessageBox(gScreenLogWnd, L"MESSAGEOK", L"INFORMATION", text);
  RepaintScreenLog();
  return false;
}

// The colour map counts as shown only when a view above 0 is chosen and GPS is on; both
// ShowColourBar and the map rebuild after scaling test this.
bool ColourMapShown() { return gColorMapView > 0 && gGPSEnabled != 0; }

void ShowColourBar() {
  if (!gColorBarWnd || !ColourMapShown()) return;
  ShowWindow(gColorBarWnd, SW_SHOW);
  UpdateWindow(gColorBarWnd);
}

// A cancelled dialog (any result other than 1) leaves the file and counters alone. On OK, the
// header tail and time record are written and synced before the elapsed base and reading count go
// back to zero, so the new line counts from the file state just written.
void NewLineCommand() {
  if (!NeedsInstrument()) return;
  if (RunNewLineDialog(gScreenLogWnd) != 1) return;
  WriteDataFileHeaderTail();
  WriteTimeRecord();
  DataFileSync();
  gRI384ElapsedBaseMs = 0;
  gLineReadingCount = 0;
  RepaintScreenLog();
  ShowPleaseWait();
}

void NewStationCommand() {
  if (!NeedsInstrument()) return;
  RunNewStationDialog(gScreenLogWnd);
  DataFileSync();
  RepaintScreenLog();
}

void ScaleReadingsCommand() {
  ShowColourBar();
  // Cleared before the dialog so that only changes made in this dialog can trigger the map rebuild
  // below.
  gMapChangeFlags = 0;
  const int ok = RunReadingScaleDialog(gScreenLogWnd);
  ShowColourBar();
  if (ok != 1) return;
  if (gProduct == PRODUCT_RI384 || gProduct == PRODUCT_CS21) RecomputeDisplayScales();
  // The rebuild runs in this order: clear the map, show the wait notice, rebuild the tiles, draw
  // the background files on the new tiles, then replay the data file over them.
  if (gMapChangeFlags > 0 && ColourMapShown()) {
    ClearMapArea(gMapWnd);
    ShowPleaseWait();
    RebuildMapTiles(1);
    RedrawBackgroundFiles();
    ReplayDataFileByProduct();
  }
}

void ScaleSpeedBarCommand() {
  if (!NeedsGPS()) return;
  if (RunSpeedScaleDialog(gScreenLogWnd) == 1) RepaintScreenLog();
}

void HideMenuCommand() {
  // Menu mode is left before the repaint, so the screen is drawn without the menu state.
  LeavePopupMenuMode();
  RepaintScreenLog();
  if (gGPSEnabled) ShowPleaseWait();
}

void AlarmSettingsCommand() {
  RunAlarmSetupDialog(gScreenLogWnd);
  HDC hdc = GetDC(gScreenLogWnd);
  // Without a device context nothing is redrawn, but the alarm dialog's changes still stand.
  if (!hdc) return;
  // The map's title makes room for the indicator while the alarm is on and
  // takes the line's middle back when it is off: a title written before
  // where the indicator now stands is cleared and written again beside it.
  FillRect(hdc, &gChannelIndicatorRects[3], gBrushButtonFace);
  DrawMapChannelTitle(hdc);
  DrawChannelIndicator(hdc);
  ReleaseDC(gScreenLogWnd, hdc);
}

}  // namespace

bool NeedsInstrument() {
  // Returns true at once when the instrument is enabled; otherwise the box and repaint happen and
  // false comes back. NeedsGPS and NeedsMap work the same way.
  return gInstrumentEnabled ? true : ShowMissingInput(L"Option avaiable only when Instrument is enabled");
}

bool NeedsGPS() { return gGPSEnabled ? true : ShowMissingInput(L"Option avaiable only when GPS is enabled"); }

bool NeedsMap() { return gMapVisible ? true : ShowMissingInput(L"Option avaiable only when map is visible"); }

void RepaintScreenLog() {
  if (!gScreenLogWnd) return;
  InvalidateRect(gScreenLogWnd, nullptr, TRUE);
  UpdateWindow(gScreenLogWnd);
}

int OpenScreenLogDialog(const WCHAR* templateName, DLGPROC procedure) {
  // Every DialogBoxParamW result other than 1 maps to 0, including -1 for a dialog that could not
  // be made.
  return DialogBoxParamW(gInstance, templateName, gScreenLogWnd, procedure, 0) == 1 ? 1 : 0;
}

void RunDialogCommand(int code) {
  // Codes listed nowhere, such as 0 from a message that gives no command, fall to default and do
  // nothing.
  switch (code) {
    case CMD_NEW_LINE: NewLineCommand(); break;
    case CMD_NEW_STATION: NewStationCommand(); break;
    case CMD_COMMENT: RunCommentDialog(gScreenLogWnd); break;
    case CMD_SCALE_READINGS: ScaleReadingsCommand(); break;
    case CMD_SCALE_SPEED_BAR: ScaleSpeedBarCommand(); break;
    case CMD_PROFILE_OPTIONS:
      if (NeedsInstrument()) RunDisplaySetupDialog(gScreenLogWnd);
      break;
    case CMD_HIDE_MENU: HideMenuCommand(); break;
    case CMD_GPS_WARNING_MASK:
      if (NeedsGPS()) RunGPSMaskDialog(gScreenLogWnd);
      break;
    case CMD_AUDIO_OPTIONS:
      LeavePopupMenuMode();
      RunAudioOptionsDialog(gScreenLogWnd);
      break;
    case CMD_COORDINATE_UNITS: RunCoordinatesUnitsDialog(gScreenLogWnd); break;
    case CMD_ALARM_SETTINGS: AlarmSettingsCommand(); break;
    case CMD_DRIFT_REMINDER: RunDriftReminderDialog(gScreenLogWnd); break;
    default: break;
  }
}

void RunScreenLogCommand(int code) {
  // Track recording stays off for the whole command. Every case falls through to the last line,
  // which sets it back to 1 whatever the command did.
  gTrackRecording = 0;
  bool mapOnly = false;
  switch (code) {
    case CMD_NULLING:
    case CMD_CALIBRATION:
    case CMD_REMOVE_CALIBRATION:
    case CMD_DRIFT_CONTROL:
      RunCalibrationCommand(code);
      break;
    case CMD_TOGGLE_VIEW:
    case CMD_MAP_SIZE:
    case CMD_MAP_OPTIONS:
      RunMapCommand(code);
      break;
    case CMD_MAP_LEFT:
    case CMD_MAP_RIGHT:
    case CMD_MAP_UP:
    case CMD_MAP_DOWN:
    case CMD_MAP_ZOOM_IN:
    case CMD_MAP_ZOOM_OUT:
    case CMD_MAP_FIT_ALL:
    case CMD_ENTER_REVIEW:
    case CMD_EXIT_REVIEW:
      RunMapCommand(code);
      mapOnly = true;
      break;
    case CMD_BACKGROUND_FILES:
    case CMD_REMOVE_BACKGROUND:
      RunBackgroundFilesCommand(code);
      break;
    default:
      // Codes 142-149 pick channel boxes 0-7; any other code is tried as a dialog command.
      if (code >= CMD_CHANNEL_BOX_FIRST && code <= CMD_CHANNEL_BOX_LAST) {
        RunChannelBoxCommand(code);
        mapOnly = true;
      } else {
        RunDialogCommand(code);
      }
      break;
  }
  // The map commands leave the profiles as they are; every other command
  // may have covered or changed them.
  if (!mapOnly) RedrawProfileByProduct();
  // Focus returns to the screen only while it is visible, so a hidden screen does not take the
  // keyboard.
  if (IsWindowVisible(gScreenLogWnd)) SetFocus(gScreenLogWnd);
  gTrackRecording = 1;
}

void RunNullOrMapSizeCommand() {
  // For example, an RI61-RE2 runs code 104 (Nulling), while an MG601 runs code 110 (Map Size).
  RunScreenLogCommand(gProduct == PRODUCT_RI61DI2 || gProduct == PRODUCT_RI61RE2 ? CMD_NULLING : CMD_MAP_SIZE);
}
