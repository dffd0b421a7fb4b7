// DrawSettingsSummary: the "CURRENT PROGRAM SETTINGS" page of the start
// screen, text only, in two label-and-value columns.
#include "settings/settings_summary.h"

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

SummaryLayout ChooseLayout() {
  if (gPortraitLayout && gScreenHeight < 900) return {gFont16Regular, 23, 18, 130};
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

}  // namespace

void DrawSettingsSummary(HDC hdc, int left, int right, int top) {
  SummaryRow rows[SUMMARY_MAX_ROWS];
  int rowCount = BuildSettingsSummaryRows(rows);
  SummaryLayout layout = ChooseLayout();
  SelectObject(hdc, layout.font);
  SetBkMode(hdc, TRANSPARENT);

  int centre = left + (right - left) / 2;
  int leftWidth = layout.labelWidth + TextWidth(hdc, "1885.000");
  int rightWidth = layout.labelWidth + TextWidth(hdc, "Pseudo GGA");
  int leftLabels = centre - leftWidth - kGapFromCentre;
  if (leftLabels < 40) leftLabels = 40;
  int rightLabels = centre + kGapFromCentre;
  if (rightLabels < 300) rightLabels = 300;
  if (rightLabels + rightWidth > right) rightLabels = right - rightWidth;
  int leftValues = leftLabels + layout.labelWidth;
  int rightValues = rightLabels + layout.labelWidth;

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
