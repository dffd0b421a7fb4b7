// The emulated devices speak what the program reads: sentences taken from
// their pseudo-terminals with plain POSIX calls go through the program's own
// sentence assembly and field map.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "devsim.h"
#include "ra31_family.h"
#include "io/gps_fix.h"
#include "io/gps_sentence_assembly.h"
#include "io/nmea_field_map.h"
#include "io/tilt_sentence.h"
#include "sentence_helpers.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Lines {
  std::vector<std::string> accepted;  // every accepted line
  std::vector<std::string> positions;  // accepted lines naming the position sentence
  int rejected = 0;
  bool hungUp = false;
};

// Long enough for a loaded machine running the sanitizer build; every read
// below ends as soon as what it waits for has come.
constexpr int kPatienceMs = 20000;

// Throws away what the device sent before now.
void Drain(int fd) {
  char discard[256];
  pollfd pfd{fd, POLLIN, 0};
  while (poll(&pfd, 1, 0) > 0 && read(fd, discard, sizeof discard) > 0) {
  }
}

// Reads the slave for up to timeoutMs or until `wanted` position sentences
// and `minRejected` rejected lines have come; what follows them is left
// unread, so a reader that fell behind and takes several sentences at once
// counts no more than it asked for. With `drain`, what the device sent before
// the call is thrown away first.
Lines ReadGPS(const std::string& path, int checksumRequired, std::size_t wanted, int timeoutMs, int minRejected = 0,
              bool drain = false) {
  Lines lines;
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) {
    lines.hungUp = true;
    return lines;
  }
  if (drain) Drain(fd);
  GPSAssembly assembly;
  ResetSentenceAssembly(&assembly);
  auto done = [&] { return lines.positions.size() >= wanted && lines.rejected >= minRejected; };
  auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < end && !done()) {
    pollfd pfd{fd, POLLIN, 0};
    if (poll(&pfd, 1, 50) <= 0) continue;
    char buffer[256];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      lines.hungUp = true;
      break;
    }
    for (ssize_t i = 0; i < n && !done(); ++i) {
      if (!FeedGPSByte(&assembly, static_cast<unsigned char>(buffer[i]), 0)) continue;
      if (JudgeGPSLine(assembly.text, checksumRequired) == GPS_LINE_REJECTED) {
        ++lines.rejected;
      } else {
        lines.accepted.push_back(assembly.text);
        if (std::string(assembly.text).find(gPositionSentenceName) != std::string::npos &&
            lines.positions.size() < wanted)
          lines.positions.push_back(assembly.text);
      }
      ResetSentenceAssembly(&assembly);
    }
  }
  close(fd);
  return lines;
}

// Changes the scenario and waits until the device has made sentences under
// it alone: the burst it was building at the change may still be half the
// old scenario, and a starved device thread may send it long after.
void SwitchScenario(devsim::Device* device, devsim::Scenario scenario) {
  const long before = devsim::SentenceCount(device);
  devsim::SetScenario(device, scenario);
  for (auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs);
       Clock::now() < end && devsim::SentenceCount(device) < before + 3;)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

GPSFixWalk WalkAs(int type, const std::string& sentence) {
  GPSWalkUnits units{type, 0, 0, 0};
  GPSFixWalk walk;
  WalkGPSFieldMap(sentence.c_str(), &units, &walk);
  return walk;
}

devsim::Device* StartGPSDevice(const std::string& layout, devsim::Scenario scenario = devsim::Scenario::Normal) {
  devsim::GPSOptions options;
  options.rateHz = 20.0;
  options.layout = layout;
  options.route = "zigzag";
  options.scenario = scenario;
  std::string error;
  devsim::Device* device = devsim::StartGPS(options, &error);
  EXPECT_NE(device, nullptr) << error;
  return device;
}

