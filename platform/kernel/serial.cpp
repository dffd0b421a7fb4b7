// Serial ports on termios.
//
// "COMn" opens the device that $ZOZOZ_ROOT/dev/COMn links to (a USB or
// Bluetooth adapter, or a device emulator's pseudo-terminal), else
// /dev/ttyS<n-1>. The port is locked with flock, so a second open, here or in
// another program, fails as "in use". Time-outs are kept with poll() to the
// millisecond. Every blocked call also polls its thread's wake-up descriptor,
// so closing the port, CancelIoEx, CancelSynchronousIo or a purge ends it at
// once. While a reader waits it counts as stopped for SuspendThread; it
// stops before it takes any byte, so a suspended reader never consumes input
// meant for whoever suspended it.
//
// Received bytes go through the port's own receive buffer: one read() takes
// everything the device has, and ReadFile is served from the buffer until it
// is empty, so a reader taking one byte per call makes no system call for
// most of them. The buffer is part of the port's input queue: it counts in
// cbInQue, a purge empties it, and bytes in it wake WaitCommEvent.
//
// The system hands received bytes to the terminal's input queue from a
// kernel worker, a moment after the driver (or a pseudo-terminal's other
// side) took them; on a loaded machine that worker may wait for a processor
// for hundreds of milliseconds, and meanwhile the bytes show neither in
// FIONREAD nor to poll(). A read() waits for that hand-over, so
// ClearCommError reads what the device has into the port's buffer before it
// counts: every byte the device has received and nobody has read is in
// cbInQue, as the call promises. A call blocked reading the port is woken to
// take them.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "internal/threads.h"
#include "kernel/paths.h"
#include "kernel/serial.h"
#include "kernel/serial_line_errors.h"
#include "kernel/thread_object.h"

namespace plat {
namespace {

using Steady = std::chrono::steady_clock;

// A WaitCommEvent ended by a new event mask: it succeeds with no event.
const DWORD kMaskChanged = 0xFFFFFFFFu;

class SerialPort : public KernelObject {
 public:
  SerialPort(int f, int n) : KernelObject(ObjectKind::Serial), fd(f), number(n) {}
  // The descriptor lives as long as any call uses the port, so a blocked
  // call never polls a number the system has given to another file.
  ~SerialPort() override { close(fd); }
  void OnLastHandleClosed() override {
    closed = true;
    flock(fd, LOCK_UN);
    Abort(~0u, ERROR_OPERATION_ABORTED);
  }
  // Has the blocked calls whose kind is in kinds (a bit per IoWaiter::Kind)
  // look at the port again.
  void Wake(unsigned kinds) {
    std::lock_guard<std::mutex> g(m);
    for (IoWaiter* w : waiters)
      if (kinds & (1u << w->kind)) w->Wake();
  }
  // Ends the blocked calls whose kind is in kinds.
  bool Abort(unsigned kinds, DWORD code) {
    std::lock_guard<std::mutex> g(m);
    bool any = false;
    for (IoWaiter* w : waiters) {
      if (kinds & (1u << w->kind)) {
        w->Abort(code);
        any = true;
      }
    }
    return any;
  }

  const int fd;
  const int number;  // n of COMn
  std::atomic<bool> closed{false};

  // Receive buffer: bytes [rxHead, rxTail) of rxBytes, under rx. Never held
  // across a blocking call.
  std::mutex rx;
  size_t rxHead = 0, rxTail = 0;
  char rxBytes[4096];

