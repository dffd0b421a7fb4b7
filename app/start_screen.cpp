// The start screen beside the main menu: frame lines, maker line, product
// title, version, the settings summary page and the geometry picture; and
// the stop of a computer that has run too long.
#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "app/frame.h"
#include "common/helpers.h"
#include "common/message_box.h"
#include "common/product.h"
#include "settings/settings.h"
#include "settings/version_table.h"

namespace {

const COLORREF kTitleGrey = RGB(160, 160, 160);
const COLORREF kCaptionGrey = RGB(80, 80, 80);
const COLORREF kVersionBlue = RGB(0, 0, 255);
const WCHAR kMakerLine[] = L"Software by Virada";

// Measures the whole string in whatever font is selected into the DC at the moment of the call, so
// callers must select the drawing font first; if the call fails the size stays {0, 0}.
SIZE TextSize(HDC dc, const WCHAR* text) {
  SIZE size = {0, 0};
  GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
  return size;
}

void DrawTextAt(HDC dc, int x, int y, const WCHAR* text) { TextOutW(dc, x, y, text, static_cast<int>(wcslen(text))); }

// Draws a 6-pixel circle whose top-left corner is at x, y, so its centre sits 3 pixels right of
// and below that corner. Circle6(dc, 7, 11) therefore centres on (10, 14), the upper end of the
// left frame line.
void Circle6(HDC dc, int x, int y) { Ellipse(dc, x, y, x + 6, y + 6); }

// Lays the menu out afresh for the current screen size and orientation and returns the lowest
// bottom edge among its buttons, or 0 when there are none.
int MenuButtonsBottom() {
  MenuLayout layout;
  ComputeMenuLayout(gScreenWidth, gScreenHeight, gPortraitLayout, &layout);
  int bottom = 0;
  for (const RECT& button : layout.buttons) bottom = std::max(bottom, static_cast<int>(button.bottom));
  return bottom;
}

// In portrait, two vertical lines run at x = 10 and x = width - 14, and a horizontal line at
// gMenuTop - 10 joins them. In landscape, the left line stands alone and a polyline wraps the
// menu, ending 90 pixels above its bottom-left corner. Each dot is offset by -3 so that it centres
// on a line end.
void DrawFrameLines(HDC dc, int width, int bottom) {
  // The brush fills the dots and the pen draws both the lines and the dot outlines.
  SelectObject(dc, gBrushLightGrey);
  SelectObject(dc, gPenDarkGrey);
  if (gPortraitLayout) {
    MoveToEx(dc, 10, 14, nullptr);
    LineTo(dc, 10, bottom - 10);
    MoveToEx(dc, width - 14, 14, nullptr);
    LineTo(dc, width - 14, bottom - 10);
    MoveToEx(dc, 10, gMenuTop - 10, nullptr);
    LineTo(dc, width - 14, gMenuTop - 10);
    Circle6(dc, 7, 11);
    Circle6(dc, 7, bottom - 13);
    Circle6(dc, width - 17, 11);
    Circle6(dc, width - 17, bottom - 13);
  } else {
    MoveToEx(dc, 10, 14, nullptr);
    LineTo(dc, 10, bottom - 10);
    const POINT around[5] = {
        {gMenuLeft, 14}, {width - 14, 14}, {width - 14, bottom - 10}, {gMenuLeft, bottom - 10}, {gMenuLeft, bottom - 90}};
    Polyline(dc, around, 5);
    Circle6(dc, 7, 11);
    Circle6(dc, gMenuLeft - 3, 11);
    Circle6(dc, gMenuLeft - 3, bottom - 93);
    Circle6(dc, 7, bottom - 13);
  }
}

// A product-specific simulator flag counts only for its own product; the other four sources mark
// any product as a simulator build.
bool SimulatorBuild() {
  if (gGPSTestMode || gGPSSimulatorOn || gSimulatedInputMode || gRI384InputMode == 1) return true;
  if (gProduct == PRODUCT_RI61DI2 && gRI61SimulatorOn) return true;
  if (gProduct == PRODUCT_MG601 && gSimulatorSelect) return true;
  return false;
}

// The caller's buffer is 40 wide characters; snprintf cuts the narrow line to 39 characters plus
// its terminator.
void FormatVersionLine(WCHAR* wide) {
  // The CS-21 shares the RI38-4's version record.
  int product = gProduct == PRODUCT_CS21 ? PRODUCT_RI384 : gProduct;
  char line[40];
  snprintf(line, sizeof line, "Version %s%s", GetVersionRecord(product, gNavEdition)->text,
           SimulatorBuild() ? " SIMULATOR" : "");
  WidenString(line, wide);
}

// Draws an upward arrow 5% of the box width in from the left edge, with the shaft running from 70%
// to 10% of the box height. With top 250 and height 200, the tip is at 270 and the tail at 390;
// each head stroke ends 6 pixels to the side and 10 pixels below the tip.
void DrawDirectionArrow(HDC dc, int left, int top, int boxWidth, int boxHeight) {
  SelectObject(dc, gPenWhite3);
  int x = left + static_cast<int>(0.05 * boxWidth);
  int tip = top + static_cast<int>(0.1 * boxHeight);
  MoveToEx(dc, x, top + static_cast<int>(0.7 * boxHeight), nullptr);
  LineTo(dc, x, tip);
  MoveToEx(dc, x - 6, tip + 10, nullptr);
  LineTo(dc, x, tip);
  LineTo(dc, x + 6, tip + 10);
}

void StopForUptime(HWND hwnd) {
  gUptimeStop = 2;  // told once; the box's own repaints must not ask again
  ShowMessageBox(hwnd, L"MESSAGEOK", L"Program Stop",
                 L"This computer has run for over 20 days. Restart it, then start the program again.");
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace

// Closes the outline by repeating the first point; Polyline draws with the current pen and fills
// nothing.
void DrawRectOutline(HDC dc, int x1, int y1, int x2, int y2) {
  const POINT outline[5] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}};
  Polyline(dc, outline, 5);
}

