// The RI61 instrument on a pseudo-terminal. The program sends 'H' then 'X'
// (or 'W' for the wheel) about 40 ms apart and expects "OK" (polled) or "OV"
// (stream) within a second; in polled mode each 'A' asks for one frame.
#include "ri61.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "device_loop.h"
#include "survey_walk.h"

namespace devsim {

namespace {

// Shared by the line callbacks and the test hooks; lock guards options, sent and handshakes, which
// a test may read or change meanwhile.
struct RI61State {
  RI61Options options;
  bool answered = false;  // frames flow only after a handshake
  // Set by a handshake ending in 'W'; a later 'H' 'X' clears it.
  bool wheel = false;
  bool commandH = false;  // 'H' seen, waiting for its second character
  long generated = 0;     // frames made, cut ones included
  std::mutex lock;
  std::vector<RI61Frame> sent;
  int handshakes = 0;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

DeviceStates<RI61State> gStates;

std::shared_ptr<RI61State> StateOf(Device* device) { return gStates.Of(device); }

RI61Frame NextFrame(RI61State& s) {
  RI61Options options;
  {
    std::lock_guard<std::mutex> lock(s.lock);  // a test may place the target meanwhile
    options = s.options;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.started).count();
  RI61Frame f = RI61PlayedFrame(options, seconds, s.generated);
  // On even frames a wheel letter replaces the frame's own in turn: n = 0 gets 'J', 2 'K', 4 'j',
  // 6 'k', 8 'J' again.
  if (s.wheel && s.generated % 2 == 0) {
    static const char kWheelLetters[4] = {'J', 'K', 'j', 'k'};
    f[0] = static_cast<uint8_t>(kWheelLetters[(s.generated / 2) % 4]);
  }
  return f;
}

// The next frame as it goes on the line, cut short when the options say so.
std::string FrameBytes(Device& device, RI61State& s) {
  RI61Frame f = NextFrame(s);
  ++s.generated;
  std::string bytes(f.begin(), f.end());
  bytes += "\x7F\x7F";
  // In text input the line replaces the framed bytes, 7F 7F included.
  if (s.options.input == "text") bytes = RI61RE2TextLine(f);
  // generated rose first, so cutEvery 2 cuts n = 1, 3, 5 to their first 7 bytes, which are not
  // counted, noted or kept.
  if (s.options.cutEvery > 0 && s.generated % s.options.cutEvery == 0) return bytes.substr(0, 7);
  device.sentences.fetch_add(1);
  if (s.options.numbered) NoteNumberSent(device, s.generated - 1);
  std::lock_guard<std::mutex> lock(s.lock);
  s.sent.push_back(f);
  return bytes;
}

bool Sending(Device& device) {
  Scenario scenario = CurrentScenario(device);
  return scenario != Scenario::Silence && scenario != Scenario::PulledCable;
}

void AnswerHandshake(Device& device, RI61State& s, char second) {
  const std::string& answer = s.options.answer;
  if (answer == "none") return;
  // "k-alone" writes "K" and returns before answered, wheel and the period are set, and the
  // handshake is not counted.
  if (answer == "k-alone") {
    WriteToLine(&device.link, "K");
    return;
  }
  std::string letter = s.options.mode == "stream" ? "V" : "K";
  // The noisy answer is "O", bytes 01 7F 'z' 'Z', then the letter; the length 5 makes the string
  // take exactly those first five bytes.
  WriteToLine(&device.link, answer == "noisy" ? std::string("O\x01\x7FzZ", 5) + letter : "O" + letter);
  s.answered = true;
  s.wheel = second == 'W';
  bool streaming = s.wheel || s.options.mode == "stream";
  // Streaming ticks send burst frames at once, so the period is burst / rate: burst 3 at 18.16 Hz
  // ticks every 0.165 s, still 18.16 frames a second.
  device.periodSeconds = streaming ? s.options.burst / (s.wheel ? s.options.wheelHz : s.options.streamHz) : 0.05;
  std::lock_guard<std::mutex> lock(s.lock);
  ++s.handshakes;
}

void Receive(Device& device, RI61State& s, const std::string& bytes) {
  // During Silence or PulledCable received bytes are dropped unread, so a handshake sent then goes
  // unanswered.
  if (!Sending(device)) return;
  for (char c : bytes) {
    if (s.commandH && (c == 'X' || c == 'W')) {
      s.commandH = false;
      AnswerHandshake(device, s, c);
      continue;
    }
    // Any other character after 'H' clears the wait, while a repeated 'H' keeps it, so "HHX" still
    // answers.
    s.commandH = c == 'H';
    // 'A' polls only once answered, in polled mode and off the wheel; the scenario's prefix goes
    // before the frame.
    if (c == 'A' && s.answered && !s.wheel && s.options.mode != "stream")
      WriteToLine(&device.link, ScenarioPrefix(device) + FrameBytes(device, s));
  }
}

std::string Burst(Device& device, RI61State& s) {
  bool streaming = s.wheel || s.options.mode == "stream";
  // Polled mode sends only in reply to 'A'.
  if (!s.answered || !streaming) return "";
  std::string bytes;
  for (int i = 0; i < s.options.burst; ++i) bytes += FrameBytes(device, s);
  return bytes;
}

bool ParseRI61RE2Option(const std::string& option, const std::string& value, RI61Options* options) {
  if (option == "--product") {
    if (value != "di2" && value != "re2") return false;
    options->product = value;
  } else if (option == "--coils") {
    options->coils = std::atoi(value.c_str());
    if (options->coils != 1 && options->coils != 2) return false;
  } else if (option == "--input") {
    if (value != "frames" && value != "text") return false;
    options->input = value;
  } else if (option == "--target") {
    options->targetMetres = std::atof(value.c_str());
  } else if (option == "--target-every") {
    options->targetEvery = std::atof(value.c_str());
    // Written as a negated test so that NaN is refused too; 0 keeps a single target.
    if (!(options->targetEvery >= 0.0)) return false;
  } else if (option == "--target-offset") {
    options->targetOffset = std::atof(value.c_str());
  } else if (option == "--target-mv") {
    options->targetMillivolts = std::atof(value.c_str());
  } else if (option == "--route") {
    if (value != "straight" && value != "zigzag" && value != "fixed") return false;
    options->route = value;
  } else if (option == "--speed") {
    options->speed = std::atof(value.c_str());
    if (!(options->speed > 0.0)) return false;
  } else {
    return false;
  }
  return true;
}

}  // namespace

RI61Frame RI61PlayedFrame(const RI61Options& options, double seconds, long n) {
  // Numbered wins over given frames, which win over the RI61-RE2 route; the RI61-DI2 survey comes
  // last.
  if (options.numbered) return RI61NumberedFrame(n);
  if (!options.frames.empty()) return options.frames[static_cast<size_t>(n) % options.frames.size()];
  if (options.product == "re2") return MakeRI61RE2Frame(options, seconds, n);
  return RI61DI2SurveyFrame(n);
}

RI61Frame RI61DI2SurveyFrame(long n) {
  // Decade byte 0x55 reads every channel x10. The program makes a count
  // 4.8333 mV / 10 x the 'T' letter's gain 2 x its normalization 3000 / 1500.
  constexpr double kMillivoltsPerCount = 4.8333 / 10.0 * 2.0 * 3000.0 / 1500.0;
  // At about 1.933 mV a count, the first channel's 300 ± 150 mV is 155 counts at 300 mV and about
  // 233 at 450; the others take 0.8, 0.6 and 0.35 of it.
  static const double kShare[4] = {1.0, 0.8, 0.6, 0.35};
  const double first = 300.0 + 150.0 * GroundWalk(n);
  int16_t counts[4];
  for (int k = 0; k < 4; ++k) counts[k] = static_cast<int16_t>(std::lround(first * kShare[k] / kMillivoltsPerCount));
  return MakeRI61Frame('T', 0x55, counts[0], counts[1], counts[2], counts[3], 1500, 80);
}

long RI61FrameNumber(const RI61Frame& frame) {
  long digits[3];
  for (int i = 0; i < 3; ++i) {
    // Channels 2 to 4 must each hold at most 99, and bytes 10 and 11 the reference 1500 (0x05DC);
    // channel 1 is not checked.
    digits[i] = frame[4 + 2 * i] * 256L + frame[5 + 2 * i];
    if (digits[i] > 99) return -1;
  }
  if (frame[0] != 'T' || frame[11] != 0xDC || frame[10] != 0x05) return -1;
  // Example: n = 123456 travels as 56, 34, 12 and reads back as 56 + 3400 + 120000.
  return digits[0] + 100 * digits[1] + 10000 * digits[2];
}

RI61Frame RI61NumberedFrame(long n) {
  // Higher digits are dropped, so numbers wrap every 1000000.
  return MakeRI61Frame('T', 0, static_cast<int16_t>(100 + n % 50), static_cast<int16_t>(n % 100),
                       static_cast<int16_t>(n / 100 % 100), static_cast<int16_t>(n / 10000 % 100), 1500, 80);
}

RI61Frame MakeRI61Frame(char letter, uint8_t decade, int16_t c1, int16_t c2, int16_t c3, int16_t c4,
                        int16_t reference, uint8_t status) {
  RI61Frame f{};
  f[0] = static_cast<uint8_t>(letter);
  f[1] = decade;
  const int16_t words[5] = {c1, c2, c3, c4, reference};
  for (int i = 0; i < 5; ++i) {
    // Through uint16_t a negative word goes out in two's complement: -2 as FF FE.
    f[2 + 2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(words[i]) >> 8);
    f[3 + 2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(words[i]) & 0xFF);
  }
  f[12] = status;
  return f;
}

Device* StartRI61(const RI61Options& options, std::string* error) {
  auto state = std::make_shared<RI61State>();
  state->options = options;
  Device* device = new Device;
  device->port = options.port;
  device->periodSeconds = 0.05;
  if (options.input == "text") {
    // Text lines stand for a typed stream: nothing asks for them, they flow
    // at the stream rate from the start.
    state->answered = true;
    state->options.mode = "stream";
    device->periodSeconds = options.burst / options.streamHz;
  }
  device->scenario.store(static_cast<int>(options.scenario));
  // Both callbacks hold the state by shared pointer, so it lives at least as long as they do.
  device->nextBurst = [state](Device& d) { return Burst(d, *state); };
  device->onReceive = [state](Device& d, const std::string& bytes) { Receive(d, *state, bytes); };
  return gStates.Launch(device, state, error);
}

bool ParseRI61Option(const std::string& option, const std::string& value, RI61Options* options) {
  if (option == "--mode") {
    if (value != "polled" && value != "stream") return false;
    options->mode = value;
  } else if (option == "--answer") {
    if (value != "ok" && value != "none" && value != "k-alone" && value != "noisy") return false;
    options->answer = value;
  } else if (option == "--stream-hz" || option == "--wheel-hz") {
    double hz = std::atof(value.c_str());
    if (!(hz > 0.0 && hz <= 100.0)) return false;
    (option == "--stream-hz" ? options->streamHz : options->wheelHz) = hz;
  } else if (option == "--burst") {
    options->burst = std::atoi(value.c_str());
    // Burst stays within 1 to 100; the 0 that atoi gives for text is refused.
    if (options->burst < 1 || options->burst > 100) return false;
  } else if (option == "--cut-every") {
    options->cutEvery = std::atoi(value.c_str());
    if (options->cutEvery < 0) return false;
  } else {
    // Options not named above are tried as RI61-RE2 ones, which give false for unknown ones.
    return ParseRI61RE2Option(option, value, options);
  }
  return true;
}

std::vector<RI61Frame> RI61FramesSent(Device* device) { return gStates.Sent(device); }

void PlaceRI61RE2Target(Device* device, double metresAhead, double offset) {
  auto state = StateOf(device);
  if (!state) return;
  std::lock_guard<std::mutex> lock(state->lock);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - state->started).count();
  // The target lies at the distance walked so far plus metresAhead: at 1.2 m/s after 10 s, 5 ahead
  // puts it at 17 m.
  state->options.targetMetres = state->options.speed * seconds + metresAhead;
  state->options.targetOffset = offset;
}

int RI61HandshakesAnswered(Device* device) {
  auto state = StateOf(device);
  if (!state) return 0;
  std::lock_guard<std::mutex> lock(state->lock);
  return state->handshakes;
}

}  // namespace devsim