  std::mutex m;  // everything below
  COMMTIMEOUTS timeouts{};
  DWORD eventMask = 0;
  DCB dcb{};  // as last set
  bool stateSet = false;
  LineErrorCounts lineErrors;  // as ClearCommError last reported them
  std::vector<IoWaiter*> waiters;
};

// Registers the calling thread's blocked call with its port and its thread.
class PendingIo {
 public:
  // A wake-up left from an earlier call is not drained here (that would cost
  // a system call per call): it only makes the first poll return early, and
  // the loop around it polls again.
  PendingIo(SerialPort& p, IoWaiter::Kind kind) : port_(p), thread_(CurrentThreadObject()) {
    waiter_.kind = kind;
    waiter_.wakeFd = ThreadWakeFd();
    {
      std::lock_guard<std::mutex> g(port_.m);
      port_.waiters.push_back(&waiter_);
    }
    std::lock_guard<std::mutex> g(thread_->ioLock);
    thread_->io = &waiter_;
  }
  ~PendingIo() {
    {
      std::lock_guard<std::mutex> g(thread_->ioLock);
      thread_->io = nullptr;
    }
    std::lock_guard<std::mutex> g(port_.m);
    port_.waiters.erase(std::find(port_.waiters.begin(), port_.waiters.end(), &waiter_));
  }
  PendingIo(const PendingIo&) = delete;
  PendingIo& operator=(const PendingIo&) = delete;

  DWORD Aborted() const { return port_.closed ? ERROR_OPERATION_ABORTED : waiter_.abortCode.load(); }

  // Waits up to timeoutMs (-1: no limit) for the port to be ready for
  // `events`; counts as stopped meanwhile and stops afterwards if suspended.
  // Returns the port's revents, 0 on time-out or wake-up.
  short Wait(short events, int timeoutMs) {
    pollfd fds[2] = {{port_.fd, events, 0}, {waiter_.wakeFd, POLLIN, 0}};
    {
      BlockingScope blocked;
      if (poll(fds, 2, timeoutMs) < 0) fds[0].revents = 0;
    }
    if (fds[1].revents) DrainThreadWakeFd();
    return fds[0].revents;
  }

