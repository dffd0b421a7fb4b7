// Reading what the program drew, for tests that drive it: the texts last
// drawn in a window, pixel probes and PNG screenshots.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace plat {

struct Surface;

struct DrawnText {
  std::wstring text;
  RECT rect{};  // the text's box in the window's client coordinates
  std::wstring face;  // as the program asked for it, e.g. "Microsoft Sans Serif"
  int height = 0;     // cell height in pixels
  int weight = 0;
  bool italic = false;
  COLORREF color = 0;
  // The whole box the text was laid out in, before any clip (client
  // coordinates); `rect` is the part of it inside `field`.
  RECT cell{};
  // The rectangle the text was clipped to: DrawText's, or ExtTextOut's with
  // ETO_CLIPPED; for a text drawn unclipped, its window's client area.
  // Glyphs reaching past it were cut off.
  RECT field{};
};

// The texts drawn in a window that are still on screen, oldest first. A text
// drops out when something is painted opaquely over most of it (a fill, an
// erase, an opaque text, a copied bitmap: the part its DC's clip let through)
// or when another text is drawn at the same place; a text its DC's clip kept
// out entirely is not recorded; ForgetWindowTexts (window_target.h) clears a
// window.
std::vector<DrawnText> GetWindowTexts(HWND hwnd);
// Every text on the surface a window draws into (the window, its parent and
// siblings, its children), with rectangles in this window's client
// coordinates: what a user sees in and around it.
std::vector<DrawnText> GetTextsAround(HWND hwnd);
// The most recent text of a window that contains `part`; false when none.
bool FindWindowText(HWND hwnd, const std::wstring& part, DrawnText* out);
// Clears the record of every window.
void ForgetAllTexts();
// The record is kept unless turned off; the program's own process entry turns
// it off, since only automation reads it. Turning it off clears it.
void RecordTexts(bool on);

// The colour at a client point of a window, or at a point of the composed
// screen; CLR_INVALID outside.
COLORREF ProbeWindowPixel(HWND hwnd, int x, int y);
COLORREF ProbeScreenPixel(int x, int y);

// PNG screenshots (8-bit RGB). False when there is nothing to save or the
// file cannot be written.
bool SaveSurfacePng(Surface& surface, const RECT* area, const char* path);
bool SaveWindowPng(HWND hwnd, const char* path);
bool SaveBitmapPng(HBITMAP bitmap, const char* path);
// The whole virtual screen, as the window system composes it.
bool SaveScreenPng(const char* path);

// Reads a PNG written by the calls above back into a surface (tests).
bool LoadPng(const char* path, Surface* out);

}  // namespace plat
