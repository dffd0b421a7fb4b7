// Opening and setting up the serial ports of a survey run (instrument, GPS
// receiver) and the one message that tells the operator an open failed.
#pragma once

#include <windows.h>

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

// Opens and sets up the instrument port; a failed open is reported only when
// reportErrors is nonzero (callers retry silently and report the last try).
int OpenInstrumentPort(int reportErrors);

// Closes a port and marks it closed.
void CloseSerialPort(HANDLE* port);

// The shared message box for the serial layer: caption and text, "MESSAGEOK",
// owned by the frame window. Returns the box's result.
int ShowSerialPortMessage(const WCHAR* caption, const WCHAR* text);