 private:
  SerialPort& port_;
  std::shared_ptr<ThreadObject> thread_;
  IoWaiter waiter_;
};

std::shared_ptr<SerialPort> LookupPort(HANDLE h) { return LookupAs<SerialPort>(h, ObjectKind::Serial); }

// The error each port's driver reports now (a test's fault), 0 for none.
std::atomic<DWORD> gPortFaults[256];

// True, with the driver's error as the last error, while the port fails.
bool Failing(const SerialPort& port) {
  DWORD fault = gPortFaults[port.number].load(std::memory_order_relaxed);
  if (fault == 0) return false;
  SetLastError(fault);
  return true;
}

// Reads (or, with set, writes) one of the port's settings.
template <class T>
BOOL CopySetting(HANDLE h, T SerialPort::*setting, T* value, bool set) {
  auto port = LookupPort(h);
  if (!port) return FALSE;
  if (!value) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> g(port->m);
  if (set)
    (*port).*setting = *value;
  else
    *value = (*port).*setting;
  return TRUE;
}

struct Baud {
  DWORD rate;
  speed_t speed;
};
const Baud kBauds[] = {{110, B110},       {300, B300},       {600, B600},       {1200, B1200},
                       {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},
                       {38400, B38400},   {57600, B57600},   {115200, B115200}, {230400, B230400},
                       {460800, B460800}, {921600, B921600}};

// Milliseconds left until `deadline`, rounded up.
int64_t MsUntil(Steady::time_point deadline) {
  auto us = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Steady::now()).count();
  return us <= 0 ? 0 : (us + 999) / 1000;
}

// Modem-line changes a pseudo-terminal does not have are not errors.
bool SetLines(int fd, int bits, bool on) {
  if (ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0) return true;
  return errno == ENOTTY || errno == EINVAL || errno == EIO;
}

const DWORD kDeviceGone = ERROR_DEVICE_NOT_CONNECTED;

// Moves up to `count` buffered bytes to out; returns how many.
DWORD TakeBuffered(SerialPort& port, char* out, DWORD count) {
  std::lock_guard<std::mutex> g(port.rx);
  size_t n = std::min<size_t>(count, port.rxTail - port.rxHead);
  std::memcpy(out, port.rxBytes + port.rxHead, n);
  port.rxHead += n;
  return static_cast<DWORD>(n);
}

// One read of what the device has into the empty buffer: > 0 bytes came,
// 0 the device is gone, < 0 nothing yet (errno EAGAIN or EINTR) or an error.
ssize_t FillBuffer(SerialPort& port) {
  std::lock_guard<std::mutex> g(port.rx);
  if (port.rxHead < port.rxTail) return static_cast<ssize_t>(port.rxTail - port.rxHead);
  port.rxHead = port.rxTail = 0;
  ssize_t n = read(port.fd, port.rxBytes, sizeof port.rxBytes);
  if (n > 0) port.rxTail = static_cast<size_t>(n);
  return n;
}

// Reads what the device has into the buffer's free room, after the bytes
// still in it: > 0 bytes came, 0 the device is gone, < 0 nothing (errno
// EAGAIN or EINTR), no room, or an error. Called while a reader may wait in
// poll(): bytes taken here no longer wake it, so the caller wakes it.
ssize_t TopUpBuffer(SerialPort& port) {
  std::lock_guard<std::mutex> g(port.rx);
  if (port.rxHead > 0) {
    std::memmove(port.rxBytes, port.rxBytes + port.rxHead, port.rxTail - port.rxHead);
    port.rxTail -= port.rxHead;
    port.rxHead = 0;
  }
  if (port.rxTail == sizeof port.rxBytes) {
    errno = EAGAIN;
    return -1;
  }
  ssize_t n = read(port.fd, port.rxBytes + port.rxTail, sizeof port.rxBytes - port.rxTail);
  if (n > 0) port.rxTail += static_cast<size_t>(n);
  return n;
}

size_t Buffered(SerialPort& port) {
  std::lock_guard<std::mutex> g(port.rx);
  return port.rxTail - port.rxHead;
}

void EmptyBuffer(SerialPort& port) {
  std::lock_guard<std::mutex> g(port.rx);
  port.rxHead = port.rxTail = 0;
}

// Why a port did not open, in the codes the program tells the operator.
DWORD OpenError(int err) {
  switch (err) {
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EBUSY: return ERROR_SHARING_VIOLATION;
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case EIO: return ERROR_FILE_NOT_FOUND;
    case ETIMEDOUT:  // a wireless link that does not answer
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ECONNREFUSED: return ERROR_SEM_TIMEOUT;
    default: return ErrorFromErrno(err);
  }
}

}  // namespace

bool IsSerialName(LPCWSTR name, int* number) {
  if (!name) return false;
  std::wstring s = name;
  if (s.rfind(L"\\\\.\\", 0) == 0) s = s.substr(4);
  if (!s.empty() && s.back() == L':') s.pop_back();
  if (s.size() < 4 || s.size() > 6 || towupper(static_cast<wint_t>(s[0])) != L'C' ||
      towupper(static_cast<wint_t>(s[1])) != L'O' || towupper(static_cast<wint_t>(s[2])) != L'M')
    return false;
  int n = 0;
  for (size_t i = 3; i < s.size(); ++i) {
    if (s[i] < L'0' || s[i] > L'9') return false;
    n = n * 10 + (s[i] - L'0');
  }
  if (n < 1 || n > 255 || s[3] == L'0') return false;
  *number = n;
  return true;
}

void SetSerialPortFault(int number, DWORD error) {
  if (number >= 1 && number <= 255) gPortFaults[number] = error;
}

