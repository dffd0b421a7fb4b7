// The GPS monitor's reader and port: the raw NMEA stream listed line by line
// for the operator, who may pause it and send commands to the receiver. The
// monitor window lists what arrives here.
#pragma once

#include <windows.h>

#include "sentence_assembly.h"

// Posted to the monitor window when lines wait in the monitor's queue.
#ifndef WM_GPS_MONITOR_LINE
#define WM_GPS_MONITOR_LINE (WM_USER + 28)
#endif

enum { GPS_MONITOR_LINE_CHARS = 256, GPS_MONITOR_QUEUE = 64, GPS_COMMAND_CHARS = 100 };

extern HWND gMonitorGPSWnd;
extern volatile LONG gGPSMonitorPaused;   // 1: the reader idles
extern volatile LONG gGPSMonitorClosing;  // 1 while the port is being closed
extern int gGPSMonitorSilenceMs;          // silence that lists "NO DATA" (7000)

// Line collection of the monitor: from a '$' to the LF, a CR before the LF
// dropped, more than 200 characters dropped whole. Returns 1 when a line is
// complete in assembly->text.
int FeedMonitorByte(SentenceAssembly* assembly, int* collecting, unsigned char byte);

// Queue of listed lines between the reader and the window (oldest dropped
// when the window falls behind).
void QueueMonitorLine(const char* line);
// Takes the oldest waiting line, widened without sign extension; 0 when none.
int TakeMonitorLine(WCHAR* line, int lineChars);

DWORD WINAPI GPSMonitorThread(LPVOID);

// Opens the GPS port and starts the monitor's reader; 0 when the port did
// not open (the port error was shown).
int StartGPSMonitor();

// The operator's command as sent: its characters narrowed to 8 bits, CR LF
// after them. Returns the byte count.
int FormatGPSCommand(const WCHAR* text, char* bytes, int size);

// Sends a command with the reader paused and the port purged; 0 when the
// write failed, so the operator can be told.
int SendGPSCommand(const WCHAR* text);

// Stops the reader (cancelling its read) and closes the port. When the
// reader does not end within 7 s the operator is told to restart and the
// port stays open; returns 0 then.
int CloseGPSMonitorPort();
