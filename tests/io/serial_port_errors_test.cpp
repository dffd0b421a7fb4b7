/*
 * Checks the operator-facing texts for serial port failures. FormatSerialPortError turns a system
 * error code, a zero-based port index and a device kind into a message that names the port one
 * higher. ReportSerialPortError shows that text in one message box, which the box recorder
 * captures. FormatSerialPortName builds the name a port is opened by.
 */
#include <gtest/gtest.h>

#include <string>

#include "message_box_recorder.h"
#include "io/serial_ports.h"

namespace {

// Fills a fixed buffer of SERIAL_MESSAGE_CHARS and returns it as a wstring, so the comparison sees
// the text only up to its terminator.
std::wstring ErrorText(DWORD code, int portIndex, int kind) {
  WCHAR text[SERIAL_MESSAGE_CHARS];
  FormatSerialPortError(code, portIndex, kind, text, SERIAL_MESSAGE_CHARS);
  return text;
}

TEST(SerialPortErrors, TextsNameThePortTheOperatorChose) {
  const struct {
    DWORD code;
    int portIndex;
    int kind;
    const wchar_t* text;
  } cases[] = {
      {2, 0, SERIAL_DEVICE_GPS, L"Port COM1 does not exists"},
      {5, 2, SERIAL_DEVICE_INSTRUMENT,
       L"COM3 is already open by another process, or insufficient permission is provided"},
      {32, 11, SERIAL_DEVICE_GPS, L"COM12 is in use by other process"},
      {121, 4, SERIAL_DEVICE_GPS,
       L"COM5 - A timeout occurred while waiting for a response from the GNSS/RTS (disconnected or powered off, "
       L"port open but the device not streaming, incorrect settings: baud rate, parity, etc., faulty cabling)."},
      {121, 4, SERIAL_DEVICE_INSTRUMENT,
       L"COM5 - A timeout occurred while waiting for a response from the instrument (disconnected or powered "
       L"off, port open but the device not streaming, or faulty cabling)."},
      {121, 4, SERIAL_DEVICE_TILT,
       L"COM5 - A timeout occurred while waiting for a response from the Tiltmeter (disconnected or powered off, "
       L"port open but the device not streaming, incorrect settings: baud rate, parity, etc., faulty cabling)."},
      {1167, 3, SERIAL_DEVICE_GPS,
       L"Port COM4 cannot be open - Error #1167. For a full list, see Windows System Error Codes."},
  };
  // Every index is zero-based: 0 names COM1 and 11 names COM12. Only code 121 changes its text
  // with the device kind, and the instrument text leaves out the settings hint. Code 1167 gets the
  // general text, which carries the number itself.
  for (const auto& c : cases) EXPECT_EQ(ErrorText(c.code, c.portIndex, c.kind), c.text) << c.code;
  // Every text fits the message box's buffer.
  for (const auto& c : cases) EXPECT_LT(std::wstring(c.text).size(), static_cast<std::size_t>(SERIAL_MESSAGE_CHARS));
}

TEST(SerialPortErrors, ReportShowsOneBoxCaptionedSerialPort) {
  // The count is read first, so the check holds however many boxes earlier tests showed.
  int before = gRecordedBoxCount;
  ReportSerialPortError(32, 8, SERIAL_DEVICE_GPS);
  EXPECT_EQ(gRecordedBoxCount, before + 1);
  EXPECT_EQ(gRecordedBoxCaption, L"Serial Port");
  EXPECT_EQ(gRecordedBoxText, L"COM9 is in use by other process");
}

TEST(SerialPortErrors, PortNamesSwitchFormAtTen) {
  WCHAR name[SERIAL_PORT_NAME_CHARS];
  FormatSerialPortName(8, name, SERIAL_PORT_NAME_CHARS);
  EXPECT_EQ(std::wstring(name), L"COM9:");
  FormatSerialPortName(9, name, SERIAL_PORT_NAME_CHARS);
  EXPECT_EQ(std::wstring(name), L"\\\\.\\COM10");
  FormatSerialPortName(254, name, SERIAL_PORT_NAME_CHARS);
  EXPECT_EQ(std::wstring(name), L"\\\\.\\COM255");
}

}  // namespace
