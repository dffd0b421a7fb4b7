// Where a drawn text puts ink: the box of its glyphs, found by drawing it
// again alone in its font. A text's recorded box is its cell, which reaches
// past its glyphs (blanks, the room above capitals and below the line):
// screen tests compare glyph boxes, so two texts whose cells touch but whose
// letters stand apart do not count as running into each other.
#pragma once

#include <windows.h>

#include <automation_draw.h>

#include <string>

// The font a text was drawn in, made once for each face, height, weight and
// slant.
HFONT FontOfDrawnText(const plat::DrawnText& text);

// The box the glyphs of text ink in font, relative to the text's origin;
// empty for blank text. Drawn off screen on a device context like window's
// (on the thread that owns window).
RECT InkOffsets(HWND window, const std::wstring& text, HFONT font);
