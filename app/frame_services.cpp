// The frame's services to the other subsystems. The message box is the
// program's own; the end of a run and the status line do the least their
// callers rely on until the logging screen's own versions replace them.
#include "app/frame_services.h"

#include "app/app_globals.h"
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

int (*gMessageBoxHook)(HWND owner, const char* templateName, const WCHAR* caption, const WCHAR* text) = nullptr;

namespace {

struct MessageBoxTexts {
  const WCHAR* caption;
  const WCHAR* text;
};

CRITICAL_SECTION* MessageGlobalsLock() {
  static CRITICAL_SECTION lock;
  static bool ready = [] {
    InitializeCriticalSection(&lock);
    return true;
  }();
  (void)ready;
  return &lock;
}

void CopyBounded(WCHAR* to, int capacity, const WCHAR* from) {
  int i = 0;
  for (; from && from[i] && i < capacity - 1; ++i) to[i] = from[i];
  to[i] = 0;
}

// The globals are written and read into the box's controls in one step, so
// two threads showing a box at once each see their own texts.
INT_PTR CALLBACK SharedMessageDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_INITDIALOG) return MessageDlgProc(dialog, msg, wParam, lParam);
  const auto* texts = reinterpret_cast<const MessageBoxTexts*>(lParam);
  EnterCriticalSection(MessageGlobalsLock());
  CopyBounded(gMessageTitle, MESSAGE_TITLE_CHARS, texts->caption);
  CopyBounded(gMessageText, MESSAGE_TEXT_CHARS, texts->text);
  INT_PTR result = MessageDlgProc(dialog, msg, wParam, 0);
  LeaveCriticalSection(MessageGlobalsLock());
  return result;
}

}  // namespace

int ShowMessageBox(HWND owner, const char* templateName, const WCHAR* caption, const WCHAR* text) {
  if (gMessageBoxHook) return gMessageBoxHook(owner, templateName, caption, text);
  WCHAR name[32];
  int i = 0;
  for (; templateName[i] && i < 31; ++i) name[i] = static_cast<unsigned char>(templateName[i]);
  name[i] = 0;
  MessageBoxTexts texts = {caption, text};
  INT_PTR result = DialogBoxParamW(gInstance, name, owner, SharedMessageDlgProc, reinterpret_cast<LPARAM>(&texts));
  return result == 1 ? 1 : 0;
}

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
    if (ShowMessageBox(gScreenLogWnd, "MESSAGEYESNO", L"Confirm Exit", L"Exit Logging?") != 1) {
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

