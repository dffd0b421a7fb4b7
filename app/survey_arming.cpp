// Which reader and which timer period serve each survey mode while a line is
// recorded and while it is paused. Only the RI61-DI2 has a wheel reader; the
// instrument is switched to it and back by a handshake command.
#include "common/helpers.h"
#include "app/survey_neighbours.h"
#include "app/survey_run.h"
#include "io/serial_ports.h"
#include "settings/settings.h"

namespace {

int ReplyTimeoutFor(int periodMs) { return static_cast<int>(1.1 * periodMs) + 1; }

bool Polled() { return gProduct == PRODUCT_RI61DI2 && gRI61Handshake == 1; }

void RestartTimer(UINT period) {
  KillTimer(gScreenLogWnd, SURVEY_TIMER);
  SetTimer(gScreenLogWnd, SURVEY_TIMER, period, nullptr);
}

void PurgeInstrumentPort() {
  HANDLE port = gInstrumentPort;
  if (port == INVALID_HANDLE_VALUE) return;
  PurgeComm(port, PURGE_TXCLEAR);
  PurgeComm(port, PURGE_RXCLEAR);
}

// Hands the port from the polled or stream reader to the wheel reader.
int EnterWheelMode() {
  if (Polled() && gRI61PollEvent) SetEvent(gRI61PollEvent);
  SuspendReaderOnce(gInstrumentThread);
  PurgeInstrumentPort();
  if (HandshakeRI61('H', 'W') != 1) return 0;
  DelayMs(1300);
  PurgeInstrumentPort();
  ResumeReaderOnce(gRI61WheelThread);
  return 1;
}

// And back.
void LeaveWheelMode() {
  SuspendReaderOnce(gRI61WheelThread);
  PurgeInstrumentPort();
  HandshakeRI61('H', 'X');
  DelayMs(100);
  ResumeReaderOnce(gInstrumentThread);
}

}  // namespace

UINT SurveyIdleTimerPeriod() {
  return gRI61Handshake == 1 ? static_cast<UINT>(gRI61PollIntervalMs) : static_cast<UINT>(SURVEY_RUN_TIMER_MS);
}

int ArmSurveyModeAtGo() {
  switch (gSurveyMode) {
    case SURVEY_AUTO:
      if (Polled()) {
        gRI61ReplyTimeoutMs = ReplyTimeoutFor(gReadingIntervalMs);
        RestartTimer(static_cast<UINT>(gReadingIntervalMs));
      } else {
        gReadingCounter = 0;
        gRecordsPerMessage = gReadingsPerRecord;
      }
      return 1;
    case SURVEY_WHEEL:
      gRI61PollReady = 0;
      gSurveyModeSelected = gSurveyMode;
      KillTimer(gScreenLogWnd, SURVEY_TIMER);
      gReadingCounter = 0;
      gRecordsPerMessage = 1;
      if (gProduct == PRODUCT_RI61DI2 && !EnterWheelMode()) {
        // Nothing would be read: give the port back to the reader it had.
        ResumeReaderOnce(gInstrumentThread);
        if (Polled()) gRI61PollReady = 1;
        SetTimer(gScreenLogWnd, SURVEY_TIMER, SurveyIdleTimerPeriod(), nullptr);
        gLastDataTick = GetTickCount();
        return 0;
      }
      return 1;
    default:
      gReadingCounter = 0;
      gRecordsPerMessage = 1;
      return 1;
  }
}

void ArmSurveyModeAtPause() {
  switch (gSurveyMode) {
    case SURVEY_AUTO:
      if (Polled()) {
        gRI61ReplyTimeoutMs = ReplyTimeoutFor(gRI61PollIntervalMs);
        RestartTimer(static_cast<UINT>(gRI61PollIntervalMs));
      } else {
        gReadingCounter = 0;
        gRecordsPerMessage = 1;
      }
      break;
    case SURVEY_WHEEL:
      if (gProduct == PRODUCT_RI61DI2) LeaveWheelMode();
      SetTimer(gScreenLogWnd, SURVEY_TIMER, SurveyIdleTimerPeriod(), nullptr);
      gRI61PollReady = 1;
      gLastDataTick = GetTickCount();
      break;
    default:
      gReadingCounter = 0;
      gRecordsPerMessage = 1;
      break;
  }
}
