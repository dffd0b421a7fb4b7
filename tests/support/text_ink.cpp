/*
 * Fonts and ink boxes are both cached in function-local maps for the life of the process, so each
 * font and each text-and-font pair is created or measured only once.
 */
#include "text_ink.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

HFONT FontOfDrawnText(const plat::DrawnText& t) {
  static std::map<std::tuple<std::wstring, int, int, bool>, HFONT> fonts;
  HFONT& font = fonts[{t.face, t.height, t.weight, t.italic}];
  if (!font) font = CreateFontW(t.height, 0, 0, 0, t.weight, t.italic, 0, 0, 0, 0, 0, 0, 0, t.face.c_str());
  return font;
}

RECT InkOffsets(HWND window, const std::wstring& text, HFONT font) {
  static std::map<std::pair<std::wstring, HFONT>, RECT> known;
  const auto found = known.find({text, font});
  if (found != known.end()) return found->second;
  HDC screen = GetDC(window);
  HDC hdc = CreateCompatibleDC(screen);
  SelectObject(hdc, font);
  SIZE size{};
  GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size);
  // The eight spare columns keep ink drawn right of the measured extent inside the bitmap.
  const int width = size.cx + 8, height = size.cy;
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(hdc, bitmap);
  const RECT all{0, 0, width, height};
  FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, RGB(0, 0, 0));
  TextOutW(hdc, 0, 0, text.c_str(), static_cast<int>(text.size()));
  // Starts inverted (left at width, right at 0) so the first non-white pixel sets every side; each
  // side then only grows through min or max.
  RECT ink{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (GetPixel(hdc, x, y) != RGB(255, 255, 255)) {
        ink.left = std::min(ink.left, static_cast<LONG>(x));
        ink.top = std::min(ink.top, static_cast<LONG>(y));
        ink.right = std::max(ink.right, static_cast<LONG>(x + 1));
        ink.bottom = std::max(ink.bottom, static_cast<LONG>(y + 1));
      }
  SelectObject(hdc, old);
  DeleteObject(bitmap);
  DeleteDC(hdc);
  ReleaseDC(window, screen);
  // When no pixel was inked, left stays at width and right at 0, so blank text gives an empty box.
  if (ink.left >= ink.right) ink = {0, 0, 0, 0};
  known[{text, font}] = ink;
  return ink;
}
