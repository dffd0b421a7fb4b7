#include "gps_monitor.h"
#include "io_lock.h"

#include <cwchar>

#include "gps_reader.h"
#include "common/app_globals.h"
#include "common/message_box.h"
#include "reader_stop.h"
#include "serial_ports.h"

HWND gMonitorGPSWnd = nullptr;
volatile LONG gGPSMonitorPaused = 0;
volatile LONG gGPSMonitorClosing = 0;
int gGPSMonitorSilenceMs = 7000;

namespace {

CRITICAL_SECTION* QueueLock() {
  static CRITICAL_SECTION* lock = NewCriticalSection();
  return lock;
}

char gQueue[GPS_MONITOR_QUEUE][GPS_MONITOR_LINE_CHARS];
int gQueueFirst = 0;
int gQueueCount = 0;

const int kMonitorLineLimit = 200;

// Held while the reader swaps a failed port for a reopened one and while a
// command is written, so a command never goes to a handle being replaced.
CRITICAL_SECTION* PortLock() {
  static CRITICAL_SECTION* lock = NewCriticalSection();
  return lock;
}

// A pulled cable or a vanished Bluetooth link fails every read of the old
// handle: once the silence is listed the port is opened afresh, so the
// stream comes back when the receiver does.
int ReopenMonitorPort() {
  EnterCriticalSection(PortLock());
  CloseSerialPort(&gGPSPort);
  DWORD error = 0;
  int reopened = OpenGPSPortQuietly(&error);
  LeaveCriticalSection(PortLock());
  return reopened;
}

int IsThread(HANDLE thread) { return thread != nullptr && thread != INVALID_HANDLE_VALUE; }

}  // namespace

int FeedMonitorByte(SentenceAssembly* assembly, int* collecting, unsigned char byte) {
  if (byte == '$') {
    StartSentence(assembly, GetTickCount());
    *collecting = 1;
    return 0;
  }
  if (byte == '\n') {
    if (!*collecting || assembly->count == 0) return 0;
    *collecting = 0;
    if (assembly->text[assembly->count - 1] == '\r') assembly->text[--assembly->count] = '\0';
    return 1;
  }
  if (assembly->count > kMonitorLineLimit) {
    ResetSentenceAssembly(assembly);
    *collecting = 0;
  }
  if (*collecting) AppendSentenceByte(assembly, byte, kMonitorLineLimit);
  return 0;
}

void QueueMonitorLine(const char* line) {
  EnterCriticalSection(QueueLock());
  if (gQueueCount == GPS_MONITOR_QUEUE) {
    gQueueFirst = (gQueueFirst + 1) % GPS_MONITOR_QUEUE;
    --gQueueCount;
  }
  char* slot = gQueue[(gQueueFirst + gQueueCount) % GPS_MONITOR_QUEUE];
  int i = 0;
  for (; line[i] != '\0' && i < GPS_MONITOR_LINE_CHARS - 1; ++i) slot[i] = line[i];
  slot[i] = '\0';
  ++gQueueCount;
  LeaveCriticalSection(QueueLock());
  PostMessageW(gMonitorGPSWnd, WM_GPS_MONITOR_LINE, 0, 0);
}

int TakeMonitorLine(WCHAR* line, int lineChars) {
  EnterCriticalSection(QueueLock());
  int taken = gQueueCount > 0;
  if (taken) {
    const char* slot = gQueue[gQueueFirst];
    int i = 0;
    for (; slot[i] != '\0' && i < lineChars - 1; ++i) line[i] = static_cast<unsigned char>(slot[i]);
    line[i] = L'\0';
    gQueueFirst = (gQueueFirst + 1) % GPS_MONITOR_QUEUE;
    --gQueueCount;
  }
  LeaveCriticalSection(QueueLock());
  return taken;
}

