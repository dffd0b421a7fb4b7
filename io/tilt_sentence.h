// The tilt meter's side of the wire: its "$" sentences with their XOR
// checksum, the roll and pitch they carry, the offsets of the GPS antenna
// they cause, the output-rate command, and the records written of them.
#pragma once

#include "sentence_assembly.h"

enum { TILT_SENTENCE_SIZE = SENTENCE_BUFFER_SIZE, TILT_LINE_LIMIT = 200 };

typedef SentenceAssembly TiltAssembly;

// Takes one byte received at tick now; returns 1 when an LF completed a
// non-empty line, which is then in assembly->text without its line end (a
// CR before the LF is dropped; a line ended by LF alone keeps all its
// characters). The caller judges it and calls ResetSentenceAssembly.
int FeedTiltByte(TiltAssembly* assembly, unsigned char byte, DWORD now);

// 1 for a line that starts with '$', holds a '*' and whose checksum matches.
int TiltLineGood(const char* line);

// The angle in comma field fieldNumber (field 1 starts with '$'), limited to
// -75 to 75 degrees; 0 when the field is missing (a field counts only when a
// comma follows it) or holds no finite number.
double TiltAngle(const char* sentence, int fieldNumber);

// Horizontal offsets of the GPS antenna, in metres, caused by roll and pitch.
void TiltAntennaOffsets(double roll, double pitch, double antennaHeight, double correctionFactor,
                        double* offsetX, double* offsetY);

// The output-rate command "[1D" + rate + CR for rate index 0-4 (1, 2, 5, 10,
// 20 per second); another index sends "[1D" alone. Returns its length.
int FormatTiltRateCommand(int rateIndex, char* command, int commandSize);

// 1 when the tilt meter's reply confirms the new output rate.
int TiltRateConfirmed(const char* reply);
