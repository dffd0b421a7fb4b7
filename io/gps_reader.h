// The GPS reader thread of a survey run: collects sentences from the GPS
// port, hands positions and GSA sentences to the logging screen, records
// sentences while logging, and recovers a receiver that falls silent.
#pragma once

#include <windows.h>

// Posted to the logging screen when the link to the receiver was lost, so
// the GPS fields are painted red by the thread that owns the screen.
#ifndef WM_GPS_LINK_LOST
#define WM_GPS_LINK_LOST (WM_USER + 26)
#endif

// Posted to the logging screen when the recovery could not reopen the port,
// with the Windows error code in wParam, so the box is shown by the thread
// that owns the screen; once per outage.
#ifndef WM_GPS_PORT_ERROR
#define WM_GPS_PORT_ERROR (WM_USER + 29)
#endif

extern HANDLE gGPSThread;
extern volatile LONG gGPSReaderRun;  // 1 while the reader may run
extern int gGPSReaderState;          // 2 while it runs, 1 once it ended
extern volatile LONG gGPSLinkLost;   // 1 while a recovery runs
extern int gGPSLinkWatchdogMs;       // silence that starts a recovery (3000)

// Sets the run flag and creates the reader suspended (the survey start
// resumes it last). Returns 0 when the thread cannot be made.
int CreateGPSReaderThread();

// Ends the run's reader: clears the run flag and closes the port, which
// wakes a blocked read, then waits for the thread (serving its hand-over
// meanwhile) and closes its handle. The reader closes a port a recovery
// reopened on its way out. Returns 0 when the thread did not end in time.
int StopGPSReader();

DWORD WINAPI GPSReaderThread(LPVOID);

// Handler of WM_GPS_PORT_ERROR: the port-error box for the GPS port.
LRESULT OnGPSPortError(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Marks the break, rings, has the GPS fields painted red and reopens the
// port. Runs on the reader thread; returns 0 when the reopen failed.
int HandleGPSLinkLoss();
