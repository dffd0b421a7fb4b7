// Port names and the message that tells the operator a port would not open.
#include <cwchar>

#include "serial_ports.h"

// Index 0 gives "COM1:"; from index 9 (COM10) the "\\.\COMn" device form is used, which Windows
// needs for ports above COM9.
void FormatSerialPortName(int portIndex, WCHAR* name, int nameChars) {
  int number = portIndex + 1;
  std::swprintf(name, static_cast<std::size_t>(nameChars), number < 10 ? L"COM%d:" : L"\\\\.\\COM%d", number);
}

void FormatSerialPortError(DWORD errorCode, int portIndex, int deviceKind, WCHAR* text, int textChars) {
  // One time-out text per device kind, in the order SERIAL_DEVICE_GPS, SERIAL_DEVICE_INSTRUMENT,
  // SERIAL_DEVICE_TILT, each taking the port number.
  static const WCHAR* const kTimeoutTexts[3] = {
      L"COM%d - A timeout occurred while waiting for a response from the GNSS/RTS (disconnected or powered off, "
      L"port open but the device not streaming, incorrect settings: baud rate, parity, etc., faulty cabling).",
      L"COM%d - A timeout occurred while waiting for a response from the instrument (disconnected or powered off, "
      L"port open but the device not streaming, or faulty cabling).",
      L"COM%d - A timeout occurred while waiting for a response from the Tiltmeter (disconnected or powered off, "
      L"port open but the device not streaming, incorrect settings: baud rate, parity, etc., faulty cabling)."};
  std::size_t size = static_cast<std::size_t>(textChars);
  // Texts show the port as the operator numbers it: index 2 appears as COM3.
  int number = portIndex + 1;
  switch (errorCode) {
    case ERROR_FILE_NOT_FOUND:
      std::swprintf(text, size, L"Port COM%d does not exists", number);
      return;
    case ERROR_ACCESS_DENIED:
      std::swprintf(text, size, L"COM%d is already open by another process, or insufficient permission is provided",
                    number);
      return;
    case ERROR_SHARING_VIOLATION:
      std::swprintf(text, size, L"COM%d is in use by other process", number);
      return;
    case ERROR_SEM_TIMEOUT:
      // A time-out for a device kind outside 0-2 breaks out to the generic text with its error
      // number.
      if (deviceKind >= 0 && deviceKind < 3) {
        std::swprintf(text, size, kTimeoutTexts[deviceKind], number);
        return;
      }
      break;
    default:
      break;
  }
  // Any other code falls here: code 87 on index 2 reads "Port COM3 cannot be open - Error #87.
  // ...".
  std::swprintf(text, size,
                L"Port COM%d cannot be open - Error #%d. For a full list, see Windows System Error Codes.", number,
                static_cast<int>(errorCode));
}

int ReportSerialPortError(DWORD errorCode, int portIndex, int deviceKind) {
  WCHAR text[SERIAL_MESSAGE_CHARS];
  FormatSerialPortError(errorCode, portIndex, deviceKind, text, SERIAL_MESSAGE_CHARS);
  // Returns ShowMessageBox's result for the OK box, after the box is dismissed.
  return ShowMessageBox(gFrameWnd, L"MESSAGEOK", L"Serial Port", text);
}