DWORD WINAPI GPSMonitorThread(LPVOID) {
  SentenceAssembly assembly;
  ResetSentenceAssembly(&assembly);
  int collecting = 0;
  int portFailed = 0;
  DWORD lastLine = GetTickCount();
  // The thread ends when the port is closed under it or the close asks; a
  // port it could not reopen itself keeps it retrying.
  while (InterlockedCompareExchange(&gGPSMonitorClosing, 0, 0) == 0 &&
         (gGPSPort != INVALID_HANDLE_VALUE || portFailed)) {
    if (gGPSMonitorPaused == 1) {
      Sleep(50);
      continue;
    }
    unsigned char byte = 0;
    DWORD got = 0;
    BOOL ok = ReadFile(gGPSPort, &byte, 1, &got, nullptr);
    if (ok && got == 1) {
      if (FeedMonitorByte(&assembly, &collecting, byte)) {
        QueueMonitorLine(assembly.text);
        ResetSentenceAssembly(&assembly);
        lastLine = GetTickCount();
      }
    } else {
      if (!ok) portFailed = 1;
      Sleep(10);  // a port that fails at once is not read in a tight loop
    }
    if (GetTickCount() - lastLine > static_cast<DWORD>(gGPSMonitorSilenceMs)) {
      QueueMonitorLine("NO DATA");
      ResetSentenceAssembly(&assembly);
      collecting = 0;
      lastLine = GetTickCount();
      if (portFailed && ReopenMonitorPort()) portFailed = 0;
    }
  }
  return 0;
}

int StartGPSMonitor() {
  if (!OpenGPSPort()) return 0;
  InterlockedExchange(&gGPSMonitorClosing, 0);
  gGPSThread = CreateThread(nullptr, 0, GPSMonitorThread, nullptr, 0, nullptr);
  if (gGPSThread == nullptr) {
    CloseSerialPort(&gGPSPort);
    return 0;
  }
  return 1;
}

int FormatGPSCommand(const WCHAR* text, char* bytes, int size) {
  int n = 0;
  for (; text[n] != L'\0' && n < size - 3 && n < GPS_COMMAND_CHARS - 1; ++n)
    bytes[n] = static_cast<char>(text[n] & 0xFF);
  bytes[n++] = '\r';
  bytes[n++] = '\n';
  bytes[n] = '\0';
  return n;
}

int SendGPSCommand(const WCHAR* text) {
  char bytes[GPS_COMMAND_CHARS + 3];
  int length = FormatGPSCommand(text, bytes, sizeof bytes);
  if (gGPSMonitorPaused != 1) {
    InterlockedExchange(&gGPSMonitorPaused, 1);
    Sleep(2);
  }
  EnterCriticalSection(PortLock());
  PurgeComm(gGPSPort, PURGE_TXCLEAR);
  Sleep(2);
  PurgeComm(gGPSPort, PURGE_RXCLEAR);
  Sleep(2);
  DWORD written = 0;
  BOOL ok = WriteFile(gGPSPort, bytes, static_cast<DWORD>(length), &written, nullptr);
  LeaveCriticalSection(PortLock());
  InterlockedExchange(&gGPSMonitorPaused, 0);
  return ok && written == static_cast<DWORD>(length) ? 1 : 0;
}

int CloseGPSMonitorPort() {
  if (!IsThread(gGPSThread)) gGPSThread = nullptr;
  // A reader whose reopen failed runs on without a port, retrying.
  if (gGPSPort == INVALID_HANDLE_VALUE && gGPSThread == nullptr) return 1;
  InterlockedExchange(&gGPSMonitorClosing, 1);
  EnterCriticalSection(PortLock());
  CancelIoEx(gGPSPort, nullptr);
  LeaveCriticalSection(PortLock());
  if (gGPSThread != nullptr) CancelSynchronousIo(gGPSThread);
  if (!WaitForReaderEnd(&gGPSThread, 7000)) {
    ShowMessageBox(gFrameWnd, L"MESSAGEOK", L"Serial Port",
                  L"The GPS port (cable or Bluetooth connection) cannot be closed. Please exit and re-start the "
                  L"program.");
    return 0;
  }
  PurgeComm(gGPSPort, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  CloseSerialPort(&gGPSPort);
  InterlockedExchange(&gGPSMonitorClosing, 0);
  return 1;
}
