// The RI61 reader threads. Each reads the instrument port a byte at a time,
// finds frames, and hands each one to the logging screen with SendMessageW:
// the reader waits while the handler decodes gRecordBuf, so the buffer is
// never overwritten under it. A reader ends when the port handle becomes -1.
#include <cstring>

#include "ri61.h"
#include "ri61_externals.h"
#include "ri61_port.h"

#include "instruments/shared/port_recovery.h"

#include "common/build_switches.h"
#include "common/reading_hand_over.h"

HANDLE gRI61PollEvent = nullptr;
std::atomic<int> gRI61PollReady{0};
std::atomic<int> gRI61ResyncRequest{0};
int gRI61PollIntervalMs = 100;
std::atomic<int> gRI61ReplyTimeoutMs{111};
std::atomic<int> gInstrumentReaderState{0};
std::atomic<int> gSoundEveryN{1};
std::atomic<int> gReadingCounter{0};
std::atomic<int> gRecordsPerMessage{1};
HANDLE gRI61WheelThread = nullptr;

namespace {

// The wheel reader has nothing to do until the wheel turns: it waits up to
// this long for each byte (closing the port ends the wait at once).
const DWORD kWheelWaitMs = 1000;

bool PortOpen(HANDLE* port) {
  *port = gInstrumentPort;
  return *port != INVALID_HANDLE_VALUE;
}

void HandOver(const unsigned char frame[15]) { std::memcpy(gRecordBuf, frame, 15); }

bool Recording() { return gAudioTicks == 1 && gLoggingState == LOG_LOGGING; }

// Counts a frame and plays the result sound every n-th one.
void CountSound(int* counter, int every, bool wanted) {
  if (!wanted) return;
  if (++*counter >= every) {
    *counter = 0;
    PlaySoundW(L"SOUND_RESULT", gInstance, SND_RESOURCE | SND_ASYNC | SND_NOSTOP);
  }
}

void WaitForPoll() {
  int timeout = gRI61ReplyTimeoutMs;
  if (gRI61PollEvent)
    WaitForSingleObject(gRI61PollEvent, static_cast<DWORD>(timeout > 0 ? timeout : 1));
  else
    Sleep(static_cast<DWORD>(timeout > 0 ? timeout : 1));
}

void PollDone() {
  gRI61PollReady = 1;
  if (gRI61PollEvent) ResetEvent(gRI61PollEvent);
  gRI61ResyncRequest = 0;
}

// The stream reader's message for the product.
void SendStreamReading() {
  switch (gProduct) {
    case PRODUCT_RI61DI2:
      SendInstrumentReading(WM_RI61_READING);
      break;
    case PRODUCT_RI61RE2:
      if (gRepaintNumbersOnce == 1) {
        HDC hdc = gNumbersWnd ? GetDC(gNumbersWnd) : nullptr;
        if (hdc) {
          FillRect(hdc, &gNumbersPanelRect, SharedWhiteBrush());
          DrawNumbersLabels(hdc);
          ReleaseDC(gNumbersWnd, hdc);
        }
        gRepaintNumbersOnce = 0;
      }
      SendInstrumentReading(gSensorCount != 0 ? WM_RI61RE2_DUAL_READING : WM_RI61RE2_READING);
      break;
    default:
      break;
  }
}

// What each reader thread keeps: its frame detector, its sound counter and
// the state of its port.
struct RI61Reader {
  RI61FrameScan scan;
  unsigned char frame[15];
  int letterSet;
  int soundCount;
  PortRecovery port;  // a read failed: the device went away or reports a fault
};

void StartReader(RI61Reader* reader, int letterSet) {
  gInstrumentReaderState = 2;
  ResetRI61FrameScan(&reader->scan);
  reader->letterSet = letterSet;
  reader->soundCount = 0;
  StartPortRecovery(&reader->port);
}

// A read that failed: the port's device went away.
const int kPortFailed = -2;

// Reads one byte and feeds it to the detector: a RI61_SCAN_ result, -1 when
// the read brought nothing, kPortFailed when the port failed. With waitMs
// the read waits that long for the byte instead of the port's time-out.
int ReadFrameByte(RI61Reader* reader, HANDLE port, DWORD waitMs = 0) {
  unsigned char byte;
  int got = waitMs > 0 ? gRI61ReadByteWithin(port, waitMs, &byte) : gRI61ReadByte(port, &byte);
  if (got < 0) {
    NotePortFailed(&reader->port, port);
    return kPortFailed;
  }
  if (got == 0) return -1;
  // Wheel frames come only when the wheel turns; any frame end shows that
  // the instrument is alive.
  if (reader->letterSet == RI61_LETTERS_WHEEL && byte == RI61_FRAME_END && reader->scan.index + 1 >= 14)
    gLastDataTick = GetTickCount();
  return FeedRI61FrameByte(&reader->scan, byte, reader->letterSet, reader->frame);
}

// How long the stream reader may wait for the instrument's next byte: until
// its silence would count as a break for the watchdog. Frames come well
// within that, so the reader sleeps from one to the next instead of waking at
// every read time-out. Once the instrument has been silent that long, reads
// have the port's short time-out again, so the reader takes up the
// watchdog's resync request as soon as it is made.
DWORD WaitBeforeSilenceIsABreak() {
  const DWORD silent = GetTickCount() - gLastDataTick;
  const DWORD allowed = gConnTimeoutMs > 0 ? static_cast<DWORD>(gConnTimeoutMs) : 0;
  return silent < allowed ? allowed - silent : 0;
}

// The port failed under the reader: a pulled cable, or an adapter that
// re-enumerated or reports a fault. Until it is back the port is opened again
// with the same settings, at most once every kPortReopenPeriodMs, and handed
// to the readers; then the instrument is woken with the handshake of the
// reader's mode (second character 'X', or 'W' for the wheel). True once it
// answered: the readings flow again, and the watchdog counts from now. A
// port that opens but an instrument that does not answer yet is left to the
// watchdog's resynchronisation, as any silent instrument.
bool RecoverPort(RI61Reader* reader, char mode) {
  if (!TryReopenPort(&reader->port)) return false;
  ResetRI61FrameScan(&reader->scan);
  if (HandshakeRI61('H', mode) != 1) return false;
  gLastDataTick = GetTickCount();
  gRI61ResyncRequest = 0;
  return true;
}

}  // namespace

