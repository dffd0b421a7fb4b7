// A reader's instrument port after a read failed on it (a pulled cable, an
// adapter gone or reporting a fault), until the port is open again. Every
// instrument reader recovers its port this way.
#pragma once

#include <windows.h>

// How often a reader tries to open a port again whose device went away.
inline constexpr DWORD kPortReopenPeriodMs = 250;

struct PortRecovery {
  HANDLE failed;     // the handle a read failed on; INVALID_HANDLE_VALUE while the port reads
  DWORD lastReopen;  // tick of the last try to open the port again
};

// A port that reads; should it fail, the first try to open it again comes
// at once.
void StartPortRecovery(PortRecovery* recovery);

inline bool PortLost(const PortRecovery& recovery) { return recovery.failed != INVALID_HANDLE_VALUE; }

// A read failed on `port`. The reader must remember this handle, not read
// gInstrumentPort again: by its next try another reader may have opened the
// port again, and that handle is not to be closed as failed.
void NotePortFailed(PortRecovery* recovery, HANDLE port);

// Opens the port again once a reopen period has passed since the last try,
// else sleeps a little (the reader loops back here meanwhile). True once the
// readers have an open port again: the reader then starts a fresh assembly.
bool TryReopenPort(PortRecovery* recovery);
