// The logging screen ScreenLogWnd: its creation, its paint handler and the
// status lines its commands repaint alone.
#pragma once

#include <windows.h>

// Control ids of the logging screen's children.
enum {
  ID_SOFT_BUTTON_FIRST = 460,  // 460-463, shared by both rows and the pause button
  ID_MAP_BUTTON_FIRST = 470,   // 470-478
  ID_CHANNEL_BOX_FIRST = 480,  // 480 and up
  ID_CURVE_WND = 600,
  ID_DECAY_WND = 610,
  ID_BAR_Q_WND = 620,
  ID_BAR_I_WND = 630,
  ID_NUMBERS_WND = 650,
  ID_SPEED_WND = 651,
  ID_MAP_WND = 652,
  ID_COLOR_BAR_WND = 653,
};

// Rows of the logging screen's message table.
LRESULT ScreenLogOnCreate(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScreenLogOnSize(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScreenLogOnPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Shows (nonzero) or hides the product's channel selector buttons; shown
// ones are unchecked, then the one of the colour-map view is checked.
void ShowChannelCheckBoxes(int show);

// Repaints one line alone: 0 the file line, 1 Monitoring, 2 Stand By,
// 3 Logging (each with the survey mode). Other values draw nothing.
void DrawLoggingStatus(int what);

// 1 from the moment the disk refused a record of the run's data file until a
// data file is open again: the state line says "NOT RECORDING" and the file
// line says why.
extern int gRecordingRefused;

// The state line's text for a logging state and survey mode; an empty text
// for values outside the lists.
const WCHAR* LoggingStateText(int loggingState, int triggerMode);
