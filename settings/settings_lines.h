// The line lists of the settings file: which setting each line holds, in
// which format, and which values it may take. One list per product body; the
// writer and the reader walk the same list, so they cannot drift apart.
#pragma once

#include <cstddef>

enum SettingKind {
  SETTING_INT,     // "%d"
  SETTING_LONG,    // "%ld" (colours, map size; 32-bit)
  SETTING_DOUBLE,  // "%f"
  SETTING_TEXT,    // "%s", one byte per character
};

struct SettingLine {
  int kind;
  void* value;  // int*, LONG* or COLORREF*, double*, or WCHAR[chars + 1]
  double min;   // numbers: the legal range, both ends included
  double max;   // text: max is the most characters kept
  // Optional limit that depends on the product (a list that differs per
  // instrument); returns the largest legal value. Overrides max.
  int (*productMax)();
};

// The body of the current product (gProduct), without the version line.
const SettingLine* GetSettingsBody(int* lineCount);

// How many bytes the line's setting takes in memory.
size_t SettingValueBytes(const SettingLine& line);

// Product-dependent list ends, shared with the dialogs' lists.
int ColorMapViewMax();
int DipoleModeMax();
int SwathIndexMax();
