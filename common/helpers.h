// Small helpers the whole program shares: widening 8-bit text for display,
// reading one text line from an open file, and the busy wait of the
// user-interface thread.
#pragma once

#include <windows.h>

// Copies an 8-bit string into a wide buffer, each byte sign-extended to 16
// bits (bytes 0x80-0xFF become U+FF80-U+FFFF). dest holds strlen(source) + 1.
void WidenString(const char* source, WCHAR* dest);

// The same with each byte zero-extended (bytes 0x80-0xFF become U+0080-U+00FF),
// for text from a device or a file.
void WidenStringUnsigned(const char* source, WCHAR* dest);

// Reads one line from the file's current position, one byte at a time, into
// buffer (capacity bytes, terminator included). The line ends at LF; a CR
// just before the LF is dropped, so CR LF and bare LF lines read alike.
// Returns the length stored, or -1 at the end of the file or on a read
// error (an unfinished last line is dropped). A line longer than the buffer
// is cut to capacity - 1 characters, the rest of it is read and skipped, and
// *overlong (when given) is set so the caller can reject it.
int ReadTextLine(HANDLE file, char* buffer, int capacity, bool* overlong = nullptr);

// Waits until the tick count has moved on by more than ms, sleeping
// meanwhile. Handles no messages. Zero or less returns at once.
void DelayMs(int ms);
