// The RI38-4 reader and simulator threads. The instrument streams frames
// unpolled; the reader assembles them byte by byte, stamps each one and
// hands it to the logging screen with SendMessageW, so gRecordBuf stays
// still while the handler reads it. A reader ends when the port handle
// becomes -1; a port whose device went away is opened again.
#include <cstdlib>
#include <cstring>

#include "common/app_globals.h"
#include "common/reading_hand_over.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_port.h"
#include "io/serial_ports.h"
#include "instruments/shared/port_read_loop.h"
#include "ri384.h"
#include "settings/settings.h"

int gRI384ModemStatusPort = 0;
int gRI384ModemStatus = 0;
int (*gRI384ReadByte)(HANDLE port, unsigned char* byte) = ReadRI61PortByte;

namespace {

const DWORD kSimulatorPeriodMs = 200;

bool PortOpen(HANDLE* port) {
  *port = gInstrumentPort;
  return *port != INVALID_HANDLE_VALUE;
}

void StartReaderState() {
  gInstrumentReaderState = 2;
  gRecordBufLen = RI384_FRAME_BYTES;
}

void PollModemStatus(HANDLE port) {
  if (gRI384ModemStatusPort == 0 || gRI384ModemStatusPort != gInstrumentComPort + 1) return;
  DWORD status = 0;
  gRI384ModemStatus = GetCommModemStatus(port, &status) ? static_cast<int>(status) : 0;
}

void HandOver(const unsigned char frame[RI384_FRAME_BYTES + 1]) {
  std::memcpy(gRecordBuf, frame, RI384_FRAME_BYTES + 1);
  unsigned char status = static_cast<unsigned char>(gRecordBuf[1]);
  if (gRI384ModemStatus > 0) status = static_cast<unsigned char>(status + RI384_STATUS_MODEM);
  if (gKeyHeld > 0) status = static_cast<unsigned char>(status + RI384_STATUS_KEY);
  gRecordBuf[1] = static_cast<char>(status);
  SendInstrumentReading(WM_RI384_READING);
}

int PseudoRandom() { return std::rand(); }

}  // namespace

DWORD WINAPI RI384ReaderThread(LPVOID) {
  StartReaderState();
  RI384FrameScan scan;
  ResetRI384FrameScan(&scan, gRI384InputMode == RI384_INPUT_SHORT ? RI384_SHORT_FRAME_BYTES : RI384_FRAME_BYTES);
  unsigned char frame[RI384_FRAME_BYTES + 1];
  ReadInstrumentPort(
      PollModemStatus, [](HANDLE port, unsigned char* byte) { return gRI384ReadByte(port, byte); },
      [&](unsigned char byte) {
        if (FeedRI384FrameByte(&scan, byte, frame) != RI384_SCAN_FRAME) return false;
        gLastRecordTick = GetTickCount();
        HandOver(frame);
        ResetRI384FrameScan(&scan, scan.frameLength);
        return true;
      },
      [&] { ResetRI384FrameScan(&scan, scan.frameLength); });
  gInstrumentReaderState = 1;
  return 0;
}

DWORD WINAPI RI384SimulatorThread(LPVOID) {
  StartReaderState();
  HANDLE port;
  if (PortOpen(&port)) {
    PurgeComm(port, PURGE_TXCLEAR | PURGE_RXCLEAR);
    SetCommMask(port, EV_RXCHAR);
  }
  unsigned char frame[RI384_FRAME_BYTES + 1];
  while (PortOpen(&port)) {
    gLastRecordTick = GetTickCount();
    BuildRI384SimulatorFrame(frame, PseudoRandom);
    frame[RI384_FRAME_BYTES] = 0;
    std::memcpy(gRecordBuf, frame, sizeof frame);
    gLastDataTick = GetTickCount();
    SendInstrumentReading(WM_RI384_READING);
    Sleep(kSimulatorPeriodMs);
  }
  gInstrumentReaderState = 1;
  return 0;
}
