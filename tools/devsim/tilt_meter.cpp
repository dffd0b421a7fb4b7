// A two-axis tilt meter: answers the output-rate command "[1D<rate>\r" and
// streams "$TILT,...,<roll>,<pitch>,...*hh" sentences at the commanded rate.
#include <cmath>
#include <cstdio>
#include <memory>

#include "device_loop.h"
#include "devsim.h"

namespace devsim {

namespace {

// streaming starts from the options or from the first answered rate command; command buffers a
// command from '[' to CR across reads.
struct TiltState {
  TiltOptions options;
  bool streaming = false;
  std::string command;  // bytes of a command in progress
  long sentence = 0;
};

std::string Angle(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", degrees);
  return text;
}

std::string Burst(Device& device, TiltState& tilt) {
  if (!tilt.streaming) return "";
  double roll = tilt.options.roll, pitch = tilt.options.pitch;
  if (CurrentScenario(device) == Scenario::OverRange) {
    roll = 80.0;
    pitch = -90.0;
  } else {
    double phase = tilt.sentence * 0.3;  // a cart swaying as it is pulled
    roll += 0.5 * std::sin(phase);
    pitch += 0.25 * std::cos(phase);
  }
  // The count rises first, so the field runs 1, 2, up to 999, then 0, 1 through the modulo.
  ++tilt.sentence;
  return FinishSentence(device, "$TILT,1," + std::to_string(tilt.sentence % 1000) + ",0," + Angle(roll) + "," +
                                    Angle(pitch) + ",0");
}

// Rate texts of the command and the periods they set.
double RatePeriod(const std::string& rate) {
  if (rate == "1") return 1.0;
  if (rate == "2") return 0.5;
  if (rate == "5") return 0.2;
  if (rate == "10") return 0.1;
  if (rate == "20") return 0.05;
  // An unknown rate gives 0, which leaves the period as it was but still starts streaming.
  return 0.0;
}

void Answer(Device& device, TiltState& tilt, const std::string& bytes) {
  for (char c : bytes) {
    // A '[' always starts a new command, dropping any half-read one; bytes before the first '['
    // are ignored.
    if (c == '[') {
      tilt.command = "[";
      continue;
    }
    if (tilt.command.empty()) continue;
    if (c != '\r') {
      // Commands are kept to 16 characters, '[' included; the rest up to CR is dropped.
      if (tilt.command.size() < 16) tilt.command += c;
      continue;
    }
    std::string command = tilt.command;
    tilt.command.clear();
    // Only commands starting "[1D" act; "[1D10" then CR sets a period of 0.1 s.
    if (command.compare(0, 3, "[1D") != 0) continue;
    double period = RatePeriod(command.substr(3));
    const std::string& reply = tilt.options.reply;
    // With reply none the command changes nothing: no answer, no new rate, no streaming.
    if (reply == "none") continue;
    if (reply == "lf-first") {
      WriteToLine(&device.link, "\n>New Output Data Rate\r\n");
    } else if (reply == "garbage") {
      WriteToLine(&device.link, GarbageBytes(device, 30) + "\r\n");
    } else {
      WriteToLine(&device.link, ">New Output Data Rate\r\n");
    }
    if (period > 0.0) device.periodSeconds = period;
    tilt.streaming = true;
  }
}

}  // namespace

Device* StartTilt(const TiltOptions& options, std::string* error) {
  auto tilt = std::make_shared<TiltState>();
  tilt->options = options;
  tilt->streaming = options.streamBeforeCommand;
  Device* device = new Device;
  device->port = options.port;
  // 5 Hz until a rate command changes it.
  device->periodSeconds = 0.2;
  device->scenario.store(static_cast<int>(options.scenario));
  device->nextBurst = [tilt](Device& d) { return Burst(d, *tilt); };
  device->onReceive = [tilt](Device& d, const std::string& bytes) { Answer(d, *tilt, bytes); };
  return LaunchDevice(device, error);
}

}  // namespace devsim