TEST(Devsim, EveryLayoutGivesFixesTheProgramAccepts) {
  const struct {
    const char* layout;
    int type;
    int slam;
    int geodetic;
  } cases[] = {{"gga-gsa", NMEA_GGA_GSA, 0, 1},   {"gga", NMEA_GGA, 0, 1},
               {"pos", NMEA_POS, 0, 1},           {"llk", NMEA_LLK, 0, 0},
               {"llq", NMEA_LLQ, 0, 0},           {"gll", NMEA_GLL, 0, 1},
               {"ggk", NMEA_GGK, 0, 1},           {"pseudo-gga", NMEA_PSEUDO_GGA, 0, 0},
               {"pseudo-gga-slam", NMEA_PSEUDO_GGA, 1, 0}, {"pseudo-gll", NMEA_PSEUDO_GLL, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    SelectGPSSentenceFieldsForType(c.type, c.slam);
    devsim::Device* device = StartGPSDevice(c.layout);
    ASSERT_NE(device, nullptr);
    Lines lines = ReadGPS(devsim::SlavePath(device), gChecksumRequired, 5, kPatienceMs);
    devsim::Stop(device);
    ASSERT_EQ(lines.positions.size(), 5u);
    EXPECT_EQ(lines.rejected, 0);
    for (const std::string& sentence : lines.positions) {
      GPSFixWalk walk = WalkAs(c.type, sentence);
      EXPECT_EQ(walk.valid, 1) << sentence;
      EXPECT_EQ(walk.geodetic, c.geodetic) << sentence;
      if (c.geodetic) {
        EXPECT_NEAR(walk.latitude, 43.6099, 0.01) << sentence;
        EXPECT_NEAR(walk.longitude, -79.610672, 0.01) << sentence;
      }
    }
  }
}

TEST(Devsim, FieldFaultsReachTheProgramAsTheyWouldFromAReceiver) {
  SelectGPSSentenceFieldsForType(NMEA_GGA, 0);
  devsim::Device* device = StartGPSDevice("gga", devsim::Scenario::BadChecksum);
  ASSERT_NE(device, nullptr);
  Lines lines = ReadGPS(devsim::SlavePath(device), 1, 0, kPatienceMs, 5);
  EXPECT_TRUE(lines.accepted.empty());
  EXPECT_GT(lines.rejected, 4);

  SwitchScenario(device, devsim::Scenario::Garbage);
  lines = ReadGPS(devsim::SlavePath(device), 1, 5, kPatienceMs, 1, true);
  EXPECT_EQ(lines.positions.size(), 5u);  // the sentences survive the noise between them
  EXPECT_GT(lines.rejected, 0);

  SwitchScenario(device, devsim::Scenario::Overlong);
  lines = ReadGPS(devsim::SlavePath(device), 1, 3, kPatienceMs, 1, true);
  EXPECT_EQ(lines.positions.size(), 3u);
  EXPECT_GT(lines.rejected, 0);

  SwitchScenario(device, devsim::Scenario::LFOnly);
  lines = ReadGPS(devsim::SlavePath(device), 1, 2, kPatienceMs, 0, true);
  EXPECT_EQ(lines.positions.size(), 2u);  // a line end without CR is still a line end
  SwitchScenario(device, devsim::Scenario::NoChecksum);
  lines = ReadGPS(devsim::SlavePath(device), 1, 0, kPatienceMs, 5, true);
  EXPECT_TRUE(lines.accepted.empty());
  EXPECT_GT(lines.rejected, 4);

  const struct {
    devsim::Scenario scenario;
    int valid;
    int satellites;
    double dilution;
    int quality;
  } fixes[] = {{devsim::Scenario::NoFix, 0, 0, kDilutionUnknown, 0},  // an empty dilution field is unknown
               {devsim::Scenario::BadLatitude, 0, 10, 0.9, 2},
               {devsim::Scenario::FewSatellites, 1, 3, 0.9, 2},
               {devsim::Scenario::PoorDilution, 1, 10, 9.9, 2}};
  for (const auto& f : fixes) {
    SwitchScenario(device, f.scenario);
    lines = ReadGPS(devsim::SlavePath(device), 1, 2, kPatienceMs, 0, true);
    ASSERT_EQ(lines.positions.size(), 2u);
    gPDOP = -1.0;
    GPSFixWalk walk = WalkAs(NMEA_GGA, lines.positions.back());
    EXPECT_EQ(walk.valid, f.valid) << lines.positions.back();
    EXPECT_EQ(gSatellites, f.satellites);
    if (DilutionKnown(f.dilution))
      EXPECT_DOUBLE_EQ(gPDOP, f.dilution);
    else
      EXPECT_FALSE(DilutionKnown(gPDOP));
    EXPECT_EQ(gFixQuality, f.quality);
    EXPECT_EQ(GPSStatusGreen(NMEA_GGA, 1, 5, 4.0, 1), f.scenario == devsim::Scenario::BadLatitude ? 1 : 0)
        << lines.positions.back();
  }
  devsim::Stop(device);
}

TEST(Devsim, PulledCableTakesThePortAwayUntilReconnected) {
  std::string root = UseFreshRoot();
  SelectGPSSentenceFieldsForType(NMEA_GGA, 0);
  devsim::GPSOptions options;
  options.port = 7;
  options.rateHz = 20.0;
  std::string error;
  devsim::Device* device = devsim::StartGPS(options, &error);
  ASSERT_NE(device, nullptr) << error;
  std::string link = root + "/dev/COM7";
  EXPECT_EQ(devsim::LinkPath(device), link);
  EXPECT_EQ(ReadGPS(link, 1, 2, kPatienceMs).positions.size(), 2u);

  // The program holds the port open when the cable is pulled.
  int fd = open(link.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  devsim::SetScenario(device, devsim::Scenario::PulledCable);
  bool gone = false;
  for (auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs); Clock::now() < end && !gone;) {
    pollfd pfd{fd, POLLIN, 0};
    char buffer[256];
    if (poll(&pfd, 1, 50) > 0 && read(fd, buffer, sizeof buffer) <= 0) gone = true;
  }
  close(fd);
  EXPECT_TRUE(gone);
  struct stat st;
  EXPECT_NE(lstat(link.c_str(), &st), 0);

  devsim::SetScenario(device, devsim::Scenario::Normal);
  for (auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs);
       Clock::now() < end && lstat(link.c_str(), &st) != 0;)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadGPS(link, 1, 2, kPatienceMs).positions.size(), 2u);
  devsim::Stop(device);
  EXPECT_NE(lstat(link.c_str(), &st), 0);
}

