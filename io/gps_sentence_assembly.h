// Collecting NMEA sentences from the GPS port byte by byte, and judging each
// completed line. Bounded: a line never grows past its buffer; more than 200
// characters without a line end are thrown away.
#pragma once

#include "sentence_assembly.h"

enum { GPS_SENTENCE_SIZE = SENTENCE_BUFFER_SIZE, GPS_LINE_LIMIT = 200 };

typedef SentenceAssembly GPSAssembly;

// Verdicts on a completed line.
enum {
  GPS_LINE_REJECTED = 0,          // no '$' first, no '*', or a checksum mismatch
  GPS_LINE_ACCEPTED = 1,          // checksum tested and matching
  GPS_LINE_ACCEPTED_UNTESTED = 2  // accepted without test (the pseudo types)
};

// Takes one byte received at tick now. Returns 1 when it completed a line:
// the line is then in assembly->text (without CR and LF) with its '$' tick in
// assembly->startTick, and the caller judges it and calls ResetSentenceAssembly.
// Only characters '%' to '~' are kept; CR, blanks and control bytes vanish.
// Inline, as the reader calls it for every byte: the bytes a line is made of
// are kept here, the others go to FeedOtherGPSByte.
int FeedOtherGPSByte(GPSAssembly* assembly, unsigned char byte, DWORD now);
inline int FeedGPSByte(GPSAssembly* assembly, unsigned char byte, DWORD now) {
  if (byte >= '%' && byte <= '~' && assembly->count <= GPS_LINE_LIMIT) {
    assembly->text[assembly->count++] = static_cast<char>(byte);
    assembly->text[assembly->count] = '\0';
    return 0;
  }
  return FeedOtherGPSByte(assembly, byte, now);
}

// Judges a completed line against the checksum rule of the field map.
int JudgeGPSLine(const char* line, int checksumRequired);
