// The rows of the settings summary page, as text, before any drawing.
#pragma once

enum { SUMMARY_MAX_ROWS = 6, SUMMARY_TEXT_CHARS = 47 };

struct SummaryRow {
  char leftLabel[SUMMARY_TEXT_CHARS + 1];  // empty: nothing drawn on that side
  char leftValue[SUMMARY_TEXT_CHARS + 1];
  char rightLabel[SUMMARY_TEXT_CHARS + 1];
  char rightValue[SUMMARY_TEXT_CHARS + 1];
};

// Fills the rows the current product shows and returns their number. In the
// RI61-DI2 navigation edition the station values are first restored from
// their saved copies.
int BuildSettingsSummaryRows(SummaryRow* rows);
