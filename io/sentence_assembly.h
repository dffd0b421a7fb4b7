// A line collected byte by byte from a serial port into a fixed buffer,
// shared by the GPS and tilt readers. A line never grows past its buffer:
// more than the reader's limit of characters without a line end restarts it.
#pragma once

#include <windows.h>

enum { SENTENCE_BUFFER_SIZE = 256 };

struct SentenceAssembly {
  char text[SENTENCE_BUFFER_SIZE];  // the line so far, zero-terminated
  int count;                        // characters held; 0 = no line in progress
  DWORD startTick;                  // tick of the '$' of the line in progress
};

void ResetSentenceAssembly(SentenceAssembly* assembly);

// A '$' arrived at tick now: the line restarts with it.
void StartSentence(SentenceAssembly* assembly, DWORD now);

// Appends a byte; when the line already holds more than limit characters
// (limit below the buffer size) it is first thrown away.
void AppendSentenceByte(SentenceAssembly* assembly, unsigned char byte, int limit);
