// Rectangles and texts as the screen tests compare and name them.
#pragma once

#include <windows.h>

#include <algorithm>
#include <sstream>
#include <string>

// Text for a test's message: characters beyond ASCII as '?'.
inline std::string NarrowText(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

inline std::string DescribeRect(const RECT& r) {
  std::ostringstream s;
  s << "[" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "]";
  return s.str();
}

// The two share at least one pixel.
inline bool RectsOverlap(const RECT& a, const RECT& b) {
  return std::min(a.right, b.right) > std::max(a.left, b.left) && std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

inline bool RectInside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}
