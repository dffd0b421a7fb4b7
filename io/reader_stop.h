// Ending a reader thread from the user-interface thread.
#pragma once

#include <windows.h>

// Waits up to ms for the thread to end while serving the messages it sends
// to this thread (a reader may be waiting in its hand-over to the logging
// screen); posted messages and input stay queued. Closes the handle and
// clears it when the thread ended; returns 1 then, 0 on the time-out.
int WaitForReaderEnd(HANDLE* thread, DWORD ms);
