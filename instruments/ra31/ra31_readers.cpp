// The RA31-family reader threads. Each reads the instrument port a byte at a
// time, cuts records out of the stream and hands them to the logging
// screen: the RA31-VE2, RI38 and DI34-3 readers queue a copy of each record
// and post, the RI38-VI2 reader sends and waits for its handler. A reader
// ends when the port handle becomes -1.
#include <cstring>

#include "ra31_family.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_externals.h"
#include "instruments/ri61/ri61_port.h"
#include "instruments/shared/port_recovery.h"

#include "common/reading_hand_over.h"

int gRI38WaitEventReader = 0;

namespace {

const DWORD kDetectLimitMs = 2000;

// How long a reader sleeps at most between records waiting for the
// instrument to speak. Closing the port or losing its device ends the wait
// at once: the bound only keeps a sleep from being endless.
const DWORD kIdleWaitMs = 1000;

struct ReaderPort {
  HANDLE handle;
  PortRecovery recovery;
  // Between records, or after a read that brought nothing: the next read
  // sleeps until the instrument's next byte instead of waking at every read
  // time-out until it comes.
  bool idle;
};

void PurgeBoth(HANDLE port) {
  PurgeComm(port, PURGE_TXCLEAR);
  PurgeComm(port, PURGE_RXCLEAR);
}

ReaderPort StartReaderPort() {
  ReaderPort port{gInstrumentPort, {}, true};
  StartPortRecovery(&port.recovery);
  return port;
}

bool PortOpen(ReaderPort* port) {
  port->handle = gInstrumentPort;
  return port->handle != INVALID_HANDLE_VALUE;
}

// A read failed: the cable was pulled or the adapter went away or reports a
// fault. The port is opened again with its settings (at most every
// kPortReopenPeriodMs) and the records flow again once the instrument is
// back; the watchdog reports the silence meanwhile. The new handle waits
// for received characters as the first did: a reader that waits for that
// event would wait for ever on a handle with no event set.
void RecoverPort(ReaderPort* port, RA31LineScan* scan) {
  if (!TryReopenPort(&port->recovery)) return;
  ResetRA31LineScan(scan);
  PurgeBoth(gInstrumentPort);
  SetCommMask(gInstrumentPort, EV_RXCHAR);
}

// One byte: 1 with a byte, 0 without (a time-out or a failed read).
int ReadByte(ReaderPort* port, RA31LineScan* scan, unsigned char* byte) {
  if (PortLost(port->recovery)) {
    RecoverPort(port, scan);
    return 0;
  }
  int got = port->idle ? gRI61ReadByteWithin(port->handle, kIdleWaitMs, byte) : gRI61ReadByte(port->handle, byte);
  if (got < 0) NotePortFailed(&port->recovery, port->handle);
  port->idle = got != 1;
  return got == 1 ? 1 : 0;
}

void CountSound(int* counter, int every, bool wanted) {
  if (!wanted) return;
  if (++*counter >= every) {
    *counter = 0;
    PlaySoundW(L"SOUND_RESULT", gInstance, SND_RESOURCE | SND_ASYNC | SND_NOSTOP);
  }
}

bool Logging() { return gAudioTicks == 1 && gLoggingState == LOG_LOGGING; }

// One more record towards the next message; true when it is due.
bool MessageDue() {
  if (++gReadingCounter < gRecordsPerMessage) return false;
  gReadingCounter = 0;
  return true;
}

UINT MessageOfProduct(bool eventReader) {
  if (eventReader) return WM_RA31_READING;
  switch (gProduct) {
    case PRODUCT_RA31: return WM_RA31_READING;
    case PRODUCT_RI38: return WM_RI38_READING;
    case PRODUCT_DI34: return WM_DI34_READING;
    default: return 0;
  }
}

// Queues the record with its tick and posts its message. A full queue (a
// screen far behind) holds the reader until there is room: the instrument's
// bytes wait in the port meanwhile, and the watchdog does not count the
// wait as the instrument's silence.
void PostRecord(UINT message, const unsigned char* record, int length, DWORD tick) {
  if (!PushRA31Record(record, length, tick)) {
    HandOverWait wait;
    do {
      if (gInstrumentPort == INVALID_HANDLE_VALUE) return;
      Sleep(2);
    } while (!PushRA31Record(record, length, tick));
  }
  if (!PostMessageW(gScreenLogWnd, message, 0, 0)) DropNewestRA31Record();
}

DWORD RunLineReader(bool eventReader) {
  int soundCount = 0;
  gReadingCounter = 0;
  if (gProduct != PRODUCT_RI38) gRecordBufLen = RA31_RECORD_BYTES;
  int length = gRecordBufLen == RI38_SHORT_RECORD ? RI38_SHORT_RECORD : RA31_RECORD_BYTES;
  RA31LineScan scan;
  ResetRA31LineScan(&scan);
  ReaderPort port = StartReaderPort();
  if (PortOpen(&port)) {
    PurgeBoth(port.handle);
    SetCommMask(port.handle, EV_RXCHAR);
  }
  unsigned char record[RA31_RECORD_BYTES + 1];
  while (PortOpen(&port)) {
    if (eventReader && !PortLost(port.recovery)) {
      DWORD events = 0;
      WaitCommEvent(port.handle, &events, nullptr);
    }
    unsigned char byte;
    if (!ReadByte(&port, &scan, &byte)) continue;
    int result = FeedRA31LineByte(&scan, byte, length, record);
    if (result == RA31_SCAN_REJECTED) {
      // A record not starting with 'T' still counts towards the next message.
      MessageDue();
      continue;
    }
    if (result != RA31_SCAN_RECORD) continue;
    port.idle = true;
    DWORD now = GetTickCount();
    gLastRecordTick = now;
    std::memcpy(gRecordBuf, record, static_cast<size_t>(length) + 1);
    if (!eventReader) {
      gLastDataTick = now;
      CountSound(&soundCount, 6, Logging() && gTriggerMode != SURVEY_MANUAL);
    }
    if (!MessageDue()) continue;
    if (UINT message = MessageOfProduct(eventReader)) PostRecord(message, record, length, now);
  }
  return 0;
}

}  // namespace

