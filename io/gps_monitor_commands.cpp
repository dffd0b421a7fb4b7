// The GPS monitor's buttons and keys: pause and resume the stream, send the
// receiver a command through "GETGPSMESSAGE", leave the monitor.
#include <cwchar>

#include "gps_monitor_frame_services.h"
#include "gps_monitor_window.h"
#include "common/message_box.h"
#include "serial_ports.h"

int gGPSMonitorRunning = 1;
int gGPSMonitorFocus = GPS_MONITOR_PAUSE;
WCHAR gGPSCommandText[GPS_COMMAND_CHARS] = L"$PASHS,NME,SAT,A,ON";

namespace {

const int kNoCommand = -1;
const int kNotAKey = -2;

void SetDefaultButton(int button, int isDefault) {
  SendMessageW(gGPSMonitorButtons[button], BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void MoveFocusTo(int button) {
  SetDefaultButton(gGPSMonitorFocus, 0);
  gGPSMonitorFocus = button;
  SetDefaultButton(gGPSMonitorFocus, 1);
}

// The next button one step forward (+1) or back (-1), wrapping, skipping the
// one of "&Go" and "&Pause" that is hidden.
void StepFocus(int step) {
  int hidden = gGPSMonitorRunning ? GPS_MONITOR_GO : GPS_MONITOR_PAUSE;
  int next = (gGPSMonitorFocus + step + GPS_MONITOR_BUTTONS) % GPS_MONITOR_BUTTONS;
  if (next == hidden) next = (next + step + GPS_MONITOR_BUTTONS) % GPS_MONITOR_BUTTONS;
  MoveFocusTo(next);
}

// Shows "&Pause" (running) or "&Go" (paused) in their shared place; the
// focus follows when it was on the button that goes away.
void ShowStreamState(int running) {
  int shown = running ? GPS_MONITOR_PAUSE : GPS_MONITOR_GO;
  int hidden = running ? GPS_MONITOR_GO : GPS_MONITOR_PAUSE;
  ShowWindow(gGPSMonitorButtons[hidden], SW_HIDE);
  EnableWindow(gGPSMonitorButtons[hidden], FALSE);
  ShowWindow(gGPSMonitorButtons[shown], SW_SHOW);
  EnableWindow(gGPSMonitorButtons[shown], TRUE);
  gGPSMonitorRunning = running;
  if (gGPSMonitorFocus == hidden) MoveFocusTo(shown);
}

// The command a key runs; kNoCommand when it runs none (the focus keys only
// move the highlight), kNotAKey when wParam is none of the monitor's keys.
int CommandForKey(WPARAM key) {
  switch (key) {
    case VK_TAB:
    case VK_RIGHT:
    case VK_DOWN:
      StepFocus(1);
      return kNoCommand;
    case VK_LEFT:
    case VK_UP:
      StepFocus(-1);
      return kNoCommand;
    case VK_RETURN:
      return gGPSMonitorFocus;
    case 'G':
    case 103:
      return GPS_MONITOR_GO;
    case 'P':
    case 112:
      return GPS_MONITOR_PAUSE;
    case 'S':
    case 115:
      return GPS_MONITOR_SEND;
    case 'X':
    case 120:
      return GPS_MONITOR_EXIT;
    default:
      return kNotAKey;
  }
}

}  // namespace

void GPSMonitorGo() {
  PurgeComm(gGPSPort, PURGE_TXCLEAR | PURGE_RXCLEAR);
  InterlockedExchange(&gGPSMonitorPaused, 0);
  ShowStreamState(1);
  SetFocus(gMonitorGPSWnd);
}

void GPSMonitorPause() {
  InterlockedExchange(&gGPSMonitorPaused, 1);
  PurgeComm(gGPSPort, PURGE_TXCLEAR | PURGE_RXCLEAR);
  ShowStreamState(0);
  SetFocus(gMonitorGPSWnd);
}

void GPSMonitorSend() {
  GetWindowTextW(gGPSMonitorEdit, gGPSCommandText, GPS_COMMAND_CHARS);
  if (DialogBoxParamW(gInstance, L"GETGPSMESSAGE", gMonitorGPSWnd, GetGPSMessageDlgProc, 0) == 1) {
    SetWindowTextW(gGPSMonitorEdit, gGPSCommandText);
    int sent = SendGPSCommand(gGPSCommandText);
    ShowStreamState(1);
    // The receiver's answer is the operator's only other sign: a command that
    // never left must not look as if it had.
    if (!sent)
      ShowMessageBox(gMonitorGPSWnd, L"MESSAGEOK", L"GPS Monitor",
                     L"The command could not be sent: the GPS port is closed or failing.");
  }
  SetFocus(gMonitorGPSWnd);
}

void GPSMonitorExit() {
  gScreenMode = SCREEN_MENU;
  InterlockedExchange(&gGPSMonitorPaused, 1);
  CloseGPSMonitorPort();
  // The reader of the next visit always starts reading: the buttons say so,
  // and a monitor left paused does not keep the next reader idle.
  InterlockedExchange(&gGPSMonitorPaused, 0);
  ShowStreamState(1);
  ShowWindow(gMonitorGPSWnd, SW_HIDE);
  InvalidateRect(gMonitorGPSWnd, nullptr, TRUE);
  for (HWND button : gMenuButtons) {
    if (button != nullptr) ShowWindow(button, SW_SHOW);
  }
  // The menu's keys work at once, without a click to take the focus back.
  if (gFrameWnd != nullptr) SetFocus(gFrameWnd);
}

LRESULT MonitorGPSOnCommand(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
  if (gScreenMode != SCREEN_GPS_MONITOR) return 0;
  SetFocus(hwnd);
  int command = CommandForKey(wParam);
  if (command == kNotAKey) command = static_cast<int>(LOWORD(wParam)) - GPS_MONITOR_FIRST_BUTTON_ID;
  switch (command) {
    case GPS_MONITOR_GO:
      GPSMonitorGo();
      break;
    case GPS_MONITOR_PAUSE:
      GPSMonitorPause();
      break;
    case GPS_MONITOR_SEND:
      GPSMonitorSend();
      break;
    case GPS_MONITOR_EXIT:
      GPSMonitorExit();
      break;
    default:
      break;
  }
  return 0;
}

INT_PTR CALLBACK GetGPSMessageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SendDlgItemMessageW(dialog, GPS_MESSAGE_EDIT_ID, EM_LIMITTEXT, GPS_COMMAND_CHARS - 1, 0);
    SetDlgItemTextW(dialog, GPS_MESSAGE_EDIT_ID, gGPSCommandText);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    GetDlgItemTextW(dialog, GPS_MESSAGE_EDIT_ID, gGPSCommandText, GPS_COMMAND_CHARS);
    EndDialog(dialog, 1);
  } else if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, 0);
  }
  return TRUE;
}
