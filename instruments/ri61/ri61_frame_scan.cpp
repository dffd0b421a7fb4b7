// Finding RI61 frames in the byte stream: 13 data bytes closed by two 0x7F.
// The letter is taken 14 places before the closing pair, so a reader falls
// into step after any noise without needing a start byte.
#include <cstring>

#include "ri61.h"

namespace {

const int kRestartAfter = 180;

}  // namespace

void ResetRI61FrameScan(RI61FrameScan* scan) { scan->index = -1; }

int IsRI61FrameLetter(unsigned char letter, int letterSet) {
  switch (letter) {
    case 'T': case 'D': case 'E': case 'F':
    case 'M': case 'N': case 'P': case 'Q':
      return 1;
    case 'J': case 'K': case 'j': case 'k':
      return letterSet == RI61_LETTERS_WHEEL;
    default:
      return 0;
  }
}

int FeedRI61FrameByte(RI61FrameScan* scan, unsigned char byte, int letterSet, unsigned char out[15]) {
  if (++scan->index > kRestartAfter) {
    scan->index = -1;
    return RI61_SCAN_RESTARTED;
  }
  int i = scan->index;
  scan->buf[i] = byte;
  if (byte != RI61_FRAME_END || i < 14) return RI61_SCAN_MORE;
  if (scan->buf[i - 1] != RI61_FRAME_END) return RI61_SCAN_LONE_END;
  const unsigned char* frame = scan->buf + i - 14;
  if (!IsRI61FrameLetter(frame[0], letterSet)) return RI61_SCAN_REJECTED;
  std::memcpy(out, frame, 14);
  out[14] = 0;
  scan->index = -1;
  return RI61_SCAN_FRAME;
}