// Paints in a fixed order: frame lines, maker and title, version, then summary and picture. Only
// after EndPaint does it take the keys and, if asked, stop for uptime, so the box appears over a
// finished screen.
LRESULT FrameOnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  const int right = client.right;
  const int bottom = client.bottom;
  const int width = gScreenWidth;
  // Transparent mode keeps each text from painting a background box over the lines behind it.
  SetBkMode(dc, TRANSPARENT);

  DrawFrameLines(dc, width, bottom);

  // Maker line, then the title and the version line under it.
  SelectObject(dc, gFontPanel);
  SetTextColor(dc, kCaptionGrey);
  // The maker line is measured while gFontPanel is still selected, because the next line switches
  // to the title font.
  SIZE maker = TextSize(dc, kMakerLine);
  SelectObject(dc, gPortraitLayout ? gFont48Heavy : gFont28Semibold);
  const WCHAR* title = GetProductTitle(gProduct, gNavEdition);
  // A missing title becomes an empty string, so measuring and drawing still get a valid pointer
  // and draw nothing.
  if (!title) title = L"";
  SIZE titleSize = TextSize(dc, title);
  int titleX, titleY, makerX, makerY;
  if (gPortraitLayout) {
    makerX = (right - maker.cx) / 2;
    makerY = 20;
    titleX = (right - titleSize.cx) / 2;
    titleY = makerY + maker.cy + 5;
  } else {
    titleX = right - 30 - titleSize.cx;
    titleY = bottom - 100;
    makerX = right - 30 - maker.cx;
    makerY = titleY - maker.cy - 4;
    // On a low screen the buttons reach further down: the lines follow.
    const int buttonsBottom = MenuButtonsBottom();
    // Example: with bottom 480 the title's top is 380 and a 16-pixel maker line sits at 360. If
    // the buttons reach 370, the maker line moves to 374 and the title to 394.
    if (makerY < buttonsBottom + 4) {
      makerY = buttonsBottom + 4;
      titleY = makerY + maker.cy + 4;
    }
  }
  SetTextColor(dc, kTitleGrey);
  DrawTextAt(dc, titleX, titleY, title);
  SelectObject(dc, gFontPanel);
  SetTextColor(dc, kCaptionGrey);
  DrawTextAt(dc, makerX, makerY, kMakerLine);

  WCHAR version[40];
  FormatVersionLine(version);
  SIZE versionSize = TextSize(dc, version);
  int versionX, versionY;
  if (gPortraitLayout) {
    // (right + titleSize.cx) / 2 is the right edge of the centred title, so the version ends where
    // the title ends. With right 600, title 300 and version 100, the version starts at 350.
    versionX = (right + titleSize.cx) / 2 - versionSize.cx;
    versionY = titleY + titleSize.cy + 5;
  } else {
    versionX = right - 30 - versionSize.cx;
    // The version sits at least 70 pixels above the bottom, but never closer than 2 pixels below
    // the title's bottom.
    versionY = std::max(bottom - 70, titleY + static_cast<int>(titleSize.cy) + 2);
  }
  SetTextColor(dc, kVersionBlue);
  DrawTextAt(dc, versionX, versionY, version);

  // Settings summary and the picture box under it.
  const int left = 20;
  int summaryRight, summaryTop, boxTop, boxBottom;
  if (gPortraitLayout) {
    // Screens at least 900 pixels high get two text lines of gap above the summary instead of 1.2,
    // and a summary 200 rather than 140 pixels tall.
    bool tall = gScreenHeight >= 900;
    summaryTop = versionY + (tall ? 2 * gTextLinePitch : static_cast<int>(1.2 * gTextLinePitch));
    summaryRight = width - 24;
    boxTop = summaryTop + (tall ? 200 : 140);
    boxBottom = gMenuTop - 20;
  } else {
    summaryTop = 30;
    summaryRight = gMenuLeft - 20;
    boxTop = 250;
    boxBottom = bottom - 20;
  }
  SetTextColor(dc, RGB(0, 0, 0));
  DrawSettingsSummary(dc, left, summaryRight, summaryTop);

  const WCHAR* caption = L"Geometry Setup";
  SIZE captionSize = TextSize(dc, caption);
  SetTextColor(dc, kCaptionGrey);
  // The caption is centred across the box and drawn 4 pixels below its top edge.
  DrawTextAt(dc, left + (summaryRight - left - captionSize.cx) / 2, boxTop + 4, caption);
  SelectObject(dc, gPenWhite);
  DrawRectOutline(dc, left, boxTop, summaryRight, boxBottom);
  DrawGeometryPicture(dc, left, boxTop, summaryRight, boxBottom);
  DrawDirectionArrow(dc, left, boxTop, summaryRight - left, boxBottom - boxTop);

  EndPaint(hwnd, &ps);
  UpdateWindow(hwnd);
  // Only the start screen takes the keys: the logging screen, the GPS
  // monitor and an open dialog (which disables the frame) keep theirs while
  // the frame repaints under them.
  if (gScreenMode == SCREEN_MENU && IsWindowEnabled(hwnd)) SetFocus(hwnd);
  // gUptimeStop is 1 only while the stop is still due; StopForUptime sets it to 2 before the box
  // shows.
  if (gUptimeStop == 1) StopForUptime(hwnd);
  return 0;
}
