// The tilt meter of the RI61-DI2: its port and output-rate command, the
// reader thread, and the logging screen's handler of its readings.
#pragma once

#include <windows.h>

#include "tilt_sentence.h"

#ifndef WM_TILT_READING
#define WM_TILT_READING (WM_USER + 24)
#endif
// Posted to the logging screen when no good tilt sentence came for 2 s, so
// the screen shows the angles as stale (the reader draws nothing itself).
#ifndef WM_TILT_STALE
#define WM_TILT_STALE (WM_USER + 27)
#endif

extern HANDLE gTiltPort;
extern HANDLE gTiltThread;
extern int gTiltReaderState;
extern char gTiltSentence[TILT_SENTENCE_SIZE];
extern DWORD gTiltSentenceTick;
extern double gTiltCorrectionFactor;
extern double gTiltOffsetX;
extern double gTiltOffsetY;
extern double gTiltRoll;   // last good angles, degrees, as shown
extern double gTiltPitch;

// Opens and sets up the tilt port; a failure shows "Cannot open Tilt port
// COMn" and returns 0.
int OpenTiltPort();

// Sends the output-rate command and returns 1 when the tilt meter confirmed.
int SetTiltOutputRate(int rateIndex);

DWORD WINAPI TiltReaderThread(LPVOID);

// Closes the tilt port, which ends the reader, and waits for it as
// WaitForReaderEnd does. Returns 0 when the thread did not end in time.
int StopTiltReader();

// Handler of WM_TILT_READING: angles, antenna offsets, the tilt record and
// the tilt panel's values.
LRESULT OnTiltReading(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Handler of WM_TILT_STALE: the tilt panel's values are filled red until the
// next good sentence.
LRESULT OnTiltStale(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
