// The logging screen's states and soft buttons: Monitoring (no file),
// Stand By (file open, nothing recorded) and Logging, and what each of the
// four buttons does in each.
#include <algorithm>
#include <cwchar>

#include "common/helpers.h"
#include "app/logscreen/commands.h"
#include "app/survey_neighbours.h"
#include "app/survey_run.h"
#include "datafile/append_checks.h"
#include "datafile/datafile.h"
#include "datafile/datafile_report.h"
#include "io/map_view_services.h"
#include "settings/settings.h"

namespace {

const WCHAR kInstrumentOnly[] = L"Option avaiable only when Instrument is enabled";

void ShowRow(HWND* row, int count, bool show) {
  for (int i = 0; i < count; ++i)
    if (row[i]) ShowWindow(row[i], show ? SW_SHOW : SW_HIDE);
}

void MakeDefaultButton(HWND button) {
  if (button) SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void EnableMapButtons(std::initializer_list<int> which, BOOL enable) {
  for (int i : which)
    if (gMapButtons[i]) EnableWindow(gMapButtons[i], enable);
}

void ShowStandByRow() {
  ShowRow(gSoftButtons, 4, false);
  if (gPauseButton) ShowWindow(gPauseButton, SW_HIDE);
  ShowRow(gStandByButtons, 4, true);
  HighlightFirstSoftButton(gStandByButtons);
}

void ShowMonitoringRow() {
  ShowRow(gStandByButtons, 4, false);
  if (gPauseButton) ShowWindow(gPauseButton, SW_HIDE);
  ShowRow(gSoftButtons, 4, true);
  HighlightFirstSoftButton(gSoftButtons);
}

void EnterStandBy() {
  gRecordingRefused = 0;
  gLoggingState = LOG_STANDBY;
  ShowStandByRow();
  InvalidateRect(gScreenLogWnd, nullptr, TRUE);
}

// Positions only: a run without the instrument records no antenna offsets.
void ForGPSOnlyRun() {
  if (gInstrumentEnabled) return;
  gGPSOffsetX = 0.0;
  gGPSOffsetY = 0.0;
  gColorMapView = 0;
}

bool HasDrawingNumbersLabels() {
  return gProduct == PRODUCT_RI61DI2 || gProduct == PRODUCT_RI61RE2 || gProduct == PRODUCT_MG601;
}

void RedrawNumbersLabels() {
  if (HasDrawingNumbersLabels()) RedrawNumbersPanel();
}

// The DI34-3's count of the readings taken at the station in hand, in the
// first instrument status field; cleared while not recording.
void DrawDI34ReadingCounter(bool show) {
  HDC hdc = GetDC(gScreenLogWnd);
  if (!hdc) return;
  FillRect(hdc, &gStatusFieldRects[STATUS_CURRENT], gBrushButtonFace);
  if (show) {
    WCHAR text[32];
    swprintf(text, 32, L"Rdg: %1d of %1d", gStationReadingIndex, gSamplesPerStation);
    HGDIOBJ old = SelectObject(hdc, gFontPanelBold);
    SetBkMode(hdc, TRANSPARENT);
    TextOutW(hdc, gStatusFieldRects[STATUS_CURRENT].left, gStatusFieldRects[STATUS_CURRENT].top, text,
             lstrlenW(text));
    SelectObject(hdc, old);
  }
  ReleaseDC(gScreenLogWnd, hdc);
}

const WCHAR* PauseKeyText() {
  switch (gPauseKey) {
    case 1: return L"press <ENTER> to pause";
    case 2: return L"<Space Bar> to pause";
    case 3: return L"press key <P> pause";
    default: return L"press any key to pause";
  }
}

void DrawCentred(HDC hdc, const WCHAR* text, int y) {
  SIZE size{};
  int length = lstrlenW(text);
  GetTextExtentPoint32W(hdc, text, length, &size);
  TextOutW(hdc, (gPauseHintArea.left + gPauseHintArea.right - size.cx) / 2, y, text, length);
}

void ClearStripAndBars() {
  gStripChartStarted = 0;
  gBars1Drawn = 0;
  gBars2Drawn = 0;
}

// ---- the operations ----

// Both append checks run on the file as it was found; only when they pass
// is anything written into it.
enum AppendCheck { APPEND_PASSED, APPEND_HEADER_REFUSED, APPEND_POSITIONS_REFUSED };

AppendCheck RunAppendChecks() {
  if (CheckAppendFileForProduct(gScreenLogWnd) != 0) return APPEND_HEADER_REFUSED;  // the check closed the file
  if (gGPSEnabled == 0) return APPEND_PASSED;
  ShowPleaseWait();
  if (CheckAppendFilePositions(gScreenLogWnd)) return APPEND_PASSED;
  DataFileClose();
  return APPEND_POSITIONS_REFUSED;
}

void ContinueDataFile() {
  DataFileCompleteLastRecord();
  ForGPSOnlyRun();
  WriteDataFileHeader(1);
  WriteDataFileHeaderTail();
  WriteTimeRecord();
  DataFileSync();
  LoadSaveSettings(1);
  if (gGPSEnabled != 0) {
    InvalidateRect(gScreenLogWnd, nullptr, TRUE);
    UpdateWindow(gScreenLogWnd);
    ShowPleaseWait();
    ReplayDataFileByProduct();
  }
  EnterStandBy();
}

void OpenFileCommand() {
  gTrackRecording = 0;
  int r = CreateDataFile(gScreenLogWnd);
  DelayMs(50);
  bool positionsRefused = false;
  if (gDataFile.load() != INVALID_HANDLE_VALUE) {
    EnableMapButtons({0, 1, 2, 3}, TRUE);
    if (!gNavEdition) EnableMapButtons({7}, TRUE);
    if (r == 0) {
      ForGPSOnlyRun();
      EnterStandBy();
    } else if (r == 1) {
      AppendCheck check = RunAppendChecks();
      if (check == APPEND_PASSED) {
        ContinueDataFile();
      } else if (check == APPEND_POSITIONS_REFUSED) {
        InvalidateRect(gScreenLogWnd, nullptr, TRUE);
        UpdateWindow(gScreenLogWnd);
        positionsRefused = true;
      }
    }
  }
  if (!positionsRefused) {
    DrawLoggingStatus(0);
    DrawLoggingStatus(2);
  }
  ClearStripAndBars();
  InvalidateRect(gScreenLogWnd, nullptr, TRUE);
  UpdateWindow(gScreenLogWnd);
  gTrackRecording = 1;
}

void GoCommand() {
  if (gMapTrackState == 2) {
    PlaySoundW(L"SOUND_RING", gInstance, SND_RESOURCE | SND_ASYNC | SND_NOSTOP);
    ShowMessageBox(nullptr, L"MESSAGEOK", L"WARNING", L"Cannot start logging.\r\nPlease increase the map size\r\nby 20-25%.");
    return;
  }
  StartRecording();
}

void NewLineCommand() {
  if (!gInstrumentEnabled) {
    ShowMessageBox(nullptr, L"MESSAGEOK", L"INFORMATION", kInstrumentOnly);
    InvalidateRect(gScreenLogWnd, nullptr, TRUE);
    return;
  }
  gTrackRecording = 0;
  WCHAR* end = nullptr;
  double name = wcstod(gLineName, &end);
  if (end == gLineName || *end != L'\0') {
    // A name that is not a number has no next number to offer.
    ShowMessageBox(nullptr, L"MESSAGEOK", L"INFORMATION", L"Quick Line needs a numeric line name");
    gTrackRecording = 1;
    return;
  }
  double next = name + gLineIncrement;
  WCHAR text[MESSAGE_TEXT_CHARS];
  swprintf(text, MESSAGE_TEXT_CHARS, L"New Line: %.2f", next);
  if (ShowMessageBox(nullptr, L"MESSAGEYESNO", L"Quick Line", text) != 1) {
    RedrawProfileByProduct();
    gTrackRecording = 1;
    return;
  }
  gRI384ElapsedBaseMs = 0;
  gLineReadingCount = 0;
  swprintf(gLineName, SETTINGS_LINE_NAME_CHARS + 1, L"%.2f", next);
  if (gLineSequence != 1) {
    gStartStation = gCurrentStation;
    gStationIncrement = -gStationIncrement;
    gLineDirection = 3 - gLineDirection;
  } else {
    gCurrentStation = gStartStation;
  }
  WriteDataFileHeaderTail();
  WriteTimeRecord();
  DataFileSync();
  LoadSaveSettings(1);
  InvalidateRect(gScreenLogWnd, nullptr, TRUE);
  UpdateWindow(gScreenLogWnd);
  ShowPleaseWait();
  RedrawProfileByProduct();
  gTrackRecording = 1;
}

void ExitCommand() {
  gTrackRecording = 0;
  if (StopLogging(0) == 0) {
    RedrawProfileByProduct();
    gTrackRecording = 1;
    return;
  }
  EndMapReviewAfterStop();
  if (IsWindowVisible(gScreenLogWnd)) return;
  ShowMonitoringRow();
  ShowRow(gMenuButtons, 10, true);
  gCurrentStation = gStartStationSaved;
  gScreenMode = SCREEN_MENU;
  InvalidateRect(gFrameWnd, nullptr, TRUE);
  UpdateWindow(gFrameWnd);
}

}  // namespace

void PaintPauseHint(HDC hdc, int state) {
  if (state != LOG_LOGGING && state != LOG_STANDBY) return;
  if (state == LOG_STANDBY) {
    FillRect(hdc, &gPauseHintArea, gBrushButtonFace);
    if (DI34ManualStations()) FillRect(hdc, &gPauseHintRect, gBrushButtonFace);
  } else {
    HGDIOBJ old = SelectObject(hdc, PauseHintFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));  // a paint handler's DC may hold another colour
    // The second line comes a panel text's height lower, or the hint
    // font's where that is taller: a line less would run the lines into
    // each other.
    TEXTMETRICW metrics{};
    GetTextMetricsW(hdc, &metrics);
    const int pitch = std::max(gTextHeight, static_cast<int>(metrics.tmHeight));
    DrawCentred(hdc, kPauseHintFirstLine, gPauseHintArea.top + gTextHeight);
    DrawCentred(hdc, PauseKeyText(), gPauseHintArea.top + gTextHeight + pitch);
    if (DI34ManualStations()) {
      FillRect(hdc, &gPauseHintRect, gBrushButtonFace);
      SelectObject(hdc, gFontPanelBold);
      RECT r = gPauseHintRect;
      DrawTextW(hdc, L"Push switch RECORD", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(hdc, old);
  }
}

void DrawPauseHint(int state) {
  HDC hdc = GetDC(gScreenLogWnd);
  if (!hdc) return;
  PaintPauseHint(hdc, state);
  ReleaseDC(gScreenLogWnd, hdc);
}

void StartRecording() {
  gDI34StationPending = 0;
  gGPSRecordAll = 1;
  gReadingsSinceFix = 0;
  gCollectRow = 0;
  StartTrackAtGo();
  gMapReviewMode = 0;
  gTrackRecording = 0;
  EnableMapButtons({0, 1, 2, 3, 4, 5, 6, 7, 8}, FALSE);
  ShowRow(gStandByButtons, 4, false);
  gResumeTick = GetTickCount();
  if (gSurveyMode != SURVEY_MANUAL) gSurveyModeSelected = gSurveyMode;
  if (!ArmSurveyModeAtGo()) {
    // The instrument did not take wheel mode: stay in Stand By and say so.
    ShowStandByRow();
    ShowMessageBox(nullptr, L"MESSAGEOK", L"Connection Issue", L"Instrument did not enter Wheel mode, nothing recorded");
    gTrackRecording = 1;
    SetFocus(gScreenLogWnd);
    return;
  }
  DrawLoggingStatus(3);
  ShowChannelCheckBoxes(0);
  if (gSurveyMode == SURVEY_MANUAL && DI34ManualStations()) DrawDI34ReadingCounter(true);
  if (gPauseButton) ShowWindow(gPauseButton, SW_SHOW);
  MakeDefaultButton(gStandByButtons[0]);
  gCollectColors = 0;
  gColourCollectStarted = 0;
  gSwathActive = 0;
  gReadingsSinceFix = 0;
  StartStripChartsAfresh();
  // The marker and its tick come before the state: the GPS reader records
  // while the state is Logging and its sentences are not older than the
  // tick, so none of them can land in the file ahead of "$STARTED". The
  // marker carries that same tick, so no record after it is stamped earlier.
  gLoggingStartTick = GetTickCount();
  WriteCommentRecordAt(L"$STARTED", 'X', gLoggingStartTick);
  gLoggingState = LOG_LOGGING;
  RedrawNumbersLabels();
  DrawPauseHint(LOG_LOGGING);
  gTrackRecording = 1;
  SetFocus(gScreenLogWnd);
}

namespace {

// What every end of recording does on the screen and to the readers, paused
// by the operator or stopped by the disk.
void LeaveLoggingDisplay() {
  if (DI34ManualStations() && gSamplesPerStation >= 2) DrawDI34ReadingCounter(false);
  RedrawNumbersLabels();
  DrawPauseHint(LOG_STANDBY);
}

void LeaveLoggingReaders() {
  ShowChannelCheckBoxes(1);
  ArmSurveyModeAtPause();
  gRI384ElapsedBaseMs = gLogElapsedMs;
  gElapsedBaseMs = gElapsedMs;
}

}  // namespace

void PauseRecording() {
  gLoggingState = LOG_STANDBY;
  LeaveLoggingDisplay();
  gTrackRecording = 0;
  WriteCommentRecord(gMapTrackState == 1 ? L"PAUSED BMP" : L"PAUSED", 'X');
  // Everything recorded so far goes to disk now.
  DataFileSync();
  LeaveLoggingReaders();
  ShowStandByRow();
  if (gMapVisible) EnableMapButtons({0, 1, 2, 3, 7, 8}, TRUE);
  DrawLoggingStatus(2);
  if (gMapTrackState == 1) {
    gMapTrackState = 2;
    PlaySoundW(L"SOUND_RING_2S", gInstance, SND_RESOURCE | SND_ASYNC | SND_NOSTOP);
    ShowMessageBox(nullptr, L"MESSAGEOK", L"WARNING",
                      L"Please select Map Size option\r\nand increase the map size\r\nby 20-25%.");
  }
  ClearStripAndBars();
  RefreshDisplayWindows();
  gTrackRecording = 1;
  SetFocus(gScreenLogWnd);
}

void RunSoftButton(int index) {
  int state = gLoggingState;
  switch (index) {
    case 0:
      if (state == LOG_MONITORING) OpenFileCommand();
      else if (state == LOG_STANDBY) GoCommand();
      else if (state == LOG_LOGGING) PauseRecording();
      break;
    case 1:
      if (state == LOG_STANDBY) {
        NewLineCommand();
      } else if (state == LOG_MONITORING) {
        if (!gInstrumentEnabled) {
          ShowMessageBox(nullptr, L"MESSAGEOK", L"INFORMATION", kInstrumentOnly);
          InvalidateRect(gScreenLogWnd, nullptr, TRUE);
        } else {
          RunNullOrMapSizeCommand();
        }
      }
      break;
    case 2:
      if (state == LOG_MONITORING || state == LOG_STANDBY) ExitCommand();
      break;
    case 3:
      if (state == LOG_MONITORING || state == LOG_STANDBY) ShowScreenLogPopupMenu();
      break;
    default:
      break;
  }
  if (IsWindowVisible(gScreenLogWnd)) SetFocus(gScreenLogWnd);
}

void EndRecordingAfterRefusal() {
  int state = gLoggingState;
  gTrackRecording = 0;
  gRecordingRefused = 1;
  if (state == LOG_LOGGING || state == LOG_STANDBY) {
    // Nothing is counted or shown as recorded from here on, even while the
    // box below is up.
    gLoggingState = LOG_MONITORING;
    if (state == LOG_LOGGING) {
      LeaveLoggingDisplay();
      LeaveLoggingReaders();
    }
    // No marker: the disk takes no more. What it took stays, and File
    // starts again on a file of the operator's choice.
    DataFileClose();
    ShowMonitoringRow();
    ClearStripAndBars();
    RefreshDisplayWindows();
  }
  DrawLoggingStatus(0);
  DrawLoggingStatus(1);
  gTrackRecording = 1;
}

LRESULT OnDataFileRefused(HWND, UINT, WPARAM, LPARAM) {
  EndRecordingAfterRefusal();
  ShowDataFileWriteFailure();
  if (IsWindowVisible(gScreenLogWnd)) SetFocus(gScreenLogWnd);
  return 0;
}
