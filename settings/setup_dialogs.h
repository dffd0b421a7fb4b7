// The setup dialogs: where the operator changes the settings. Each shows the
// settings in force, checks every entry (naming the field and what it takes
// when it refuses one), and on OK stores the settings and saves the settings
// file; Cancel, the close box and the 'C' key change nothing.
//
// The Run functions open a dialog modally over owner in the layout of the
// product, edition and screen, and return 1 for OK, 0 otherwise.
#pragma once

#include <windows.h>

#include <functional>

// ---- From the main menu ----
INT_PTR RunSurveySetupDialog(HWND owner);
INT_PTR RunSystemSetupDialog(HWND owner);
// The RI61-RE2 sets its antenna offsets in Survey Setup; its Geometry entry
// opens Alarm Setup.
INT_PTR RunGeometrySetupDialog(HWND owner);
INT_PTR RunGPSPortSetupDialog(HWND owner);
INT_PTR RunDisplaySetupDialog(HWND owner);

// ---- From the logging screen ----
INT_PTR RunAlarmSetupDialog(HWND owner);
INT_PTR RunGPSMaskDialog(HWND owner);
INT_PTR RunCoordinatesUnitsDialog(HWND owner);
// Readings Scale: on OK gMapChangeFlags holds 8 when the colour map must be
// rebuilt for the new range, else 0.
INT_PTR RunReadingScaleDialog(HWND owner);
INT_PTR RunSpeedScaleDialog(HWND owner);
// New Survey Line stores the next line's name, direction and stations; the
// caller writes the line's header records.
INT_PTR RunNewLineDialog(HWND owner);
// New Station sets the current station and, with a data file open, records
// the station and the time.
INT_PTR RunNewStationDialog(HWND owner);
// Enter Comment records a comment in the open data file.
INT_PTR RunCommentDialog(HWND owner);
INT_PTR RunAudioOptionsDialog(HWND owner);
INT_PTR RunDriftReminderDialog(HWND owner);

// ---- Layouts by product, edition and layout width (SetupLayoutWidth) ----
const WCHAR* SurveySetupTemplate(int product);
const WCHAR* SystemSetupTemplate(int product, int navEdition, int width);
const WCHAR* GeometrySetupTemplate(int product, int width);
const WCHAR* GPSPortSetupTemplate(int width);
const WCHAR* DisplaySetupTemplate(int product);
const WCHAR* ReadingScaleTemplate(int product);
// The width the layouts are chosen by: the frame's client width, or the
// screen's when the screen is narrower than the frame.
int SetupLayoutWidth();
// The layout a width-dependent choice gives for SetupLayoutWidth, or, where
// the screen's work area cannot hold that layout but holds the choice's
// other form (its wide or its narrow one), that form: the narrow forms stack
// their groups and are too tall for a short landscape screen under 640
// pixels, which the wide ones fit.
const WCHAR* SetupLayoutThatFits(const std::function<const WCHAR*(int width)>& layoutForWidth);

// ---- Dialog procedures ----
INT_PTR CALLBACK SurveySetupDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SystemDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ArrayGeometryDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AlarmRE2DlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GPSInputDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GPSMaskDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CoordinatesUnitsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DisplaySetupDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ReadingScaleDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SpeedScaleDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GetNewLineDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK NewStationDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CommentDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AudioFunctionsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DriftReminderDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Paints one owner-drawn colour button of Setup Display Options: a sample of
// its channel's line in the channel's colour and thickness.
void DrawLineSampleButton(HWND dialog, const DRAWITEMSTRUCT* item);
// Runs the colour chooser for a channel; the chosen colour becomes the
// channel's colour at once (nothing when the chooser is cancelled).
void ChooseChannelColor(HWND dialog, int channel);
