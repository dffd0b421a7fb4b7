// The colour-scale legend beside the map: the 50 palette steps as a vertical
// bar with five ticks and the readings scale's values; a second bar for the
// second component of the RA31-VE2, RI38-VI2 and RI38-4.
#include <cstdio>

#include "common/app_globals.h"
#include "app/frame.h"
#include "common/helpers.h"
#include "common/product.h"
#include "map_internal.h"
#include "map_services.h"
#include "settings/settings.h"

namespace {

// Left edge of the first bar; the second bar and its labels sit kSecondBarShift pixels further
// right.
const int kBarLeft = 75;
const int kSecondBarShift = 132;
const int kBarWidth = 20;
// Height the palette steps share: with 50 steps each step is 280 / 50 = 5 pixels and the whole bar
// 250 pixels tall.
const int kNominalHeight = 280;
const int kLabelX = 5;

// Where one bar's steps fall: step is the height of one palette step, total the height of all of
// them, and top the y of the highest step.
struct BarLayout {
  int x0;     // left edge of the steps' frame
  int step;   // h
  int total;  // T
  int top;    // t
};

BarLayout LayoutAt(int x0) {
  // At least one step, so the division below is never by zero, even when gLastColorIndex is
  // negative.
  int steps = gLastColorIndex + 1 > 0 ? gLastColorIndex + 1 : 1;
  BarLayout b;
  b.x0 = x0;
  b.step = kNominalHeight / steps;
  b.total = steps * b.step;
  // With 50 steps, top = (306 - 250) / 2 = 28.
  b.top = (306 - b.total) / 2;
  return b;
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void DrawBar(HDC dc, const BarLayout& b, int labelX, double minimum, double maximum) {
  SelectObject(dc, gPenDarkGrey);
  const int frameTop = b.top - 2, frameBottom = b.top - 2 + b.total + 1;
  POINT frame[5] = {{b.x0 - 1, frameTop},
                    {b.x0 - 1, frameBottom},
                    {b.x0 + kBarWidth, frameBottom},
                    {b.x0 + kBarWidth, frameTop},
                    {b.x0 - 1, frameTop}};
  Polyline(dc, frame, 5);
  // Ticks sit one step in from each end and at the quarters; with top 28, step 5 and total 250
  // they fall at y 33, 273, 153, 90 and 215.
  const int ticks[5] = {b.top + b.step, b.top + b.total - b.step, b.top + b.total / 2, b.top + b.total / 4,
                        b.top + 3 * b.total / 4};
  for (int y : ticks) Line(dc, b.x0 - 12, y, b.x0 - 6, y);
  // Step 0 at the bottom; the white entry 50 is never shown.
  for (int k = gLastColorIndex; k >= 0; --k) {
    if (k >= MAP_PALETTE_ENTRIES - 1) continue;
    SelectObject(dc, gPalettePens[k]);
    SelectObject(dc, gPaletteBrushes[k]);
    // Step k spans from k to k + 1 steps above the bar's foot; with the numbers above, step 0
    // covers y 273 to 278.
    Rectangle(dc, b.x0 + 1, b.top + b.total - (k + 1) * b.step, b.x0 + kBarWidth, b.top + b.total - k * b.step);
  }
  for (int i = 0; i <= 4; ++i) {
    // Five labels from minimum to maximum in quarters; a scale of 0 to 100 gives 0.00, 25.00,
    // 50.00, 75.00 and 100.00.
    double value = i * (maximum - minimum) / 4.0 + minimum;
    int y = b.top + b.total - i * b.total / 4;
    // The end labels move one step inward so they line up with the end ticks drawn above.
    if (i == 0) y -= b.step;
    if (i == 4) y += b.step;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    WCHAR wide[32];
    WidenString(text, wide);
    TextOutW(dc, labelX, y - 6, wide, lstrlenW(wide));
  }
}

bool HasSecondBar() { return gProduct == PRODUCT_RA31 || gProduct == PRODUCT_RI38VI2 || gProduct == PRODUCT_RI384; }

LRESULT ColorBarWndOnCreate(HWND hwnd, UINT, WPARAM, LPARAM) {
  UpdateWindow(hwnd);
  return 0;
}

LRESULT ColorBarWndOnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  // The bar lies over the map window, which draws over it in turn.
  NoteMapViewChange();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // SaveDC and RestoreDC undo the pens, brushes, font and background mode selected while drawing.
  int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, gFontPanel);
  DrawBar(dc, LayoutAt(kBarLeft), kLabelX, gScaleMin1, gScaleMax1);
  if (HasSecondBar()) {
    // The two headings appear only with the second bar, which takes the second scale range.
    TextOutW(dc, 18, 4, L"Conductivity [mS/m]", 19);
    TextOutW(dc, 156, 4, L"Inphase [ppt]", 13);
    DrawBar(dc, LayoutAt(kBarLeft + kSecondBarShift), kLabelX + kSecondBarShift, gScaleMin2, gScaleMax2);
  }
  RestoreDC(dc, saved);
  EndPaint(hwnd, &ps);
  return 0;
}

// The count 2 passed to DispatchMessageTable must match the entries of this table.
const MessageHandlerEntry kColorBarMessages[] = {{WM_CREATE, ColorBarWndOnCreate}, {WM_PAINT, ColorBarWndOnPaint}};

LRESULT CALLBACK ColorBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DispatchMessageTable(kColorBarMessages, 2, hwnd, msg, wParam, lParam);
}

}  // namespace

int RegisterColorBarWndClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.style = 0;
  wc.lpfnWndProc = ColorBarWndProc;
  wc.cbWndExtra = 4;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"ColorBarWnd";
  // Returns 0 when the class is registered and 1 when RegisterClassW fails.
  return RegisterClassW(&wc) ? 0 : 1;
}
