// A look at a panel window as the screen shows it (its pixels and the boxes
// of its values), for tests that compare two looks: readings change the
// values between them, and nothing else may differ.
#pragma once

#include <gtest/gtest.h>

#include <automation.h>
#include <automation_draw.h>
#include <set>
#include <string>
#include <vector>

inline bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

struct PanelLook {
  std::vector<COLORREF> pixels;  // row by row
  std::vector<RECT> valueBoxes;  // the texts with a decimal point
  int width = 0;
};

// The rows the boxes are in.
inline size_t RowsOf(const std::vector<RECT>& boxes) {
  std::set<LONG> rows;
  for (const RECT& box : boxes) rows.insert(box.top);
  return rows.size();
}

// Run it on the program's thread.
inline PanelLook LookAtPanel(HWND window) {
  PanelLook look;
  const RECT c = AutomationClientRect(window);
  look.width = c.right - c.left;
  for (int y = 0; y < c.bottom - c.top; ++y)
    for (int x = 0; x < look.width; ++x) look.pixels.push_back(plat::ProbeWindowPixel(window, x, y));
  for (const plat::DrawnText& t : plat::GetWindowTexts(window))
    if (t.text.find(L'.') != std::wstring::npos) look.valueBoxes.push_back(t.rect);
  return look;
}

// The two looks differ nowhere but in the boxes of values.
inline ::testing::AssertionResult SameBesideValues(const PanelLook& a, const PanelLook& b) {
  if (a.pixels.size() != b.pixels.size() || a.width != b.width)
    return ::testing::AssertionFailure() << "the panel's size differs";
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    const int x = static_cast<int>(i) % a.width, y = static_cast<int>(i) / a.width;
    bool inValue = false;
    for (const std::vector<RECT>* boxes : {&a.valueBoxes, &b.valueBoxes})
      for (const RECT& r : *boxes)  // a glyph's ink may reach a pixel past its box
        inValue = inValue || Inside(RECT{r.left - 2, r.top, r.right + 2, r.bottom}, x, y);
    if (!inValue && a.pixels[i] != b.pixels[i])
      return ::testing::AssertionFailure()
             << "the panel differs at (" << x << "," << y << "): colour " << a.pixels[i] << " and " << b.pixels[i];
  }
  return ::testing::AssertionSuccess();
}
