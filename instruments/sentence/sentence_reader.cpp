// The reader thread both sentence instruments run: bytes from the
// instrument port into the assembly, each accepted sentence handed to the
// logging screen with SendMessageW, so gRecordBuf stays still while the
// handler reads it. It ends when the port handle becomes -1.
#include <cstring>

#include "common/reading_hand_over.h"
#include "displays/displays.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_port.h"
#include "io/serial_ports.h"
#include "instruments/shared/port_read_loop.h"
#include "sentence_reader.h"

int (*gSentenceReadByte)(HANDLE port, unsigned char* byte) = ReadRI61PortByte;
std::atomic<int> gSentencesDropped{0};

namespace {

bool PortOpen(HANDLE* port) {
  *port = gInstrumentPort;
  return *port != INVALID_HANDLE_VALUE;
}

void HandOver(const char* text, UINT message) {
  gLastDataTick = GetTickCount();
  std::memcpy(gRecordBuf, text, std::strlen(text) + 1);
  RepaintNumbersLabelsIfAsked();
  SendInstrumentReading(message);
}

}  // namespace

void RepaintNumbersLabelsIfAsked() {
  if (gRepaintNumbersOnce != 1 || !gNumbersWnd) return;
  gRepaintNumbersOnce = 0;
  RedrawNumbersPanel();
}

SentenceFormat MakeSentenceFormat(const char tag[5], bool checksum) {
  SentenceFormat format{};
  std::memcpy(format.tag, tag, 4);
  format.minBytes = gShortSentenceSwitch == 1 ? SENTENCE_MIN_BYTES_SHORT : SENTENCE_MIN_BYTES;
  format.checksum = checksum;
  return format;
}

DWORD RunSentenceReader(const SentenceFormat& format, UINT message) {
  gRecordBufLen = format.minBytes;
  gInstrumentReaderState = 2;
  SentenceLine assembly;
  ResetSentenceLine(&assembly);
  char sentence[SENTENCE_MAX_BYTES];
  HANDLE port;
  if (PortOpen(&port)) SetCommMask(port, EV_RXCHAR);
  ReadInstrumentPort(
      [](HANDLE) {}, [](HANDLE port, unsigned char* byte) { return gSentenceReadByte(port, byte); },
      [&](unsigned char byte) {
        const int result = FeedSentenceLine(&assembly, byte, format, sentence);
        if (result == SENTENCE_DROPPED) ++gSentencesDropped;
        if (result != SENTENCE_ACCEPTED) return false;
        HandOver(sentence, message);
        return true;
      },
      [&] { ResetSentenceLine(&assembly); });
  if (gInstrumentReaderState != 0) gInstrumentReaderState = 1;
  return 0;
}
