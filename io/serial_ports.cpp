#include "serial_ports.h"

#include "io_lock.h"

#include "common/product.h"
#include "settings/settings.h"

HANDLE gGPSPort = INVALID_HANDLE_VALUE;
HANDLE gInstrumentPort = INVALID_HANDLE_VALUE;

namespace {

DWORD GPSBaudRate(int index) {
  switch (index) {
    case 1: return CBR_9600;
    case 2: return CBR_19200;
    case 3: return CBR_38400;
    case 4: return CBR_57600;
    case 5: return CBR_115200;
    default: return CBR_4800;
  }
}

// The instrument's rates; 0 keeps the rate the driver reports.
DWORD InstrumentBaudRate(int index) {
  static const DWORD kRates[] = {CBR_9600, CBR_19200, CBR_38400, CBR_57600, CBR_115200};
  return index >= 0 && index < 5 ? kRates[index] : 0;
}

// The parity codes of the device control block are ordered none, odd, even;
// the setting lists none, even, odd.
BYTE GPSParity(int index) { return index == 1 ? EVENPARITY : index == 2 ? ODDPARITY : NOPARITY; }

// Binary mode without hardware or software flow control: the receivers and
// instruments stream on their own and never hold the line.
void SetBinaryWithoutFlowControl(DCB* dcb) {
  dcb->fBinary = 1;
  dcb->fOutxCtsFlow = 0;
  dcb->fOutxDsrFlow = 0;
  dcb->fOutX = 0;
  dcb->fInX = 0;
}

int SetUpGPSLine(HANDLE port) {
  COMMTIMEOUTS timeouts = {50, 0, 50, 10, 50};
  if (!SetCommTimeouts(port, &timeouts)) return 0;
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(port, &dcb)) return 0;
  dcb.BaudRate = GPSBaudRate(gGPSBaudIndex);
  dcb.Parity = GPSParity(gGPSParityIndex);
  dcb.ByteSize = gGPSDataBitsIndex == 0 ? 7 : 8;
  dcb.StopBits = gGPSStopBitsIndex == 1 ? TWOSTOPBITS : ONESTOPBIT;
  SetBinaryWithoutFlowControl(&dcb);
  dcb.fParity = dcb.Parity != NOPARITY ? 1 : 0;
  dcb.fDsrSensitivity = 0;
  dcb.fTXContinueOnXoff = 1;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  return SetCommState(port, &dcb) ? 1 : 0;
}

}  // namespace

void SetEightNoneOne(DCB* dcb, DWORD rate) {
  if (rate != 0) dcb->BaudRate = rate;
  dcb->ByteSize = 8;
  dcb->Parity = NOPARITY;
  dcb->StopBits = ONESTOPBIT;
  SetBinaryWithoutFlowControl(dcb);
}