DWORD WINAPI RA31FamilyReaderThread(LPVOID) { return RunLineReader(false); }

DWORD WINAPI RI38EventReaderThread(LPVOID) { return RunLineReader(true); }

DWORD WINAPI RI38VI2ReaderThread(LPVOID) {
  int soundCount = 0;
  gRecordBufLen = RI38VI2_RECORD_BYTES;
  RA31LineScan scan;
  ResetRA31LineScan(&scan);
  ReaderPort port = StartReaderPort();
  if (PortOpen(&port)) PurgeBoth(port.handle);
  unsigned char frame[RI38VI2_RECORD_BYTES + 1];
  while (PortOpen(&port)) {
    unsigned char byte;
    if (!ReadByte(&port, &scan, &byte)) continue;
    if (FeedRI38VI2FrameByte(&scan, byte, frame) != RA31_SCAN_RECORD) continue;
    port.idle = true;
    DWORD now = GetTickCount();
    gLastRecordTick = now;
    std::memcpy(gRecordBuf, frame, sizeof frame);
    gLastDataTick = now;
    CountSound(&soundCount, 10, Logging());
    // The reader waits for its handler, so gRecordBuf is never overwritten
    // under it.
    if (MessageDue()) SendInstrumentReading(WM_RI38VI2_READING);
  }
  return 0;
}

int DetectRI38RecordLength() {
  gRecordBufLen = RI38_SHORT_RECORD;
  DWORD start = GetTickCount();
  DelayMs(10);
  RI38LengthScan scan;
  ResetRI38LengthScan(&scan);
  int found = 0;
  HANDLE port = gInstrumentPort;
  // A line being counted may finish past the limit: its own 1000 ms bound it.
  while (!found && (GetTickCount() - start < kDetectLimitMs || scan.counting)) {
    unsigned char byte;
    int got = gRI61ReadByte(port, &byte);
    DWORD now = GetTickCount();
    if (got == 1)
      found = FeedRI38LengthByte(&scan, byte, now);
    else
      ExpireRI38LengthCount(&scan, now);
  }
  if (!found) return 0;
  gRecordBufLen = found;
  gReadingPeriodMs = found == RI38_SHORT_RECORD ? 72.0 : 91.0;
  int perRecord = static_cast<int>(gReadingInterval * 1000.0 / gReadingPeriodMs + 0.5);
  gReadingsPerRecord = perRecord < 1 ? 1 : perRecord;
  return 1;
}
