// The start of a survey run: reset, port checks, ports, the instrument's
// readers and first sign of life, the GPS reader, and the logging screen.
// Every failure shows one box, leaves no port or reader of the run behind and
// returns to the start screen.
#include <cstdio>

#include "common/helpers.h"
#include "app/survey_neighbours.h"
#include "app/survey_run.h"
#include "datafile/datafile.h"
#include "io/gps_fix.h"
#include "io/gps_fix_projection.h"
#include "io/gps_sentence_routing.h"
#include "io/map_view_services.h"
#include "io/serial_ports.h"
#include "settings/settings.h"

namespace {

const WCHAR kConnectionCaption[] = L"Connection Issue";
const WCHAR kInstrumentSilent[] = L"Instrument OFF or Disconnected, or wrong COM port selected";

bool IsRI61(int product) { return product == PRODUCT_RI61DI2 || product == PRODUCT_RI61RE2; }

// Readings per beep: fewer beeps the faster readings come.
int SoundEveryNForRate() {
  // A non-positive interval returns 6 before any division. Otherwise, 0.2 s gives 5 readings/s and
  // a beep every 2; 0.1 s gives 10/s and every 3; 13/s or faster gives every 6.
  if (gProduct == PRODUCT_RI61DI2 && gSurveyMode == SURVEY_WHEEL) return 1;
  if (gProduct == PRODUCT_RI61DI2 && gSurveyMode == SURVEY_MANUAL) return 6;
  if (gReadingInterval <= 0.0) return 6;
  double rate = 1.0 / gReadingInterval;
  if (rate < 4.0) return 1;
  if (rate < 8.0) return 2;
  if (rate < 13.0) return 3;
  return 6;
}

// The DI34-3 coil pair's middle, in metres behind (leading reference) or
// ahead of (trailing reference) the antenna.
double DI34CentreOffset(double y) {
  // Spacing 40 gives a half of 20, spacing 20 gives 10, and any other value gives 5. For example,
  // spacing 20 with reference 0 and y 1.5 gives 11.5. A reference other than 0 or 1 leaves y
  // unchanged.
  double half = gDI34Spacing == 40 ? 20.0 : gDI34Spacing == 20 ? 10.0 : 5.0;
  if (gDI34Reference == 0) return y + half;
  if (gDI34Reference == 1) return -half - y;
  return y;
}

// The three strip offsets of a DI34-3 run by station: each coil pair's
// middle relative to the antenna.
void SetDI34StripOffsets(double y) {
  // Each strip uses its own coil half-spacing of 5, 10 or 20. With reference 1 and y 2 the offsets
  // are -7, -12 and -22; any other reference leaves all three at y.
  double offsets[3] = {y, y, y};
  const double halves[3] = {5.0, 10.0, 20.0};
  for (int i = 0; i < 3; ++i) {
    if (gDI34Reference == 0) offsets[i] = y + halves[i];
    if (gDI34Reference == 1) offsets[i] = -halves[i] - y;
  }
  gStripOffset1 = offsets[0];
  gStripOffset2 = offsets[1];
  gStripOffset3 = offsets[2];
}

// Only the first character of each background name is cleared, which empties the string. The
// current map size and scale are kept as the run's saved values before the tiles are deleted.
void ResetMapForRun() {
  gBackgroundFileCount = 0;
  for (int i = 0; i < gMaxBackgroundFiles; ++i) gBackgroundFileNames[i][0] = L'\0';
  gTileColumnMin = 0;
  gTileColumnMax = 1999;
  gTileRowMin = 0;
  gTileRowMax = 1999;
  gTileIndexMin = 3;
  gTileIndexMax = 1996;
  gMapSizePrev = gMapSize;
  gMapScaleSaved = gPixelsPerUnit;
  gPainterReady = 0;
  gMapReviewMode = 0;
  DeleteMapTiles();
}

void ResetRun() {
  gTiltCorrectionFactor =
      gProduct == PRODUCT_RI61DI2 && !gNavEdition && gTiltEnabled == 1 && gAntennaRigidFix == 1 ? 1.0 : 0.0;
  gRepaintNumbersOnce = 0;
  gRecordingRefused = 0;
  if (gProduct != PRODUCT_RI61RE2 && gProduct != PRODUCT_MG601) gSensorCount = 0;
  gRecordLastIndex = gRecordLength - 1;
  gRecordsPerMessage = 1;
  for (int& part : gElapsedHms) part = 0;
  // The unchanged offset is saved before the DI34-3 branch below may replace gGPSOffsetY with the
  // coil-pair centre.
  gGPSOffsetYSaved = gGPSOffsetY;
  gSwathRestart = 1;
  if (gProduct == PRODUCT_DI34) {
    if (gTriggerMode == SURVEY_MANUAL) {
      gSwathRestart = 0;
      SetDI34StripOffsets(gGPSOffsetY);
    } else {
      gGPSOffsetY = DI34CentreOffset(gGPSOffsetY);
    }
  }
  gMapVisible = gGPSEnabled != 0 ? 1 : 0;
  if (!gGPSEnabled || gNavEdition) gColorMapView = 0;
  ResetMapForRun();
  gSoundEveryN = SoundEveryNForRate();
  gGPSFixReceived = 0;
  gSentenceCounter = 0;
  gLoggingState = LOG_MONITORING;
  gPDOP = -2.0;
  gKeyHeld = 0;
  // The reply time-out is 10% over the poll interval plus 1 ms: a 200 ms interval gives 221 ms.
  gRI61ReplyTimeoutMs = static_cast<int>(gRI61PollIntervalMs * 1.1) + 1;
  // -1 stays until a handshake sets the mode; only a value of 1 selects the polled timer period.
  gRI61Handshake = -1;
  gRI61ResyncRequest = 0;
  gRI61PollReady = 0;
  // Null values are cleared only when gNullApply is 0; otherwise the last run's values carry over.
  if (gNullApply == 0)
    for (double& v : gNullValues) v = 0.0;
  StartStripChartsAfresh();
  gSurveyModeSelected = 0;
  if (gProduct >= 0) {
    gAmplitudeMode = 0;
    gTriggerMode = gSurveyMode;
    gLastDataTick = GetTickCount();
    gLastRecordTick = GetTickCount();
    gSamplesPerStation = 1;
    gStationReadingIndex = 0;
    PrepareRA31FamilyRun();
  }
  gBars1Drawn = 0;
  gBars2Drawn = 0;
}

// portIndex is zero-based and shown as COM portIndex + 1. The return value of 0 lets callers
// return the result directly as a failure.
int ShowConflict(const WCHAR* format, int portIndex) {
  WCHAR text[MESSAGE_TEXT_CHARS];
  swprintf(text, MESSAGE_TEXT_CHARS, format, portIndex + 1);
  ShowMessageBox(nullptr, L"MESSAGEOK", L"Serial Port Issue", text);
  return 0;
}

// The checks that need no port: something to log, and no port given to two
// devices.
int CheckDevicesAndPorts() {
  if (gGPSEnabled == 0 && gInstrumentEnabled == 0) {
    ShowMessageBox(nullptr, L"MESSAGEOK", L"EM AND GPS DISABLED", L"Instrument Disabled and GPS Disabled");
    // The frame is repainted so the closed box leaves no trace over the start screen.
    InvalidateRect(gFrameWnd, nullptr, TRUE);
    UpdateWindow(gFrameWnd);
    return 0;
  }
  // The instrument-and-GPS clash is not checked while either simulator flag is on.
  if (!gRI61SimulatorOn && !gGPSSimulatorOn && gGPSEnabled == 1 && gInstrumentEnabled >= 1 &&
      gInstrumentComPort == gGPSComPort)
    return ShowConflict(L"Serial Port COM%d Assigned to Instrument and GPS, please change port selection.",
                        gGPSComPort);
  if (gProduct == PRODUCT_RI61DI2 && gTiltEnabled) {
    if (gGPSEnabled == 1 && gTiltComPort == gGPSComPort)
      return ShowConflict(L"Serial Port COM%d Assigned to GPS and Tilt Meter, please change port selection.",
                          gGPSComPort);
    // Without the instrument the tilt meter is not opened, so no conflict.
    if (gInstrumentEnabled >= 1 && gTiltComPort == gInstrumentComPort)
      return ShowConflict(
          L"Serial Port COM%d Assigned to Instrument and Tilt Meter, please change port selection.",
          gInstrumentComPort);
  }
  return 1;
}

bool InstrumentNeedsPort() {
  if (gInstrumentEnabled <= 0) return false;
  if (gProduct == PRODUCT_RI61DI2 && gRI61SimulatorOn) return false;
  return true;
}

// Makes four attempts 10 ms apart; only the fourth passes 1 to OpenInstrumentPort. Success sets
// the reader state to 1, which later tells this function that an earlier reader is still there.
int OpenInstrumentPortWithRetries() {
  // A port or reader left from an earlier run goes first.
  if (gInstrumentReaderState != 0 || gInstrumentPort != INVALID_HANDLE_VALUE) {
    if (gInstrumentPort != INVALID_HANDLE_VALUE) PurgeComm(gInstrumentPort, PURGE_TXCLEAR | PURGE_RXCLEAR);
    EndInstrumentReaders();
  }
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (OpenInstrumentPort(attempt == 3 ? 1 : 0)) {
      gInstrumentReaderState = 1;
      return 1;
    }
    DelayMs(10);
  }
  return 0;
}

