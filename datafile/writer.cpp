// The one writer of the data file. The user-interface thread, the GPS reader
// and the tilt reader all record through it: one lock around every write and
// around opening and closing, every write checked, and what was written made
// durable by a background sync at least once a second rather than by a sync
// per record.
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "datafile/datafile.h"
#include "datafile/datafile_report.h"
#include "datafile/file_io.h"

std::atomic<HANDLE> gDataFile{INVALID_HANDLE_VALUE};

static std::mutex sWriteLock;
static bool sWriteFailed = false;  // recording to this file has stopped
static bool sUnsynced = false;     // written since the last sync

static std::mutex sSyncLock;
static std::condition_variable sSyncWake;
static std::thread sSyncThread;
static bool sSyncStop = false;

// Sync four times a second while there is something new: a dead battery
// then costs well under a second of survey.
static const std::chrono::milliseconds kSyncPeriod(250);

static void SyncIfWritten() {
  std::lock_guard<std::mutex> hold(sWriteLock);
  HANDLE file = gDataFile;
  if (sUnsynced && file != INVALID_HANDLE_VALUE) FileSync(file);
  sUnsynced = false;
}

static void SyncLoop() {
  std::unique_lock<std::mutex> hold(sSyncLock);
  while (!sSyncStop) {
    sSyncWake.wait_for(hold, kSyncPeriod);
    hold.unlock();
    SyncIfWritten();
    hold.lock();
  }
}

static void StartSyncThread() {
  if (sSyncThread.joinable()) return;
  sSyncStop = false;
  sSyncThread = std::thread(SyncLoop);
}

static void StopSyncThread() {
  if (!sSyncThread.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(sSyncLock);
    sSyncStop = true;
  }
  sSyncWake.notify_all();
  sSyncThread.join();
}

BOOL DataFileWrite(const char* records, DWORD length) {
  bool refused = false;
  {
    std::lock_guard<std::mutex> hold(sWriteLock);
    HANDLE file = gDataFile;
    if (file == INVALID_HANDLE_VALUE || sWriteFailed) return FALSE;
    // Always at the end, whatever a reader of the file did to the pointer.
    if (FileSeekEnd(file) && FileWriteAll(file, records, length)) {
      sUnsynced = true;
      return TRUE;
    }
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
}

// A write the disk cut short leaves part of a record at the end of the
// file; completing it with blanks and its LF keeps every later record at
// its place for the readers, which read by position.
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

BOOL DataFileOpen(const WCHAR* path) {
  StopSyncThread();
  {
    std::lock_guard<std::mutex> hold(sWriteLock);
    CloseLocked();
    HANDLE file = FileOpenForRecording(path);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    CompleteTornRecord(file);
    FileSeekEnd(file);
    gDataFile = file;
    sWriteFailed = false;
    sUnsynced = false;
  }
  StartSyncThread();
  return TRUE;
}

void DataFileClose() {
  StopSyncThread();
  std::lock_guard<std::mutex> hold(sWriteLock);
  CloseLocked();
}

BOOL DataFileSync() {
  std::lock_guard<std::mutex> hold(sWriteLock);
  HANDLE file = gDataFile;
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  sUnsynced = false;
  return FileSync(file);
}

BOOL DataFileWriteFailed() {
  std::lock_guard<std::mutex> hold(sWriteLock);
  return sWriteFailed;
}

BOOL DataFileRewind() {
  std::lock_guard<std::mutex> hold(sWriteLock);
  HANDLE file = gDataFile;
  return file != INVALID_HANDLE_VALUE && FileSeekStart(file);
}
