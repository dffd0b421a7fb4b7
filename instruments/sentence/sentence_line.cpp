// Assembly of one "$" sentence from the instrument's byte stream. The line
// is bounded by gRecordBuf: a longer line, a broken one (a stray control
// byte, a CR that is not the last byte) or one that fails its checksum is
// dropped whole, so no part of it is ever taken for a reading.
#include <cstring>

#include "io/sentence_checksum.h"
#include "sentence_reader.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int Drop(SentenceLine* a) {
  a->inSentence = false;
  a->index = 0;
  return SENTENCE_DROPPED;
}

bool Accepted(const SentenceLine& a, const SentenceFormat& format) {
  if (a.index < format.minBytes || a.line[a.index - 1] != '\r') return false;
  if (std::memcmp(a.line + 1, format.tag, 4) != 0) return false;
  return !format.checksum || SentenceChecksumHolds(a.line, a.index - 1);
}

}  // namespace

void ResetSentenceLine(SentenceLine* a) {
  std::memset(a->line, 0, sizeof a->line);
  a->index = 0;
  a->inSentence = false;
}

bool SentenceChecksumHolds(const char* text, int length) {
  const void* star = std::memchr(text, '*', static_cast<size_t>(length));
  if (!star) return true;
  const int at = static_cast<int>(static_cast<const char*>(star) - text);
  if (at + 3 != length) return false;
  const int high = HexDigit(text[at + 1]), low = HexDigit(text[at + 2]);
  if (high < 0 || low < 0) return false;
  // The line is not NUL-terminated; the checksum reads up to the '*'.
  return SentenceChecksum(text) == high * 16 + low;
}

int FeedSentenceLine(SentenceLine* a, unsigned char byte, const SentenceFormat& format,
                     char out[SENTENCE_MAX_BYTES]) {
  if (byte == '$') {
    // A new sentence starts; one cut short before it is abandoned.
    const bool cut = a->inSentence && a->index > 1;
    a->line[0] = '$';
    a->index = 1;
    a->inSentence = true;
    return cut ? SENTENCE_DROPPED : SENTENCE_MORE;
  }
  if (!a->inSentence) return SENTENCE_MORE;
  if (byte == '\n') {
    if (!Accepted(*a, format)) return Drop(a);
    const int length = a->index - 1;
    std::memcpy(out, a->line, static_cast<size_t>(length));
    out[length] = '\0';
    a->inSentence = false;
    a->index = 0;
    return SENTENCE_ACCEPTED;
  }
  const bool afterCR = a->line[a->index - 1] == '\r';
  const bool text = byte >= 0x20 && byte < 0x7F;
  if (afterCR || (!text && byte != '\r') || a->index >= SENTENCE_MAX_BYTES) return Drop(a);
  a->line[a->index++] = static_cast<char>(byte);
  return SENTENCE_MORE;
}