// The GPS port is open only when this start opened it: every stop closes it.
void CloseGPSPortOfThisStart() {
  if (gGPSPort != INVALID_HANDLE_VALUE) CloseSerialPort(&gGPSPort);
  gGPSReaderState = 0;
}

// Undoes the ports and readers of a start that cannot go on.
void UndoStart() {
  // The timer is killed first, before the readers end and the ports close, and the state returns
  // to stopped.
  KillTimer(gScreenLogWnd, SURVEY_TIMER);
  EndInstrumentReaders();
  CloseGPSPortOfThisStart();
  gLoggingState = LOG_STOPPED;
}

// The instrument port opens first and the GPS port only if that succeeded. Any failure undoes
// both, so a GPS failure also closes an instrument port that is already open.
int OpenPorts() {
  bool failed = false;
  if (InstrumentNeedsPort() && !OpenInstrumentPortWithRetries()) failed = true;
  if (!failed && gGPSEnabled == 1 && !gGPSSimulatorOn) {
    if (OpenGPSPort())
      gGPSReaderState = 1;
    else
      failed = true;
  }
  if (!failed) return 1;
  UndoStart();
  return 0;
}

HANDLE StartThread(LPTHREAD_START_ROUTINE routine, DWORD flags = 0) {
  return CreateThread(nullptr, 0, routine, nullptr, flags, nullptr);
}

