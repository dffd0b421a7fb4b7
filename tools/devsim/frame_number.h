// Frame numbers for the soak run (devsim --numbered): a player carries the
// count of frames it made in a value the program records as it came, and
// the recorder reads it back from the data file to find the frames lost.
// Binary frames carry it as base-100 digits, one a byte, so no byte of a
// numbered frame is 0x7F or 0xFF, the bytes the frames end with.
#pragma once

#include <cstdint>

namespace devsim {

// n modulo 100^digits into bytes, most significant digit first.
void PutFrameNumberDigits(long n, uint8_t* bytes, int digits);
// The number the bytes carry; -1 when one of them is no digit (above 99).
long FrameNumberDigits(const uint8_t* bytes, int digits);

// A number carried modulo `modulus` (0: carried whole), made whole again
// from the whole number of the frame recorded before it (-1: none): the
// smallest number past `previous` that leaves `carried`.
long UnwrapFrameNumber(long carried, long modulus, long previous);

}  // namespace devsim
