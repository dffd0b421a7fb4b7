// The CS-21's reader threads: the shared sentence reader with the "PDLM"
// tag, and the simulator of the test builds, which plays the instrument's
// '1', '2', 'A' cycle.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/app_globals.h"
#include "common/reading_hand_over.h"
#include "cs21.h"
#include "sentence_reader.h"

int gCS21SimCycle = 0;

namespace {

int PseudoRandom() { return std::rand() % 32768; }

double Unit(int (*r)()) { return r() / 32767.0; }

// "*hh" with the XOR of everything after the '$', then CR LF.
void EndSentence(char* out, size_t size) {
  unsigned sum = 0;
  for (const char* c = out + 1; *c; ++c) sum ^= static_cast<unsigned char>(*c);
  const size_t n = std::strlen(out);
  std::snprintf(out + n, size - n, "*%02X\r\n", sum);
}

}  // namespace

SentenceFormat CS21SentenceFormat() { return MakeSentenceFormat("PDLM", true); }

void BuildCS21SimulatorSentence(int cycle, char* out, size_t size, int (*r)()) {
  if (cycle == 2) {
    int e = static_cast<int>(Unit(r) * 30 + 60) + 10;
    int f = static_cast<int>(Unit(r) * 50 + 20) + 10;
    int g = static_cast<int>(Unit(r) * 50 + 20) + 3;
    int h = static_cast<int>(Unit(r) * 10 + 20) + 10;
    if (e > 99) e /= 99;
    if (f > 99) f /= 99;
    if (g > 99) g /= 99;
    if (h > 44) h /= 44;
    std::snprintf(out, size, "$PDLMA,+%5.2f,+%4.1f,-%4.1f,+%4.1f", static_cast<double>(e), static_cast<double>(f),
                  static_cast<double>(g), static_cast<double>(h));
  } else {
    const int extra = cycle == 1 ? 200 : 0;
    const int a = static_cast<int>(Unit(r) * 60 + 60) + 1000 + extra;
    const int b = a / 2 + 200;
    const int c = static_cast<int>(Unit(r) * 50 + 40) + 1400 + extra;
    const int d = c / 2 + 100;
    char dText[16];
    std::snprintf(dText, sizeof dText, "%6.2f", static_cast<double>(d));
    // The second group's last value keeps only its last five characters.
    const char* dShown = cycle == 1 && std::strlen(dText) > 5 ? dText + std::strlen(dText) - 5 : dText;
    std::snprintf(out, size, "$PDLM%c,112345.234,+%6.1f,+%6.2f,+%6.1f,+%s", cycle == 1 ? '2' : '1',
                  static_cast<double>(a), static_cast<double>(b), static_cast<double>(c), dShown);
  }
  EndSentence(out, size);
}

DWORD WINAPI CS21ReaderThread(LPVOID) { return RunSentenceReader(CS21SentenceFormat(), WM_CS21_READING); }

DWORD WINAPI CS21SimulatorThread(LPVOID) {
  const SentenceFormat format = CS21SentenceFormat();
  gRecordBufLen = format.minBytes;
  SentenceLine assembly;
  char sentence[96], text[SENTENCE_MAX_BYTES];
  // The run's stop clears the flag; the thread then ends.
  while (gSimulatorRunning == 1) {
    const int cycle = gCS21SimCycle;
    gCS21SimCycle = (cycle + 1) % 3;
    BuildCS21SimulatorSentence(cycle, sentence, sizeof sentence, PseudoRandom);
    ResetSentenceLine(&assembly);
    bool accepted = false;
    for (const char* c = sentence; *c; ++c)
      accepted = FeedSentenceLine(&assembly, static_cast<unsigned char>(*c), format, text) == SENTENCE_ACCEPTED;
    if (accepted) {
      std::memcpy(gRecordBuf, text, std::strlen(text) + 1);
      gLastDataTick = GetTickCount();
      RepaintNumbersLabelsIfAsked();
      SendInstrumentReading(WM_CS21_READING);
    }
    Sleep(cycle == 2 ? 100 : 2);
  }
  return 0;
}
