// What a field of the screen was last drawn from, so that a reading that
// would draw it exactly as it stands leaves it alone. A field's key holds
// everything its pixels come from: the text or values, the window, the
// rectangles, the font, the brushes and colours. A field is drawn again when
// its key differs, or when anything may have drawn over it since: a paint of
// the logging screen or of a display window, or a drawing that clears a
// panel without going through a memo (ForgetFieldsShown).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

// The inputs of one drawing, appended one after another. A key too long for
// its buffer never matches, so the field is drawn.
class FieldKey {
 public:
  template <class T>
  FieldKey& operator<<(const T& value) {
    static_assert(!std::is_array_v<T>, "an array would compare what follows its text");
    static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>,
                  "a key part with padding would compare its padding");
    return Append(&value, sizeof value);
  }
  template <size_t N>
  FieldKey& operator<<(const char (&text)[N]) {
    return *this << static_cast<const char*>(text);
  }
  // A text, its length included, so that "ab"+"c" differs from "a"+"bc".
  FieldKey& operator<<(const char* text);
  FieldKey& operator<<(const RECT& r) { return *this << r.left << r.top << r.right << r.bottom; }
  bool operator==(const FieldKey& other) const {
    return !overflow_ && !other.overflow_ && size_ == other.size_ && std::memcmp(bytes_, other.bytes_, size_) == 0;
  }

 private:
  FieldKey& Append(const void* data, size_t size);
  unsigned char bytes_[240] = {};
  size_t size_ = 0;
  bool overflow_ = false;
};

struct FieldShown {
  FieldKey key;
  unsigned drawnOver = 0;
  bool valid = false;
};

// True when the field is to be drawn now: its key differs from the last one
// drawn, or something may have drawn over it since. Remembers the key as
// drawn, so call it only where the drawing follows.
bool FieldNeedsDrawing(FieldShown* shown, const FieldKey& key);
// Every field is drawn again at its next reading: call it wherever a field's
// area is filled or drawn over other than by the field's own drawing.
void ForgetFieldsShown();
// FieldNeedsDrawing for a text of the logging screen drawn in `font` over
// `field` filled with `fill`.
bool ScreenTextNeedsDrawing(FieldShown* shown, const RECT& field, HFONT font, HBRUSH fill, const char* text);

// ---- Rows of a panel ----
// One line of a panel: its text drawn from x (or ending at x), at y.
struct PanelRow {
  int x = 0, y = 0;
  HFONT font = nullptr;
  bool endsAtX = false;
  char text[48] = {};
};
enum { PANEL_MAX_ROWS = 8 };
// What a panel's rows were last drawn as: its layout and static rows, and
// each value row.
struct PanelShown {
  FieldShown layout;
  FieldShown values[PANEL_MAX_ROWS];
};
// Draws rows in black on `fill` over `area` of the window's DC, as a fill of
// the area and every row would, but drawing only what changed: the whole
// area when the layout, the fill or a static row (those before
// firstValueRow) changed or the panel was drawn over, else each changed
// value row over its own band (from its y to the next row's, the last to the
// area's bottom), when every row's text keeps to its band. Rows go down the
// panel in order; an empty text draws nothing.
void DrawPanelRows(HDC hdc, HWND window, PanelShown* shown, const RECT& area, HBRUSH fill, const PanelRow* rows,
                   int count, int firstValueRow);
// A row of printf-formatted text from x.
PanelRow TextRow(int x, int y, HFONT font, const char* format, ...);
// A row of a value as "%W.Df" writes it (W = width, D = decimals), ending at
// right.
PanelRow ValueRow(int right, int y, HFONT font, double value, int decimals, int width);
// A value as "%W.Df" writes it, without printf's cost where the value allows.
void FormatFixedValue(double value, int decimals, int width, char* out, size_t size);