TEST(Devsim, ReplaysARecordedCapture) {
  devsim::GPSOptions options;
  options.rateHz = 20.0;
  options.replayFile = TestDataDir() + "/nmea/nmea-rtk.log";
  std::string error;
  devsim::Device* device = devsim::StartGPS(options, &error);
  ASSERT_NE(device, nullptr) << error;
  SelectGPSSentenceFieldsForType(NMEA_GGA, 0);
  Lines lines = ReadGPS(devsim::SlavePath(device), 1, 3, kPatienceMs);
  devsim::Stop(device);
  ASSERT_EQ(lines.positions.size(), 3u);
  EXPECT_EQ(lines.positions[0].substr(0, 16), "$GNGGA,132819.60");
  EXPECT_EQ(WalkAs(NMEA_GGA, lines.positions[0]).valid, 1);
}

// Sends a command to the tilt meter and collects its reply and sentences for
// ms, or until they are enough. With `drain`, what the meter sent before the
// call is thrown away first.
std::string TiltExchange(devsim::Device* device, const std::string& command, int ms,
                         const std::function<bool(const std::string&)>& enough = nullptr, bool drain = false) {
  int fd = open(devsim::SlavePath(device).c_str(), O_RDWR | O_NOCTTY);
  EXPECT_GE(fd, 0);
  if (drain) Drain(fd);
  if (!command.empty()) {
    EXPECT_EQ(write(fd, command.data(), command.size()), static_cast<ssize_t>(command.size()));
  }
  std::string bytes;
  for (auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end && !(enough && enough(bytes));) {
    pollfd pfd{fd, POLLIN, 0};
    char buffer[256];
    if (poll(&pfd, 1, 20) <= 0) continue;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

std::vector<std::string> TiltLines(const std::string& bytes, int* bad) {
  TiltAssembly assembly;
  ResetSentenceAssembly(&assembly);
  std::vector<std::string> good;
  for (unsigned char byte : bytes) {
    if (!FeedTiltByte(&assembly, byte, 0)) continue;
    if (TiltLineGood(assembly.text)) {
      good.push_back(assembly.text);
    } else {
      ++*bad;
    }
    ResetSentenceAssembly(&assembly);
  }
  return good;
}

TEST(Devsim, TiltMeterAnswersTheRateCommandAndStreams) {
  devsim::TiltOptions options;
  std::string error;
  devsim::Device* device = devsim::StartTilt(options, &error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_EQ(TiltExchange(device, "", 300), "");  // quiet until told its rate
  char command[16];
  int length = FormatTiltRateCommand(4, command, sizeof command);
  auto goodLines = [](const std::string& bytes) {
    int bad = 0;
    return TiltLines(bytes, &bad).size();
  };
  auto badLines = [](const std::string& bytes) {
    int bad = 0;
    TiltLines(bytes, &bad);
    return bad;
  };
  std::string bytes = TiltExchange(device, std::string(command, static_cast<std::size_t>(length)), kPatienceMs,
                                   [&](const std::string& b) { return goodLines(b) >= 5; });
  EXPECT_EQ(TiltRateConfirmed(bytes.substr(0, 40).c_str()), 1);
  EXPECT_EQ(devsim::Received(device), "[1D20\r");
  int bad = 0;
  std::vector<std::string> good = TiltLines(bytes, &bad);
  EXPECT_GE(good.size(), 5u);  // 20 a second
  EXPECT_EQ(bad, 1);           // the reply line itself
  for (const std::string& line : good) EXPECT_NEAR(TiltAngle(line.c_str(), 5), 2.5, 0.6) << line;

  SwitchScenario(device, devsim::Scenario::BadChecksum);
  bytes = TiltExchange(device, "", kPatienceMs, [&](const std::string& b) { return badLines(b) > 2; }, true);
  bad = 0;
  EXPECT_TRUE(TiltLines(bytes, &bad).empty());
  EXPECT_GT(bad, 2);
  SwitchScenario(device, devsim::Scenario::OverRange);
  bytes = TiltExchange(device, "", kPatienceMs, [&](const std::string& b) { return goodLines(b) >= 1; }, true);
  good = TiltLines(bytes, &bad);
  ASSERT_FALSE(good.empty());
  EXPECT_EQ(TiltAngle(good.back().c_str(), 5), 75.0);
  EXPECT_EQ(TiltAngle(good.back().c_str(), 6), -75.0);
  devsim::Stop(device);

  options.reply = "none";
  device = devsim::StartTilt(options, &error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_EQ(TiltExchange(device, "[1D5\r", 300), "");
  devsim::Stop(device);
}

// The numbers of the whole RA31 records the line carried, in order.
std::vector<long> RA31Numbers(const std::string& bytes) {
  std::vector<long> numbers;
  long previous = -1;
  for (size_t start = 0, end; (end = bytes.find('\r', start)) != std::string::npos; start = end + 1) {
    long n = devsim::RA31FamilyRecordNumber(bytes.substr(start, end - start).c_str(), false, previous);
    if (n >= 0) numbers.push_back(previous = n);
  }
  return numbers;
}

// The recorder holds the instrument's line just before PAUSE, to know which
// frame was the last sent before it: the line falls silent right after a
// whole frame, tells that frame's number, sends nothing until let go (or
// one frame when stepped), then goes on with the next frame. Asked from any
// process, through files.
TEST(Devsim, AHeldLineSendsNothingAfterTheFrameItNamesUntilSteppedOrLetGo) {
  UseFreshRoot();
  const int port = 9;
  devsim::RA31FamilyOptions options;
  options.port = port;
  options.hz = 20.0;
  options.numbered = true;
  std::string error;
  devsim::Device* device = devsim::StartRA31Family(options, &error);
  ASSERT_NE(device, nullptr) << error;
  int fd = open(devsim::LinkPath(device).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  std::string bytes;
  // Reads the line until `done` holds or timeoutMs passed.
  auto readLine = [&](int timeoutMs, const std::function<bool()>& done) {
    for (auto end = Clock::now() + std::chrono::milliseconds(timeoutMs); Clock::now() < end && !done();) {
      pollfd pfd{fd, POLLIN, 0};
      char buffer[256];
      ssize_t n = poll(&pfd, 1, 10) > 0 ? read(fd, buffer, sizeof buffer) : 0;
      if (n > 0) bytes.append(buffer, static_cast<size_t>(n));
    }
  };
  readLine(kPatienceMs, [&] { return RA31Numbers(bytes).size() >= 3; });

  devsim::HoldLine(port);
  long held = -2;
  for (auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs);
       Clock::now() < end && !devsim::ReadNumberHeld(port, &held);)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_GE(held, 2);
  readLine(400, [] { return false; });  // eight periods
  ASSERT_FALSE(RA31Numbers(bytes).empty());
  EXPECT_EQ(RA31Numbers(bytes).back(), held) << "the line did not fall silent right after the frame it named";
  EXPECT_EQ(bytes.back(), '\r');
  EXPECT_EQ(devsim::ReadNumberSent(port), held);

  // One step: the next frame alone, and the line held again.
  devsim::StepLine(port);
  for (auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs);
       Clock::now() < end && !devsim::LineStepped(port);)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(devsim::LineStepped(port));
  readLine(400, [] { return false; });
  EXPECT_EQ(RA31Numbers(bytes).back(), held + 1);
  EXPECT_TRUE(devsim::ReadNumberHeld(port, &held));
  EXPECT_EQ(RA31Numbers(bytes).back(), held);

  devsim::ReleaseLine(port);
  readLine(kPatienceMs, [&] { return RA31Numbers(bytes).back() > held; });
  std::vector<long> numbers = RA31Numbers(bytes);
  ASSERT_GE(numbers.size(), 2u);
  EXPECT_EQ(numbers[numbers.size() - 2], held);
  EXPECT_EQ(numbers.back(), held + 1);
  EXPECT_FALSE(devsim::ReadNumberHeld(port, &held));
  close(fd);
  devsim::Stop(device);
}

// Runs the devsim command with its output to /dev/null; the child's pid.
pid_t SpawnDevsim(const std::vector<std::string>& args) {
  const char* build = std::getenv("ZOZOZ_BUILD_DIR");
  std::string program = std::string(build != nullptr ? build : ".") + "/tools/devsim/devsim";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

int ExitCode(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

TEST(DevsimCommand, PlaysSeveralDevicesFromOneProcess) {
  std::string root = UseFreshRoot();
  SelectGPSSentenceFieldsForType(NMEA_GGA, 0);
  pid_t pid = SpawnDevsim({"gps", "--port", "5", "--rate", "10", "ri61", "--port", "6", "--mode", "stream", "tilt",
                           "--port", "8", "--scenario", "garbage"});
  ASSERT_GT(pid, 0);
  const std::string links[] = {root + "/dev/COM5", root + "/dev/COM6", root + "/dev/COM8"};
  bool linked = false;
  for (auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs); Clock::now() < end && !linked;) {
    linked = Exists(links[0]) && Exists(links[1]) && Exists(links[2]);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(linked);
  EXPECT_EQ(ReadGPS(links[0], 1, 2, kPatienceMs).positions.size(), 2u);
  // The RI61 answers the handshake and streams its frames, each closed by
  // 0x7F 0x7F.
  int fd = open(links[1].c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "H", 1), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  ASSERT_EQ(write(fd, "X", 1), 1);
  std::string bytes;
  for (auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs);
       Clock::now() < end && bytes.find("\x7F\x7F") == std::string::npos;) {
    pollfd pfd{fd, POLLIN, 0};
    char buffer[64];
    ssize_t n = poll(&pfd, 1, 50) > 0 ? read(fd, buffer, sizeof buffer) : 0;
    if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  EXPECT_EQ(bytes.substr(0, 2), "OV");
  EXPECT_NE(bytes.find("\x7F\x7F"), std::string::npos);

  kill(pid, SIGTERM);
  EXPECT_EQ(ExitCode(pid), 0);
  for (const std::string& link : links) EXPECT_FALSE(Exists(link)) << link;
}

TEST(DevsimCommand, RefusesOptionsItDoesNotKnow) {
  UseFreshRoot();
  const std::vector<std::string> bad[] = {
      {},
      {"--port", "3"},                 // options before any device
      {"gps", "--port"},               // a value missing
      {"gps", "--mode", "stream"},     // an RI61 option given to the GPS
      {"ri61", "--mode", "sideways"},  // a bad value
      {"tilt", "--scenario", "thunderstorm"},
      {"printer", "--port", "2"},
  };
  for (const auto& args : bad) EXPECT_EQ(ExitCode(SpawnDevsim(args)), 2) << (args.empty() ? "" : args[0]);
}

}  // namespace
