// The RA31-family instruments on a pseudo-terminal: records on their own
// clock, nothing to answer.
#include "ra31_family.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "device_loop.h"
#include "frame_number.h"
#include "survey_walk.h"

namespace devsim {

namespace {

struct RA31State {
  RA31FamilyOptions options;
  std::mutex lock;
  std::vector<std::string> sent;
  long generated = 0;
  int pressLeft = 0;     // records still to carry the marker bit
  bool released = true;  // a record without the bit went out since the last press
  int pressQueued = 0;   // a press waiting for its release
  int pressHold = 3;     // records a press lasts
  char dipole = 'V';
};

DeviceStates<RA31State> gStates;

std::shared_ptr<RA31State> StateOf(Device* device) { return gStates.Of(device); }

bool IsVI2(const RA31FamilyOptions& o) { return o.instrument == "ri38vi2"; }

double UsualHz(const RA31FamilyOptions& o) {
  if (o.instrument == "ri38") return o.recordBytes == 7 ? 1000.0 / 72.0 : 1000.0 / 91.0;
  if (o.instrument == "di34") return 18.0;
  if (IsVI2(o)) return 1000.0 / 47.0;
  return 10.5;
}

// The status byte with the dipole vertical and no marker: the RA31-VE2 at
// range 1000, the RI38 reading conductivity at range 100, the DI34-3 with
// its 20 m coils at range 1000.
int UsualStatus(const RA31FamilyOptions& o) {
  if (o.instrument == "di34") return 8 + 1;
  return o.instrument == "ri38" ? 32 + 4 : 32;
}

// The marker bit while a press lasts (held for pressLeft records).
bool TakeMarker(RA31State& s) {
  if (s.pressLeft > 0) {
    --s.pressLeft;
    return true;
  }
  if (s.pressQueued > 0 && s.released) {
    --s.pressQueued;
    s.pressLeft = s.pressHold - 1;
    s.released = false;
    return true;
  }
  s.released = true;
  return false;
}

// The two five-character value fields. Held steady the first reads -400
// and the second 200, each with a small wobble. Over the survey the first
// is a conductivity of 130 to 370 mS/m and the second an in-phase of -12 to
// 12 ppt, written as the status byte's range reads them back: conductivity
// x -4 (range 1000) or x -10 (the RI38's range 100), in-phase x -400.
std::string ValueFields(const RA31FamilyOptions& o, long n) {
  char values[16];
  if (o.steady) {
    int wobble = static_cast<int>(n % 40);
    std::snprintf(values, sizeof values, "-%04d%05d", 400 + wobble, 200 + wobble);
    return values;
  }
  const double conductivity = 250.0 + 120.0 * GroundWalk(n);
  const double inphase = 12.0 * GroundWalk(n, 1.7);
  const double perMilliSiemens = o.instrument == "ri38" ? -10.0 : -4.0;
  std::snprintf(values, sizeof values, "%05ld%05ld", std::lround(conductivity * perMilliSiemens),
                std::lround(inphase * -400.0));
  return values;
}

std::string AsciiRecord(const RA31FamilyOptions& o, long n, bool marker) {
  int status = o.status >= 0 ? o.status : UsualStatus(o);
  if (marker) status |= 64;
  std::string record = "T";
  record += static_cast<char>(status);
  record += ValueFields(o, n);
  return record.substr(0, static_cast<size_t>(o.recordBytes == 7 ? 7 : 12));
}

// The word the RI38-VI2 sends for u: u = 0 at 0x8000 and +5 per 0x80.
int VI2Word(double u) { return static_cast<int>(std::lround((u / 8.0 + 160.0) * 1024.0 / 5.0)); }

// Words A to D: 0.5 m conductivity and in-phase, 1.0 m conductivity and
// in-phase. Held steady: vertical 0.5 m conductivity 20 and u 10, 1.0 m
// conductivity 40 and u 20; horizontal 5, 5, 15 and 10. Over the survey the
// 1.0 m conductivity is 130 to 370 mS/m and the in-phase -12 to 12 ppt
// (0.5 m: six tenths and half of them), the horizontal dipole a little
// over half the vertical.
void VI2Words(char dipole, bool steady, long n, int words[4]) {
  static const int kVertical[4] = {0x8200, 0x8100, 0x8400, 0x8200};
  static const int kHorizontal[4] = {0x8080, 0x8080, 0x8180, 0x8100};
  if (steady) {
    for (int i = 0; i < 4; ++i) words[i] = (dipole == 'H' ? kHorizontal : kVertical)[i];
    return;
  }
  // The program's in-phase per u: 1.0 m and 0.5 m coils.
  constexpr double kInphase1m = 0.028819, kInphaseHalf = 0.00720475;
  const double share = dipole == 'H' ? 0.55 : 1.0;
  const double conductivity = share * (250.0 + 120.0 * GroundWalk(n));
  const double inphase = share * 12.0 * GroundWalk(n, 1.7);
  words[0] = VI2Word(0.6 * conductivity);
  words[1] = VI2Word(0.5 * inphase / kInphaseHalf);
  words[2] = VI2Word(conductivity);
  words[3] = VI2Word(inphase / kInphase1m);
}

std::string VI2Record(const RA31FamilyOptions& o, char dipole, long n, bool marker) {
  int status = o.status >= 0 ? o.status : (dipole == 'H' ? 2 : 6);
  if (marker) status = dipole == 'H' ? 3 : 7;
  // Word E is FF FF (an end pair inside the data), F counts.
  int w[4];
  VI2Words(dipole, o.steady, n, w);
  const int words[6] = {w[0], w[1], w[2], w[3], 0xFFFF, static_cast<int>(n & 0xFFFF)};
  std::string record = n % 2 ? "t" : "T";
  record += static_cast<char>(status);
  for (int word : words) {
    record += static_cast<char>((word >> 8) & 0xFF);
    record += static_cast<char>(word & 0xFF);
  }
  return record;
}

std::string NextRecord(Device& device, RA31State& s) {
  std::lock_guard<std::mutex> lock(s.lock);
  bool marker = TakeMarker(s);
  std::string record = RA31FamilyPlayedRecord(s.options, s.dipole, s.generated, marker);
  ++s.generated;
  s.sent.push_back(record);
  device.sentences.fetch_add(1);
  if (s.options.numbered) NoteNumberSent(device, s.generated - 1);
  std::string bytes = record + (IsVI2(s.options) ? "\xFF\xFF" : "\r");
  if (s.options.noiseEvery > 0 && s.generated % s.options.noiseEvery == 0 && !IsVI2(s.options))
    bytes += "X" + record.substr(1) + "\r" + "T\x24" + "12\r";
  return bytes;
}

std::string Burst(Device& device, RA31State& s) {
  std::string bytes;
  for (int i = 0; i < s.options.burst; ++i) bytes += NextRecord(device, s);
  return bytes;
}

}  // namespace

Device* StartRA31Family(const RA31FamilyOptions& options, std::string* error) {
  auto state = std::make_shared<RA31State>();
  state->options = options;
  state->dipole = options.dipole == 'H' ? 'H' : 'V';
  Device* device = new Device;
  device->port = options.port;
  double hz = options.hz > 0.0 ? options.hz : UsualHz(options);
  device->periodSeconds = (options.burst > 0 ? options.burst : 1) / hz;
  device->scenario.store(static_cast<int>(options.scenario));
  device->nextBurst = [state](Device& d) { return Burst(d, *state); };
  return gStates.Launch(device, state, error);
}

bool ParseRA31FamilyOption(const std::string& option, const std::string& value, RA31FamilyOptions* options) {
  int number = std::atoi(value.c_str());
  if (option == "--instrument") {
    if (value != "ra31" && value != "ri38" && value != "di34" && value != "ri38vi2") return false;
    options->instrument = value;
  } else if (option == "--record-bytes") {
    if (number != 7 && number != 12 && number != 9) return false;  // 9: no RI38's
    options->recordBytes = number;
  } else if (option == "--hz") {
    double hz = std::atof(value.c_str());
    if (!(hz > 0.0 && hz <= 200.0)) return false;
    options->hz = hz;
  } else if (option == "--burst") {
    if (number < 1 || number > 1000) return false;
    options->burst = number;
  } else if (option == "--status") {
    if (number < 0 || number > 255) return false;
    options->status = number;
  } else if (option == "--noise-every") {
    if (number < 0) return false;
    options->noiseEvery = number;
  } else if (option == "--dipole") {
    if (value != "V" && value != "H") return false;
    options->dipole = value[0];
  } else {
    return false;
  }
  return true;
}

std::string RA31FamilyPlayedRecord(const RA31FamilyOptions& options, char dipole, long n, bool marker) {
  std::string record = IsVI2(options) ? VI2Record(options, dipole, n, marker) : AsciiRecord(options, n, marker);
  if (options.numbered) NumberRA31FamilyRecord(&record, n);
  return record;
}

void NumberRA31FamilyRecord(std::string* record, long n) {
  if (record->size() == 14) {
    PutFrameNumberDigits(n, reinterpret_cast<uint8_t*>(record->data()) + 12, 2);
    return;
  }
  char digits[16];
  if (record->size() >= 12)
    std::snprintf(digits, sizeof digits, "-%04ld%05ld", n / 100000 % 10000, n % 100000);
  else
    std::snprintf(digits, sizeof digits, "-%04ld", n % 10000);
  for (size_t i = 0; digits[i] && 2 + i < record->size(); ++i) (*record)[2 + i] = digits[i];
}

long RA31FamilyRecordNumber(const char* record, bool vi2, long previous) {
  if (vi2) {
    if (record[0] != 'T' && record[0] != 't') return -1;
    long carried = FrameNumberDigits(reinterpret_cast<const uint8_t*>(record) + 12, 2);
    return UnwrapFrameNumber(carried, 10000, previous);
  }
  if (record[0] != 'T' || record[2] != '-') return -1;
  long carried = 0, modulus = 1;
  int digits = 0;
  for (; digits < 9 && record[3 + digits] >= '0' && record[3 + digits] <= '9'; ++digits) {
    carried = carried * 10 + (record[3 + digits] - '0');
    modulus *= 10;
  }
  if (digits != 4 && digits != 9) return -1;
  return UnwrapFrameNumber(carried, modulus, previous);
}

void PressRA31Record(Device* device, int records) {
  auto state = StateOf(device);
  if (!state) return;
  std::lock_guard<std::mutex> lock(state->lock);
  ++state->pressQueued;
  state->pressHold = records < 1 ? 1 : records;
}

void SetRA31FamilyDipole(Device* device, char dipole) {
  auto state = StateOf(device);
  if (!state) return;
  std::lock_guard<std::mutex> lock(state->lock);
  state->dipole = dipole == 'H' ? 'H' : 'V';
}

std::vector<std::string> RA31FamilyRecordsSent(Device* device) { return gStates.Sent(device); }

}  // namespace devsim