// Waits, without handling messages, for the reader's first accepted record;
// a second without one means the instrument is not there.
int WaitForFirstRecord() {
  while (gLastRecordTick == 0 && GetTickCount() - gLastDataTick < 1000) Sleep(1);
  return gLastRecordTick != 0;
}

void SetRunTimer(UINT period) {
  SetTimer(gScreenLogWnd, SURVEY_TIMER, period, nullptr);
  gLastDataTick = GetTickCount();
}

// The text-input build reads typed lines instead of frames: no handshake,
// and no watchdog timer, since nothing there could answer a resync.
int StartRI61TextReader() {
  // A handshake of 0 makes SurveyIdleTimerPeriod give SURVEY_RUN_TIMER_MS; no timer is set here.
  gRI61Handshake = 0;
  gInstrumentThread = StartThread(RI61ASCIIReaderThread);
  gLastDataTick = GetTickCount();
  gRI61Phase = 0;
  DelayMs(50);
  return 1;
}

int StartRI61DI2Readers() {
  if (gRI61SimulatorOn) {
    gRI61SimulatorRun = 1;
    gRI61Handshake = 0;
    gInstrumentThread = StartThread(RI61SimulatorThread);
    return 1;
  }
  if (gSimulatedInputMode) return StartRI61TextReader();
  // The 'H','X' handshake decides the mode: gRI61Handshake 1 means polled, anything else means
  // stream.
  if (HandshakeRI61('H', 'X') != 1) return 0;
  DelayMs(100);
  if (gRI61Handshake == 1) {
    // A manual-reset event that starts unsignalled; EnterWheelMode signals it before the polled
    // reader is suspended.
    gRI61PollEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    gInstrumentThread = StartThread(RI61PolledReaderThread);
    // In both modes the wheel reader is created suspended and noted, so ResumeReaderOnce can wake
    // it when wheel mode begins.
    gRI61WheelThread = StartThread(RI61WheelReaderThread, CREATE_SUSPENDED);
    NoteReaderStartedSuspended(gRI61WheelThread);
    DelayMs(200);
    gRI61PollReady = 1;
  } else {
    gInstrumentThread = StartThread(RI61StreamReaderThread);
    gRI61WheelThread = StartThread(RI61WheelReaderThread, CREATE_SUSPENDED);
    NoteReaderStartedSuspended(gRI61WheelThread);
    DelayMs(100);
  }
  gRI61Phase = 0;
  DelayMs(50);
  // The timer runs at the poll interval when polled and at 500 ms otherwise.
  SetRunTimer(gRI61Handshake == 1 ? static_cast<UINT>(gRI61PollIntervalMs) : 500);
  return 1;
}

