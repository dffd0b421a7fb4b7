// Shared helpers: text widening, line reading, busy wait.
#include "common/helpers.h"

void WidenString(const char* source, WCHAR* dest) {
  for (; *source; ++source, ++dest) {
    // Sign-extend to 16 bits, as the 16-bit wide characters of the original
    // platform do; WCHAR is wider here, so mask.
    *dest = static_cast<WCHAR>(static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(*source))));
  }
  *dest = 0;
}

void WidenStringUnsigned(const char* source, WCHAR* dest) {
  for (; *source; ++source, ++dest) *dest = static_cast<WCHAR>(static_cast<unsigned char>(*source));
  *dest = 0;
}

int ReadTextLine(HANDLE file, char* buffer, int capacity, bool* overlong) {
  if (overlong) *overlong = false;
  if (buffer == nullptr || capacity < 1) return -1;
  int length = 0;
  bool cut = false;
  bool crBeyond = false;  // a CR that did not fit: the line fits if the LF follows
  for (;;) {
    char byte = 0;
    DWORD got = 0;
    if (!ReadFile(file, &byte, 1, &got, nullptr) || got != 1) return -1;
    if (byte == '\n') break;
    if (length < capacity - 1) {
      buffer[length++] = byte;
    } else if (byte == '\r' && !cut && !crBeyond) {
      crBeyond = true;
    } else {
      cut = true;
    }
  }
  // Drop the CR of a CR LF ending; a line that ends in a bare LF keeps its
  // last character.
  if (!cut && length > 0 && buffer[length - 1] == '\r') --length;
  buffer[length] = 0;
  if (overlong) *overlong = cut;
  return length;
}

// Sleeps until more than ms ticks have passed, as a wait on the tick count
// would, without holding a processor meanwhile.
void DelayMs(int ms) {
  const DWORD start = GetTickCount();
  if (ms <= 0) return;
  for (int32_t passed = 0; passed <= ms; passed = static_cast<int32_t>(GetTickCount() - start))
    Sleep(static_cast<DWORD>(ms - passed + 1));
}