DWORD WINAPI RI61PolledReaderThread(LPVOID) {
  RI61Reader reader;
  StartReader(&reader, RI61_LETTERS_PLAIN);
  gRI61PollReady = 1;
  bool wait = true;
  HANDLE port;
  while (PortOpen(&port)) {
    if (PortLost(reader.port)) {
      if (RecoverPort(&reader, 'X')) {
        PollDone();
        wait = true;
      }
      continue;
    }
    if (gRI61ResyncRequest == 1) {
      gRI61PollReady = 0;
      ResynchroniseRI61();
      if (gRI61PollEvent) ResetEvent(gRI61PollEvent);
      gRI61PollReady = 1;
      continue;
    }
    if (wait) {
      WaitForPoll();
      wait = false;
      continue;
    }
    switch (ReadFrameByte(&reader, port)) {
      case RI61_SCAN_MORE:
        break;
      case RI61_SCAN_REJECTED:
        PollDone();
        wait = true;
        break;
      case RI61_SCAN_FRAME:
        HandOver(reader.frame);
        gLastRecordTick = GetTickCount();
        SendInstrumentReading(WM_RI61_READING);
        PollDone();
        CountSound(&reader.soundCount, gSoundEveryN, Recording() && gTriggerMode == SURVEY_AUTO);
        break;
      default:  // nothing read, a buffer restart or a lone end byte
        wait = true;
        break;
    }
  }
  gInstrumentReaderState = 1;
  return 0;
}

namespace {

// A frame the stream reader found: handed over, every n-th one sent.
void TakeStreamFrame(RI61Reader* reader) {
  HandOver(reader->frame);
  // Stamped before the hand-over: the handler records this tick with the
  // reading, which is the time of this frame, not of the one before it
  // (in a burst that one may be from before Go, or long ago).
  DWORD now = GetTickCount();
  gLastDataTick = now;
  if (++gReadingCounter >= gRecordsPerMessage) {
    gReadingCounter = 0;
    gLastRecordTick = now;
    SendStreamReading();
    gRI61ResyncRequest = 0;
  }
  CountSound(&reader->soundCount, 9, Recording() && gTriggerMode == SURVEY_AUTO);
}

// A byte read while the stream reader resynchronises: the instrument may
// still be streaming (it was only late, or the reader was), and its frames
// are readings like any other.
void TakeStreamByteWhileResyncing(void* context, unsigned char byte) {
  RI61Reader* reader = static_cast<RI61Reader*>(context);
  if (FeedRI61FrameByte(&reader->scan, byte, reader->letterSet, reader->frame) == RI61_SCAN_FRAME)
    TakeStreamFrame(reader);
}

}  // namespace

DWORD WINAPI RI61StreamReaderThread(LPVOID) {
  RI61Reader reader;
  StartReader(&reader, RI61_LETTERS_PLAIN);
  const RI61ByteSink keepFrames = {TakeStreamByteWhileResyncing, &reader};
  HANDLE port;
  while (PortOpen(&port)) {
    if (PortLost(reader.port)) {
      RecoverPort(&reader, 'X');
      continue;
    }
    if (gRI61ResyncRequest == 1) {
      ResynchroniseRI61(&keepFrames);
      continue;
    }
    int result = ReadFrameByte(&reader, port, WaitBeforeSilenceIsABreak());
    if (result == RI61_SCAN_REJECTED) gRI61ResyncRequest = 0;
    if (result == RI61_SCAN_FRAME) TakeStreamFrame(&reader);
  }
  return 0;
}

DWORD WINAPI RI61WheelReaderThread(LPVOID) {
  RI61Reader reader;
  StartReader(&reader, RI61_LETTERS_WHEEL);
  HANDLE port;
  while (PortOpen(&port)) {
    if (PortLost(reader.port)) {
      RecoverPort(&reader, 'W');
      continue;
    }
    int result = ReadFrameByte(&reader, port, kWheelWaitMs);
    if (result == RI61_SCAN_REJECTED) gRI61PollReady = 1;
    if (result != RI61_SCAN_FRAME) continue;
    HandOver(reader.frame);
    SendInstrumentReading(WM_RI61_READING);
    CountSound(&reader.soundCount, gSoundEveryN, Recording());
  }
  gInstrumentReaderState = 1;
  return 0;
}