// Starts the product's reader and waits for its first sign of life.
int StartInstrumentReader() {
  // Only RI38-4, RI38-VI2 and the default case break out to wait for a first record. The other
  // cases return at once with their own timer set, and RI38 fails only on record-length detection.
  switch (gProduct) {
    case PRODUCT_RI61DI2:
      return StartRI61DI2Readers();
    case PRODUCT_RI61RE2:
      if (gSimulatedInputMode) return StartRI61TextReader();
      if (HandshakeRI61('H', 'X') != 1) return 0;
      gInstrumentThread = StartThread(RI61StreamReaderThread);
      gLastDataTick = GetTickCount();
      gRI61Phase = 0;
      DelayMs(50);
      SetRunTimer(500);
      return 1;
    case PRODUCT_MG601:
      if (gSimulatorSelect) {
        gSimulatorRunning = 1;
        gInstrumentThread = StartThread(MG601SimulatorThread);
      } else {
        gInstrumentThread = StartThread(gSimulatedInputMode ? MG601RawReaderThread : MG601ReaderThread);
      }
      DelayMs(50);
      SetRunTimer(1000);
      gLastDataTick = GetTickCount();
      return 1;
    case PRODUCT_CS21:
      if (gSimulatorSelect) {
        gSimulatorRunning = 1;
        gInstrumentThread = StartThread(CS21SimulatorThread);
      } else if (!gSimulatedInputMode) {
        gInstrumentThread = StartThread(CS21ReaderThread);
      }
      DelayMs(50);
      SetRunTimer(1000);
      gLastDataTick = GetTickCount();
      return 1;
    case PRODUCT_RI38:
      if (DetectRI38RecordLength() != 1) return 0;
      gLastDataTick = GetTickCount();
      gLastRecordTick = GetTickCount();
      gInstrumentThread = StartThread(gRI38WaitEventReader ? RI38EventReaderThread : RA31FamilyReaderThread);
      DelayMs(50);
      SetTimer(gScreenLogWnd, SURVEY_TIMER, SURVEY_RUN_TIMER_MS, nullptr);
      gLastDataTick = GetTickCount();
      return 1;
    case PRODUCT_RI384:
      gRI61Phase = 1;
      gLastDataTick = GetTickCount();
      gLastRecordTick = 0;
      gInstrumentThread = StartThread(RI384ReaderThread);
      gRunningMeanState = -1;
      DelayMs(200);
      break;
    case PRODUCT_RI38VI2:
      gLastDataTick = GetTickCount() - 10;
      gLastRecordTick = 0;
      gInstrumentThread = StartThread(RI38VI2ReaderThread);
      break;
    default:  // RA31-VE2, DI34-3
      if (gProduct == PRODUCT_RA31 && gComponent == 1 && !gNavEdition) gColorMapView = 2;
      gLastDataTick = GetTickCount() - 10;
      gLastRecordTick = 0;
      gInstrumentThread = StartThread(RA31FamilyReaderThread);
      break;
  }
  if (!WaitForFirstRecord()) return 0;
  // After a first record the timer runs at SURVEY_RUN_TIMER_MS (300 ms).
  SetTimer(gScreenLogWnd, SURVEY_TIMER, SURVEY_RUN_TIMER_MS, nullptr);
  gRI61Phase = 1;
  gLastDataTick = GetTickCount();
  return 1;
}

int StartTiltMeter() {
  if (!OpenTiltPort()) {
    UndoStart();
    return 0;
  }
  // Once the port is open, a rate that cannot be set stops the tilt reader and waits 200 ms before
  // the box. Failing to open the port undoes the start without a box of its own.
  if (!SetTiltOutputRate(gTiltRateIndex)) {
    StopTiltReader();
    DelayMs(200);
    ShowMessageBox(nullptr, L"MESSAGEOK", kConnectionCaption, L"Tilt Meter OFF or Disconnected, or wrong COM port selected");
    UndoStart();
    return 0;
  }
  gTiltThread = StartThread(TiltReaderThread);
  gTiltReaderState = 1;
  return 1;
}