HANDLE OpenSerialPort(int number) {
  std::string link = RootDir() + "/dev/COM" + std::to_string(number);
  struct stat st;
  std::string device = lstat(link.c_str(), &st) == 0 ? link : "/dev/ttyS" + std::to_string(number - 1);
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    SetLastError(OpenError(err));
    return INVALID_HANDLE_VALUE;
  }
  termios tio;
  if (tcgetattr(fd, &tio) != 0) {  // not a terminal device: no such port
    close(fd);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  // Raw bytes both ways: no echo, no line editing, no translation.
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  // With VMIN 1 and O_NONBLOCK an empty port reads as EAGAIN, so a read of
  // 0 bytes can only mean the device went away.
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &tio);
  auto port = std::make_shared<SerialPort>(fd, number);
  // Errors the line had before this open are not this handle's.
  port->lineErrors = CurrentLineErrorCounts(fd, number);
  port->dcb.DCBlength = sizeof(DCB);
  port->dcb.fBinary = TRUE;
  port->dcb.fDtrControl = DTR_CONTROL_ENABLE;
  port->dcb.fRtsControl = RTS_CONTROL_ENABLE;
  port->dcb.XonChar = 0x11;
  port->dcb.XoffChar = 0x13;
  SetLastError(ERROR_SUCCESS);
  return AddHandle(port);
}

BOOL SerialRead(KernelObject& object, void* buffer, DWORD count, DWORD* done) {
  auto& port = static_cast<SerialPort&>(object);
  COMMTIMEOUTS to;
  {
    std::lock_guard<std::mutex> g(port.m);
    to = port.timeouts;
  }
  if (port.closed) return Fail(ERROR_OPERATION_ABORTED);
  if (Failing(port)) return FALSE;
  if (count == 0) return TRUE;
  const bool immediate =
      to.ReadIntervalTimeout == MAXDWORD && to.ReadTotalTimeoutMultiplier == 0 && to.ReadTotalTimeoutConstant == 0;
  const bool firstByteEnds = to.ReadIntervalTimeout == MAXDWORD && to.ReadTotalTimeoutMultiplier == MAXDWORD &&
                             to.ReadTotalTimeoutConstant > 0 && to.ReadTotalTimeoutConstant < MAXDWORD;
  char* out = static_cast<char*>(buffer);
  // Served from the buffer alone: no clock, no wait, no system call.
  *done = TakeBuffered(port, out, count);
  if (*done == count || (*done > 0 && (firstByteEnds || immediate))) return TRUE;

  const bool hasTotal = !immediate && (to.ReadTotalTimeoutMultiplier != 0 || to.ReadTotalTimeoutConstant != 0);
  const uint64_t totalMs = firstByteEnds ? to.ReadTotalTimeoutConstant
                                         : static_cast<uint64_t>(to.ReadTotalTimeoutMultiplier) * count +
                                               to.ReadTotalTimeoutConstant;
  const DWORD intervalMs = to.ReadIntervalTimeout == MAXDWORD ? 0 : to.ReadIntervalTimeout;
  const Steady::time_point start = Steady::now();
  const Steady::time_point totalDeadline = start + std::chrono::milliseconds(totalMs);
  Steady::time_point lastByte = start;

  // How long the read may still wait: -1 without limit, 0 when it is over.
  auto waitLeft = [&]() -> int64_t {
    if (immediate) return 0;
    int64_t wait = hasTotal ? MsUntil(totalDeadline) : -1;
    if (intervalMs && *done > 0) {
      int64_t gap = MsUntil(lastByte + std::chrono::milliseconds(intervalMs));
      wait = wait < 0 ? gap : std::min(wait, gap);
    }
    return wait;
  };

  // The wait comes before the read: poll returns at once when the device
  // has bytes, and a time-out then costs one system call, not three.
  PendingIo io(port, IoWaiter::Read);
  for (;;) {
    if (DWORD code = io.Aborted()) return Fail(code);
    // Bytes ClearCommError took from the device while this call waited.
    if (DWORD taken = TakeBuffered(port, out + *done, count - *done)) {
      *done += taken;
      lastByte = Steady::now();
      if (*done == count || firstByteEnds) return TRUE;
    }
    const int64_t wait = waitLeft();
    short revents = wait == 0 ? POLLIN : io.Wait(POLLIN, static_cast<int>(std::min<int64_t>(wait, INT32_MAX)));
    if (revents & POLLIN) {
      ssize_t n = FillBuffer(port);
      if (n > 0) {
        *done += TakeBuffered(port, out + *done, count - *done);
        lastByte = Steady::now();
        if (*done == count || firstByteEnds) return TRUE;
        continue;
      }
      // 0 or an error means the device is gone (a pseudo-terminal whose other
      // side closed, an unplugged adapter).
      if (n == 0 || (errno != EAGAIN && errno != EINTR)) return *done ? TRUE : Fail(kDeviceGone);
      if (wait == 0) return TRUE;  // time-out: success with what came
      continue;
    }
    if ((revents & (POLLHUP | POLLERR | POLLNVAL)) && !io.Aborted()) return *done ? TRUE : Fail(kDeviceGone);
    // Nothing came: the time-out, unless a wake-up ended the wait early.
    if (!io.Aborted() && waitLeft() == 0) return TRUE;
  }
}

