// The commands that start an instrument's own procedure: the RI61 nulling,
// the RI61-RE2 filter calibration, the RI38-VI2 and RI38-4 field
// calibration, its removal, and the RI38-4 drift control. Each prepares the
// state the instrument's reading handler then works through, one reading at a
// time.
#include "app/logscreen/commands_internal.h"
#include "app/logscreen/layout.h"
#include "app/logscreen/neighbours.h"
#include "common/message_box.h"
#include "datafile/datafile.h"
#include "instruments/ra31/ri38_vi2.h"
#include "instruments/ri61/ri61.h"
#include "io/gps_reader.h"
#include "io/serial_ports.h"

namespace {

enum { CALIB_OFFSETS_KEPT = 12, PREVIOUS_OFFSET_SHIFT = 12, CALIB_SUMS = 16 };

bool IsRI61() { return gProduct == PRODUCT_RI61DI2 || gProduct == PRODUCT_RI61RE2; }
bool HasFieldCalibration() { return gProduct == PRODUCT_RI38VI2 || gProduct == PRODUCT_RI384; }

// The RI38-VI2 uses the even elements of the block, the RI38-4 every one.
int OffsetStep() { return gProduct == PRODUCT_RI38VI2 ? 2 : 1; }

void EnableChannelBoxes(int count, BOOL enable) {
  for (int i = 0; i < count; ++i)
    if (gChannelCheckBoxes[i]) EnableWindow(gChannelCheckBoxes[i], enable);
  if (gProduct != PRODUCT_RI61RE2) return;
  for (int i = 0; i < CHANNEL_BOX_SECOND_ROW; ++i)
    if (gChannelCheckBoxes2[i]) EnableWindow(gChannelCheckBoxes2[i], enable);
}

// File (or Go), Null (or QLine) and Menu wait while the instrument's
// procedure runs; its handler enables them again at the end.
void DisableButtonsForProcedure() {
  HWND* row = gLoggingState == LOG_MONITORING ? gSoftButtons : gStandByButtons;
  for (int i : {0, 1, 3})
    if (row[i]) EnableWindow(row[i], FALSE);
  EnableChannelBoxes(gProduct == PRODUCT_RI61RE2 ? CHANNEL_BOX_SECOND_ROW : 4, FALSE);
}

void NullingCommand() {
  LeavePopupMenuMode();
  if (!IsRI61() || !NeedsInstrument()) return;
  if (gRI61Phase != RI61_PHASE_MEASURING) return;
  if (gLoggingState == LOG_STANDBY) {
    if (ShowMessageBox(gScreenLogWnd, L"MESSAGEYESNO", L"NULLING", L"DO YOU WANT TO PERFORM NULLING") != 1) return;
  } else if (gLoggingState == LOG_MONITORING) {
    DisableButtonsForProcedure();
  } else {
    return;
  }
  gRI61Phase = RI61_PHASE_NULLING;
  gNullCount = 0;
  StartStripLinesAfresh();
}

void FilterCalibrationCommand() {
  // Without readings the calibration would never end and the buttons it
  // disables would stay disabled.
  if (!NeedsInstrument() || gRI61Phase != RI61_PHASE_MEASURING) return;
  if (ShowMessageBox(gScreenLogWnd, L"MESSAGEOKCANCEL", L"Filter Calibration Part 1",
                     L"Lift coil(s) in the air and\r\nhold them for about 5 seconds (until the beep)\r\n"
                     L"Press OK when you are ready to start") != 1)
    return;
  gNullCount = 0;
  gFilterTermLeft = gFilterCoefLeft;
  gFilterTermRight = gFilterCoefRight;
  gRecordsPerMessage = 1;
  gRI61Phase = RI61_PHASE_OFFSET;
  DisableButtonsForProcedure();
}

void RestoreKeptOffsets() {
  for (int i = 0; i < CALIB_OFFSETS_KEPT; i += OffsetStep()) gCalibOffsets[i] = gCalOffsetsSaved[i];
}

// The calibration readings are decoded without offsets; the old ones are
// kept for a refusal or a failed calibration.
void FieldCalibrationCommand() {
  if (!NeedsInstrument()) return;
  for (int i = 0; i < CALIB_OFFSETS_KEPT; i += OffsetStep()) {
    gCalOffsetsSaved[i] = gCalibOffsets[i];
    gCalibOffsets[i] = 0.0;
  }
  const WCHAR* text = gProduct == PRODUCT_RI384
                          ? L"Place  RI38-4  on  Monopod\r\nin  Vertical  Dipole  Mode\r\nand  press  YES  when  ready\r\n"
                          : L"Place  RI38-VI2  on  Monopod\r\nin  Vertical  Dipole  Mode\r\nand  press  YES  when  ready\r\n";
  if (ShowMessageBox(gScreenLogWnd, L"MESSAGEYESNO", L"CALIBRATION", text) != 1) {
    RestoreKeptOffsets();
    gCalibStep = 0;
    gCalibMode = CALIB_MODE_NONE;
    return;
  }
  // No position is taken while the instrument stands on its monopod.
  if (gGPSEnabled == 1 && gGPSPort != INVALID_HANDLE_VALUE && gGPSThread) SuspendThread(gGPSThread);
  if (gSpeedWnd) ShowWindow(gSpeedWnd, SW_HIDE);
  gCalibStep = 1;
  gCalibSampleCount = 0;
  for (int i = 0; i < CALIB_SUMS; i += OffsetStep()) gCalibSums[i] = 0.0;
  gCalibTick = GetTickCount();
  gCalibMode = CALIB_MODE_CALIBRATE;
}

void CalibrationCommand() {
  LeavePopupMenuMode();
  if (gProduct == PRODUCT_RI61RE2)
    FilterCalibrationCommand();
  else if (HasFieldCalibration())
    FieldCalibrationCommand();
}

void RemoveCalibrationCommand() {
  LeavePopupMenuMode();
  if (!HasFieldCalibration()) return;
  if (ShowMessageBox(gScreenLogWnd, L"MESSAGEYESNO", L"Delete Calibration",
                     L"Are you sure you want to\r\ndelete Calibration factors ?\r\npress  YES  or  NO") != 1)
    return;
  // Each offset moves into its previous-value element.
  for (int i = 0; i < CALIB_OFFSETS_KEPT; i += OffsetStep()) {
    gCalibOffsets[i + PREVIOUS_OFFSET_SHIFT] = gCalibOffsets[i];
    gCalibOffsets[i] = 0.0;
  }
  if (gProduct == PRODUCT_RI384) {
    for (int i = 0; i < 8; ++i) {
      gRI384CarrierOffsetsSaved[i] = gRI384CarrierOffsets[i];
      gRI384CarrierOffsets[i] = 0.0;
    }
    for (int i = 0; i < 8; ++i) gRI384CalExtraA[i] = gRI384CalExtraB[i] = 0.0;
  }
  LoadSaveSettings(SETTINGS_SAVE);
  if (gDataFile.load() != INVALID_HANDLE_VALUE) {
    if (gProduct == PRODUCT_RI384)
      WriteRI384CalibrationLines();
    else
      WriteRI38VI2OffsetRecords();
    DataFileSync();
  }
  gRI384CalibLevel = 0;
  StartStripLinesAfresh();
  RepaintScreenLog();
  RefreshDisplayWindows();
}

void DriftControlCommand() {
  if (!HasFieldCalibration()) return;
  const WCHAR* text = gProduct == PRODUCT_RI384
                          ? L"Position RI38-4 in Standard Drift Control Position.\r\n"
                            L"Tap OK to Start Procedure or  CANCEL to stop\r\n"
                          : L"Position RI38-VI2 in Standard Drift Control Position.\r\n"
                            L"Tap OK to Start Procedure or  CANCEL to stop\r\n";
  if (ShowMessageBox(gScreenLogWnd, L"MESSAGEOKCANCEL", L"Confirm Drift Control Procedure", text) != 1) {
    gCalibMode = CALIB_MODE_NONE;
    return;
  }
  gDriftCount = 0;
  for (int i : {0, 1, 2, 3, 8, 9, 10, 11}) gCalibSums[i] = 0.0;
  gCalibMode = CALIB_MODE_DRIFT;
}

}  // namespace

void RunCalibrationCommand(int code) {
  switch (code) {
    case CMD_NULLING: NullingCommand(); break;
    case CMD_CALIBRATION: CalibrationCommand(); break;
    case CMD_REMOVE_CALIBRATION: RemoveCalibrationCommand(); break;
    case CMD_DRIFT_CONTROL: DriftControlCommand(); break;
    default: break;
  }
}
