// Minimal drawing until gdi/ provides the real one: device contexts of a
// window and FillRect straight into its surface; text draws nothing.
#include <algorithm>

#include "internal/window_target.h"
#include "user/gdi_calls.h"

HDC WINAPI GetDC(HWND hwnd);
int WINAPI ReleaseDC(HWND hwnd, HDC hdc);
HGDIOBJ WINAPI GetStockObject(int index);

namespace {

// Each device context handle points to one of these. It holds only the window, so FillRect looks
// up the surface, origin and clip again through GetWindowTarget on every call.
struct StandinDC {
  HWND hwnd;
};

// Looks up a fixed table of 25 COLORREF entries. Any index outside 0 to 24 gives 0.
uint32_t SysColor(int index) {
  static const COLORREF kColors[] = {
      RGB(200, 200, 200), RGB(58, 110, 165), RGB(0, 84, 227),  RGB(122, 150, 223), RGB(240, 240, 240),
      RGB(255, 255, 255), RGB(0, 0, 0),      RGB(0, 0, 0),     RGB(0, 0, 0),       RGB(255, 255, 255),
      RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(51, 153, 255), RGB(255, 255, 255),
      RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(216, 228, 248),
      RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225)};
  return index >= 0 && index < 25 ? kColors[index] : 0;
}

}  // namespace

DWORD WINAPI GetSysColor(int index) { return SysColor(index); }
// A system-colour brush is not a real object: its handle is the colour index plus one, so index 5
// gives handle 6. FillRect takes one away to get the index back, and the plus one keeps index 0
// from becoming a null handle.
HBRUSH WINAPI GetSysColorBrush(int index) { return reinterpret_cast<HBRUSH>(static_cast<intptr_t>(index + 1)); }
// Stock objects are numbered from 0x100, so FillRect reads stock brushes 0 to 4 (handles 0x100 to
// 0x104) from its own stock table.
HGDIOBJ WINAPI GetStockObject(int index) { return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(0x100 + index)); }

// Every paint DC is a heap StandinDC that ReleasePaintDC deletes, so each GetDC needs its own
// ReleaseDC.
HDC plat::CreatePaintDC(HWND hwnd) { return reinterpret_cast<HDC>(new StandinDC{hwnd}); }
void plat::ReleasePaintDC(HDC hdc) { delete reinterpret_cast<StandinDC*>(hdc); }
void plat::ForgetWindowTexts(HWND) {}
HDC WINAPI GetDC(HWND hwnd) { return plat::CreatePaintDC(hwnd); }
int WINAPI ReleaseDC(HWND, HDC hdc) {
  plat::ReleasePaintDC(hdc);
  return 1;
}

// Turns the brush handle into a colour, then fills the rectangle under the surface lock. The
// rectangle is shifted by the window origin and cut to both the clip and the surface. Returns 0
// for an unknown brush or a window with no target.
int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!hdc || !rect) return 0;
  auto value = reinterpret_cast<intptr_t>(brush);
  COLORREF c;
  if (value > 0 && value <= 31) {
    c = SysColor(static_cast<int>(value - 1));
  } else if (value >= 0x100 && value <= 0x104) {
    static const COLORREF kStock[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                      RGB(0, 0, 0)};
    c = kStock[value - 0x100];
  } else {
    return 0;
  }
  plat::WindowTarget t;
  if (!plat::GetWindowTarget(reinterpret_cast<StandinDC*>(hdc)->hwnd, &t)) return 0;
  // A COLORREF keeps red in its low byte, but surface pixels are 0x00RRGGBB, so the channels are
  // swapped.
  uint32_t px = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  std::lock_guard<std::recursive_mutex> g(t.surface->lock);
  // For example, left -5 with origin x 10 and clip left 8 starts at max(5, 8, 0) = 8.
  int x0 = std::max<int>({rect->left + t.origin.x, t.clip.left, 0});
  int x1 = std::min<int>({rect->right + t.origin.x, t.clip.right, t.surface->width});
  int y0 = std::max<int>({rect->top + t.origin.y, t.clip.top, 0});
  int y1 = std::min<int>({rect->bottom + t.origin.y, t.clip.bottom, t.surface->height});
  for (int y = y0; y < y1; ++y)
    std::fill_n(t.surface->pixels.begin() + static_cast<ptrdiff_t>(y) * t.surface->width + x0, std::max(0, x1 - x0), px);
  // Counts each change so that whoever shows the surface can tell it was drawn to.
  ++t.surface->generation;
  return 1;
}

// The text calls accept their arguments and return fixed values without drawing anything.
int WINAPI SetBkMode(HDC, int) { return OPAQUE; }
COLORREF WINAPI SetTextColor(HDC, COLORREF) { return 0; }
COLORREF WINAPI SetBkColor(HDC, COLORREF) { return RGB(255, 255, 255); }
BOOL WINAPI TextOutW(HDC, int, int, LPCWSTR, int) { return TRUE; }
