#include "device_loop.h"

#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace devsim {

namespace {

using Clock = std::chrono::steady_clock;

// The files kept beside the link $ZOZOZ_ROOT/dev/COMn: COMn.sent, COMn.hold,
// COMn.held and COMn.step.
std::string BesideLink(int port, const char* suffix) {
  return ZozozRoot() + "/dev/COM" + std::to_string(port) + suffix;
}

// Written under another name and renamed, so a reader never sees half a
// number.
void WriteNumberFile(const std::string& path, long n) {
  std::string temp = path + ".new";
  FILE* file = std::fopen(temp.c_str(), "w");
  if (!file) return;
  std::fprintf(file, "%ld\n", n);
  if (std::fclose(file) == 0) std::rename(temp.c_str(), path.c_str());
}

long ReadNumberFile(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return -1;
  long n = -1;
  if (std::fscanf(file, "%ld", &n) != 1) n = -1;
  std::fclose(file);
  return n;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

void PublishNumberSent(Device* device) {
  long n = device->numberSent.load();
  if (n == device->numberPublished || device->port <= 0) return;
  device->numberPublished = n;
  WriteNumberFile(BesideLink(device->port, ".sent"), n);
}

// A hold is taken right after a burst, so that the line falls silent just
// after a whole frame and the program's watchdog sees as short a silence as
// it can; it is let go at the first burst due after the asker took
// COMn.hold away.
void KeepHold(Device* device) {
  if (device->port <= 0) return;
  bool asked = FileExists(BesideLink(device->port, ".hold"));
  if (asked == device->holding) return;
  device->holding = asked;
  std::string held = BesideLink(device->port, ".held");
  if (asked)
    WriteNumberFile(held, device->numberSent.load());
  else
    std::remove(held.c_str());
}

// ZOZOZ_DEVSIM_REALTIME=1: the device's thread runs before every ordinary
// thread of the machine (at the lowest real-time priority), so that an
// emulated instrument keeps its time on a loaded machine as a real one does,
// and a run under load measures the program's lateness, not the emulator's.
// Where the system refuses (no privilege), devsim says so once and plays on.
void KeepTimeWhateverTheLoad() {
  const char* asked = std::getenv("ZOZOZ_DEVSIM_REALTIME");
  if (asked == nullptr || std::strcmp(asked, "1") != 0) return;
  sched_param priority{};
  priority.sched_priority = sched_get_priority_min(SCHED_FIFO);
  const int error = pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority);
  static std::atomic<bool> told{false};
  if (error != 0 && !told.exchange(true))
    std::fprintf(stderr, "devsim: no real-time priority for the devices (%s): under load they may fall behind\n",
                 std::strerror(error));
}

void RunDevice(Device* device) {
  KeepTimeWhateverTheLoad();
  Clock::time_point next = Clock::now();
  while (!device->stop.load()) {
    Scenario scenario = CurrentScenario(*device);
    device->rounds.fetch_add(1);
    if (scenario == Scenario::PulledCable && device->link.master >= 0) {
      ClosePtyLink(&device->link);
    } else if (scenario != Scenario::PulledCable && device->link.master < 0) {
      std::string error;
      if (!OpenPtyLink(device->port, &device->link, &error)) std::fprintf(stderr, "devsim: %s\n", error.c_str());
    }
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
    int timeout = wait < 0 ? 0 : wait > 20 ? 20 : static_cast<int>(wait);
    std::string in;
    ReadFromLine(&device->link, timeout, &in);
    if (!in.empty()) {
      {
        std::lock_guard<std::mutex> lock(device->receivedMutex);
        device->received += in;
      }
      // A held line answers nothing either (an RI61 poll included).
      if (device->onReceive && !device->holding) device->onReceive(*device, in);
      PublishNumberSent(device);
    }
    Clock::time_point now = Clock::now();
    if (now < next) continue;
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(device->periodSeconds));
    next += period;
    if (next < now) next = now + period;
    if (device->holding) KeepHold(device);
    // A held line asked for one step lets this burst through and holds again.
    const bool step = device->holding && device->port > 0 && FileExists(BesideLink(device->port, ".step"));
    if ((!device->holding || step) && scenario != Scenario::Silence && scenario != Scenario::PulledCable &&
        device->nextBurst) {
      WriteToLine(&device->link, ScenarioPrefix(*device) + device->nextBurst(*device));
      PublishNumberSent(device);
    }
    if (step) {
      WriteNumberFile(BesideLink(device->port, ".held"), device->numberSent.load());
      std::remove(BesideLink(device->port, ".step").c_str());
    }
    if (!device->holding) KeepHold(device);
  }
  ClosePtyLink(&device->link);
  if (device->numberPublished >= 0) std::remove(BesideLink(device->port, ".sent").c_str());
  if (device->holding) std::remove(BesideLink(device->port, ".held").c_str());
}

