// Build options that replace the frame readers: an instrument simulator that
// needs no port, and a reader of frames typed as text lines.
#include <cstdlib>
#include <cstring>

#include "instruments/ra31/ra31_family.h"
#include "ri61.h"
#include "ri61_externals.h"
#include "ri61_port.h"

#include "common/reading_hand_over.h"

namespace {

const DWORD kSimulatorPeriodMs = 52;
const DWORD kAnomalyCycleMs = 14000;

// High byte of channel i by the time into the 14-second anomaly cycle.
int SimulatedHighByte(DWORD msIntoCycle, int i) {
  if (msIntoCycle > kAnomalyCycleMs) return 55 - 5 * i;
  if (msIntoCycle > 13750) return 60 - 5 * i;
  if (msIntoCycle > 13250) return 80 - 5 * i;
  if (msIntoCycle > 13000) return 75 - 5 * i;
  return 50 - 5 * i;
}

void SendSimulatedReading() {
  if (gProduct == PRODUCT_RI61RE2)
    SendInstrumentReading(WM_RI61RE2_DUAL_READING);
  else
    SendInstrumentReading(WM_RI61_READING);
}

}  // namespace

void BuildRI61SimulatorFrame(unsigned char frame[13], DWORD msIntoCycle) {
  frame[0] = 'T';
  frame[1] = 0xFF;
  for (int i = 0; i < 4; ++i) {
    frame[2 + 2 * i] = static_cast<unsigned char>(SimulatedHighByte(msIntoCycle, i));
    // The noise spans more than a byte; keep its low eight bits.
    int low = static_cast<int>(std::rand() * 96.0 * 10.0 / 32767.0 + 105.0) + 8 * i;
    frame[3 + 2 * i] = static_cast<unsigned char>(low & 0xFF);
  }
  frame[10] = 11;
  frame[11] = 18;
  frame[12] = 'Q';
}

DWORD WINAPI RI61SimulatorThread(LPVOID) {
  DWORD cycleStart = GetTickCount();
  while (gRI61SimulatorRun == 1) {
    Sleep(kSimulatorPeriodMs);
    DWORD now = GetTickCount();
    unsigned char frame[13];
    BuildRI61SimulatorFrame(frame, now - cycleStart);
    if (now - cycleStart > kAnomalyCycleMs) cycleStart = now;
    std::memcpy(gRecordBuf, frame, 13);
    gRecordBuf[13] = 0;
    gLastDataTick = now;
    if (++gReadingCounter >= gRecordsPerMessage) {
      gReadingCounter = 0;
      SendInstrumentReading(WM_RI61_READING);
    }
  }
  return 0;
}

DWORD WINAPI RI61ASCIIReaderThread(LPVOID) {
  gInstrumentReaderState = 2;
  RA31LineScan scan;
  ResetRA31LineScan(&scan);
  unsigned char record[RA31_RECORD_BYTES + 1];
  HANDLE port;
  while ((port = gInstrumentPort) != INVALID_HANDLE_VALUE) {
    if (gRI61ResyncRequest == 1) {
      ResynchroniseRI61();
      continue;
    }
    unsigned char byte;
    if (gRI61ReadByte(port, &byte) <= 0) continue;
    // The same text lines as the RA31 family: 'T' and eleven bytes before a CR.
    if (FeedRA31LineByte(&scan, byte, RA31_RECORD_BYTES, record) != RA31_SCAN_RECORD) continue;
    std::memcpy(gRecordBuf, record, sizeof record);
    SendSimulatedReading();
    gLastDataTick = GetTickCount();
  }
  return 0;
}
