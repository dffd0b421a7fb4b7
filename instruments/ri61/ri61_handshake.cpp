// The RI61 handshake: two command characters 40 ms apart, answered "OK" by
// an instrument in polled mode and "OV" in stream mode. Instruments may send
// noise between the 'O' and the mode letter, so only the order counts.
#include "ri61.h"
#include "ri61_externals.h"
#include "ri61_port.h"

std::atomic<int> gRI61Handshake{-1};

int FeedRI61HandshakeByte(int* armed, unsigned char byte) {
  if (byte == 'O') {
    *armed = 1;
  } else if (byte == 'K' || byte == 'V') {
    if (*armed) return byte == 'K' ? RI61_ANSWER_POLLED : RI61_ANSWER_STREAM;
    *armed = 0;
  }
  return RI61_ANSWER_NONE;
}

namespace {

// The handshake; *portFailed tells that the port itself failed (its device
// went away), so that nothing can answer on it. With a sink every byte read
// goes to it as well, and the bytes waiting are not purged.
int Handshake(char first, char second, bool* portFailed, const RI61ByteSink* sink) {
  *portFailed = false;
  HANDLE port = gInstrumentPort;
  if (port == INVALID_HANDLE_VALUE) return 0;
  // A reader suspended while it waited for a frame leaves its longer wait
  // set on the port: the answer is read with the port's own time-outs.
  SetInstrumentPortTimeouts(port);
  PurgeComm(port, PURGE_TXCLEAR);
  if (!sink) PurgeComm(port, PURGE_RXCLEAR);
  for (int attempt = 0; attempt < 3; ++attempt) {
    DWORD written = 0;
    WriteFile(port, &first, 1, &written, nullptr);
    Sleep(40);
    WriteFile(port, &second, 1, &written, nullptr);
    DWORD start = GetTickCount();
    int armed = 0;
    while (GetTickCount() - start < 1000) {
      if (gInstrumentPort == INVALID_HANDLE_VALUE) return 0;
      unsigned char byte;
      int got = gRI61ReadByte(port, &byte);
      // A port whose device went away answers nothing: the reader reopens it.
      if (got < 0) {
        *portFailed = true;
        return 0;
      }
      if (got == 0) continue;
      if (sink) sink->take(sink->context, byte);
      int answer = FeedRI61HandshakeByte(&armed, byte);
      if (answer != RI61_ANSWER_NONE) {
        gRI61Handshake = answer;
        return 1;
      }
    }
  }
  return 0;
}

// Rests, but ends at once when the port is closed, so a stop never waits on
// a reader that is resting.
void SleepWhilePortOpen(DWORD ms) {
  for (DWORD slept = 0; slept < ms && gInstrumentPort != INVALID_HANDLE_VALUE; slept += 50) Sleep(50);
}

// Rests reading: the bytes go to the sink as they come. Ends early when the
// port is closed or fails.
void ReadWhileResting(DWORD ms, const RI61ByteSink& sink) {
  DWORD start = GetTickCount();
  HANDLE port;
  while (GetTickCount() - start < ms && (port = gInstrumentPort) != INVALID_HANDLE_VALUE) {
    unsigned char byte;
    int got = gRI61ReadByte(port, &byte);
    if (got < 0) return;
    if (got > 0) sink.take(sink.context, byte);
  }
}

}  // namespace

int HandshakeRI61(char first, char second) {
  bool portFailed;
  return Handshake(first, second, &portFailed, nullptr);
}

void ResynchroniseRI61(const RI61ByteSink* sink) {
  bool portFailed;
  Handshake('H', 'X', &portFailed, sink);
  // A failed port is not rested on: the reader's next read fails too, and it
  // opens the port again.
  if (!portFailed) {
    if (sink)
      ReadWhileResting(1000, *sink);
    else
      SleepWhilePortOpen(1000);
  }
  gRI61ResyncRequest = 0;
}
