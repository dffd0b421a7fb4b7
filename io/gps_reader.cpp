#include "gps_reader.h"
#include "io_lock.h"

#include "gps_sentence_routing.h"
#include "gps_simulator.h"
#include "datafile/datafile.h"
#include "logging_screen_services.h"
#include "reader_stop.h"
#include "serial_ports.h"
#include "settings/settings.h"

HANDLE gGPSThread = nullptr;
volatile LONG gGPSReaderRun = 0;
int gGPSReaderState = 0;
volatile LONG gGPSLinkLost = 0;
int gGPSLinkWatchdogMs = 3000;

namespace {

// Failed reopens since the link was lost; only the first is reported, so a
// receiver left unplugged does not bring a new box every few seconds.
int gReopenFailures = 0;

CRITICAL_SECTION* PortLock() {
  static CRITICAL_SECTION* lock = NewCriticalSection();
  return lock;
}

// Takes the port out of gGPSPort, so that exactly one of the stop, the
// recovery and the reader's own exit closes it.
void ClosePortOnce() {
  EnterCriticalSection(PortLock());
  HANDLE port = gGPSPort;
  gGPSPort = INVALID_HANDLE_VALUE;
  LeaveCriticalSection(PortLock());
  if (port == INVALID_HANDLE_VALUE) return;
  for (DWORD start = GetTickCount(); !CloseHandle(port) && GetTickCount() - start < 500;) Sleep(10);
}

void WriteSentence(const GPSRecordWrite& write) {
  if (write.set == GPS_RECORD_GOOD)
    WriteSentenceRecords(write.text, write.tick, '@', '#', '!', write.flag);
  else
    WriteSentenceRecords(write.text, write.tick, '?', '"', '!', write.flag);
}

void CarryOut(const GPSLineActions& actions) {
  if (actions.message != 0 && actions.messageFirst) SendMessageW(gScreenLogWnd, actions.message, 0, 0);
  for (int i = 0; i < actions.writeCount; ++i) WriteSentence(actions.writes[i]);
  if (actions.message != 0 && !actions.messageFirst) SendMessageW(gScreenLogWnd, actions.message, 0, 0);
}

// How long a read may wait for the receiver's next byte: until the link
// watchdog is due (more than gGPSLinkWatchdogMs after the last sentence).
// The reader sleeps through the gaps between fixes instead of waking at every
// read time-out, and the watchdog still runs the moment it is due.
DWORD WaitBeforeLinkWatchdog() {
  const DWORD silent = GetTickCount() - gLastSentenceTick;
  const DWORD due = static_cast<DWORD>(gGPSLinkWatchdogMs) + 1;
  return silent < due ? due - silent : 0;
}

void TakeLine(GPSAssembly* assembly) {
  GPSRunState run{gLoggingState == LOG_LOGGING, gTriggerMode == SURVEY_MANUAL, gGPSRecordAll, gNMEAType};
  GPSLineActions actions;
  RouteGPSLine(assembly->text, assembly->startTick, GetTickCount(), &run, &actions);
  // The records to write point into the assembled line: clear it only after.
  CarryOut(actions);
  ResetSentenceAssembly(assembly);
}

}  // namespace

int CreateGPSReaderThread() {
  // The run flag is set before the thread exists, so a stop that comes
  // first is never overwritten by the thread's start.
  InterlockedExchange(&gGPSReaderRun, 1);
#ifdef ZOZOZ_GPS_SIMULATOR
  LPTHREAD_START_ROUTINE entry = GPSSimulatorThread;
#else
  LPTHREAD_START_ROUTINE entry = GPSReaderThread;
#endif
  gGPSThread = CreateThread(nullptr, 0, entry, nullptr, CREATE_SUSPENDED, nullptr);
  if (gGPSThread == nullptr) {
    InterlockedExchange(&gGPSReaderRun, 0);
    return 0;
  }
  return 1;
}

int StopGPSReader() {
  InterlockedExchange(&gGPSReaderRun, 0);
  ClosePortOnce();
  return WaitForReaderEnd(&gGPSThread, 3000);
}

int HandleGPSLinkLoss() {
  if (gLoggingState == LOG_LOGGING) WriteCommentRecord(L"GPS CONN BRK", 'X');
  if (gDisconnectAlarm == 1) PlaySoundW(L"SOUND_RING", nullptr, SND_RESOURCE | SND_ASYNC | SND_NOSTOP);
  PostMessageW(gScreenLogWnd, WM_GPS_LINK_LOST, 0, 0);
  ClosePortOnce();
  int reopened = 0;
  // After a stop the port stays closed; a stop that comes while the port
  // reopens ends the reader, which closes the port on its way out.
  if (gGPSReaderRun == 1) {
    DWORD error = 0;
    reopened = OpenGPSPortQuietly(&error);
    if (!reopened && gReopenFailures == 0) PostMessageW(gScreenLogWnd, WM_GPS_PORT_ERROR, error, 0);
    gReopenFailures = reopened ? 0 : gReopenFailures + 1;
  }
  InterlockedExchange(&gGPSLinkLost, 0);
  return reopened;
}

LRESULT OnGPSPortError(HWND, UINT, WPARAM wParam, LPARAM) {
  ReportSerialPortError(static_cast<DWORD>(wParam), gGPSComPort, SERIAL_DEVICE_GPS);
  return 0;
}

DWORD WINAPI GPSReaderThread(LPVOID) {
  GPSAssembly assembly;
  ResetSentenceAssembly(&assembly);
  gReopenFailures = 0;
  SetCommMask(gGPSPort, EV_RXCHAR | EV_BREAK);
  gGPSReaderState = 2;
  gLastSentenceTick = GetTickCount();
  while (gGPSReaderRun == 1) {
    if (GetTickCount() - gLastSentenceTick > static_cast<DWORD>(gGPSLinkWatchdogMs) && gGPSLinkLost == 0) {
      InterlockedExchange(&gGPSLinkLost, 1);
      HandleGPSLinkLoss();
      gLastSentenceTick = GetTickCount();
    }
    // A read takes the burst that has come (a sentence or more) at once;
    // its bytes are then fed one by one, each stamped with the time it was
    // taken.
    unsigned char bytes[256];
    DWORD got = 0;
    BOOL ok = TRUE;
    while (gGPSReaderRun == 1 &&
           (ok = ReadPortBytesWithin(gGPSPort, WaitBeforeLinkWatchdog(), bytes, sizeof bytes, &got)) && got > 0) {
      for (DWORD i = 0; i < got && gGPSReaderRun == 1; ++i)
        if (FeedGPSByte(&assembly, bytes[i], GetTickCount())) TakeLine(&assembly);
    }
    // A closed or vanished port fails at once: wait as a silent one would.
    if (!ok) Sleep(50);
    SetCommMask(gGPSPort, EV_RXCHAR | EV_BREAK);
  }
  ClosePortOnce();
  gGPSReaderState = 1;
  return 0;
}
