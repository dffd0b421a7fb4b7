// The end of a survey run: the readers are ended and waited for before the
// data file closes, so everything they handed over is recorded and a quick
// restart finds every port free.
#include "common/helpers.h"
#include "app/survey_neighbours.h"
#include "app/survey_run.h"
#include "datafile/datafile.h"
#include "io/gps_fix_projection.h"
#include "io/map_view_services.h"
#include "io/serial_ports.h"
#include "settings/settings.h"

namespace {

// Set while a stop runs: a handler that asks for a stop from inside the
// question box or the wait for the readers is told no.
bool gStopping = false;

void EndGPSReader() {
  if (gGPSEnabled <= 0) return;
  StopGPSReader();
  gGPSReaderState = 0;
}

void EndTiltReader() {
  if (gProduct != PRODUCT_RI61DI2 || !gTiltEnabled) return;
  StopTiltReader();
  gTiltReaderState = 0;
}

void EndReaders() {
  KillTimer(gScreenLogWnd, SURVEY_TIMER);
  if (gRI61SimulatorOn) gRI61SimulatorRun = 0;
  EndGPSReader();
  EndTiltReader();
  EndInstrumentReaders();
  gRI61Phase = 0;
  gNormRingFull = 0;
  gNormRingIndex = 0;
  gGPSOffsetY = gGPSOffsetYSaved;
}

// "No" to the question: the run stays, paused, with the file open.
int KeepRun() {
  if (gLoggingState == LOG_LOGGING) PauseRecording();
  gLoggingState = LOG_STANDBY;
  InvalidateRect(gScreenLogWnd, nullptr, TRUE);
  UpdateWindow(gScreenLogWnd);
  RedrawProfileByProduct();
  SetFocus(gScreenLogWnd);
  return 0;
}

int Stop(int noQuestion) {
  gLoggingStartTick = 0;
  gTrackRecording = 0;
  gStripChartStarted = 0;
  gBars1Drawn = 0;
  gBars2Drawn = 0;
  for (int i = 0; i < 4; ++i) gBarLastTop[i] = -1;  // the bars redraw in full next time
  int state = gLoggingState;
  if (state == LOG_STOPPED) {
    if (gRI61SimulatorOn) gRI61SimulatorRun = 0;
    return 1;
  }
  bool fileOpen = state == LOG_STANDBY || state == LOG_LOGGING;
  if (fileOpen && noQuestion == 0 &&
      ShowMessageBox(nullptr, L"MESSAGEYESNO", L"Confirm Exit", L"Exit Logging?") != 1)
    return KeepRun();
  EndReaders();
  if (fileOpen) {
    DataFileClose();
    gDataFileTitle[0] = '\0';
    gLineReadingCount = 0;
    gTotalReadingCount = 0;
    gPositionCount = 0;
    gElapsedBaseMs = 0;
    gRI384ElapsedBaseMs = 0;
    gResumeTick = 0;
  }
  gLoggingState = LOG_STOPPED;
  ShowWindow(gScreenLogWnd, SW_HIDE);
  InvalidateRect(gFrameWnd, nullptr, TRUE);
  UpdateWindow(gFrameWnd);
  return 1;
}

}  // namespace

int StopLogging(int noQuestion) {
  if (gStopping) return 0;
  gStopping = true;
  int result = Stop(noQuestion);
  gStopping = false;
  return result;
}
