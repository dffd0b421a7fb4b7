/*
 * Collects one line in place: a '$' restarts it, other bytes are appended with the text kept
 * zero-terminated.
 */
#include "sentence_assembly.h"

void ResetSentenceAssembly(SentenceAssembly* assembly) {
  assembly->count = 0;
  assembly->text[0] = '\0';
}

void StartSentence(SentenceAssembly* assembly, DWORD now) {
  assembly->startTick = now;
  assembly->text[0] = '$';
  assembly->text[1] = '\0';
  assembly->count = 1;
}

void AppendSentenceByte(SentenceAssembly* assembly, unsigned char byte, int limit) {
  // With limit 200 the line restarts once it holds 201 characters, and the arriving byte becomes
  // its first; the buffer bound keeps room for the terminator.
  if (assembly->count > limit || assembly->count >= SENTENCE_BUFFER_SIZE - 1) ResetSentenceAssembly(assembly);
  assembly->text[assembly->count++] = static_cast<char>(byte);
  assembly->text[assembly->count] = '\0';
}