BOOL SerialWrite(KernelObject& object, const void* buffer, DWORD count, DWORD* done) {
  auto& port = static_cast<SerialPort&>(object);
  COMMTIMEOUTS to;
  {
    std::lock_guard<std::mutex> g(port.m);
    to = port.timeouts;
  }
  if (port.closed) return Fail(ERROR_OPERATION_ABORTED);
  if (Failing(port)) return FALSE;
  const bool hasTotal = to.WriteTotalTimeoutMultiplier != 0 || to.WriteTotalTimeoutConstant != 0;
  const Steady::time_point deadline =
      Steady::now() + std::chrono::milliseconds(static_cast<uint64_t>(to.WriteTotalTimeoutMultiplier) * count +
                                                to.WriteTotalTimeoutConstant);
  PendingIo io(port, IoWaiter::Write);
  const char* in = static_cast<const char*>(buffer);
  while (*done < count) {
    if (DWORD code = io.Aborted()) return Fail(code);
    ssize_t n = write(port.fd, in + *done, count - *done);
    if (n > 0) {
      *done += static_cast<DWORD>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return Fail(kDeviceGone);
    int64_t wait = hasTotal ? MsUntil(deadline) : -1;
    if (wait == 0) return TRUE;  // time-out: success with fewer bytes, as Windows reports it
    io.Wait(POLLOUT, static_cast<int>(std::min<int64_t>(wait, INT32_MAX)));
  }
  return TRUE;
}

BOOL SerialFlush(KernelObject& object) {
  auto& port = static_cast<SerialPort&>(object);
  BlockingScope draining;
  if (tcdrain(port.fd) != 0 && errno != ENOTTY && errno != EINVAL) return FailWithErrno();
  return TRUE;
}

}  // namespace plat

using namespace plat;

BOOL WINAPI SetupComm(HANDLE hFile, DWORD dwInQueue, DWORD dwOutQueue) {
  (void)dwInQueue;
  (void)dwOutQueue;
  return LookupPort(hFile) ? TRUE : FALSE;
}