HANDLE OpenSerialPortByIndex(int portIndex) {
  WCHAR name[SERIAL_PORT_NAME_CHARS];
  FormatSerialPortName(portIndex, name, SERIAL_PORT_NAME_CHARS);
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

BOOL ReadPortBytesWithin(HANDLE port, DWORD waitMs, unsigned char* bytes, DWORD count, DWORD* got) {
  COMMTIMEOUTS usual{};
  if (waitMs == 0 || !GetCommTimeouts(port, &usual)) return ReadFile(port, bytes, 1, got, nullptr);
  // The first byte ends the read at once, with whatever else has come; none
  // within waitMs is a time-out.
  COMMTIMEOUTS waiting = usual;
  waiting.ReadIntervalTimeout = MAXDWORD;
  waiting.ReadTotalTimeoutMultiplier = MAXDWORD;
  waiting.ReadTotalTimeoutConstant = waitMs < MAXDWORD ? waitMs : MAXDWORD - 1;
  SetCommTimeouts(port, &waiting);
  BOOL ok = ReadFile(port, bytes, count, got, nullptr);
  DWORD error = GetLastError();
  SetCommTimeouts(port, &usual);
  SetLastError(error);
  return ok;
}

BOOL ReadPortByteWithin(HANDLE port, DWORD waitMs, unsigned char* byte, DWORD* got) {
  return ReadPortBytesWithin(port, waitMs, byte, 1, got);
}

void CloseSerialPort(HANDLE* port) {
  if (*port == INVALID_HANDLE_VALUE) return;
  HANDLE closing = *port;
  *port = INVALID_HANDLE_VALUE;
  CloseHandle(closing);
}

int OpenGPSPort() {
  DWORD error = 0;
  if (OpenGPSPortQuietly(&error)) return 1;
  ReportSerialPortError(error, gGPSComPort, SERIAL_DEVICE_GPS);
  return 0;
}

int OpenGPSPortQuietly(DWORD* error) {
  HANDLE port = OpenSerialPortByIndex(gGPSComPort);
  if (port == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return 0;
  }
  SetupComm(port, 4096, 4096);
  if (!SetUpGPSLine(port)) {
    *error = GetLastError();
    CloseHandle(port);
    gGPSPort = INVALID_HANDLE_VALUE;
    return 0;
  }
  EscapeCommFunction(port, CLRRTS);
  EscapeCommFunction(port, SETDTR);
  DWORD errors = 0;
  COMSTAT status{};
  ClearCommError(port, &errors, &status);
  PurgeComm(port, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  gGPSPort = port;
  return 1;
}

namespace {

// The instrument port opened and set up, not yet handed to anyone.
HANDLE OpenAndSetUpInstrumentPort() {
  HANDLE port = OpenSerialPortByIndex(gInstrumentComPort);
  if (port == INVALID_HANDLE_VALUE) return port;
  SetInstrumentPortTimeouts(port);
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  GetCommState(port, &dcb);
  SetEightNoneOne(&dcb, InstrumentBaudRate(gInstrumentBaudIndex));
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  SetCommState(port, &dcb);
  return port;
}

// Guards the hand-over of gInstrumentPort between a reader that reopens it
// and the stop that takes it.
CRITICAL_SECTION* InstrumentPortLock() {
  static CRITICAL_SECTION* lock = NewCriticalSection();
  return lock;
}

// The failed handle a reader has closed to open the port again, until the
// new handle replaces it: a failed handle still holds the port's exclusive
// lock, so it goes first. gInstrumentPort keeps it meanwhile, so that the
// readers run on and the watchdog sees a port that fails, but it is closed
// already and the stop must not close it again. Under the lock.
HANDLE gClosedForReopen = INVALID_HANDLE_VALUE;

}  // namespace

void SetInstrumentPortTimeouts(HANDLE port) {
  // The RI61 family and the MG601 wait up to 20 ms for a byte, the others 10 ms.
  COMMTIMEOUTS timeouts = {0, gProduct < 0 ? 10u : 0u, 10, 10, 10};
  SetCommTimeouts(port, &timeouts);
}

int OpenInstrumentPort(int reportErrors) {
  HANDLE port = OpenAndSetUpInstrumentPort();
  if (port == INVALID_HANDLE_VALUE) {
    if (reportErrors) ReportSerialPortError(GetLastError(), gInstrumentComPort, SERIAL_DEVICE_INSTRUMENT);
    return 0;
  }
  gInstrumentPort = port;
  return 1;
}

int ReopenInstrumentPort(HANDLE failed) {
  EnterCriticalSection(InstrumentPortLock());
  const HANDLE current = gInstrumentPort;
  const bool ours = failed != INVALID_HANDLE_VALUE && current == failed;
  // A failed handle is closed once, by the first reopen that finds it; later
  // tries (this reader's, or another reader's that saw it fail) only open.
  const bool closeFailed = ours && gClosedForReopen != failed;
  if (closeFailed) gClosedForReopen = failed;
  LeaveCriticalSection(InstrumentPortLock());
  // Another reader has opened the port again, or the stop took it.
  if (!ours) return current != INVALID_HANDLE_VALUE ? 1 : 0;
  // Outside the lock: a stop meanwhile takes the port at once and the
  // readers end; the handle opened here is then closed again below.
  if (closeFailed) CloseHandle(failed);
  HANDLE port = OpenAndSetUpInstrumentPort();
  if (port == INVALID_HANDLE_VALUE) return 0;
  EnterCriticalSection(InstrumentPortLock());
  const bool running = gInstrumentPort == failed;
  if (running) {
    gInstrumentPort = port;
    gClosedForReopen = INVALID_HANDLE_VALUE;
  }
  LeaveCriticalSection(InstrumentPortLock());
  if (!running) CloseHandle(port);
  return running ? 1 : 0;
}

HANDLE TakeInstrumentPort() {
  EnterCriticalSection(InstrumentPortLock());
  HANDLE port = gInstrumentPort;
  gInstrumentPort = INVALID_HANDLE_VALUE;
  // A failed handle a reader closed to open the port again is no longer
  // the stop's to close.
  if (port == gClosedForReopen) port = INVALID_HANDLE_VALUE;
  gClosedForReopen = INVALID_HANDLE_VALUE;
  LeaveCriticalSection(InstrumentPortLock());
  return port;
}
