// The one writer of the data file. The user-interface thread, the GPS reader
// and the tilt reader all record through it: one lock around every write and
// around opening and closing, every write checked, and what was written made
// durable by a background sync at least once a second rather than by a sync
// per record. The sync runs outside the lock, so no record waits for the
// disk; and the writer knows where the file ends, so a record costs one
// system call (the file is opened without sharing: only this writer changes
// it).
#include <cstring>
#include <mutex>

#include "datafile/datafile.h"
#include "datafile/datafile_report.h"
#include "datafile/file_io.h"

std::atomic<HANDLE> gDataFile{INVALID_HANDLE_VALUE};

// A critical section rather than a plain mutex: the platform never suspends
// a thread while it holds one, so a reader thread suspended mid-record can
// never leave the user-interface thread waiting for the lock.
static CRITICAL_SECTION sWriteLock;
static std::once_flag sWriteLockMade;

namespace {
struct WriteLockHold {
  WriteLockHold() {
    std::call_once(sWriteLockMade, [] { InitializeCriticalSection(&sWriteLock); });
    EnterCriticalSection(&sWriteLock);
  }
  ~WriteLockHold() { LeaveCriticalSection(&sWriteLock); }
  WriteLockHold(const WriteLockHold&) = delete;
  WriteLockHold& operator=(const WriteLockHold&) = delete;
};
}  // namespace
static bool sWriteFailed = false;  // recording to this file has stopped
static bool sUnsynced = false;     // written since the last sync
// Under the lock: the file's size, and whether the file pointer is there.
// Whatever moves the pointer elsewhere clears sAtEnd; the next write then
// looks for the end again.
static DWORD sEnd = 0;
static bool sAtEnd = false;

// Puts the file pointer at the end and takes note of it.
static bool SeekToEnd(HANDLE file) {
  sAtEnd = FileSeekEndAt(file, &sEnd) != FALSE;
  return sAtEnd;
}

// The sync thread: asleep until something is written, then syncs it
// kSyncPeriodMs later; its stop event ends either wait.
static HANDLE sSyncThread = nullptr;
static HANDLE sSyncStop = nullptr;

// Set by the write that makes the file unsynced (auto-reset). It lives as
// long as the program: writers may set it while no sync thread runs.
static HANDLE SyncWanted() {
  static const HANDLE wanted = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return wanted;
}

// A record waits at most this long, plus the sync before it and its own, to
// be on disk: a dead battery costs under a second of survey. Each sync costs
// the disk's flush, so there are no more of them than that needs.
static const DWORD kSyncPeriodMs = 750;

// The handle is taken under the lock and synced after it: writes go on
// meanwhile. A close cannot come between the two, as closing and reopening
// stop this thread first.
static void SyncIfWritten() {
  HANDLE file;
  {
    WriteLockHold hold;
    file = sUnsynced ? gDataFile.load() : INVALID_HANDLE_VALUE;
    sUnsynced = false;
  }
  if (file != INVALID_HANDLE_VALUE) FileSync(file);
}

// Stopping leaves the last writes to the close, which syncs them.
static DWORD WINAPI SyncLoop(LPVOID) {
  const HANDLE wakers[2] = {sSyncStop, SyncWanted()};
  while (WaitForMultipleObjects(2, wakers, FALSE, INFINITE) == WAIT_OBJECT_0 + 1 &&
         WaitForSingleObject(sSyncStop, kSyncPeriodMs) == WAIT_TIMEOUT) {
    // Whatever asked for a sync meanwhile is covered by this one: only a
    // write after it may ask again, or the thread would wait out a round
    // with nothing to sync.
    ResetEvent(SyncWanted());
    SyncIfWritten();
  }
  return 0;
}

// The first round is wanted at once: whatever was written before the thread
// ran is synced by it.
static void StartSyncThread() {
  if (sSyncThread || !SyncWanted()) return;
  sSyncStop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!sSyncStop) return;
  sSyncThread = CreateThread(nullptr, 0, SyncLoop, nullptr, 0, nullptr);
  if (!sSyncThread) {
    CloseHandle(sSyncStop);
    sSyncStop = nullptr;
    return;
  }
  SetEvent(SyncWanted());
}

static void StopSyncThread() {
  if (!sSyncThread) return;
  SetEvent(sSyncStop);
  WaitForSingleObject(sSyncThread, INFINITE);
  CloseHandle(sSyncThread);
  CloseHandle(sSyncStop);
  sSyncThread = nullptr;
  sSyncStop = nullptr;
}

// Under the write lock: records were written; the first since the last sync
// wakes the sync thread.
static void NoteUnsynced() {
  if (sUnsynced) return;
  sUnsynced = true;
  SetEvent(SyncWanted());
}