// Once set, the state is reported as set: a pseudo-terminal keeps neither
// parity nor a data size other than 8, and the program reads back what it
// chose. Before that it comes from the device.
BOOL WINAPI GetCommState(HANDLE hFile, LPDCB lpDCB) {
  auto port = LookupPort(hFile);
  if (!port) return FALSE;
  {
    std::lock_guard<std::mutex> g(port->m);
    if (port->stateSet) {
      *lpDCB = port->dcb;
      return TRUE;
    }
    *lpDCB = port->dcb;
  }
  termios tio;
  if (tcgetattr(port->fd, &tio) != 0) return FailWithErrno();
  speed_t speed = cfgetospeed(&tio);
  lpDCB->BaudRate = 0;
  for (const Baud& b : kBauds)
    if (b.speed == speed) lpDCB->BaudRate = b.rate;
  switch (tio.c_cflag & CSIZE) {
    case CS5: lpDCB->ByteSize = 5; break;
    case CS6: lpDCB->ByteSize = 6; break;
    case CS7: lpDCB->ByteSize = 7; break;
    default: lpDCB->ByteSize = 8; break;
  }
  if (!(tio.c_cflag & PARENB))
    lpDCB->Parity = NOPARITY;
  else if (tio.c_cflag & CMSPAR)
    lpDCB->Parity = (tio.c_cflag & PARODD) ? MARKPARITY : SPACEPARITY;
  else
    lpDCB->Parity = (tio.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
  lpDCB->StopBits = (tio.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
  lpDCB->fParity = (tio.c_iflag & INPCK) ? TRUE : FALSE;
  lpDCB->fOutX = (tio.c_iflag & IXON) ? TRUE : FALSE;
  lpDCB->fInX = (tio.c_iflag & IXOFF) ? TRUE : FALSE;
  lpDCB->fOutxCtsFlow = (tio.c_cflag & CRTSCTS) ? TRUE : FALSE;
  lpDCB->XonChar = static_cast<char>(tio.c_cc[VSTART]);
  lpDCB->XoffChar = static_cast<char>(tio.c_cc[VSTOP]);
  lpDCB->DCBlength = sizeof(DCB);
  return TRUE;
}

BOOL WINAPI SetCommState(HANDLE hFile, LPDCB lpDCB) {
  auto port = LookupPort(hFile);
  if (!port) return FALSE;
  const DCB& d = *lpDCB;
  termios tio;
  if (tcgetattr(port->fd, &tio) != 0) return FailWithErrno();
  const Baud* baud = nullptr;
  for (const Baud& b : kBauds)
    if (b.rate == d.BaudRate) baud = &b;
  if (!baud || d.ByteSize < 5 || d.ByteSize > 8 || d.Parity > SPACEPARITY || d.StopBits > TWOSTOPBITS)
    return Fail(ERROR_INVALID_PARAMETER);
  cfsetispeed(&tio, baud->speed);
  cfsetospeed(&tio, baud->speed);
  static const tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  tio.c_cflag = (tio.c_cflag & ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS)) | kSizes[d.ByteSize - 5];
  switch (d.Parity) {
    case ODDPARITY: tio.c_cflag |= PARENB | PARODD; break;
    case EVENPARITY: tio.c_cflag |= PARENB; break;
    case MARKPARITY: tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case SPACEPARITY: tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (d.StopBits != ONESTOPBIT) tio.c_cflag |= CSTOPB;
  if (d.fOutxCtsFlow || d.fRtsControl == RTS_CONTROL_HANDSHAKE) tio.c_cflag |= CRTSCTS;
  tio.c_iflag &= ~(INPCK | IGNPAR | PARMRK | ISTRIP | IXON | IXOFF | IXANY);
  if (d.fParity && d.Parity != NOPARITY) tio.c_iflag |= INPCK;
  if (d.fOutX) tio.c_iflag |= IXON;
  if (d.fInX) tio.c_iflag |= IXOFF;
  tio.c_cc[VSTART] = static_cast<cc_t>(d.XonChar ? d.XonChar : 0x11);
  tio.c_cc[VSTOP] = static_cast<cc_t>(d.XoffChar ? d.XoffChar : 0x13);
  if (tcsetattr(port->fd, TCSANOW, &tio) != 0) return FailWithErrno();
  bool dtr = d.fDtrControl != DTR_CONTROL_DISABLE;
  bool rts = d.fRtsControl != RTS_CONTROL_DISABLE;
  if (!SetLines(port->fd, TIOCM_DTR, dtr) || !SetLines(port->fd, TIOCM_RTS, rts)) return FailWithErrno();
  std::lock_guard<std::mutex> g(port->m);
  port->dcb = d;
  port->dcb.DCBlength = sizeof(DCB);
  port->stateSet = true;
  return TRUE;
}

BOOL WINAPI GetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts) {
  return CopySetting(hFile, &SerialPort::timeouts, lpCommTimeouts, false);
}

BOOL WINAPI SetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts) {
  return CopySetting(hFile, &SerialPort::timeouts, lpCommTimeouts, true);
}

