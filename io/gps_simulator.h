// The GPS simulator of the simulator build: canned sentences once a second
// in place of a receiver, so the program can be shown without one.
#pragma once

#include <windows.h>

// Thread entry; runs while gGPSReaderRun is 1.
DWORD WINAPI GPSSimulatorThread(LPVOID);

// The canned sentences of one cycle, the GGA stamped with the given time of
// day (seconds) and every checksum right. Returns how many (at most max).
int MakeSimulatorSentences(int secondOfDay, char sentences[][128], int max);
