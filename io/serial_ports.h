// Opening and setting up the serial ports of a survey run (instrument, GPS
// receiver) and the one message that tells the operator an open failed.
#pragma once

#include <windows.h>

#include "common/app_globals.h"
#include "common/message_box.h"

// Port handles, INVALID_HANDLE_VALUE when closed. A reader ends when its
// handle is closed; whoever closes one sets it back right after CloseHandle.
extern HANDLE gGPSPort;
extern HANDLE gInstrumentPort;

// Device kinds named by the open-error message.
enum { SERIAL_DEVICE_GPS = 0, SERIAL_DEVICE_INSTRUMENT = 1, SERIAL_DEVICE_TILT = 2 };

enum { SERIAL_PORT_NAME_CHARS = 16, SERIAL_MESSAGE_CHARS = 256 };

// "COMn:" below port 10, "\\.\COMn" from 10 on; portIndex is the stored
// port number minus 1.
void FormatSerialPortName(int portIndex, WCHAR* name, int nameChars);

// Opens a port for exclusive synchronous reading and writing.
HANDLE OpenSerialPortByIndex(int portIndex);

// The open-error text for a Windows error code, the port index and the kind.
void FormatSerialPortError(DWORD errorCode, int portIndex, int deviceKind, WCHAR* text, int textChars);

// Shows the open-error box (caption "Serial Port") owned by the frame.
int ReportSerialPortError(DWORD errorCode, int portIndex, int deviceKind);

// Opens and sets up the GPS port; on any failure reports it, leaves no open
// handle and returns 0.
int OpenGPSPort();
// The same without the message: on failure the Windows error code is left in
// *error for the caller to report (the link recovery has the logging screen
// report the first failure of an outage, not every retry).
int OpenGPSPortQuietly(DWORD* error);

// The instrument port's read and write time-outs: a one-byte read returns
// after 20 ms (RI61 family, MG601) or 10 ms without a byte.
void SetInstrumentPortTimeouts(HANDLE port);

// Opens and sets up the instrument port; a failed open is reported only when
// reportErrors is nonzero (callers retry silently and report the last try).
int OpenInstrumentPort(int reportErrors);

// A port that failed under the readers (a pulled cable, an adapter that
// re-enumerated or reports a fault) opened again with the same settings and
// handed to the readers in place of `failed`, the handle a read failed on.
// The failed handle is closed first, as it holds the port's exclusive lock,
// and only once however many readers saw it fail; gInstrumentPort keeps it
// until the new handle replaces it, so the readers run on meanwhile. 1 when
// the readers have an open port again (this reopen's, or another reader's
// that came first); 0 when the port cannot be opened yet, or when the run
// stopped meanwhile (a handle opened is closed again and the readers end).
int ReopenInstrumentPort(HANDLE failed);
// Takes the instrument port from the readers at a stop (it is marked closed
// first, so a reopen never hands it back); the caller closes it.
// INVALID_HANDLE_VALUE when there is nothing to close, a failed handle a
// reader already closed to open the port again among them.
HANDLE TakeInstrumentPort();

// Eight data bits, no parity, one stop bit, binary, no flow control, at the
// rate given (0 keeps the driver's rate).
void SetEightNoneOne(DCB* dcb, DWORD rate);

// Closes a port and marks it closed.
void CloseSerialPort(HANDLE* port);

// Reads one byte as ReadFile does, but waits up to waitMs for it to come
// (0 keeps the port's own time-outs). A reader with nothing to do until its
// device speaks, or until a watchdog is due, sleeps through a silence this way
// instead of waking at every short read time-out; the port keeps its
// time-outs for every other read.
BOOL ReadPortByteWithin(HANDLE port, DWORD waitMs, unsigned char* byte, DWORD* got);

// The same for up to `count` bytes: the read ends as soon as any byte has
// come and brings every byte the port holds then (never waiting for more),
// so a reader takes a burst in one read. With waitMs 0 it reads one byte
// with the port's own time-outs, as ReadPortByteWithin does.
BOOL ReadPortBytesWithin(HANDLE port, DWORD waitMs, unsigned char* bytes, DWORD count, DWORD* got);
