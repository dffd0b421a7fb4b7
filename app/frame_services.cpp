// The frame's services to the other subsystems. The message box is the
// program's own; the end of a run and the status line do the least their
// callers rely on until the logging screen's own versions replace them.
#include "app/frame_services.h"

#include "app/app_globals.h"
#include "app/message_box.h"
#include "datafile/datafile.h"
#include "io/gps_reader.h"
#include "io/serial_ports.h"
#include "io/tilt_meter.h"

enum { MESSAGE_TEXT_CONTROL = 550, MESSAGE_YES = 1, MESSAGE_NO = 2, TIMER_WATCHDOG = 1 };

INT_PTR CALLBACK MessageDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemTextW(dialog, MESSAGE_TEXT_CONTROL, gMessageText);
      SetWindowTextW(dialog, gMessageTitle);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case MESSAGE_YES:
          EndDialog(dialog, 1);
          return TRUE;
        case MESSAGE_NO:
          EndDialog(dialog, 0);
          return FALSE;
        default:
          return TRUE;
      }
    default:
      return FALSE;
  }
}

// Cleared while the connection watchdog reopens the instrument port, so the
// GPS reader stops writing sentences until the instrument is back.
int gGPSRecordAll = 1;

namespace {

void CloseThreadHandle(HANDLE* thread) {
  if (*thread != INVALID_HANDLE_VALUE && *thread != nullptr) CloseHandle(*thread);
  *thread = INVALID_HANDLE_VALUE;
}

}  // namespace

int StopLogging(int askFlag) {
  int state = gLoggingState;
  if (state == LOG_STOPPED) return 1;
  if (askFlag == 0 && (state == LOG_LOGGING || state == LOG_STANDBY)) {
    if (ShowMessageBox(gScreenLogWnd, L"MESSAGEYESNO", L"Confirm Exit", L"Exit Logging?") != 1) {
      gLoggingState = LOG_STANDBY;
      return 0;
    }
  }
  if (gScreenLogWnd) KillTimer(gScreenLogWnd, TIMER_WATCHDOG);
  DataFileClose();
  StopGPSReader();
  StopTiltReader();
  CloseSerialPort(&gInstrumentPort);
  CloseThreadHandle(&gInstrumentThread);
  if (gScreenLogWnd) ShowWindow(gScreenLogWnd, SW_HIDE);
  gLoggingState = LOG_STOPPED;
  return 1;
}

