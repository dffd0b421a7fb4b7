// Text sentences of the MG601 ("$PBAR") and CS-21 ("$PDLM"): the bounded
// assembly of one sentence from the instrument's byte stream, and the one
// reader thread body both instruments run with their own tag and message.
#pragma once

#include <windows.h>

#include "common/app_globals.h"

enum {
  // '$' through the CR; the text without the CR must fit gRecordBuf with its
  // NUL, so a longer line is dropped whole rather than cut or overrun.
  SENTENCE_MAX_BYTES = RECORD_BUF_SIZE,
  SENTENCE_MIN_BYTES = 9,        // shortest sentence, '$' through the CR
  SENTENCE_MIN_BYTES_SHORT = 7,  // with the short-sentence build switch
};

enum { SENTENCE_MORE = 0, SENTENCE_ACCEPTED = 1, SENTENCE_DROPPED = 2 };

struct SentenceLine {
  char line[SENTENCE_MAX_BYTES];
  int index;        // bytes stored from the '$'
  bool inSentence;  // a '$' was seen and the line is still whole
};

// What the sentences of one instrument look like.
struct SentenceFormat {
  char tag[5];    // the four letters after the '$', "PBAR" or "PDLM"
  int minBytes;   // shortest accepted sentence, '$' through the CR
  bool checksum;  // an "*hh" ending must match the XOR of the text
};

void ResetSentenceLine(SentenceLine* a);

// Feeds one byte. A sentence runs from '$' to CR LF; on SENTENCE_ACCEPTED the
// text from '$' up to the CR is in out, NUL-terminated. A sentence is dropped
// when it is longer than SENTENCE_MAX_BYTES, holds a byte that is not
// printable text, ends without the CR before the LF, is shorter than the
// format allows, carries another tag, or fails its "*hh" checksum.
int FeedSentenceLine(SentenceLine* a, unsigned char byte, const SentenceFormat& format,
                     char out[SENTENCE_MAX_BYTES]);

// True when the text carries no "*hh" ending, or one that matches the XOR of
// the characters between the '$' and the '*'.
bool SentenceChecksumHolds(const char* text, int length);

// One reader thread of a sentence instrument: reads the instrument port
// byte by byte until its handle becomes INVALID_HANDLE_VALUE, stamps each
// accepted sentence in gLastDataTick, copies it into gRecordBuf and sends
// message to the logging screen, waiting while the handler reads it. A port
// whose device went away is opened again; the watchdog meanwhile reports the
// silence.
DWORD RunSentenceReader(const SentenceFormat& format, UINT message);

// The numbers panel's labels, drawn from the reader's thread on its own
// device context when the logging screen asked for them once.
void RepaintNumbersLabelsIfAsked();

// The format for the tag with the shortest length the build selects.
SentenceFormat MakeSentenceFormat(const char tag[5], bool checksum);

// Reads one byte from the instrument port: 1 a byte, 0 none within the
// time-out, -1 the port failed. Tests replace it.
extern int (*gSentenceReadByte)(HANDLE port, unsigned char* byte);
// Sentences the readers dropped since the program started.
extern std::atomic<int> gSentencesDropped;

// 1 while a MG601 or CS-21 simulator may run.
extern int gSimulatorRunning;