BOOL WINAPI PurgeComm(HANDLE hFile, DWORD dwFlags) {
  Checkpoint();
  auto port = LookupPort(hFile);
  if (!port || Failing(*port)) return FALSE;
  if (dwFlags & PURGE_RXABORT) port->Abort(1u << IoWaiter::Read, ERROR_OPERATION_ABORTED);
  if (dwFlags & PURGE_TXABORT) port->Abort(1u << IoWaiter::Write, ERROR_OPERATION_ABORTED);
  if (dwFlags & PURGE_RXCLEAR) {
    EmptyBuffer(*port);
    if (tcflush(port->fd, TCIFLUSH) != 0) return FailWithErrno();
  }
  if ((dwFlags & PURGE_TXCLEAR) && tcflush(port->fd, TCOFLUSH) != 0) return FailWithErrno();
  return TRUE;
}

BOOL WINAPI EscapeCommFunction(HANDLE hFile, DWORD dwFunc) {
  Checkpoint();
  auto port = LookupPort(hFile);
  if (!port) return FALSE;
  bool ok;
  switch (dwFunc) {
    case SETDTR: ok = SetLines(port->fd, TIOCM_DTR, true); break;
    case CLRDTR: ok = SetLines(port->fd, TIOCM_DTR, false); break;
    case SETRTS: ok = SetLines(port->fd, TIOCM_RTS, true); break;
    case CLRRTS: ok = SetLines(port->fd, TIOCM_RTS, false); break;
    case SETXOFF: ok = tcflow(port->fd, TCIOFF) == 0; break;
    case SETXON: ok = tcflow(port->fd, TCION) == 0; break;
    case SETBREAK: ok = ioctl(port->fd, TIOCSBRK) == 0 || errno == ENOTTY || errno == EINVAL; break;
    case CLRBREAK: ok = ioctl(port->fd, TIOCCBRK) == 0 || errno == ENOTTY || errno == EINVAL; break;
    default: return Fail(ERROR_INVALID_PARAMETER);
  }
  return ok ? TRUE : FailWithErrno();
}

// The bytes waiting are those the device has received for the port, those
// on their way to its input queue included, and those the port's own buffer
// still holds. The errors are the line errors the driver counted since the
// last call. A device that has gone (a pulled cable, a line hung up) has no
// queue to ask about: that is a failure, as on Windows, never an empty queue.
BOOL WINAPI ClearCommError(HANDLE hFile, LPDWORD lpErrors, LPCOMSTAT lpStat) {
  auto port = LookupPort(hFile);
  if (!port || Failing(*port)) return FALSE;
  ssize_t came = TopUpBuffer(*port);
  if (came == 0 || (came < 0 && errno != EAGAIN && errno != EINTR)) return Fail(kDeviceGone);
  if (came > 0) port->Wake((1u << IoWaiter::Read) | (1u << IoWaiter::Event));
  int in = 0, out = 0;  // in: what did not fit in the buffer
  if (ioctl(port->fd, FIONREAD, &in) != 0) return Fail(kDeviceGone);
  const LineErrorCounts counts = CurrentLineErrorCounts(port->fd, port->number);
  DWORD errors;
  {
    std::lock_guard<std::mutex> g(port->m);
    errors = LineErrorsBetween(port->lineErrors, counts);
    port->lineErrors = counts;
  }
  if (lpErrors) *lpErrors = errors;
  if (lpStat) {
    *lpStat = COMSTAT{};
    lpStat->cbInQue = static_cast<DWORD>(in) + static_cast<DWORD>(Buffered(*port));
    if (ioctl(port->fd, TIOCOUTQ, &out) == 0) lpStat->cbOutQue = static_cast<DWORD>(out);
  }
  return TRUE;
}

