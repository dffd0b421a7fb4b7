// The setup dialogs the main menu and the logging screen open.
#pragma once

#include <windows.h>

INT_PTR CALLBACK SurveySetupDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SystemDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ArrayGeometryDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AlarmRE2DlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GPSInputDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DisplaySetupDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Opened from the logging screen; each ends with 1 on OK, 0 on Cancel.
INT_PTR CALLBACK GetNewLineDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);   // "GETNEWLINE"
INT_PTR CALLBACK NewStationDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);   // "NEWSTATION"
INT_PTR CALLBACK CommentDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);      // "COMMENT"
INT_PTR CALLBACK ReadingScaleDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);  // "READINGSCALE..."
INT_PTR CALLBACK SpeedScaleDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);    // "SPEEDSCALE"
INT_PTR CALLBACK GPSMaskDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);       // "GPSMASK"
INT_PTR CALLBACK AudioFunctionsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);  // "AUDIOFUNCTIONS"
INT_PTR CALLBACK CoordinatesUnitsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);  // "COORDINATESUNITS"
INT_PTR CALLBACK DriftReminderDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);  // "DRIFTREMINDER"
