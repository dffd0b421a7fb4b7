// The RI38-4 on a pseudo-terminal: frames at its output rate, no answers.
#include "ri384.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "device_loop.h"
#include "frame_number.h"
#include "survey_walk.h"

namespace devsim {

namespace {

// Shared by the burst callback and the test hooks; lock guards frames, generated and sent, which
// Burst and SetRI384Frames both change.
struct RI384State {
  RI384Options options;
  // Frames made so far, cut ones included: the next frame's index n.
  long generated = 0;
  std::mutex lock;
  std::vector<RI384Frame> frames;  // what to send, cycled
  std::vector<RI384Frame> sent;
};

DeviceStates<RI384State> gStates;

// Where T1 and T2 start: the words a frame's number takes.
constexpr int kNumberPlace = 22;

std::shared_ptr<RI384State> StateOf(Device* device) { return gStates.Of(device); }

// The word of a value v: ((v / 8) + 160) x 1024 / 5, the C words in mS/m,
// the I words in ppt over the coil's in-phase factor.
uint16_t Word(double v) { return static_cast<uint16_t>(std::lround((v / 8.0 + 160.0) * 1024.0 / 5.0)); }

// Short frames keep bytes 0-5, 10-13 and 18-21 (letter, status, C4 I4, C1 I1, A1 A2), 14 bytes,
// dropping T1 and T2 and so any number; both kinds end with FF FF.
std::string Wire(const RI384Frame& f, bool shortFrame) {
  std::string bytes;
  if (shortFrame) {
    // Letter, status, then the words of C4 I4, C1 I1 and A1 A2.
    bytes.assign(f.begin(), f.begin() + 6);
    bytes.append(f.begin() + 10, f.begin() + 14);
    bytes.append(f.begin() + 18, f.begin() + 22);
  } else {
    bytes.assign(f.begin(), f.end());
  }
  return bytes + "\xFF\xFF";
}

std::string Burst(Device& device, RI384State& s) {
  Scenario scenario = CurrentScenario(device);
  // In Silence or PulledCable nothing is made and generated stays as it is, so no frame number is
  // skipped.
  if (scenario == Scenario::Silence || scenario == Scenario::PulledCable) return "";
  std::lock_guard<std::mutex> lock(s.lock);
  RI384Frame f = RI384PlayedFrame(s.frames, s.options.numbered, s.generated);
  ++s.generated;
  std::string bytes = Wire(f, s.options.shortFrames);
  // generated rose first, so with cutEvery 3 the frames n = 2, 5, 8 go out as their first 11 bytes
  // and are not counted, noted or kept in sent.
  if (s.options.cutEvery > 0 && s.generated % s.options.cutEvery == 0) return bytes.substr(0, 11);
  device.sentences.fetch_add(1);
  if (s.options.numbered) NoteNumberSent(device, s.generated - 1);
  s.sent.push_back(f);
  return bytes;
}

}  // namespace

RI384Frame RI384PlayedFrame(const std::vector<RI384Frame>& frames, bool numbered, long n) {
  // With three frames, n = 4 plays the second; numbering writes only this copy.
  RI384Frame f = frames.empty() ? RI384SurveyFrame(n) : frames[static_cast<size_t>(n) % frames.size()];
  if (numbered) NumberRI384Frame(&f, n);
  return f;
}

RI384Frame RI384SurveyFrame(long n) {
  // The program's in-phase factor of each coil, ppt per unit.
  static const double kInphaseFactor[4] = {0.00716, 0.0161, 0.0222, 0.0286};
  static const double kConductivity[4] = {180.0, 230.0, 280.0, 330.0};
  static const double kInphase[4] = {3.0, -5.0, 9.0, -11.0};
  uint16_t c[4], i[4];
  for (int k = 0; k < 4; ++k) {
    // GroundWalk stays within -1 and 1, so coil k's conductivity swings 90 either side of 180 +
    // 50k: 90 to 270 for coil 1, 240 to 420 for coil 4.
    c[k] = Word(kConductivity[k] + 90.0 * GroundWalk(n, 0.4 * k));
    // In-phase ppt is divided by the coil's factor first; the largest, 7 / 0.00716 ≈ 978, stays
    // below the about 1280 a word can carry.
    i[k] = Word((kInphase[k] + 4.0 * GroundWalk(n, 1.3 + 0.4 * k)) / kInphaseFactor[k]);
  }
  return MakeRI384Frame('T', 6, {c[3], i[3], c[2], i[2], c[0], i[0], c[1], i[1], 0x38, 0x39, 0xE6, 0xE6});
}

void NumberRI384Frame(RI384Frame* frame, long n) { PutFrameNumberDigits(n, frame->data() + kNumberPlace, 4); }

long RI384FrameNumber(const uint8_t* head) {
  // Only 'T' and 't' frames are read for a number.
  if (head[0] != 'T' && head[0] != 't') return -1;
  return FrameNumberDigits(head + kNumberPlace, 4);
}

RI384Frame MakeRI384Frame(char letter, uint8_t status, const std::array<uint16_t, 12>& words) {
  RI384Frame f{};
  f[0] = static_cast<uint8_t>(letter);
  f[1] = status;
  for (int i = 0; i < 12; ++i) {
    f[2 + 2 * i] = static_cast<uint8_t>(words[i] >> 8);
    f[3 + 2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
  }
  return f;
}

RI384Frame RI384PositionFrame(const std::string& position) {
  // C word ((c / 8) + 160) x 1024 / 5: 10 -> 0x8100, 20 -> 0x8200, 12.5 -> 0x8140.
  uint16_t c = position == "horizontal" ? 0x8200 : position == "carrier" ? 0x8140 : 0x8100;
  // In-phase word 0x8000 is the word of 0 and 0x8100 that of 10; any position other than
  // horizontal and carrier plays vertical.
  uint16_t i = position == "horizontal" ? 0x8000 : 0x8100;
  return MakeRI384Frame('T', 6, {c, i, c, i, c, i, c, i, 0x38, 0x39, 0xE6, 0xE6});
}

Device* StartRI384(const RI384Options& options, std::string* error) {
  auto state = std::make_shared<RI384State>();
  state->options = options;
  state->frames = options.frames;
  return gStates.Start(state, options.port, options.rateHz, options.scenario, Burst, error);
}

bool ParseRI384Option(const std::string& option, const std::string& value, RI384Options* options) {
  if (option == "--rate") {
    double hz = std::atof(value.c_str());
    // Written so that NaN, and the 0 atof gives for text, are refused too.
    if (!(hz > 0.0 && hz <= 100.0)) return false;
    options->rateHz = hz;
  } else if (option == "--cut-every") {
    options->cutEvery = std::atoi(value.c_str());
    if (options->cutEvery < 0) return false;
  } else if (option == "--short") {
    options->shortFrames = value == "1";
  } else if (option == "--position") {
    if (value != "vertical" && value != "horizontal" && value != "carrier") return false;
    // The position frame replaces any frames given before and plays over and over.
    options->frames = {RI384PositionFrame(value)};
  } else {
    return false;
  }
  return true;
}

void SetRI384Frames(Device* device, const std::vector<RI384Frame>& frames) {
  auto state = StateOf(device);
  if (!state) return;
  std::lock_guard<std::mutex> lock(state->lock);
  state->frames = frames;
  // Restarting the count plays the new list from its first frame and numbers frames again from 0.
  state->generated = 0;
}

std::vector<RI384Frame> RI384FramesSent(Device* device) { return gStates.Sent(device); }

}  // namespace devsim
