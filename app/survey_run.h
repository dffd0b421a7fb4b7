// A survey run: its start and stop, the logging states and soft buttons, the
// survey-mode arming of the readers and timer 1 with the connection watchdog.
#pragma once

#include <windows.h>

enum { SURVEY_TIMER = 1, SURVEY_RUN_TIMER_MS = 300, SURVEY_JOIN_TIMEOUT_MS = 5000 };

// The main menu's "&Logging": starts a run and shows the logging screen in
// Monitoring, or shows why it cannot and leaves the start screen.
void StartSurveyRun();

// Ends the run. noQuestion 0 asks "Exit Logging?" while a data file is open;
// No returns 0 and leaves the run paused in Stand By. Returns 1 once stopped.
int StopLogging(int noQuestion);

// The operation of soft button 0-3 in the current logging state.
void RunSoftButton(int index);
// The parts of "&Go" and "P A U S E" other callers repeat.
void StartRecording();
void PauseRecording();

// The disk refused a record (WM_DATAFILE_REFUSED): the run leaves Logging
// and Stand By for Monitoring with the data file closed, the state line says
// nothing is being recorded, and the "FILE ERROR" box is shown.
LRESULT OnDataFileRefused(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void EndRecordingAfterRefusal();

// Switches readers and timer 1 for the survey mode when recording starts
// (0 when the instrument did not take wheel mode) and when it pauses.
int ArmSurveyModeAtGo();
void ArmSurveyModeAtPause();
// Timer 1's period while no line is being recorded.
UINT SurveyIdleTimerPeriod();

// Timer 1 of the logging screen: watchdog, RI61-DI2 poll, DI34-3 reconnect.
LRESULT ScreenLogOnTimer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void DrawLostConnectionNotice(RECT r);
// The instrument talks again: the numbers panel a lost-connection notice
// covered is drawn afresh, whole, before the reading is shown. Nothing to do
// while no notice is up.
void TakeDownLostConnectionNotice();
// The connection-break record's text ("1CONN BRK 1").
void FormatConnectionBreakText(WCHAR* text, int chars);

// The "press ... to pause" hint while Logging; cleared in Stand By. Paint
// draws it on a DC of the logging screen (its paint handler's while
// Logging), Draw at once through a DC of its own.
void PaintPauseHint(HDC hdc, int state);
void DrawPauseHint(int state);

// Lets the data-file code name a line through the common file chooser (unless
// a test answers its dialog already).
void UseCommonDialogForDataFiles();

// ---- shared by the run's files ----
// What the late-reader check saw of the instrument's port and reader.
struct ReaderLook {
  bool portOpen;
  bool portAsked;      // the port answered ClearCommError
  DWORD lineErrors;    // CE_ bits it reported
  DWORD bytesWaiting;  // received and not yet read, those on their way included
  bool pollAnswered;   // polled RI61-DI2: answered since the last poll
};

// True when the instrument's reader, not the instrument, is late: it has
// left bytes waiting in the port (or, polled, taken the last answer without
// asking for the next) for no more than a bounded time, lateMs, past the
// watchdog's limit. A port that fails, is gone or reports line errors never
// counts as late. What the check saw goes to *look.
bool InstrumentReaderLate(DWORD lateMs, ReaderLook* look);

// One line saying why a break was found: the silence against the limit and
// what the late-reader check saw, for the program's diagnostic output.
void DescribeBreak(DWORD silenceMs, DWORD limitMs, const ReaderLook& look, DWORD now, WCHAR* text, int chars);
// Ends the instrument readers (polled or stream and wheel), then closes the
// instrument port: the readers end on the closed handle, and the wait for
// them means a restart never finds two readers on the port.
void EndInstrumentReaders();
// Waits for a reader thread to end (serving the messages it sends while
// waiting), then closes its handle and marks it closed.
void JoinReaderThread(HANDLE* thread);
// Resumes a reader this run suspended, once; suspends it, once.
void ResumeReaderOnce(HANDLE thread);
void SuspendReaderOnce(HANDLE thread);
// Records that a reader was created suspended.
void NoteReaderStartedSuspended(HANDLE thread);
