/*
 * Handles the bytes the inline feeder passes on, restarting or ending sentences, and judges a
 * completed line by its leading '$' and, where the field map asks, its checksum.
 */
#include "gps_sentence_assembly.h"

#include "sentence_checksum.h"

int FeedOtherGPSByte(GPSAssembly* assembly, unsigned char byte, DWORD now) {
  if (byte == '$') {
    StartSentence(assembly, now);
    return 0;
  }
  // A line feed with nothing collected completes no line.
  if (byte == '\n') return assembly->count > 0 ? 1 : 0;
  if (assembly->count > GPS_LINE_LIMIT) ResetSentenceAssembly(assembly);
  if (byte >= '%' && byte <= '~') AppendSentenceByte(assembly, byte, GPS_LINE_LIMIT);
  return 0;
}

int JudgeGPSLine(const char* line, int checksumRequired) {
  if (line[0] != '$') return GPS_LINE_REJECTED;
  if (!checksumRequired) return GPS_LINE_ACCEPTED_UNTESTED;
  return SentenceChecksumMatches(line) ? GPS_LINE_ACCEPTED : GPS_LINE_REJECTED;
}
