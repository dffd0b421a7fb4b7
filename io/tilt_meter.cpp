/*
 * Runs the tilt meter: the port is opened with XON/XOFF pacing and given its output rate, then a
 * reader thread assembles '$' lines from it. A good line is copied to gTiltSentence and sent to
 * the logging screen, whose handler computes roll, pitch and antenna offsets, writes the tilt
 * record and draws the panel. While logging, a bad line is written raw. Two seconds without a good
 * line post a stale notice that paints the panel red. Stopping marks the port closed, closes it
 * and waits for the thread.
 */
#include "tilt_meter.h"

#include <cstdio>
#include <cwchar>

#include "datafile/datafile.h"
#include "gps_panel.h"
#include "map_view_services.h"
#include "reader_stop.h"
#include "logging_screen_services.h"
#include "serial_ports.h"
#include "settings/settings.h"

HANDLE gTiltPort = INVALID_HANDLE_VALUE;
HANDLE gTiltThread = nullptr;
// 0 until a reader first starts, 2 while one runs, 1 once it has ended.
int gTiltReaderState = 0;
// Written by the reader and read by the screen's handler, which empties it after use.
char gTiltSentence[TILT_SENTENCE_SIZE];
DWORD gTiltSentenceTick = 0;
double gTiltCorrectionFactor = 0.0;
double gTiltOffsetX = 0.0;
double gTiltOffsetY = 0.0;
double gTiltRoll = 0.0;
double gTiltPitch = 0.0;

namespace {

// Rates of the tilt baud index; 0 keeps the rate the driver reports.
DWORD TiltBaudRate(int index) {
  static const DWORD kRates[] = {CBR_4800, CBR_9600, CBR_19200, CBR_38400, CBR_57600, CBR_115200};
  // Index 1 gives 9600; an index outside 0-5 keeps the driver's rate through SetEightNoneOne.
  return index >= 0 && index < 6 ? kRates[index] : 0;
}

const DWORD kTiltStaleMs = 2000;

}  // namespace

int OpenTiltPort() {
  HANDLE port = OpenSerialPortByIndex(gTiltComPort);
  if (port == INVALID_HANDLE_VALUE) {
    WCHAR text[SERIAL_MESSAGE_CHARS];
    std::swprintf(text, SERIAL_MESSAGE_CHARS, L"Cannot open Tilt port COM%d", gTiltComPort + 1);
    ShowMessageBox(gFrameWnd, L"MESSAGEOK", L"Serial Port Issue", text);
    return 0;
  }
  // A read of one byte gives up after 10 ms of silence; a write may take 10 ms plus 10 ms per
  // byte.
  COMMTIMEOUTS timeouts = {10, 0, 10, 10, 10};
  SetCommTimeouts(port, &timeouts);
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  GetCommState(port, &dcb);
  SetEightNoneOne(&dcb, TiltBaudRate(gTiltBaudIndex));
  // The tilt meter paces itself with XON/XOFF in both directions.
  dcb.fOutX = 1;
  dcb.fInX = 1;
  SetCommState(port, &dcb);
  gTiltPort = port;
  return 1;
}

int SetTiltOutputRate(int rateIndex) {
  char command[16];
  int length = FormatTiltRateCommand(rateIndex, command, sizeof command);
  DWORD written = 0;
  if (!WriteFile(gTiltPort, command, static_cast<DWORD>(length), &written, nullptr)) return 0;
  char reply[48];
  int held = 0;
  // At most 40 reads of up to 10 ms each, so a silent meter gets about 400 ms; reading stops at
  // the reply's LF or on a failed read.
  for (int attempt = 0; attempt < 40; ++attempt) {
    char byte = 0;
    DWORD got = 0;
    if (!ReadFile(gTiltPort, &byte, 1, &got, nullptr)) break;
    if (got == 0) continue;
    if (held < static_cast<int>(sizeof reply) - 1) reply[held++] = byte;
    if (byte == '\n') break;
  }
  reply[held] = '\0';
  return TiltRateConfirmed(reply);
}

// How long a read may wait for the tilt meter's next byte: until the stale
// notice is due, and once it is shown, as long again. The reader sleeps
// between sentences instead of waking at every read time-out.
static DWORD WaitBeforeStaleNotice(DWORD lastGood, int staleShown) {
  if (staleShown) return kTiltStaleMs;
  const DWORD since = GetTickCount() - lastGood;
  return since <= kTiltStaleMs ? kTiltStaleMs + 1 - since : 0;
}