BOOL DataFileWrite(const char* records, DWORD length) {
  bool refused = false;
  {
    WriteLockHold hold;
    HANDLE file = gDataFile;
    if (file == INVALID_HANDLE_VALUE || sWriteFailed) return FALSE;
    // Always at the end, whatever a reader of the file did to the pointer.
    bool atEnd = sAtEnd || SeekToEnd(file);
    if (atEnd && FileWriteAll(file, records, length)) {
      sEnd += length;
      NoteUnsynced();
      return TRUE;
    }
    // The disk may have taken part of the records: the file goes back at once
    // to the last whole record before them, so nothing cut short stays in it.
    if (atEnd) sAtEnd = FileTruncateAt(file, sEnd) != FALSE;
    sWriteFailed = true;
    refused = true;
    FileSync(file);
  }
  // Outside the lock: the message box runs a modal loop in which handlers
  // may try to record again.
  if (refused) ReportDataFileWriteFailure();
  return FALSE;
}

static void CloseLocked() {
  HANDLE file = gDataFile;
  if (file == INVALID_HANDLE_VALUE) return;
  FileSync(file);
  FileClose(file);
  gDataFile = INVALID_HANDLE_VALUE;
  sUnsynced = false;
  sAtEnd = false;
}

// A write cut short by a crash or a power loss leaves part of a record at
// the end of the file; completing it with blanks and its LF keeps every
// later record at its place for the readers, which read by position.
static void CompleteTornRecord(HANDLE file) {
  DWORD size = 0;
  if (!FileSeekEndAt(file, &size) || gRecordLength <= 0) return;
  DWORD torn = size % static_cast<DWORD>(gRecordLength);
  if (torn == 0) return;
  char fill[DATAFILE_MAX_RECORD];
  DWORD missing = static_cast<DWORD>(gRecordLength) - torn;
  if (missing > sizeof fill) return;
  memset(fill, ' ', missing);
  fill[missing - 1] = '\n';
  FileWriteAll(file, fill, missing);
}

// A file opened for its append checks is only read until they pass; the
// sync thread starts when it is recorded into (DataFileCompleteLastRecord).
static BOOL OpenRecordingFile(const WCHAR* path, bool forRecording) {
  StopSyncThread();
  HANDLE file;
  DWORD openError = ERROR_SUCCESS;
  {
    WriteLockHold hold;
    CloseLocked();
    file = FileOpenForRecording(path);
    if (file == INVALID_HANDLE_VALUE) {
      openError = GetLastError();
    } else {
      if (forRecording) CompleteTornRecord(file);
      SeekToEnd(file);
      gDataFile = file;
      sWriteFailed = false;
      sUnsynced = false;
    }
  }
  // The operator is told why the file would not open: the lock's release
  // must not take the reason away.
  if (file == INVALID_HANDLE_VALUE) {
    SetLastError(openError);
    return FALSE;
  }
  if (forRecording) StartSyncThread();
  return TRUE;
}

BOOL DataFileOpen(const WCHAR* path) { return OpenRecordingFile(path, true); }

BOOL DataFileOpenForAppendChecks(const WCHAR* path) { return OpenRecordingFile(path, false); }

void DataFileCompleteLastRecord() {
  {
    WriteLockHold hold;
    HANDLE file = gDataFile;
    if (file == INVALID_HANDLE_VALUE) return;
    CompleteTornRecord(file);
    SeekToEnd(file);
  }
  StartSyncThread();
}

DWORD DataFileReadAt(DWORD offset, void* bytes, DWORD length) {
  WriteLockHold hold;
  HANDLE file = gDataFile;
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD read = 0;
  if (SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER)
    read = FileReadUpTo(file, bytes, length);
  // Appending continues at the end, whoever writes next.
  SeekToEnd(file);
  return read;
}

void DataFileClose() {
  StopSyncThread();
  WriteLockHold hold;
  CloseLocked();
}

// Outside the lock, as the background sync: a close meanwhile makes the
// sync fail on the closed handle, and the close has synced already.
BOOL DataFileSync() {
  HANDLE file;
  {
    WriteLockHold hold;
    file = gDataFile;
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    sUnsynced = false;
  }
  return FileSync(file);
}

BOOL DataFileWriteFailed() {
  WriteLockHold hold;
  return sWriteFailed;
}

BOOL DataFileTruncate() {
  WriteLockHold hold;
  HANDLE file = gDataFile;
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  sEnd = 0;
  sAtEnd = FileTruncateAt(file, 0) != FALSE;
  return sAtEnd;
}

BOOL DataFileRewind() {
  WriteLockHold hold;
  HANDLE file = gDataFile;
  sAtEnd = false;
  return file != INVALID_HANDLE_VALUE && FileSeekStart(file);
}

BOOL DataFileSize(DWORD* size) {
  WriteLockHold hold;
  HANDLE file = gDataFile;
  return file != INVALID_HANDLE_VALUE && FileSeekEndAt(file, size);
}