void StartGPSReader() {
  if (gGPSEnabled <= 0) return;
  ResetMapView();
  gGPSFixReceived = 0;
  gPainterReady = 0;
  CreateGPSReaderThread();
}

// Soft buttons 0, 1 and 3 stay disabled while waiting for GPS or for RI61 normalization; button 2
// is left as it is. The GPS thread is resumed only after the logging screen is showing.
void ShowLoggingScreen() {
  for (HWND button : gMenuButtons)
    if (button) ShowWindow(button, SW_HIDE);
  bool buttonsWaitForGPS = gGPSEnabled != 0;
  if (gInstrumentEnabled < 1) {
    gColorMapView = 0;
    // No readings to normalize: the first fix alone enables File and Menu.
    gNormalizationDone = 1;
  } else {
    if (gProduct != PRODUCT_MG601 && gProduct != PRODUCT_CS21) ShowChannelCheckBoxes(1);
    // The RI61 buttons wait for the end of the normalization as well.
    if (IsRI61(gProduct)) buttonsWaitForGPS = true;
  }
  for (int i : {0, 1, 3})
    if (gSoftButtons[i]) EnableWindow(gSoftButtons[i], buttonsWaitForGPS ? FALSE : TRUE);
  gSessionDipoleLetter = gDipoleMode != 0 ? 'H' : 'V';
  gLastDataTick = GetTickCount();
  gLastRecordTick = GetTickCount();
  InvalidateRect(gFrameWnd, nullptr, TRUE);
  UpdateWindow(gFrameWnd);
  gScreenMode = SCREEN_LOGGING;
  ShowWindow(gScreenLogWnd, SW_SHOW);
  DelayMs(20);
  gTrackRecording = 1;
  gStripChartStarted = 0;
  gBars1Drawn = 0;
  gBars2Drawn = 0;
  InvalidateRect(gScreenLogWnd, nullptr, TRUE);
  UpdateWindow(gScreenLogWnd);
  RefreshDisplayWindows();
  if (gGPSEnabled && gGPSFixReceived == 0) ShowWaitingForGPS();
  if (gGPSEnabled && gGPSThread) ResumeThread(gGPSThread);
  SetFocus(gScreenLogWnd);
}

}  // namespace

// Layout, scales and the reset run before any check, so a failed start still leaves them
// recomputed. Each failure returns at once after its own box.
void StartSurveyRun() {
  UseCommonDialogForDataFiles();
  ResetRun();
  LayoutLoggingScreenForRun();
  UpdateGridSpacing();
  SelectGPSSentenceFields();
  RecomputeDisplayScales();
  ComputeBarTicks(0);
  if (!CheckDevicesAndPorts()) {
    gLoggingState = LOG_STOPPED;
    return;
  }
  if (!OpenPorts()) return;
  if (gInstrumentEnabled >= 1 && !StartInstrumentReader()) {
    ShowMessageBox(nullptr, L"MESSAGEOK", kConnectionCaption, kInstrumentSilent);
    UndoStart();
    // Only an RI38 failure sets the screen mode back to the menu and repaints the frame.
    if (gProduct == PRODUCT_RI38) {
      gScreenMode = SCREEN_MENU;
      InvalidateRect(gFrameWnd, nullptr, TRUE);
      UpdateWindow(gFrameWnd);
    }
    return;
  }
  // The tilt meter starts only for an RI61-DI2 with the instrument enabled; its failure has
  // already shown a box and undone the start.
  if (gProduct == PRODUCT_RI61DI2 && gInstrumentEnabled >= 1 && gTiltEnabled && !StartTiltMeter()) return;
  StartGPSReader();
  gColourCollectStarted = 0;
  gColorStep = ColourStepForView(gColorMapView);
  gLastDataTick = GetTickCount();
  gLastRecordTick = GetTickCount();
  // SetTimer with the same ID replaces the period a reader start chose. A polled RI61-DI2 gets its
  // poll interval and every other case 300 ms; the text-input build keeps whatever its start set.
  if (gSimulatedInputMode == 0 && gInstrumentEnabled >= 1)
    SetTimer(gScreenLogWnd, SURVEY_TIMER, SurveyIdleTimerPeriod(), nullptr);
  ShowLoggingScreen();
}
