// What the input subsystem uses of the logging screen: the window, the
// logging state and survey mode, the GPS panel's layout and fonts, and the
// controls the first fix enables.
#pragma once

#include <windows.h>

#ifndef LOG_LOGGING
enum { LOG_STOPPED = -2, LOG_STANDBY = -1, LOG_MONITORING = 0, LOG_LOGGING = 1 };
#endif

enum { SURVEY_MODE_AUTO = 0, SURVEY_MODE_WHEEL = 1, SURVEY_MODE_MANUAL = 2 };

// Timer 1 of the logging screen: the connection watchdog.
enum { LOGGING_SCREEN_TIMER = 1 };

extern HWND gScreenLogWnd;
extern int gLoggingState;
extern int gTriggerMode;
extern int gGPSRecordAll;  // 1 = record GPS sentences while logging
extern HANDLE gInstrumentThread;

// GPS panel fields: easting, northing, zone, (spare), positions stored,
// second lamp, first lamp, quality, satellites, dilution, latitude (or grid
// northing), longitude (or grid easting); then the three SLAM value fields
// and the speed text.
extern RECT gGPSFieldRects[12];
extern RECT gAttitudeRects[3];
extern RECT gSpeedTextRect;
// The tilt panel's roll and pitch value fields.
extern RECT gTiltValueRects[2];
extern HFONT gFontPanel;
extern HFONT gFontPanelBold;

// The first fix of a run enables the Monitoring row's soft buttons 0, 1 and 3
// and the channel check boxes once the instrument is normalized.
extern int gNormalizationDone;
extern HWND gSoftButtons[4];
extern HWND gChannelCheckBoxes[8];
extern HWND gChannelCheckBoxes2[8];
