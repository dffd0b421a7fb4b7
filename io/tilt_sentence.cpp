/*
 * Parses the tilt meter's wire format: bytes are assembled into '$' lines, a line is judged by its
 * XOR checksum, angles are read from its comma fields and turned into antenna offsets, and the
 * rate command is built and its reply recognised.
 */
#include "tilt_sentence.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "delimited_field.h"
#include "sentence_checksum.h"

int FeedTiltByte(TiltAssembly* assembly, unsigned char byte, DWORD now) {
  // A '$' anywhere restarts the line, dropping what came before it.
  if (byte == '$') {
    StartSentence(assembly, now);
    return 0;
  }
  if (byte == '\n') {
    // An LF with no line in progress, as after a reset, yields nothing.
    if (assembly->count == 0) return 0;
    // For "$R,1\r", 5 characters, count drops to 4 and the CR becomes the terminator.
    if (assembly->text[assembly->count - 1] == '\r') assembly->text[--assembly->count] = '\0';
    return 1;
  }
  AppendSentenceByte(assembly, byte, TILT_LINE_LIMIT);
  return 0;
}

int TiltLineGood(const char* line) {
  return line[0] == '$' && SentenceChecksumMatches(line) ? 1 : 0;
}

double TiltAngle(const char* sentence, int fieldNumber) {
  char field[TILT_SENTENCE_SIZE];
  char next[TILT_SENTENCE_SIZE];
  if (!GetDelimitedField(sentence, fieldNumber, ',', field) ||
      !GetDelimitedField(sentence, fieldNumber + 1, ',', next))
    return 0.0;
  // Text without a number parses as 0.0.
  double angle = std::strtod(field, nullptr);
  if (std::isnan(angle)) return 0.0;
  // Clamped to plus or minus 75 degrees: 80.2 reads as 75.
  if (angle > 75.0) return 75.0;
  if (angle < -75.0) return -75.0;
  return angle;
}

void TiltAntennaOffsets(double roll, double pitch, double antennaHeight, double correctionFactor,
                        double* offsetX, double* offsetY) {
  // Example: height 2 m, roll 1 degree, factor 1 gives offsetX of about -0.0349 m; positive roll
  // moves X negative, positive pitch moves Y positive.
  const double degreesToRadians = 0.0174532925199433;
  *offsetX = -antennaHeight * std::tan(roll * degreesToRadians) * correctionFactor;
  *offsetY = std::tan(pitch * degreesToRadians) * antennaHeight * correctionFactor;
}

int FormatTiltRateCommand(int rateIndex, char* command, int commandSize) {
  static const char* const kRates[5] = {"1", "2", "5", "10", "20"};
  int length = rateIndex >= 0 && rateIndex < 5
                   ? std::snprintf(command, static_cast<std::size_t>(commandSize), "[1D%s\r", kRates[rateIndex])
                   : std::snprintf(command, static_cast<std::size_t>(commandSize), "[1D");
  // snprintf returns the untruncated length, so the cap reports what was actually written; index 3
  // gives "[1D10\r", length 6.
  return length < commandSize ? length : commandSize - 1;
}

int TiltRateConfirmed(const char* reply) {
  // The phrase may appear anywhere in the reply, so bytes before it do not matter.
  return std::strstr(reply, ">New Output Data Rate") != nullptr ? 1 : 0;
}
