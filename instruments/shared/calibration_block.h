// RI38-4, MG601 and CS-21 acquisition as the rest of the program reaches it:
// reader and simulator threads, reading handlers, the calibration block the
// logging-screen commands share with the RI38-4 handler, and the rate values.
#pragma once

#include <windows.h>

// ---- Reader and simulator threads (no parameter) ----
DWORD WINAPI MG601ReaderThread(LPVOID);
DWORD WINAPI MG601RawReaderThread(LPVOID);
DWORD WINAPI MG601SimulatorThread(LPVOID);
DWORD WINAPI RI384ReaderThread(LPVOID);
DWORD WINAPI RI384SimulatorThread(LPVOID);
DWORD WINAPI CS21ReaderThread(LPVOID);
DWORD WINAPI CS21SimulatorThread(LPVOID);
extern int gSimulatorRunning;  // 1 while a MG601 or CS-21 simulator may run

// ---- Reading handlers of the logging screen's message table ----
LRESULT OnMG601Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT OnRI384Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT OnCS21Reading(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- RI38-4 running mean, prompts and calibration ----
enum { CALIB_MODE_NONE = 0, CALIB_MODE_CALIBRATE = -1, CALIB_MODE_DRIFT = -3 };
extern int gRunningMeanState;  // -1 restarts the running mean
extern int gRunningMeanLength;
extern int gRI384PromptOpen;   // 1 while a calibration prompt is shown
extern int gCalibMode;
extern int gCalibStep;
extern double gCalibSums[16];
extern int gCalibSampleCount;
extern DWORD gCalibTick;
extern int gDriftCount;
extern double gCalibOffsets[24];
extern double gCalOffsetsSaved[12];
extern double gRI384CarrierOffsets[8];
extern double gRI384CarrierOffsetsSaved[8];
// Averages at operating height without the carrier (A) and on it (B), in
// the carrier table's order.
extern double gRI384CalExtraA[8];
extern double gRI384CalExtraB[8];
extern int gRI384CalibLevel;  // 0 none, 1 field calibration, 2 carrier calibration
// Writes the 28 RI38-4 calibration lines into the open data file.
void WriteRI384CalibrationLines();


// ---- Rates set by the readings-per-record computation ----
extern int gRI384BeepEvery;
extern double gRI384RateHz;
extern int gCS21BeepEvery;
extern double gCS21RateHz;

// ---- Displays of their own ----
// Repaint of the one-sensor MG601's single bar (the paint handler calls it
// once the bars were drawn).
void DrawMG601Bars(HDC hdc);
// Redraw of the strip charts from the open data file, on the two profile
// windows.
void ReloadMG601Profile(HWND curveWnd1, HWND curveWnd2);
void ReloadRI384Profile(HWND curveWnd1, HWND curveWnd2);
void ReloadCS21Profile(HWND curveWnd1, HWND curveWnd2);
