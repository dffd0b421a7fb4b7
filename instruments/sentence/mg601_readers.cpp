// The MG601's reader threads: the sentence reader (the normal road), the
// raw-line reader and the simulator of the test builds. Each hands one
// sentence at a time to the logging screen with WM_MG601_READING.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/reading_hand_over.h"
#include "instruments/ri61/ri61.h"
#include "io/serial_ports.h"
#include "mg601.h"
#include "sentence_reader.h"

namespace {

const DWORD kSimulatorPeriodMs = 150;

// Four characters of "%4.1f" of an integer value: "75.0", or "115." from
// 115, as the instrument's own simulator writes them.
void PutSimulatedValue(char* at, int value) {
  char text[32];
  std::snprintf(text, sizeof text, "%4.1f", static_cast<double>(value));
  at[0] = '+';
  std::memcpy(at + 1, text, 4);
}

int PseudoRandom() { return std::rand() % 32768; }

}  // namespace

SentenceFormat MG601SentenceFormat() { return MakeSentenceFormat("PBAR", true); }

void ResetMG601RawLine(MG601RawLine* raw) {
  std::memset(raw->line, 0, sizeof raw->line);
  raw->index = -1;
}

bool FeedMG601RawByte(MG601RawLine* raw, unsigned char byte, char out[MG601_RAW_TEXT + 1]) {
  if (++raw->index > MG601_RAW_LIMIT) {
    raw->index = -1;
    return false;
  }
  const int i = raw->index;
  raw->line[i] = static_cast<char>(byte);
  // A line not marked 'T' is not taken; it grows until the limit drops it.
  if (byte != '\r' || i < 12 || raw->line[i - 12] != 'T') return false;
  // Numbers broken by line noise are no reading: the line is dropped.
  for (int k = i - 10; k < i; ++k) {
    const unsigned char c = static_cast<unsigned char>(raw->line[k]);
    if (c < 0x20 || c >= 0x7F) {
      raw->index = -1;
      return false;
    }
  }
  std::memcpy(out, "$PBAR,", 6);
  std::memcpy(out + 6, raw->line + i - 10, 5);
  out[11] = ',';
  std::memcpy(out + 12, raw->line + i - 5, 5);
  out[MG601_RAW_TEXT] = '\0';
  raw->line[0] = '\0';
  raw->index = -1;
  return true;
}

void BuildMG601SimulatorSentence(char out[20], int (*r)()) {
  std::memcpy(out, "$PBAR,060.3,065.7\r\n", 20);
  const int a = static_cast<int>(r() * 60.0 / 32767 + 60);
  const int b = static_cast<int>(r() * 50.0 / 32767 + 40);
  PutSimulatedValue(out + 6, a);
  PutSimulatedValue(out + 12, b);
}

DWORD WINAPI MG601ReaderThread(LPVOID) { return RunSentenceReader(MG601SentenceFormat(), WM_MG601_READING); }

DWORD WINAPI MG601RawReaderThread(LPVOID) {
  gInstrumentReaderState = 2;
  MG601RawLine raw;
  ResetMG601RawLine(&raw);
  char text[MG601_RAW_TEXT + 1];
  HANDLE port = gInstrumentPort;
  if (port != INVALID_HANDLE_VALUE) {
    PurgeComm(port, PURGE_TXCLEAR);
    PurgeComm(port, PURGE_RXCLEAR);
    SetCommMask(port, EV_RXCHAR);
  }
  while ((port = gInstrumentPort) != INVALID_HANDLE_VALUE) {
    unsigned char byte;
    if (gSentenceReadByte(port, &byte) != 1 || !FeedMG601RawByte(&raw, byte, text)) continue;
    std::memcpy(gRecordBuf, text, sizeof text);
    RepaintNumbersLabelsIfAsked();
    gLastDataTick = GetTickCount();
    SendInstrumentReading(WM_MG601_READING);
  }
  if (gInstrumentReaderState != 0) gInstrumentReaderState = 1;
  return 0;
}

DWORD WINAPI MG601SimulatorThread(LPVOID) {
  const SentenceFormat format = MG601SentenceFormat();
  gRecordBufLen = format.minBytes;
  SentenceLine assembly;
  char sentence[20], text[SENTENCE_MAX_BYTES];
  // The run's stop clears the flag; the thread then ends.
  while (gSimulatorRunning == 1) {
    BuildMG601SimulatorSentence(sentence, PseudoRandom);
    ResetSentenceLine(&assembly);
    bool accepted = false;
    for (int i = 0; i < 19; ++i)
      accepted = FeedSentenceLine(&assembly, static_cast<unsigned char>(sentence[i]), format, text) == SENTENCE_ACCEPTED;
    if (accepted) {
      std::memcpy(gRecordBuf, text, std::strlen(text) + 1);
      gLastDataTick = GetTickCount();
      gRepaintNumbersOnce = 1;
      RepaintNumbersLabelsIfAsked();
      SendInstrumentReading(WM_MG601_READING);
    }
    Sleep(kSimulatorPeriodMs);
  }
  return 0;
}
