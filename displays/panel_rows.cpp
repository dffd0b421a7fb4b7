// A panel's rows drawn as a fill of the panel and every row would draw them,
// with only the rows that changed drawn again.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "display_drawing.h"
#include "field_shown.h"
#include "io/decimal_text.h"

namespace {

// True when the rows run top to bottom and each row with text, measured in its own font, ends at
// or above the next row's y. The last row's height is never checked.
bool RowsKeepToTheirBands(HDC hdc, const PanelRow* rows, int count) {
  for (int i = 0; i + 1 < count; ++i) {
    if (rows[i + 1].y < rows[i].y) return false;
    if (!rows[i].text[0]) continue;
    HGDIOBJ old = SelectObject(hdc, rows[i].font);
    TEXTMETRICW metrics{};
    const bool measured = GetTextMetricsW(hdc, &metrics);
    SelectObject(hdc, old);
    if (!measured || rows[i].y + metrics.tmHeight > rows[i + 1].y) return false;
  }
  return true;
}

void DrawRow(HDC hdc, const PanelRow& row) {
  if (!row.text[0]) return;
  SelectObject(hdc, row.font);
  DrawNarrowText(hdc, row.x, row.y, row.endsAtX, row.text);
}

}  // namespace

void DrawPanelRows(HDC hdc, HWND window, PanelShown* shown, const RECT& area, HBRUSH fill, const PanelRow* rows,
                   int count, int firstValueRow) {
  // Keeps every index below within changed[] and shown->values.
  count = std::min<int>(count, PANEL_MAX_ROWS);
  FieldKey layout;
  // The panel, its geometry and every label row (those before firstValueRow) go into one key, so
  // any change to them redraws the whole panel.
  layout << window << area << fill << count << firstValueRow;
  for (int i = 0; i < count; ++i) {
    layout << rows[i].x << rows[i].y << rows[i].font << rows[i].endsAtX;
    if (i < firstValueRow) layout << rows[i].text;
  }
  const bool whole = FieldNeedsDrawing(&shown->layout, layout);
  bool changed[PANEL_MAX_ROWS] = {};
  bool anyChanged = false;
  // Only value rows are compared one by one; anyChanged decides whether anything is drawn at all.
  for (int i = firstValueRow; i < count; ++i) {
    changed[i] = FieldNeedsDrawing(&shown->values[i], FieldKey() << rows[i].text);
    anyChanged = anyChanged || changed[i];
  }
  if (!whole && !anyChanged) return;
  // Each DrawRow selects its row's font, so the font in place before is put back at the end.
  HGDIOBJ oldFont = GetCurrentObject(hdc, OBJ_FONT);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, RGB(0, 0, 0));
  // Rows that overlap could have a neighbour's text wiped by a band fill, so the whole panel is
  // filled and drawn again.
  if (whole || !RowsKeepToTheirBands(hdc, rows, count)) {
    FillVisible(hdc, area, fill);
    for (int i = 0; i < count; ++i) DrawRow(hdc, rows[i]);
  } else {
    for (int i = firstValueRow; i < count; ++i) {
      if (!changed[i]) continue;
      // A band runs from the row's y to the next row's y, clipped to the area; the last row
      // reaches the bottom. Rows at y 20 and 40 give the first a band from 20 to 40.
      const RECT band{area.left, std::max<LONG>(area.top, rows[i].y), area.right,
                      i + 1 < count ? std::min<LONG>(area.bottom, rows[i + 1].y) : area.bottom};
      FillVisible(hdc, band, fill);
      DrawRow(hdc, rows[i]);
    }
  }
  SelectObject(hdc, oldFont);
}

PanelRow TextRow(int x, int y, HFONT font, const char* format, ...) {
  PanelRow row;
  row.x = x;
  row.y = y;
  row.font = font;
  va_list args;
  va_start(args, format);
  FormatText(row.text, sizeof row.text, format, args);
  va_end(args);
  return row;
}

PanelRow ValueRow(int right, int y, HFONT font, double value, int decimals, int width) {
  PanelRow row;
  row.x = right;
  row.y = y;
  row.font = font;
  // x is the right end of the text.
  row.endsAtX = true;
  FormatFixedValue(value, decimals, width, row.text, sizeof row.text);
  return row;
}

void FormatFixedValue(double value, int decimals, int width, char* out, size_t size) {
  // When WriteFixedDecimal returns a negative value, snprintf writes the value instead.
  if (WriteFixedDecimal(value, decimals, width, false, out, static_cast<int>(size)) < 0)
    std::snprintf(out, size, "%*.*f", width, decimals, value);
}
