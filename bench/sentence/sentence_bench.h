// The timed loop of the sentence instruments' reading benchmarks: the bytes
// of a sentence through the reader's assembly, the hand-over into the record
// buffer, then the logging screen's handler.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>

#include "common/app_globals.h"
#include "bench/bench_line.h"
#include "instruments/ri61/ri61.h"
#include "instruments/sentence/sentence_reader.h"

// Each turn takes the next of the `count` sentences of `wire`, in turn, and
// runs `handler` on `hwnd` with `message` as the screen does.
inline void RunSentencesToRecords(benchmark::State& state, const SentenceFormat& format, const char* const* wire,
                                  int count, HWND hwnd, UINT message, ReadingHandler handler) {
  SentenceLine line;
  ResetSentenceLine(&line);
  char sentence[SENTENCE_MAX_BYTES];
  DWORD tick = 1000;
  int n = 0;
  for (auto _ : state) {
    for (const char* c = wire[n++ % count]; *c; ++c)
      if (FeedSentenceLine(&line, static_cast<unsigned char>(*c), format, sentence) == SENTENCE_ACCEPTED)
        std::memcpy(gRecordBuf, sentence, std::strlen(sentence) + 1);
    gLastDataTick = tick += 100;
    handler(hwnd, message, 0, 0);
    gReadingsSinceFix = 0;  // a fix empties the colour row now and then
  }
  state.SetItemsProcessed(state.iterations());
}
