// RI61 player on a pseudo-terminal. One thread reads what the program sends
// (handshakes, polls) and writes frames as the instrument would.
#include "ri61.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace devsim {

struct RI61Player {
  RI61Scenario scenario;
  int master = -1;
  int slaveKeep = -1;  // keeps the pty alive while the program has it closed
  std::string slavePath;
  std::string linkPath;
  std::thread thread;
  std::atomic<bool> run{true};
  std::chrono::steady_clock::time_point start;

  std::mutex lock;
  std::vector<RI61Received> received;
  std::vector<RI61Frame> sent;
  int handshakes = 0;

  // Instrument state, player thread only.
  bool answered = false;   // a handshake was answered: frames may flow
  bool wheel = false;      // 'H' 'W' switched to wheel frames
  int lastCommand = -1;    // 'H' waiting for its second character
  uint32_t lastCommandMs = 0;
  int framesSent = 0;
  size_t frameIndex = 0;
  uint32_t nextFrameMs = 0;
  uint32_t faultEndMs = 0;
  bool faultStarted = false;
};

namespace {

uint32_t Now(const RI61Player* p) {
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - p->start).count());
}

// Writes what the line takes now; with nobody reading, the rest is lost as
// on a wire, so the player never stalls.
void WriteAll(RI61Player* p, const uint8_t* bytes, size_t n) {
  while (n > 0) {
    ssize_t w = write(p->master, bytes, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += w;
    n -= static_cast<size_t>(w);
  }
}

void WriteText(RI61Player* p, const std::string& s) {
  WriteAll(p, reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

bool InFault(RI61Player* p, RI61Fault kind, uint32_t now) {
  if (p->scenario.fault != kind) return false;
  if (!p->faultStarted) {
    if (p->framesSent < p->scenario.faultAfterFrames) return false;
    p->faultStarted = true;
    p->faultEndMs = now + static_cast<uint32_t>(p->scenario.faultMs);
  }
  return now < p->faultEndMs;
}

RI61Frame NextFrame(RI61Player* p) {
  RI61Frame f;
  if (p->scenario.frames.empty()) {
    int16_t wobble = static_cast<int16_t>(p->framesSent % 50);
    f = MakeRI61DevFrame('T', 0, static_cast<int16_t>(100 + wobble), 80, static_cast<int16_t>(-40 + wobble), 20,
                         1500, 80);
  } else {
    f = p->scenario.frames[p->frameIndex++ % p->scenario.frames.size()];
  }
  if (p->wheel && p->framesSent % 2 == 0) {
    static const char kWheelLetters[4] = {'J', 'K', 'j', 'k'};
    f[0] = static_cast<uint8_t>(kWheelLetters[(p->framesSent / 2) % 4]);
  }
  return f;
}

void SendFrame(RI61Player* p) {
  const RI61Scenario& s = p->scenario;
  bool faulty = p->framesSent >= s.faultAfterFrames && s.faultEvery > 0 && p->framesSent % s.faultEvery == 0;
  if (s.fault == RI61Fault::GarbageBetweenFrames && faulty) {
    static const uint8_t kGarbage[] = {0x00, 'T', 0x7F, 0x41, 0x7F, 0x7F, 'Q', 0xFF, 0x7F};
    WriteAll(p, kGarbage, sizeof kGarbage);
  }
  RI61Frame f = NextFrame(p);
  uint8_t wire[15];
  std::copy(f.begin(), f.end(), wire);
  wire[13] = 0x7F;
  wire[14] = 0x7F;
  if (s.fault == RI61Fault::CutFrame && faulty) {
    WriteAll(p, wire, 7);
  } else {
    WriteAll(p, wire, sizeof wire);
    std::lock_guard<std::mutex> g(p->lock);
    p->sent.push_back(f);
  }
  ++p->framesSent;
}

void AnswerHandshake(RI61Player* p, int second) {
  const RI61Scenario& s = p->scenario;
  if (s.fault == RI61Fault::NoAnswer) return;
  if (s.fault == RI61Fault::KWithoutO) {
    WriteText(p, "K");
    return;
  }
  std::string letter = s.mode == RI61Mode::Polled ? "K" : "V";
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  if (s.fault == RI61Fault::NoiseInAnswer)
    WriteText(p, std::string("O\x01\x7F", 3) + "zz" + letter);
  else
    WriteText(p, "O" + letter);
  p->answered = true;
  p->wheel = second == 'W';
  p->nextFrameMs = Now(p) + 100;
  std::lock_guard<std::mutex> g(p->lock);
  ++p->handshakes;
}

void OnByte(RI61Player* p, uint8_t b, uint32_t now) {
  {
    std::lock_guard<std::mutex> g(p->lock);
    p->received.push_back({now, b});
  }
  if (InFault(p, RI61Fault::PulledCable, now)) return;  // the cable is out: lost
  if (p->lastCommand == 'H' && (b == 'X' || b == 'W') && now - p->lastCommandMs < 500) {
    p->lastCommand = -1;
    AnswerHandshake(p, b);
    return;
  }
  p->lastCommand = b == 'H' ? 'H' : -1;
  p->lastCommandMs = now;
  if (b == 'A' && p->answered && !p->wheel && p->scenario.mode == RI61Mode::Polled) {
    if (InFault(p, RI61Fault::SilenceMidLine, now)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    SendFrame(p);
  }
}

void Tick(RI61Player* p, uint32_t now) {
  if (!p->answered || now < p->nextFrameMs) return;
  bool streaming = p->scenario.mode == RI61Mode::Stream || p->wheel;
  if (!streaming) return;
  p->nextFrameMs = now + static_cast<uint32_t>(p->wheel ? p->scenario.wheelPeriodMs : p->scenario.streamPeriodMs);
  if (InFault(p, RI61Fault::PulledCable, now) || InFault(p, RI61Fault::SilenceMidLine, now)) return;
  SendFrame(p);
}

void Run(RI61Player* p) {
  uint8_t buf[256];
  while (p->run) {
    pollfd pfd{p->master, POLLIN, 0};
    int r = poll(&pfd, 1, 2);
    uint32_t now = Now(p);
    if (r > 0 && (pfd.revents & POLLIN)) {
      ssize_t n = read(p->master, buf, sizeof buf);
      for (ssize_t i = 0; i < n; ++i) OnByte(p, buf[i], Now(p));
    }
    Tick(p, now);
  }
}

std::string LinkPathFor(const std::string& port) {
  if (port.rfind("COM", 0) != 0) return port;
  const char* root = std::getenv("ZOZOZ_ROOT");
  std::string base = root && *root ? root : std::string(std::getenv("HOME") ? std::getenv("HOME") : "/tmp") +
                                                "/.local/share/zozoz";
  return base + "/dev/" + port;
}

void MakeParents(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i)
    if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
}

}  // namespace

RI61Frame MakeRI61DevFrame(char letter, uint8_t decade, int16_t c1, int16_t c2, int16_t c3, int16_t c4,
                           int16_t reference, uint8_t status) {
  RI61Frame f{};
  f[0] = static_cast<uint8_t>(letter);
  f[1] = decade;
  const int16_t words[5] = {c1, c2, c3, c4, reference};
  for (int i = 0; i < 5; ++i) {
    f[2 + 2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(words[i]) >> 8);
    f[3 + 2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(words[i]) & 0xFF);
  }
  f[12] = status;
  return f;
}

RI61Player* StartRI61(const std::string& port, const RI61Scenario& scenario) {
  auto* p = new RI61Player;
  p->scenario = scenario;
  int master = -1, slave = -1;
  char name[256];
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    delete p;
    return nullptr;
  }
  termios t;
  tcgetattr(slave, &t);
  cfmakeraw(&t);
  tcsetattr(slave, TCSANOW, &t);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  p->master = master;
  p->slaveKeep = slave;
  p->slavePath = name;
  p->linkPath = LinkPathFor(port);
  MakeParents(p->linkPath);
  unlink(p->linkPath.c_str());
  if (symlink(p->slavePath.c_str(), p->linkPath.c_str()) != 0) {
    close(master);
    close(slave);
    delete p;
    return nullptr;
  }
  p->start = std::chrono::steady_clock::now();
  p->thread = std::thread(Run, p);
  return p;
}

void StopRI61(RI61Player* p) {
  if (!p) return;
  p->run = false;
  if (p->thread.joinable()) p->thread.join();
  unlink(p->linkPath.c_str());
  close(p->master);
  close(p->slaveKeep);
  delete p;
}

std::vector<RI61Received> RI61ReceivedBytes(RI61Player* p) {
  std::lock_guard<std::mutex> g(p->lock);
  return p->received;
}

std::vector<RI61Frame> RI61FramesSent(RI61Player* p) {
  std::lock_guard<std::mutex> g(p->lock);
  return p->sent;
}

int RI61HandshakesAnswered(RI61Player* p) {
  std::lock_guard<std::mutex> g(p->lock);
  return p->handshakes;
}

std::string RI61DevicePath(RI61Player* p) { return p->slavePath; }

}  // namespace devsim
