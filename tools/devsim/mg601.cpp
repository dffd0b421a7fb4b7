// The MG601 on a pseudo-terminal: sentences at its output rate, no answers.
#include "mg601.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "device_loop.h"

namespace devsim {

namespace {

// Shared between Burst on the loop thread and MG601SentencesSent; generated is the index of the
// next sentence and, like sent, is touched only under lock.
struct MG601State {
  MG601Options options;
  long generated = 0;
  std::mutex lock;
  std::vector<std::string> sent;
};

DeviceStates<MG601State> gStates;

std::string Burst(Device& device, MG601State& s) {
  Scenario scenario = CurrentScenario(device);
  // A silent or pulled device makes nothing and keeps its count, so numbering resumes without a
  // gap.
  if (scenario == Scenario::Silence || scenario == Scenario::PulledCable) return "";
  std::lock_guard<std::mutex> lock(s.lock);
  const long n = s.generated++;
  std::string text = MG601SentenceText(n, s.options.sensors);
  if (s.options.numbered) text = NumberMG601Sentence(text, n);
  // The checksum, the bad-checksum and the LF-only faults are those of
  // every "$" sentence; without the option the instrument sends none.
  const bool checked = scenario != Scenario::NoChecksum &&
                       (s.options.checksum || scenario == Scenario::BadChecksum || scenario == Scenario::LowerCaseHex);
  std::string bytes;
  // FinishSentence counts the sentence itself; the unchecked path below counts it by hand.
  if (checked) {
    bytes = FinishSentence(device, text);
  } else {
    bytes = text + (scenario == Scenario::LFOnly ? "\n" : "\r\n");
    device.sentences.fetch_add(1);
  }
  // Every cutEvery-th sentence goes out half sent and is neither noted as numbered nor kept as
  // sent: with cutEvery 5, sentences 4, 9 and 14 are cut.
  if (s.options.cutEvery > 0 && (n + 1) % s.options.cutEvery == 0) return bytes.substr(0, bytes.size() / 2);
  if (s.options.numbered) NoteNumberSent(device, n);
  // What the program must take: whole sentences, CR LF, a right checksum.
  if (scenario != Scenario::BadChecksum && scenario != Scenario::LFOnly) s.sent.push_back(bytes.substr(0, bytes.find('\r')));
  return bytes;
}

}  // namespace

std::string MG601SentenceText(long n, int sensors) {
  // The values swing around 250, sensor 1 from 50 to 450 and sensor 2 from 100 to 400.
  const double s1 = 250.0 + 200.0 * std::sin(n / 20.0);
  const double s2 = 250.0 + 150.0 * std::cos(n / 27.0);
  char text[64];
  if (sensors == 1)
    std::snprintf(text, sizeof text, "$PBAR,%.1f", s1);
  else
    std::snprintf(text, sizeof text, "$PBAR,%.1f,%.1f", s1, s2);
  return text;
}

std::string NumberMG601Sentence(const std::string& text, long n) {
  // Sensor 1 reads the number; sensor 2 keeps its value.
  const size_t second = text.find(',', 6);
  return "$PBAR," + std::to_string(n) + (second == std::string::npos ? "" : text.substr(second));
}

long MG601SentenceNumber(const char* record) {
  if (std::strncmp(record, "T$P,", 4) != 0) return -1;
  char* end = nullptr;
  long n = std::strtol(record + 4, &end, 10);
  // A number must follow "T$P," and end at a comma or a space; otherwise the result is -1.
  return end != record + 4 && (*end == ',' || *end == ' ') ? n : -1;
}

Device* StartMG601(const MG601Options& options, std::string* error) {
  auto state = std::make_shared<MG601State>();
  state->options = options;
  return gStates.Start(state, options.port, options.rateHz, options.scenario, Burst, error);
}

bool ParseMG601Option(const std::string& option, const std::string& value, MG601Options* options) {
  if (option == "--rate") {
    double hz = std::atof(value.c_str());
    // Written this way, the test also refuses a NaN and a non-number (atof gives 0); rates run
    // from above 0 up to 100.
    if (!(hz > 0.0 && hz <= 100.0)) return false;
    options->rateHz = hz;
  } else if (option == "--sensors") {
    if (value != "1" && value != "2") return false;
    options->sensors = value[0] - '0';
  } else if (option == "--checksum") {
    // Any value but 1 turns the checksum off.
    options->checksum = value == "1";
  } else if (option == "--cut-every") {
    options->cutEvery = std::atoi(value.c_str());
    // 0 leaves every sentence whole.
    if (options->cutEvery < 0) return false;
  } else {
    return false;
  }
  return true;
}

std::vector<std::string> MG601SentencesSent(Device* device) { return gStates.Sent(device); }

}  // namespace devsim