BOOL WINAPI TransmitCommChar(HANDLE hFile, char cChar) {
  Checkpoint();
  auto port = LookupPort(hFile);
  if (!port) return FALSE;
  DWORD done = 0;
  if (!SerialWrite(*port, &cChar, 1, &done)) return FALSE;
  return done == 1 ? TRUE : Fail(ERROR_SEM_TIMEOUT);
}

BOOL WINAPI SetCommMask(HANDLE hFile, DWORD dwEvtMask) {
  auto port = LookupPort(hFile);
  if (!port) return FALSE;
  {
    std::lock_guard<std::mutex> g(port->m);
    port->eventMask = dwEvtMask;
  }
  port->Abort(1u << IoWaiter::Event, kMaskChanged);
  return TRUE;
}

BOOL WINAPI GetCommMask(HANDLE hFile, LPDWORD lpEvtMask) {
  return CopySetting(hFile, &SerialPort::eventMask, lpEvtMask, false);
}

// Only received characters are reported; the other events never arrive.
BOOL WINAPI WaitCommEvent(HANDLE hFile, LPDWORD lpEvtMask, LPOVERLAPPED lpOverlapped) {
  Checkpoint();
  if (lpOverlapped) return Fail(ERROR_INVALID_PARAMETER);
  auto port = LookupPort(hFile);
  if (!port) return FALSE;
  DWORD mask;
  {
    std::lock_guard<std::mutex> g(port->m);
    mask = port->eventMask;
  }
  if (lpEvtMask) *lpEvtMask = 0;
  PendingIo io(*port, IoWaiter::Event);
  for (;;) {
    DWORD code = io.Aborted();
    if (code == kMaskChanged) return TRUE;
    if (code) return Fail(code);
    if ((mask & EV_RXCHAR) && Buffered(*port) > 0) {
      if (lpEvtMask) *lpEvtMask = EV_RXCHAR;
      return TRUE;
    }
    short revents = io.Wait((mask & EV_RXCHAR) ? POLLIN : 0, -1);
    if ((revents & POLLIN) && (mask & EV_RXCHAR)) {
      if (lpEvtMask) *lpEvtMask = EV_RXCHAR;
      return TRUE;
    }
    if ((revents & (POLLHUP | POLLERR)) && !io.Aborted()) return Fail(kDeviceGone);
  }
}

BOOL WINAPI GetCommModemStatus(HANDLE hFile, LPDWORD lpModemStat) {
  auto port = LookupPort(hFile);
  if (!port) return FALSE;
  int bits = 0;
  DWORD status = 0;
  if (ioctl(port->fd, TIOCMGET, &bits) == 0) {
    if (bits & TIOCM_CTS) status |= MS_CTS_ON;
    if (bits & TIOCM_DSR) status |= MS_DSR_ON;
    if (bits & TIOCM_RNG) status |= MS_RING_ON;
    if (bits & TIOCM_CAR) status |= MS_RLSD_ON;
  }
  *lpModemStat = status;
  return TRUE;
}

BOOL WINAPI CancelIoEx(HANDLE hFile, LPOVERLAPPED lpOverlapped) {
  (void)lpOverlapped;
  auto port = LookupPort(hFile);
  if (!port) return FALSE;
  return port->Abort(~0u, ERROR_OPERATION_ABORTED) ? TRUE : Fail(ERROR_NOT_FOUND);
}

BOOL WINAPI CancelSynchronousIo(HANDLE hThread) {
  auto t = LookupAs<ThreadObject>(hThread, ObjectKind::Thread);
  if (!t) return FALSE;
  std::lock_guard<std::mutex> g(t->ioLock);
  if (!t->io) return Fail(ERROR_NOT_FOUND);
  t->io->Abort(ERROR_OPERATION_ABORTED);
  return TRUE;
}
