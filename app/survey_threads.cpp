// The reader threads of a run: suspending and resuming them once each, and
// ending them with their port so that no reader outlives its run.
#include "app/survey_neighbours.h"
#include "app/survey_run.h"
#include "io/serial_ports.h"

namespace {

// Which reader threads this run has suspended; a thread is suspended at most
// once, so one resume always lets it run again.
struct SuspendedReader {
  HANDLE thread;
  bool suspended;
};
SuspendedReader gSuspended[4] = {};

SuspendedReader* SlotOf(HANDLE thread, bool create) {
  for (SuspendedReader& s : gSuspended)
    if (s.thread == thread) return &s;
  if (!create) return nullptr;
  for (SuspendedReader& s : gSuspended)
    if (!s.suspended) {
      s.thread = thread;
      return &s;
    }
  return nullptr;
}

bool ValidThread(HANDLE thread) { return thread != INVALID_HANDLE_VALUE && thread != nullptr; }

}  // namespace

void SuspendReaderOnce(HANDLE thread) {
  if (!ValidThread(thread)) return;
  SuspendedReader* slot = SlotOf(thread, true);
  if (!slot || slot->suspended) return;
  SuspendThread(thread);
  slot->suspended = true;
}

void ResumeReaderOnce(HANDLE thread) {
  if (!ValidThread(thread)) return;
  SuspendedReader* slot = SlotOf(thread, false);
  if (!slot || !slot->suspended) return;
  ResumeThread(thread);
  slot->suspended = false;
  slot->thread = nullptr;
}

// A thread started suspended counts as suspended by the run.
void NoteReaderStartedSuspended(HANDLE thread) {
  SuspendedReader* slot = SlotOf(thread, true);
  if (slot) slot->suspended = true;
}

void JoinReaderThread(HANDLE* thread) {
  if (!ValidThread(*thread)) {
    *thread = nullptr;
    return;
  }
  ResumeReaderOnce(*thread);
  if (!WaitForReaderEnd(thread, SURVEY_JOIN_TIMEOUT_MS)) {
    // A reader that never came back cannot be waited for forever; its port
    // is already closed, so it reads nothing more.
    CloseHandle(*thread);
    *thread = nullptr;
  }
}

void EndInstrumentReaders() {
  // The readers test the global handle on every pass: marking it closed
  // first ends their loops (and keeps a reader's reopen from handing it
  // back), and cancelling their read wakes them.
  gSimulatorRunning = 0;
  HANDLE port = TakeInstrumentPort();
  if (port != INVALID_HANDLE_VALUE) CancelIoEx(port, nullptr);
  gRI61PollReady = 0;
  if (gRI61PollEvent) SetEvent(gRI61PollEvent);
  JoinReaderThread(&gInstrumentThread);
  JoinReaderThread(&gRI61WheelThread);
  if (port != INVALID_HANDLE_VALUE) CloseHandle(port);
  if (gRI61PollEvent) {
    CloseHandle(gRI61PollEvent);
    gRI61PollEvent = nullptr;
  }
  gInstrumentReaderState = 0;
}
