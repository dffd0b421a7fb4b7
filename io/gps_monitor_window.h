// The GPS monitor window: a full-size child of the frame that lists the raw
// NMEA stream of the receiver, with buttons to pause it, send the receiver a
// command and leave. The main menu opens the port, starts the monitor's
// reader and shows the window; Exit closes the port and gives the screen
// back to the menu.
#pragma once

#include <windows.h>

#include "gps_monitor.h"

enum {
  GPS_MONITOR_GO = 0,
  GPS_MONITOR_PAUSE = 1,
  GPS_MONITOR_SEND = 2,
  GPS_MONITOR_EXIT = 3,
  GPS_MONITOR_BUTTONS = 4,
};
enum {
  GPS_MONITOR_WINDOW_ID = 780,
  GPS_MONITOR_FIRST_BUTTON_ID = 750,
  GPS_MONITOR_LIST_ID = 760,
  GPS_MONITOR_EDIT_ID = 770,
  GPS_MESSAGE_EDIT_ID = 1203,  // the command line in "GETGPSMESSAGE"
};

extern HWND gGPSMonitorButtons[GPS_MONITOR_BUTTONS];
extern HWND gGPSMonitorList;
extern HWND gGPSMonitorEdit;
extern int gGPSMonitorRunning;  // 1: "&Pause" shown, 0: "&Go" shown
extern int gGPSMonitorFocus;    // the button with the default-push style
// The command line last edited, shared with the "GETGPSMESSAGE" dialog.
extern WCHAR gGPSCommandText[GPS_COMMAND_CHARS];
// Lines the list keeps; the oldest go first, so a monitor left open for
// hours does not grow without bound.
extern int gGPSMonitorListLimit;

// Registers "MonitorGPSWnd"; 0 on success, 1 on failure.
int RegisterMonitorGPSClass(HINSTANCE instance);

LRESULT CALLBACK MonitorGPSWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MonitorGPSOnCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MonitorGPSOnPaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Buttons (WM_COMMAND) and keys (WM_KEYDOWN): wParam is read as a key code
// whichever message came, then as a button id.
LRESULT MonitorGPSOnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MonitorGPSOnSize(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// WM_GPS_MONITOR_LINE: lists every line the reader queued.
LRESULT MonitorGPSOnLine(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog procedure of "GETGPSMESSAGE".
INT_PTR CALLBACK GetGPSMessageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The four commands of the buttons.
void GPSMonitorGo();
void GPSMonitorPause();
void GPSMonitorSend();
void GPSMonitorExit();
