// The CS-21 on a pseudo-terminal: its sentence cycle at its output rate, no
// answers. The values walk slowly so that records and map colours differ.
#include "cs21.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "device_loop.h"

namespace devsim {

namespace {

// Per-device state shared between ticks: generated counts every sentence made, cut ones included,
// so the counts match CS21SentenceNumber, and lock guards generated and sent while Burst works on
// them.
struct CS21State {
  CS21Options options;
  long generated = 0;
  std::mutex lock;
  std::vector<std::string> sent;
};

DeviceStates<CS21State> gStates;

// The attribute lets the compiler check the arguments against the format. Text longer than 159
// characters is truncated by vsnprintf.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

}  // namespace

// Three sentences share a cycle, n / 3, which drives both the walk and the time field. For
// example, n = 0 gives cycle 0, walk 0 and "$PDLM1,112345.000,+100.0,+15.00,+200.0,+5.00". The '.'
// lands at index 13, where the numbering functions look for it.
std::string CS21SentenceBody(const CS21Options& o, long n) {
  const long cycle = n / 3;
  // The four curves of each chart keep apart, so none hides another.
  const double walk = 20.0 * std::sin(cycle / 15.0) + (cycle % 7);
  const long seconds = 112345 + cycle / 10;
  switch (n % 3) {
    case 0:
      return Format("$PDLM1,%06ld.%03ld,%+.1f,%+.2f,%+.1f,%+.2f", seconds, (cycle % 10) * 100, 100.0 + walk,
                    15.0 + walk / 8, 200.0 - walk, 5.0 - walk / 10);
    case 1:
      return Format("$PDLM2,%06ld.%03ld,%+.1f,%+.2f,%+.1f,%+.2f", seconds, (cycle % 10) * 100 + 50, 300.0 - walk,
                    -5.0 + walk / 6, 400.0 + walk, -15.0 + walk / 8);
    default:
      return Format("$PDLMA,%+.2f,%+.1f,%+.1f,%+.1f", 12.6 - cycle * 0.001, 24.0 + (cycle % 5) * 0.1,
                    o.pitch + std::sin(cycle / 5.0), o.roll + 2 * std::cos(cycle / 7.0));
  }
}

namespace {

// Silence and a pulled cable send nothing and leave generated unchanged. With cutEvery = 5,
// sentences 4, 9, 14 and so on are sent as half a body, with no checksum or line end. Those
// sentences are neither noted as sent nor listed.
std::string Burst(Device& device, CS21State& s) {
  Scenario scenario = CurrentScenario(device);
  if (scenario == Scenario::Silence || scenario == Scenario::PulledCable) return "";
  std::lock_guard<std::mutex> lock(s.lock);
  const long n = s.generated++;
  std::string body = CS21SentenceBody(s.options, n);
  if (s.options.numbered) body = NumberCS21Sentence(body, n);
  std::string prefix;
  // An overlong line of the instrument's own tag, its tag planted again
  // where a reader that wraps would look for it.
  if (scenario == Scenario::Overlong) prefix = "$PDLM1," + std::string(176, '9') + "PDLM1,1,2,3,4*00\r\n";
  if (s.options.cutEvery > 0 && (n + 1) % s.options.cutEvery == 0) return prefix + body.substr(0, body.size() / 2);
  std::string line = FinishSentence(device, body);
  if (s.options.numbered) NoteNumberSent(device, n);
  const bool whole = scenario != Scenario::BadChecksum && scenario != Scenario::LFOnly;
  // The list keeps the sentence up to its CR. Bad-checksum and LF-only sentences are left out.
  if (whole) s.sent.push_back(line.substr(0, line.find('\r')));
  return prefix + line;
}

}  // namespace

// This rewrites characters 7 to 16 in place. For example, n = 1234567 gives "001234.567".
// Sentences that are too short, and 'A' sentences, come back unchanged.
std::string NumberCS21Sentence(const std::string& body, long n) {
  if (body.size() < 17 || (body[5] != '1' && body[5] != '2') || body[13] != '.') return body;
  std::string numbered = body;
  const std::string time = Format("%06ld.%03ld", n / 1000 % 1000000, n % 1000);
  numbered.replace(7, time.size(), time);
  return numbered;
}

long CS21SentenceNumber(const char* sentence, long previous) {
  if (std::strncmp(sentence, "$PDLM", 5) != 0) return -1;
  // For an 'A' sentence this takes the first number after previous that leaves 2 when divided by
  // 3. For example, previous 5 gives 6 % 3 = 0, then (2 - 0 + 3) % 3 = 2, so the result is 8. With
  // no previous, an 'A' sentence falls through to -1.
  if (sentence[5] == 'A' && previous >= 0) return previous + 1 + (2 - (previous + 1) % 3 + 3) % 3;
  if ((sentence[5] != '1' && sentence[5] != '2') || sentence[6] != ',' || sentence[13] != '.') return -1;
  long n = 0;
  // This reads the nine digits on either side of the '.' as one number.
  for (int i = 7; i < 17; ++i) {
    if (i == 13) continue;
    if (sentence[i] < '0' || sentence[i] > '9') return -1;
    n = n * 10 + (sentence[i] - '0');
  }
  return n;
}

Device* StartCS21(const CS21Options& options, std::string* error) {
  auto state = std::make_shared<CS21State>();
  state->options = options;
  return gStates.Start(state, options.port, options.rateHz, options.scenario, Burst, error);
}

// The whole value must parse as a number, so an empty value fails. The negated range test rejects
// NaN. On false, options keep their earlier values.
bool ParseCS21Option(const std::string& option, const std::string& value, CS21Options* options) {
  char* end = nullptr;
  const double number = std::strtod(value.c_str(), &end);
  if (end == value.c_str() || *end != 0) return false;
  if (option == "--rate") {
    if (!(number > 0.0 && number <= 100.0)) return false;
    options->rateHz = number;
  } else if (option == "--cut-every") {
    if (number < 0 || number != std::floor(number)) return false;
    options->cutEvery = static_cast<int>(number);
  } else if (option == "--roll") {
    options->roll = number;
  } else if (option == "--pitch") {
    options->pitch = number;
  } else {
    return false;
  }
  return true;
}

std::vector<std::string> CS21SentencesSent(Device* device) { return gStates.Sent(device); }

}  // namespace devsim