char HexDigit(unsigned value, bool lower) { return (lower ? "0123456789abcdef" : "0123456789ABCDEF")[value & 15]; }

}  // namespace

Device* LaunchDevice(Device* device, std::string* error) {
  // A hold left behind by a run that ended without letting go is no one's.
  if (device->port > 0) {
    std::remove(BesideLink(device->port, ".hold").c_str());
    std::remove(BesideLink(device->port, ".held").c_str());
    std::remove(BesideLink(device->port, ".step").c_str());
  }
  if (!OpenPtyLink(device->port, &device->link, error)) {
    delete device;
    return nullptr;
  }
  device->thread = std::thread(RunDevice, device);
  return device;
}

std::string FinishSentence(Device& device, const std::string& body) {
  unsigned sum = 0;
  for (std::size_t i = 1; i < body.size(); ++i) sum ^= static_cast<unsigned char>(body[i]);
  Scenario scenario = CurrentScenario(device);
  if (scenario == Scenario::BadChecksum) sum ^= 0x5A;
  bool lower = scenario == Scenario::LowerCaseHex;
  device.sentences.fetch_add(1);
  std::string end = scenario == Scenario::LFOnly ? "\n" : "\r\n";
  if (scenario == Scenario::NoChecksum) return body + end;
  return body + "*" + HexDigit(sum >> 4, lower) + HexDigit(sum, lower) + end;
}

std::string FinishUncheckedSentence(const std::string& body) { return body + "\r\n"; }

std::string GarbageBytes(Device& device, int count) {
  std::string bytes;
  std::uniform_int_distribution<int> byte(0, 255);
  while (static_cast<int>(bytes.size()) < count) {
    int b = byte(device.random);
    if (b == '$' || b == '\n' || b == '\r' || b == 0x11 || b == 0x13) continue;
    bytes += static_cast<char>(b);
  }
  return bytes;
}

std::string ScenarioPrefix(Device& device) {
  switch (CurrentScenario(device)) {
    case Scenario::Garbage: return GarbageBytes(device, 40) + "\r\n";
    case Scenario::Overlong: return "$GPTXT," + std::string(300, 'A') + "\r\n";
    default: return "";
  }
}

std::string SlavePath(Device* device) { return device->link.slavePath; }

std::string LinkPath(Device* device) {
  return device->port > 0 ? ZozozRoot() + "/dev/COM" + std::to_string(device->port) : "";
}

void SetScenario(Device* device, Scenario scenario) {
  device->scenario.store(static_cast<int>(scenario));
  // The round under way may have read the old scenario even after the
  // count below was taken; the one after it began later and reads the new.
  const long round = device->rounds.load();
  for (int i = 0; i < 2000 && device->rounds.load() < round + 2 && !device->stop.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string Received(Device* device) {
  std::lock_guard<std::mutex> lock(device->receivedMutex);
  return device->received;
}

long SentenceCount(Device* device) { return device->sentences.load(); }

long NumberSent(Device* device) { return device->numberSent.load(); }

long ReadNumberSent(int port) { return ReadNumberFile(BesideLink(port, ".sent")); }

void HoldLine(int port) {
  FILE* file = std::fopen(BesideLink(port, ".hold").c_str(), "w");
  if (file) std::fclose(file);
}

bool ReadNumberHeld(int port, long* number) {
  std::string held = BesideLink(port, ".held");
  if (!FileExists(held)) return false;
  *number = ReadNumberFile(held);
  return true;
}

void ReleaseLine(int port) { std::remove(BesideLink(port, ".hold").c_str()); }

void StepLine(int port) {
  FILE* file = std::fopen(BesideLink(port, ".step").c_str(), "w");
  if (file) std::fclose(file);
}

bool LineStepped(int port) { return !FileExists(BesideLink(port, ".step")); }

void Stop(Device* device) {
  if (device == nullptr) return;
  device->stop.store(true);
  if (device->thread.joinable()) device->thread.join();
  delete device;
}

bool ParseScenario(const std::string& name, Scenario* scenario) {
  static const struct {
    const char* name;
    Scenario scenario;
  } kNames[] = {{"normal", Scenario::Normal},         {"silence", Scenario::Silence},
                {"pulled", Scenario::PulledCable},    {"garbage", Scenario::Garbage},
                {"badchecksum", Scenario::BadChecksum}, {"overlong", Scenario::Overlong},
                {"nofix", Scenario::NoFix},           {"poordilution", Scenario::PoorDilution},
                {"fewsats", Scenario::FewSatellites}, {"lowerhex", Scenario::LowerCaseHex},
                {"overrange", Scenario::OverRange},   {"lfonly", Scenario::LFOnly},
                {"nochecksum", Scenario::NoChecksum}, {"badlatitude", Scenario::BadLatitude}};
  for (const auto& entry : kNames) {
    if (name == entry.name) {
      *scenario = entry.scenario;
      return true;
    }
  }
  return false;
}

}  // namespace devsim