DWORD WINAPI TiltReaderThread(LPVOID) {
  TiltAssembly assembly;
  ResetSentenceAssembly(&assembly);
  // Marked running before the first read.
  gTiltReaderState = 2;
  DWORD lastGood = GetTickCount();
  int staleShown = 0;
  while (gTiltPort != INVALID_HANDLE_VALUE) {
    if (GetTickCount() - lastGood > kTiltStaleMs && !staleShown) {
      PostMessageW(gScreenLogWnd, WM_TILT_STALE, 0, 0);
      staleShown = 1;
    }
    unsigned char byte = 0;
    DWORD got = 0;
    BOOL ok = TRUE;
    // Drains bytes while they come; a read that ends with no byte, or fails, goes back to the
    // stale check.
    while ((ok = ReadPortByteWithin(gTiltPort, WaitBeforeStaleNotice(lastGood, staleShown), &byte, &got)) &&
           got == 1) {
      // Bytes that do not end a line only build it.
      if (!FeedTiltByte(&assembly, byte, GetTickCount())) continue;
      // The copy is what the handler and the raw record read, since the assembly is reset for the
      // next line.
      std::snprintf(gTiltSentence, sizeof gTiltSentence, "%s", assembly.text);
      gTiltSentenceTick = assembly.startTick;
      int good = TiltLineGood(assembly.text);
      ResetSentenceAssembly(&assembly);
      if (good) {
        lastGood = GetTickCount();
        staleShown = 0;
        // SendMessage blocks until the handler returns, so the next line cannot overwrite
        // gTiltSentence while it is read.
        SendMessageW(gScreenLogWnd, WM_TILT_READING, 0, 0);
      } else if (gLoggingState == LOG_LOGGING) {
        // A line that fails its check is kept in the data file, marked with a backslash.
        WriteRawLineRecord('\\', gTiltSentence);
      }
    }
    // A failed read, as after the stop closed the port, pauses before the loop checks the handle
    // again.
    if (!ok) Sleep(50);
  }
  gTiltReaderState = 1;
  return 0;
}

int StopTiltReader() {
  HANDLE port = gTiltPort;
  // Marked closed before CloseHandle, so the reader's loop ends at its next check.
  gTiltPort = INVALID_HANDLE_VALUE;
  if (port != INVALID_HANDLE_VALUE) CloseHandle(port);
  // Returns 1 at once when no reader thread was started.
  return WaitForReaderEnd(&gTiltThread, 3000);
}

LRESULT OnTiltReading(HWND, UINT, WPARAM, LPARAM) {
  // gTiltFieldA and gTiltFieldB are the field numbers of roll and pitch; a missing field reads as
  // 0.
  gTiltRoll = TiltAngle(gTiltSentence, gTiltFieldA);
  gTiltPitch = TiltAngle(gTiltSentence, gTiltFieldB);
  TiltAntennaOffsets(gTiltRoll, gTiltPitch, gGPSAntennaHeight, gTiltCorrectionFactor, &gTiltOffsetX, &gTiltOffsetY);
  if (gLoggingState == LOG_LOGGING) WriteTiltRecord(gTiltRoll, gTiltPitch, gTiltSentenceTick);
  const double angles[2] = {gTiltRoll, gTiltPitch};
  HDC hdc = GetDC(gScreenLogWnd);
  for (int i = 0; i < 2; ++i) {
    char text[GPS_PANEL_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%+0.2f", angles[i]);
    DrawGPSPanelText(hdc, &gTiltValueRects[i], text, 1, gBrushButtonFace);
  }
  ReleaseDC(gScreenLogWnd, hdc);
  // Emptied once used; the reader writes the next good line into it.
  gTiltSentence[0] = '\0';
  return 0;
}

LRESULT OnTiltStale(HWND, UINT, WPARAM, LPARAM) {
  HDC hdc = GetDC(gScreenLogWnd);
  // Only the value boxes are painted; the last angles stay in gTiltRoll and gTiltPitch.
  for (const RECT& field : gTiltValueRects) FillRect(hdc, &field, gBrushRed);
  ReleaseDC(gScreenLogWnd, hdc);
  return 0;
}
