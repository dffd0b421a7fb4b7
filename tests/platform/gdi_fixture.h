// A small memory device context with a white bitmap, for drawing tests.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>

struct MemCanvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  int width, height;

  MemCanvas(int w, int h) : width(w), height(h) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, w, h);
    oldBitmap = SelectObject(dc, bitmap);
    Clear(RGB(255, 255, 255));
  }
  ~MemCanvas() {
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  void Clear(COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    RECT r{0, 0, width, height};
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  bool Painted(int x, int y) const { return At(x, y) != RGB(255, 255, 255); }
  // The bounding box of every pixel that differs from `background`.
  RECT Ink(COLORREF background = RGB(255, 255, 255)) const {
    RECT r{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (At(x, y) == background) continue;
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
    }
    return r;
  }
  // The picture as text rows, '#' for painted: shown when a case fails.
  std::string Dump() const {
    std::string s = "\n";
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) s += Painted(x, y) ? '#' : '.';
      s += '\n';
    }
    return s;
  }
};
