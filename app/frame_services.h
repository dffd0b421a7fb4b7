// What the frame and logging screen offer the rest of the program: the one
// message box, the end of a survey run, the status line, and the row type of
// the window procedures' message tables.
#pragma once

#include <windows.h>

// One row {message, handler} of a window's message table; a window procedure
// calls the first row whose message matches, else DefWindowProcW.
struct MessageHandlerEntry {
  UINT message;
  LRESULT (*handler)(HWND, UINT, WPARAM, LPARAM);
};

// Dialog procedure of "MESSAGEOK", "MESSAGEOKCANCEL" and "MESSAGEYESNO": shows
// gMessageTitle and gMessageText; ends with 1 for OK or Yes, 0 otherwise.
INT_PTR CALLBACK MessageDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// 1 = the GPS reader writes every sentence into the data file while logging.
extern int gGPSRecordAll;

// Ends the survey run. askFlag 0 with a data file open asks "Exit Logging?"
// first; No returns 0 in Stand By. Returns 1 once the run has stopped (or
// when none was running).
int StopLogging(int askFlag);

// DrawLoggingStatus lives with the logging screen's painting.
#include "app/logscreen/logscreen.h"
