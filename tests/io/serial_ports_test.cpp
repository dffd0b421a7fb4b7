// The GPS and instrument ports opened through the platform's serial layer on
// an emulated receiver, the boxes a failed open shows, and the read that
// waits for a silent device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "common/product.h"
#include "devsim.h"
#include "pty_link.h"
#include "io/gps_sentence_assembly.h"
#include "message_box_recorder.h"
#include "io/serial_ports.h"
#include "sentence_helpers.h"
#include "settings/settings.h"

namespace {

// Reads the port byte by byte, as the GPS reader does, until a sentence
// with a good checksum arrives or the attempts run out.
std::string FirstGoodSentence(HANDLE port) {
  GPSAssembly assembly;
  ResetSentenceAssembly(&assembly);
  for (int attempt = 0; attempt < 20000; ++attempt) {
    unsigned char byte = 0;
    DWORD got = 0;
    if (!ReadFile(port, &byte, 1, &got, nullptr)) return "";
    if (got == 0 || !FeedGPSByte(&assembly, byte, GetTickCount())) continue;
    if (JudgeGPSLine(assembly.text, 1) == GPS_LINE_ACCEPTED) return assembly.text;
    ResetSentenceAssembly(&assembly);
  }
  return "";
}

TEST(SerialPorts, GPSPortReadsTheReceiverAndIsExclusive) {
  UseFreshRoot();
  devsim::GPSOptions options;
  options.port = 12;  // COM12 opens through the "\\.\COM12" form
  options.rateHz = 10.0;
  std::string error;
  devsim::Device* device = devsim::StartGPS(options, &error);
  ASSERT_NE(device, nullptr) << error;
  gGPSComPort = 11;
  gGPSBaudIndex = 0;
  ASSERT_EQ(OpenGPSPort(), 1);
  EXPECT_NE(gGPSPort, INVALID_HANDLE_VALUE);
  EXPECT_EQ(FirstGoodSentence(gGPSPort).substr(0, 3), "$GP");

  HANDLE first = gGPSPort;
  gGPSPort = INVALID_HANDLE_VALUE;
  int boxes = gRecordedBoxCount;
  EXPECT_EQ(OpenGPSPort(), 0);  // a second open of the same port
  EXPECT_EQ(gRecordedBoxCount, boxes + 1);
  EXPECT_EQ(gRecordedBoxText, L"COM12 is in use by other process");
  EXPECT_EQ(gGPSPort, INVALID_HANDLE_VALUE);
  CloseSerialPort(&first);
  EXPECT_EQ(first, INVALID_HANDLE_VALUE);

  gInstrumentComPort = 11;
  EXPECT_EQ(OpenInstrumentPort(0), 1);  // free again once closed
  CloseSerialPort(&gInstrumentPort);
  devsim::Stop(device);
}

TEST(SerialPorts, GPSSettingsReachTheLine) {
  UseFreshRoot();
  devsim::GPSOptions options;
  options.port = 3;
  std::string error;
  devsim::Device* device = devsim::StartGPS(options, &error);
  ASSERT_NE(device, nullptr) << error;
  gGPSComPort = 2;
  const struct {
    int baud, parity, dataBits, stopBits;
    DWORD rate;
    BYTE parityCode, byteSize, stopCode;
  } cases[] = {
      {0, 0, 1, 0, CBR_4800, NOPARITY, 8, ONESTOPBIT},       {1, 1, 0, 1, CBR_9600, EVENPARITY, 7, TWOSTOPBITS},
      {5, 2, 1, 0, CBR_115200, ODDPARITY, 8, ONESTOPBIT},    {7, 3, 1, 2, CBR_4800, NOPARITY, 8, ONESTOPBIT},
  };
  for (const auto& c : cases) {
    gGPSBaudIndex = c.baud;
    gGPSParityIndex = c.parity;
    gGPSDataBitsIndex = c.dataBits;
    gGPSStopBitsIndex = c.stopBits;
    ASSERT_EQ(OpenGPSPort(), 1);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    ASSERT_TRUE(GetCommState(gGPSPort, &dcb));
    EXPECT_EQ(dcb.BaudRate, c.rate) << c.baud;
    EXPECT_EQ(dcb.Parity, c.parityCode) << c.parity;
    EXPECT_EQ(dcb.fParity, c.parityCode != NOPARITY ? 1u : 0u) << c.parity;
    EXPECT_EQ(dcb.ByteSize, c.byteSize) << c.dataBits;
    EXPECT_EQ(dcb.StopBits, c.stopCode) << c.stopBits;
    EXPECT_EQ(dcb.fOutX, 0u);
    EXPECT_EQ(dcb.fRtsControl, static_cast<DWORD>(RTS_CONTROL_DISABLE));
    EXPECT_EQ(dcb.fDtrControl, static_cast<DWORD>(DTR_CONTROL_ENABLE));
    CloseSerialPort(&gGPSPort);
  }
  devsim::Stop(device);
}

TEST(SerialPorts, AMissingPortIsReportedOnlyWhenAsked) {
  UseFreshRoot();
  gGPSComPort = 199;
  int boxes = gRecordedBoxCount;
  EXPECT_EQ(OpenGPSPort(), 0);
  EXPECT_EQ(gGPSPort, INVALID_HANDLE_VALUE);
  EXPECT_EQ(gRecordedBoxText, L"Port COM200 does not exists");
  gInstrumentComPort = 199;
  EXPECT_EQ(OpenInstrumentPort(0), 0);  // the silent tries
  EXPECT_EQ(gRecordedBoxCount, boxes + 1);
  EXPECT_EQ(OpenInstrumentPort(1), 0);  // the reporting try
  EXPECT_EQ(gRecordedBoxCount, boxes + 2);
  EXPECT_EQ(gInstrumentPort, INVALID_HANDLE_VALUE);
}

// A reader waiting for its device: a byte that came later than the port's
// own 20 ms time-out is still taken, silence ends the read once the wait is
// over (not before), a line that went away fails the read at once, and every
// other read keeps the port's own time-outs.
TEST(SerialPorts, AWaitingReadSleepsThroughSilenceUpToItsWait) {
  UseFreshRoot();
  devsim::PtyLink line;
  std::string error;
  ASSERT_TRUE(devsim::OpenPtyLink(9, &line, &error)) << error;
  gProduct = PRODUCT_RI61DI2;
  gInstrumentComPort = 8;
  ASSERT_EQ(OpenInstrumentPort(0), 1);
  COMMTIMEOUTS usual{};
  ASSERT_TRUE(GetCommTimeouts(gInstrumentPort, &usual));
  unsigned char byte = 0;
  DWORD got = 0;

  std::thread late([&line] {
    Sleep(150);
    devsim::WriteToLine(&line, "B");
  });
  EXPECT_TRUE(ReadPortByteWithin(gInstrumentPort, 10000, &byte, &got));
  late.join();
  EXPECT_EQ(got, 1u);
  EXPECT_EQ(byte, 'B');

  DWORD start = GetTickCount();
  EXPECT_TRUE(ReadPortByteWithin(gInstrumentPort, 150, &byte, &got));
  EXPECT_EQ(got, 0u);
  EXPECT_GE(GetTickCount() - start, 150u);

  // A burst is taken whole by one waiting read, and the read never waits
  // for more than what came.
  devsim::WriteToLine(&line, "$GPGGA,1*00\r\n");
  unsigned char burst[64];
  DWORD taken = 0;
  start = GetTickCount();
  while (taken < 13 && ReadPortBytesWithin(gInstrumentPort, 10000, burst + taken, sizeof burst - taken, &got) && got > 0)
    taken += got;
  EXPECT_EQ(std::string(reinterpret_cast<char*>(burst), taken), "$GPGGA,1*00\r\n");
  EXPECT_LT(GetTickCount() - start, 5000u);

  COMMTIMEOUTS after{};
  ASSERT_TRUE(GetCommTimeouts(gInstrumentPort, &after));
  EXPECT_EQ(after.ReadIntervalTimeout, usual.ReadIntervalTimeout);
  EXPECT_EQ(after.ReadTotalTimeoutMultiplier, usual.ReadTotalTimeoutMultiplier);
  EXPECT_EQ(after.ReadTotalTimeoutConstant, usual.ReadTotalTimeoutConstant);

  devsim::ClosePtyLink(&line);  // the cable is pulled
  start = GetTickCount();
  EXPECT_FALSE(ReadPortByteWithin(gInstrumentPort, 10000, &byte, &got));
  EXPECT_LT(GetTickCount() - start, 5000u);
  CloseSerialPort(&gInstrumentPort);
}

// The instrument port between the readers that open it again after it
// failed and the stop that takes it: the failed handle is closed first (it
// holds the port's lock) and once, however many readers saw it fail; the
// stop closes only a handle no reader closed; and a reopen after the stop
// leaves no handle open.
TEST(SerialPorts, AFailedInstrumentPortIsClosedOnceAndOpenedAgain) {
  UseFreshRoot();
  devsim::PtyLink line;
  std::string error;
  ASSERT_TRUE(devsim::OpenPtyLink(9, &line, &error)) << error;
  gInstrumentComPort = 8;
  ASSERT_EQ(OpenInstrumentPort(0), 1);
  const HANDLE failed = gInstrumentPort;
  DWORD errors = 0;
  COMSTAT status{};

  // The first reader to try opens the port again in place of the failed
  // handle; a second reader that saw the same handle fail takes the new one.
  EXPECT_EQ(ReopenInstrumentPort(failed), 1);
  const HANDLE reopened = gInstrumentPort;
  EXPECT_NE(reopened, failed);
  EXPECT_EQ(ReopenInstrumentPort(failed), 1);
  EXPECT_EQ(gInstrumentPort, reopened);
  EXPECT_TRUE(ClearCommError(reopened, &errors, &status));

  // The device gone: the failed handle is closed, and the readers keep it
  // until the port opens again; the stop then has nothing to close.
  devsim::ClosePtyLink(&line);
  EXPECT_EQ(ReopenInstrumentPort(reopened), 0);
  EXPECT_EQ(ReopenInstrumentPort(reopened), 0);
  EXPECT_EQ(gInstrumentPort, reopened);
  EXPECT_FALSE(ClearCommError(reopened, &errors, &status));
  EXPECT_EQ(TakeInstrumentPort(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(gInstrumentPort, INVALID_HANDLE_VALUE);

  // The device back after the stop: a reader's last try opens nothing.
  ASSERT_TRUE(devsim::OpenPtyLink(9, &line, &error)) << error;
  EXPECT_EQ(ReopenInstrumentPort(reopened), 0);
  ASSERT_EQ(OpenInstrumentPort(0), 1);

  // A stop before the reader's try: the handle stays the stop's to close.
  const HANDLE taken = TakeInstrumentPort();
  EXPECT_EQ(ReopenInstrumentPort(taken), 0);
  EXPECT_EQ(gInstrumentPort, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(taken));
  EXPECT_EQ(OpenInstrumentPort(0), 1);  // nothing else holds the port
  CloseSerialPort(&gInstrumentPort);
  devsim::ClosePtyLink(&line);
}

}  // namespace
