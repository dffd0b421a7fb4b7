// Serial ports on a pseudo-terminal linked as $ZOZOZ_ROOT/dev/COM3: open
// errors, device control block to termios, time-outs, close and cancel while
// reading, suspension of a blocked reader.
#include <dlfcn.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "automation_serial.h"
#include "kernel_test_root.h"

// A pseudo-terminal keeps neither parity nor a data size other than 8, so
// what the layer asks of termios is recorded on its way to the system.
// Reads are counted on the thread that asks for it, to see how often the
// layer goes to the system for received bytes.
namespace {
termios gLastAsked;
thread_local bool tCountReads = false;
thread_local int tReads = 0;
}
extern "C" int tcsetattr(int fd, int action, const termios* t) noexcept {
  using Real = int (*)(int, int, const termios*);
  static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "tcsetattr"));
  gLastAsked = *t;
  return real(fd, action, t);
}
extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  using Real = ssize_t (*)(int, void*, size_t);
  static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "read"));
  if (tCountReads) ++tReads;
  return real(fd, buffer, count);
}

namespace {

using Clock = std::chrono::steady_clock;

class SerialTest : public KernelRootTest {
 protected:
  void SetUp() override {
    KernelRootTest::SetUp();
    char name[256];
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    std::filesystem::create_directories(root_ + "/dev");
    std::filesystem::create_symlink(name, root_ + "/dev/COM3");
  }
  void TearDown() override {
    if (master_ >= 0) close(master_);
    close(slave_);
    KernelRootTest::TearDown();
  }
  HANDLE OpenPort(const wchar_t* name = L"COM3:") {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  void Send(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  std::string Received() {
    char buf[256];
    std::string out;
    for (int i = 0; i < 50; ++i) {
      ssize_t n = read(master_, buf, sizeof buf);
      if (n > 0) return std::string(buf, static_cast<size_t>(n));
      usleep(2000);
    }
    return out;
  }
  int master_ = -1, slave_ = -1;
};

struct ReaderThread {
  HANDLE port;
  std::string got;
  std::atomic<bool> started{false}, done{false};
  DWORD error = 0;
  BOOL ok = TRUE;
};

DWORD WINAPI ReadOnce(LPVOID p) {
  auto* r = static_cast<ReaderThread*>(p);
  char buf[16];
  DWORD n = 0;
  r->started = true;
  r->ok = ReadFile(r->port, buf, sizeof buf, &n, nullptr);
  r->error = GetLastError();
  r->got.assign(buf, n);
  r->done = true;
  return 0;
}

// Waits until the port holds `count` received bytes.
bool WaitUntilQueued(HANDLE port, size_t count) {
  for (int i = 0; i < 5000; ++i) {
    COMSTAT stat{};
    DWORD errors;
    if (ClearCommError(port, &errors, &stat) && stat.cbInQue == count) return true;
    usleep(1000);
  }
  return false;
}

bool WaitFor(const std::atomic<bool>& flag) {
  for (int i = 0; i < 5000 && !flag; ++i) usleep(1000);
  return flag;
}

// Until the reader is blocked in its read.
void WaitUntilReading(const ReaderThread& r) {
  ASSERT_TRUE(WaitFor(r.started));
  usleep(30000);
}

TEST_F(SerialTest, OpenNamesAndErrorCodes) {
  HANDLE port = OpenPort(L"COM3:");
  ASSERT_NE(port, INVALID_HANDLE_VALUE) << GetLastError();
  EXPECT_EQ(OpenPort(L"\\\\.\\com3"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(port);
  port = OpenPort(L"\\\\.\\com3");
  EXPECT_NE(port, INVALID_HANDLE_VALUE);
  CloseHandle(port);

  std::filesystem::create_symlink(root_ + "/dev/nothing", root_ + "/dev/COM9");
  EXPECT_EQ(OpenPort(L"COM9:"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  PutFile("dev/COM8", "not a terminal");
  EXPECT_EQ(OpenPort(L"COM8"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  if (geteuid() != 0) {
    char name[256];
    int m, s;
    ASSERT_EQ(openpty(&m, &s, name, nullptr, nullptr), 0);
    chmod(name, 0);
    std::filesystem::create_symlink(name, root_ + "/dev/COM7");
    EXPECT_EQ(OpenPort(L"COM7"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    close(m);
    close(s);
  }
}

TEST_F(SerialTest, DeviceControlBlockReachesTermios) {
  HANDLE port = OpenPort();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  struct Case {
    DWORD baud;
    BYTE size, parity, stop;
    bool xonxoff;
    speed_t speed;
    tcflag_t cflags;  // of CSIZE | PARENB | PARODD | CMSPAR | CSTOPB
  } cases[] = {
      {CBR_4800, 8, NOPARITY, ONESTOPBIT, false, B4800, CS8},
      {CBR_9600, 7, EVENPARITY, ONESTOPBIT, false, B9600, CS7 | PARENB},
      {CBR_19200, 7, ODDPARITY, TWOSTOPBITS, false, B19200, CS7 | PARENB | PARODD | CSTOPB},
      {CBR_57600, 8, MARKPARITY, ONESTOPBIT, false, B57600, CS8 | PARENB | PARODD | CMSPAR},
      {CBR_115200, 8, SPACEPARITY, TWOSTOPBITS, true, B115200, CS8 | PARENB | CMSPAR | CSTOPB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "baud " << c.baud);
    DCB dcb{};
    ASSERT_TRUE(GetCommState(port, &dcb));
    dcb.BaudRate = c.baud;
    dcb.ByteSize = c.size;
    dcb.Parity = c.parity;
    dcb.StopBits = c.stop;
    dcb.fParity = c.parity != NOPARITY;
    dcb.fOutX = dcb.fInX = c.xonxoff;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    ASSERT_TRUE(SetCommState(port, &dcb)) << GetLastError();  // modem lines on a pty are no error
    termios tio;
    ASSERT_EQ(tcgetattr(slave_, &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), c.speed);
    EXPECT_EQ(tio.c_cflag & (PARODD | CMSPAR | CSTOPB), c.cflags & (PARODD | CMSPAR | CSTOPB));
    EXPECT_EQ(gLastAsked.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), c.cflags);
    EXPECT_EQ((tio.c_iflag & IXON) != 0, c.xonxoff);
    EXPECT_EQ((tio.c_iflag & IXOFF) != 0, c.xonxoff);
    EXPECT_EQ(tio.c_lflag & (ECHO | ICANON), 0u);
    DCB back{};
    ASSERT_TRUE(GetCommState(port, &back));
    EXPECT_EQ(back.BaudRate, c.baud);
    EXPECT_EQ(back.ByteSize, c.size);
    EXPECT_EQ(back.Parity, c.parity);
    EXPECT_EQ(back.StopBits, c.stop);
    EXPECT_EQ(back.fRtsControl, static_cast<DWORD>(RTS_CONTROL_DISABLE));
  }
  DCB bad{};
  GetCommState(port, &bad);
  bad.BaudRate = 12345;
  EXPECT_FALSE(SetCommState(port, &bad));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(EscapeCommFunction(port, CLRRTS));
  EXPECT_TRUE(EscapeCommFunction(port, SETDTR));
  DWORD modem;
  EXPECT_TRUE(GetCommModemStatus(port, &modem));
  EXPECT_TRUE(SetupComm(port, 4096, 4096));
  CloseHandle(port);
}

TEST_F(SerialTest, ReadTimeoutsAreKeptToTheMillisecond) {
  HANDLE port = OpenPort();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  struct Case {
    const char* what;
    COMMTIMEOUTS timeouts;
    DWORD request;
    std::string early;  // waiting before the read
    int lateAfterMs;    // one byte sent this late (-1: none)
    DWORD expectBytes;
    int expectMs;  // from the start of the read, or from the late byte
  } cases[] = {
      {"gps silence", {50, 0, 50, 10, 50}, 1, "", -1, 0, 50},
      {"gps one byte", {50, 0, 50, 10, 50}, 1, "$", -1, 1, 0},
      {"gps burst", {50, 0, 50, 10, 50}, 64, "$GPGGA", -1, 6, 50},
      {"instrument silence", {0, 10, 10, 10, 10}, 1, "", -1, 0, 20},
      {"instrument burst", {0, 10, 10, 10, 10}, 4, "ABCD", -1, 4, 0},
      {"instrument short", {0, 10, 10, 10, 10}, 4, "AB", -1, 2, 50},
      {"plain silence", {0, 0, 10, 10, 10}, 1, "", -1, 0, 10},
      {"tilt late byte", {10, 0, 1000, 10, 10}, 64, "", 20, 1, 10},
      {"tilt burst", {10, 0, 10, 10, 10}, 64, "+0.1,-0.2\r\n", -1, 11, 10},
      {"return at once", {MAXDWORD, 0, 0, 0, 0}, 64, "", -1, 0, 0},
      {"wait for first", {MAXDWORD, MAXDWORD, 1000, 0, 0}, 64, "", 15, 1, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR));
    ASSERT_TRUE(SetCommTimeouts(port, &c.timeouts));
    if (!c.early.empty()) Send(c.early);
    ASSERT_TRUE(WaitUntilQueued(port, c.early.size()));
    Clock::time_point sentAt;
    std::thread late;
    if (c.lateAfterMs >= 0)
      late = std::thread([&] {
        usleep(static_cast<useconds_t>(c.lateAfterMs) * 1000);
        sentAt = Clock::now();
        Send("x");
      });
    char buf[64];
    DWORD n = 99;
    auto start = Clock::now();
    EXPECT_TRUE(ReadFile(port, buf, c.request, &n, nullptr));
    auto end = Clock::now();
    if (late.joinable()) late.join();
    auto from = c.lateAfterMs >= 0 ? sentAt : start;
    double ms = std::chrono::duration_cast<std::chrono::microseconds>(end - from).count() / 1000.0;
    EXPECT_EQ(n, c.expectBytes);
    EXPECT_GE(ms, c.expectMs - 1.0);
    // Generous above: a loaded or sanitized machine is late, never early;
    // the cases that must not wait for the total limit (1000 ms) still fail.
    EXPECT_LE(ms, c.expectMs + 250.0);
  }
  CloseHandle(port);
}

TEST_F(SerialTest, OneSystemReadServesManyOneByteReads) {
  HANDLE port = OpenPort();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  COMMTIMEOUTS gps{50, 0, 50, 10, 50};
  SetCommTimeouts(port, &gps);
  const std::string sentence = "$GPGGA,133524.00,4336.5940,N,07936.6403,W,2,11,0.9,142.5,M,-35.4,M,,*5B\r\n";
  Send(sentence);
  ASSERT_TRUE(WaitUntilQueued(port, sentence.size()));
  std::string got;
  tReads = 0;
  tCountReads = true;
  for (size_t i = 0; i < sentence.size(); ++i) {
    char c = 0;
    DWORD n = 0;
    ASSERT_TRUE(ReadFile(port, &c, 1, &n, nullptr));
    ASSERT_EQ(n, 1u);
    got += c;
  }
  tCountReads = false;
  EXPECT_EQ(got, sentence);
  // The count above may already have taken the sentence from the device.
  EXPECT_LE(tReads, 1);
  CloseHandle(port);
}

// Bytes the port already took from the device: every time-out form serves
// them as the device's own queue, in order, and waits only for what is
// missing (a form that waited for its total would take a second).
TEST_F(SerialTest, BufferedBytesKeepEveryTimeoutForm) {
  HANDLE port = OpenPort();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  struct Case {
    const char* what;
    COMMTIMEOUTS timeouts;
    DWORD request;
    DWORD expectBytes;
    int expectMs;
  } cases[] = {
      {"interval, part of the buffer", {50, 0, 50, 10, 50}, 2, 2, 0},
      {"interval, more than buffered", {50, 0, 50, 10, 50}, 64, 5, 50},
      {"total per byte, part of the buffer", {0, 10, 10, 10, 10}, 4, 4, 0},
      {"total per byte, more than buffered", {0, 10, 10, 10, 10}, 8, 5, 90},
      {"constant only", {0, 0, 10, 10, 10}, 64, 5, 10},
      {"return at once", {MAXDWORD, 0, 0, 0, 0}, 64, 5, 0},
      {"wait for first", {MAXDWORD, MAXDWORD, 1000, 0, 0}, 64, 5, 0},
      {"no time-out, exactly buffered", {0, 0, 0, 0, 0}, 5, 5, 0},
      {"long total, exactly buffered", {0, 100, 1000, 0, 0}, 5, 5, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR));
    ASSERT_TRUE(SetCommTimeouts(port, &c.timeouts));
    Send("ABCDEF");
    ASSERT_TRUE(WaitUntilQueued(port, 6));
    char first = 0;
    DWORD n = 0;
    ASSERT_TRUE(ReadFile(port, &first, 1, &n, nullptr));  // takes the device's whole queue
    ASSERT_EQ(first, 'A');
    ASSERT_TRUE(WaitUntilQueued(port, 5));  // still counted as queued
    char buf[64];
    auto start = Clock::now();
    EXPECT_TRUE(ReadFile(port, buf, c.request, &n, nullptr));
    double ms = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count() / 1000.0;
    EXPECT_EQ(std::string(buf, n), std::string("BCDEF").substr(0, c.expectBytes));
    EXPECT_GE(ms, c.expectMs - 1.0);
    EXPECT_LE(ms, c.expectMs + 150.0);  // far below the 1000 ms of the slowest form
  }
  CloseHandle(port);
}

TEST_F(SerialTest, PurgeEventAndHangUpSeeTheBufferedBytes) {
  HANDLE port = OpenPort();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  COMMTIMEOUTS gps{50, 0, 50, 10, 50};
  SetCommTimeouts(port, &gps);
  char c = 0;
  DWORD n = 0;
  // A purge empties what the port holds as well as the device's queue.
  Send("12345");
  ASSERT_TRUE(WaitUntilQueued(port, 5));
  ASSERT_TRUE(ReadFile(port, &c, 1, &n, nullptr));
  EXPECT_TRUE(PurgeComm(port, PURGE_RXCLEAR));
  EXPECT_TRUE(WaitUntilQueued(port, 0));
  COMMTIMEOUTS atOnce{MAXDWORD, 0, 0, 0, 0};
  SetCommTimeouts(port, &atOnce);
  char buf[16];
  EXPECT_TRUE(ReadFile(port, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(n, 0u);

  // Held bytes are a received character for WaitCommEvent.
  Send("xy");
  ASSERT_TRUE(WaitUntilQueued(port, 2));
  ASSERT_TRUE(ReadFile(port, &c, 1, &n, nullptr));
  SetCommMask(port, EV_RXCHAR);
  DWORD events = 0;
  EXPECT_TRUE(WaitCommEvent(port, &events, nullptr));
  EXPECT_EQ(events, static_cast<DWORD>(EV_RXCHAR));

  // A pulled cable: what came before it is still read, then the loss shows.
  SetCommTimeouts(port, &gps);
  close(master_);
  master_ = -1;
  EXPECT_TRUE(ReadFile(port, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(std::string(buf, n), "y");
  EXPECT_FALSE(ReadFile(port, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED));
  CloseHandle(port);
}

TEST_F(SerialTest, ClosingThePortWakesItsBlockedReader) {
  HANDLE port = OpenPort();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  COMMTIMEOUTS forever{};  // all zero: wait for the full count
  SetCommTimeouts(port, &forever);
  ReaderThread r;
  r.port = port;
  HANDLE t = CreateThread(nullptr, 0, ReadOnce, &r, 0, nullptr);
  WaitUntilReading(r);
  EXPECT_FALSE(r.done);
  ASSERT_TRUE(CloseHandle(port));
  ASSERT_TRUE(WaitFor(r.done));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, static_cast<DWORD>(ERROR_OPERATION_ABORTED));
  DWORD n;
  char c;
  EXPECT_FALSE(ReadFile(port, &c, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  HANDLE again = OpenPort();  // a reconnect finds the port free
  EXPECT_NE(again, INVALID_HANDLE_VALUE);
  EXPECT_NE(again, port);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  CloseHandle(t);
  CloseHandle(again);
}

TEST_F(SerialTest, CancelsAndHangUpEndABlockedRead) {
  HANDLE port = OpenPort();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  COMMTIMEOUTS forever{};
  SetCommTimeouts(port, &forever);
  EXPECT_FALSE(CancelIoEx(port, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));
  enum How { ByThread, ByPort, ByPurge, ByHangUp };
  struct Case {
    How how;
    DWORD error;
  } cases[] = {{ByThread, ERROR_OPERATION_ABORTED},
               {ByPort, ERROR_OPERATION_ABORTED},
               {ByPurge, ERROR_OPERATION_ABORTED},
               {ByHangUp, ERROR_DEVICE_NOT_CONNECTED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ReaderThread r;
    r.port = port;
    HANDLE t = CreateThread(nullptr, 0, ReadOnce, &r, 0, nullptr);
    WaitUntilReading(r);
    EXPECT_FALSE(r.done);
    // A cancel that comes before the reader is blocked finds nothing to
    // cancel, as on Windows: on a slow machine the reader may not be in its
    // read yet, so the cancel is repeated until one takes.
    bool cancelled = false;
    for (int i = 0; i < 500 && !r.done; ++i) {
      if (c.how == ByThread) {
        cancelled = CancelSynchronousIo(t) || cancelled;
      } else if (c.how == ByPort) {
        cancelled = CancelIoEx(port, nullptr) || cancelled;
      } else if (c.how == ByPurge) {
        cancelled = PurgeComm(port, PURGE_RXABORT | PURGE_RXCLEAR) || cancelled;
      } else if (master_ >= 0) {
        close(master_);  // the device went away
        master_ = -1;
        cancelled = true;
      }
      WaitForSingleObject(t, 10);
    }
    EXPECT_TRUE(cancelled);
    if (!r.done && master_ >= 0) {  // never leave the reader on this frame
      close(master_);
      master_ = -1;
    }
    EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    CloseHandle(t);
    ASSERT_TRUE(r.done);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
  }
  CloseHandle(port);
}

struct ByteReader {
  HANDLE port;
  std::string got;
  std::atomic<int> reads{0};
  std::atomic<bool> stop{false};
};

DWORD WINAPI ReadBytes(LPVOID p) {
  auto* r = static_cast<ByteReader*>(p);
  while (!r->stop) {
    char c;
    DWORD n = 0;
    if (!ReadFile(r->port, &c, 1, &n, nullptr)) break;
    if (n == 1) r->got += c;
    ++r->reads;
  }
  return 7;
}

TEST_F(SerialTest, ASuspendedReaderTakesNoByteUntilResumed) {
  HANDLE port = OpenPort();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  COMMTIMEOUTS gps{50, 0, 50, 10, 50};
  SetCommTimeouts(port, &gps);
  ByteReader r;
  r.port = port;
  HANDLE t = CreateThread(nullptr, 0, ReadBytes, &r, 0, nullptr);
  usleep(20000);
  // Two suspensions need two resumptions.
  EXPECT_EQ(SuspendThread(t), 0u);
  EXPECT_EQ(SuspendThread(t), 1u);
  int readsWhenStopped = r.reads;
  Send("K");
  usleep(100000);
  EXPECT_EQ(r.reads, readsWhenStopped);
  // The user-interface side does its handshake on the port meanwhile.
  char c = 0;
  DWORD n = 0;
  EXPECT_TRUE(ReadFile(port, &c, 1, &n, nullptr));
  EXPECT_EQ(c, 'K');
  EXPECT_TRUE(TransmitCommChar(port, 'A'));
  EXPECT_EQ(Received(), "A");
  EXPECT_EQ(ResumeThread(t), 2u);
  Send("L");
  usleep(100000);
  EXPECT_EQ(r.reads, readsWhenStopped);
  EXPECT_EQ(r.got, "");
  EXPECT_EQ(ResumeThread(t), 1u);
  for (int i = 0; i < 500 && r.got.empty(); ++i) usleep(1000);
  EXPECT_EQ(r.got, "L");
  r.stop = true;
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 7u);
  CloseHandle(t);
  CloseHandle(port);
}

TEST_F(SerialTest, WritesAndQueueCounts) {
  HANDLE port = OpenPort();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  EXPECT_TRUE(WriteFile(port, "HX", 2, &n, nullptr));
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(Received(), "HX");
  Send("12345");
  EXPECT_TRUE(WaitUntilQueued(port, 5));
  COMSTAT stat{};
  DWORD errors = 1;
  EXPECT_TRUE(ClearCommError(port, &errors, &stat));
  EXPECT_EQ(errors, 0u);
  EXPECT_TRUE(PurgeComm(port, PURGE_RXCLEAR));
  EXPECT_TRUE(ClearCommError(port, &errors, &stat));
  EXPECT_EQ(stat.cbInQue, 0u);
  EXPECT_TRUE(SetCommMask(port, EV_RXCHAR));
  Send("z");
  DWORD events = 0;
  EXPECT_TRUE(WaitCommEvent(port, &events, nullptr));
  EXPECT_EQ(events, static_cast<DWORD>(EV_RXCHAR));
  CloseHandle(port);
}

// The input count is what the device holds for the port and what the
// port's own buffer still holds. A line that went away, or a port whose
// adapter reports a fault, cannot be asked: ClearCommError fails, and never
// reports an empty queue.
TEST_F(SerialTest, TheInputCountAndThePortsThatCannotGiveIt) {
  HANDLE port = OpenPort();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  Send("abc");
  ASSERT_TRUE(WaitUntilQueued(port, 3));
  char c = 0;
  DWORD n = 0;
  ASSERT_TRUE(ReadFile(port, &c, 1, &n, nullptr));  // "bc" stay in the port's buffer
  Send("de");
  EXPECT_TRUE(WaitUntilQueued(port, 4));

  AutomationSetSerialPortFault(3, ERROR_GEN_FAILURE);
  COMSTAT stat{};
  DWORD errors = 0;
  EXPECT_FALSE(ClearCommError(port, &errors, &stat));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
  EXPECT_FALSE(ReadFile(port, &c, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
  EXPECT_FALSE(WriteFile(port, "A", 1, &n, nullptr));
  EXPECT_FALSE(PurgeComm(port, PURGE_RXCLEAR));
  AutomationSetSerialPortFault(3, 0);
  EXPECT_TRUE(ClearCommError(port, &errors, &stat));
  EXPECT_EQ(stat.cbInQue, 4u);

  close(master_);  // the cable pulled
  master_ = -1;
  EXPECT_FALSE(ClearCommError(port, &errors, &stat));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED));
  CloseHandle(port);
}

// Bytes the device has just received are on their way to the terminal's
// input queue for a moment (longer on a loaded machine), where FIONREAD does
// not see them yet: the count includes them all the same. A read blocked on
// the port meanwhile is woken to take what the count took from the device.
TEST_F(SerialTest, BytesJustReceivedAreCountedAndStillRead) {
  HANDLE port = OpenPort();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  COMSTAT stat{};
  DWORD errors = 0;
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    Send("T0+012.3456\r");
    ASSERT_TRUE(ClearCommError(port, &errors, &stat));
    ASSERT_EQ(stat.cbInQue, 12u);
    ASSERT_TRUE(PurgeComm(port, PURGE_RXCLEAR));
  }

  // The first byte ends the read; nothing for two seconds would end it empty.
  COMMTIMEOUTS firstByte{MAXDWORD, MAXDWORD, 2000, 0, 0};
  ASSERT_TRUE(SetCommTimeouts(port, &firstByte));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ReaderThread r;
    r.port = port;
    HANDLE t = CreateThread(nullptr, 0, ReadOnce, &r, 0, nullptr);
    WaitUntilReading(r);
    Send("xyz");
    ASSERT_TRUE(ClearCommError(port, &errors, &stat));  // takes them, unless the reader was first
    EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    CloseHandle(t);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.got, "xyz");
  }
  CloseHandle(port);
}

// The line errors the driver counts (a byte with a bad stop bit, one lost to
// an overrun, ...) are reported by the next ClearCommError, each kind with
// its own bit, and by no call after it; errors from before the port was
// opened are not this handle's. Bytes waiting are counted beside them.
TEST_F(SerialTest, LineErrorsAreReportedOnceByTheNextCall) {
  AutomationPlantSerialLineErrors(3, CE_BREAK);  // before the open
  HANDLE port = OpenPort();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  COMSTAT stat{};
  DWORD errors = 1;
  ASSERT_TRUE(ClearCommError(port, &errors, &stat));
  EXPECT_EQ(errors, 0u);
  const DWORD kinds[] = {CE_FRAME, CE_OVERRUN, CE_RXPARITY, CE_BREAK, CE_RXOVER, CE_FRAME | CE_OVERRUN};
  for (DWORD planted : kinds) {
    SCOPED_TRACE(planted);
    Send("ab");
    AutomationPlantSerialLineErrors(3, planted);
    ASSERT_TRUE(ClearCommError(port, &errors, &stat));
    EXPECT_EQ(errors, planted);
    EXPECT_EQ(stat.cbInQue, 2u);
    ASSERT_TRUE(ClearCommError(port, &errors, &stat));
    EXPECT_EQ(errors, 0u);
    ASSERT_TRUE(PurgeComm(port, PURGE_RXCLEAR));
  }
  ASSERT_TRUE(ClearCommError(port, &errors, nullptr));
  EXPECT_EQ(errors, 0u);
  CloseHandle(port);
}

}  // namespace
