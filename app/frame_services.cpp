// The frame's services to the other subsystems: the program's own message
// box. The end of a run is the survey stop's (survey_stop.cpp).
#include "app/frame_services.h"

#include "common/app_globals.h"

enum { MESSAGE_TEXT_CONTROL = 550, MESSAGE_YES = 1, MESSAGE_NO = 2 };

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
