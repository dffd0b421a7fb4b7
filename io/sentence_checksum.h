// The exclusive-or checksum shared by NMEA sentences and the tilt meter's
// "$" sentences: the XOR of every character after the leading '$' up to the
// first '*', written after the last '*' in hexadecimal.
#pragma once

// XOR of the characters of line after its first character up to, not
// including, the first '*' (or the end of the line).
unsigned char SentenceChecksum(const char* line);

// 1 when line holds a '*' and the hexadecimal number after its last '*'
// (upper or lower case; no digits reads as 0) equals SentenceChecksum(line).
int SentenceChecksumMatches(const char* line);

