// DrawSettingsSummary: the "CURRENT PROGRAM SETTINGS" page of the start
// screen, text only, in two label-and-value columns.
#include "settings/settings_summary.h"

#include <algorithm>

#include "settings/frame_fonts.h"
#include "settings/settings.h"

namespace {

struct SummaryLayout {
  HFONT font;
  int headStep;
  int rowStep;
  int labelWidth;
};

const int kGapFromCentre = 40;
// The least room between a label and its value.
const int kLabelGap = 8;

// The page of portrait screens lower than 900 pixels.
SummaryLayout CompactLayout() { return {gFont16Regular, 23, 18, 130}; }

SummaryLayout ChooseLayout() {
  if (gPortraitLayout && gScreenHeight < 900) return CompactLayout();
  return {gFont20Light, 25, 25, 160};
}

// Bytes above 127 are shown as the characters of the same code.
int Widen(const char* text, WCHAR* out, int maxChars) {
  int n = 0;
  for (; n < maxChars && text[n] != 0; n++) out[n] = (WCHAR)(unsigned char)text[n];
  out[n] = 0;
  return n;
}

int TextWidth(HDC hdc, const char* text) {
  WCHAR wide[SUMMARY_TEXT_CHARS + 1];
  int n = Widen(text, wide, SUMMARY_TEXT_CHARS);
  SIZE size = {0, 0};
  GetTextExtentPoint32W(hdc, wide, n, &size);
  return size.cx;
}

void DrawText8(HDC hdc, int x, int y, const char* text) {
  WCHAR wide[SUMMARY_TEXT_CHARS + 1];
  int n = Widen(text, wide, SUMMARY_TEXT_CHARS);
  if (n > 0) TextOutW(hdc, x, y, wide, n);
}

// Where the label and value columns go, and whether the two blocks fit
// side by side between left and right.
struct Columns {
  int centre, leftLabels, leftValues, rightLabels, rightValues;
  bool fits;
};

Columns PlaceColumns(HDC hdc, const SummaryRow* rows, int rowCount, const SummaryLayout& layout, int left, int right) {
  SelectObject(hdc, layout.font);
  // Each label column is as wide as the page's layout says, or wider when
  // a label of this product would otherwise run into its value; each block
  // is as wide as its widest value needs. A tight page (labelWidth 0) has
  // label columns as wide as their labels.
  int leftLabelWidth = layout.labelWidth, rightLabelWidth = layout.labelWidth;
  int leftValueWidth = TextWidth(hdc, "1885.000"), rightValueWidth = TextWidth(hdc, "Pseudo GGA");
  for (int i = 0; i < rowCount; i++) {
    leftLabelWidth = std::max(leftLabelWidth, TextWidth(hdc, rows[i].leftLabel) + kLabelGap);
    rightLabelWidth = std::max(rightLabelWidth, TextWidth(hdc, rows[i].rightLabel) + kLabelGap);
    leftValueWidth = std::max(leftValueWidth, TextWidth(hdc, rows[i].leftValue));
    rightValueWidth = std::max(rightValueWidth, TextWidth(hdc, rows[i].rightValue));
  }
  Columns c{};
  c.centre = left + (right - left) / 2;
  const int leftWidth = leftLabelWidth + leftValueWidth;
  const int rightWidth = rightLabelWidth + rightValueWidth;
  c.leftLabels = c.centre - leftWidth - kGapFromCentre;
  const int leftmost = layout.labelWidth > 0 ? 40 : left;
  if (c.leftLabels < leftmost) c.leftLabels = leftmost;
  c.rightLabels = c.centre + kGapFromCentre;
  if (layout.labelWidth > 0 && c.rightLabels < 300) c.rightLabels = 300;
  if (c.rightLabels + rightWidth > right) c.rightLabels = right - rightWidth;
  c.leftValues = c.leftLabels + leftLabelWidth;
  c.rightValues = c.rightLabels + rightLabelWidth;
  c.fits = c.leftLabels + leftWidth + kLabelGap <= c.rightLabels;
  return c;
}

}  // namespace

void DrawSettingsSummary(HDC hdc, int left, int right, int top) {
  SummaryRow rows[SUMMARY_MAX_ROWS];
  int rowCount = BuildSettingsSummaryRows(rows);
  SummaryLayout layout = ChooseLayout();
  Columns columns = PlaceColumns(hdc, rows, rowCount, layout, left, right);
  if (!columns.fits && layout.font != gFont16Regular) {
    // Too narrow an area for the two blocks in the large font (a 600-pixel
    // portrait screen): the compact page of low screens instead.
    layout = CompactLayout();
    columns = PlaceColumns(hdc, rows, rowCount, layout, left, right);
  }
  if (!columns.fits) {
    // Narrower still (beside the menu of a 640-pixel screen): the label
    // columns close up to their labels and the blocks to the area's edges,
    // in the panel's font where even that is too wide.
    layout.labelWidth = 0;
    columns = PlaceColumns(hdc, rows, rowCount, layout, left, right);
    if (!columns.fits) {
      layout.font = gFontPanel;
      columns = PlaceColumns(hdc, rows, rowCount, layout, left, right);
    }
  }
  SetBkMode(hdc, TRANSPARENT);
  const int centre = columns.centre, leftLabels = columns.leftLabels, leftValues = columns.leftValues;
  const int rightLabels = columns.rightLabels, rightValues = columns.rightValues;

  int y = top;
  const char* title = "CURRENT PROGRAM SETTINGS";
  DrawText8(hdc, centre - TextWidth(hdc, title) / 2, y, title);
  y += layout.headStep;
  DrawText8(hdc, leftLabels, y, "SURVEY PARAMETERS");
  DrawText8(hdc, rightLabels + 50, y, "SYSTEM SETUP");
  y += layout.headStep;
  for (int i = 0; i < rowCount; i++) {
    DrawText8(hdc, leftLabels, y, rows[i].leftLabel);
    DrawText8(hdc, leftValues, y, rows[i].leftValue);
    DrawText8(hdc, rightLabels, y, rows[i].rightLabel);
    DrawText8(hdc, rightValues, y, rows[i].rightValue);
    y += layout.rowStep;
  }
}
