// The instrument readers' hand-over to the logging screen, and the time it
// spends waiting there. A reader sends each reading and waits until the
// logging screen's thread has handled it; while that thread is busy (a
// paint, a dialog opening, a loaded machine) the reader reads nothing and
// stamps nothing, though the instrument goes on talking into the port. That
// wait is the program's, not the instrument's: the watchdog counts silence
// only from the end of it.
#pragma once

#include <windows.h>

#include <atomic>

// Readings waiting on the user-interface thread now, and the tick at which
// the last such wait ended.
extern std::atomic<int> gHandOversWaiting;
extern std::atomic<DWORD> gLastHandOverEndTick;

// Held by an instrument reader for as long as its reading waits on the
// user-interface thread: a send not yet handled, or a full queue of posted
// readings.
class HandOverWait {
 public:
  HandOverWait();
  ~HandOverWait();
  HandOverWait(const HandOverWait&) = delete;
  HandOverWait& operator=(const HandOverWait&) = delete;
};

// The tick at which an instrument reader last took a byte from its port.
// A byte taken is no reading yet: the reader may stop between the two (a
// loaded machine), and its instrument has spoken meanwhile all the same.
extern std::atomic<DWORD> gLastInstrumentByteTick;

// Sends the instrument reading in gRecordBuf to the logging screen with this
// message and waits while its handler runs.
LRESULT SendInstrumentReading(UINT message);

// The tick from which the instrument counts as silent at `now`, given the
// reader's last stamp: `now` while a reading waits on the user-interface
// thread, else the later of the stamp and the end of the last such wait.
// A reader stuck anywhere else (a cable pulled mid-frame) stamps nothing
// and waits on nobody, so its silence counts from its last stamp.
DWORD InstrumentSilentSince(DWORD stamp, DWORD now);
