// Finding RI38-4 frames in the byte stream. The frame has no checksum, only
// its letter and the end marker FF FF: the scan keeps bytes until an end
// marker lines up with a letter one frame earlier, so it locks on to the
// next whole frame after noise or a cut frame without any reset, and it
// empties itself when nothing lines up within its bound.
#include <cstring>

#include "ri384.h"

void ResetRI384FrameScan(RI384FrameScan* scan, int frameLength) {
  scan->index = -1;
  scan->frameLength = frameLength;
}

void RelayRI384ShortFrame(const unsigned char* s, unsigned char out[RI384_FRAME_BYTES]) {
  std::memcpy(out, s, 2);
  std::memcpy(out + 2, s + 2, 4);    // C4, I4
  std::memcpy(out + 6, s + 2, 4);    // C3, I3
  std::memcpy(out + 10, s + 6, 4);   // C1, I1
  std::memcpy(out + 14, s + 6, 4);   // C2, I2
  std::memcpy(out + 18, s + 10, 4);  // A1, A2
  std::memcpy(out + 22, s + 10, 4);  // T1, T2
}

int FeedRI384FrameByte(RI384FrameScan* scan, unsigned char byte, unsigned char out[RI384_FRAME_BYTES + 1]) {
  scan->buf[++scan->index] = byte;
  if (scan->index > RI384_SCAN_LIMIT) {
    scan->index = -1;
    return RI384_SCAN_RESTARTED;
  }
  const int n = scan->index;
  const int length = scan->frameLength;
  if (byte != 0xFF || n <= length) return RI384_SCAN_MORE;
  const unsigned char letter = scan->buf[n - length - 1];
  if (scan->buf[n - 1] != 0xFF || (letter != 'T' && letter != 't')) return RI384_SCAN_MORE;
  const unsigned char* frame = scan->buf + n - length - 1;
  if (length == RI384_SHORT_FRAME_BYTES)
    RelayRI384ShortFrame(frame, out);
  else
    std::memcpy(out, frame, RI384_FRAME_BYTES);
  out[RI384_FRAME_BYTES] = 0;
  return RI384_SCAN_FRAME;
}

void BuildRI384SimulatorFrame(unsigned char f[RI384_FRAME_BYTES], int (*r)()) {
  const unsigned char fixed[RI384_FRAME_BYTES] = {'T',  0x06, 0x86, 0xA9, 0xD1, 0xBA, 0x86, 0x0F, 0xCF,
                                                  0xC8, 0x84, 0x8C, 0xFF, 0xFE, 0x85, 0x99, 0xCF, 0xB4,
                                                  0x00, 0x38, 0x00, 0x39, 0x00, 0xE6, 0x00, 0xE6};
  std::memcpy(f, fixed, RI384_FRAME_BYTES);
  f[3] = static_cast<unsigned char>(0xA9 + r() % 24);
  f[4] = static_cast<unsigned char>(0xD1 + r() % 22);
  f[7] = static_cast<unsigned char>(0x0F + r() % 42);
}
