// The non-client part of top-level windows: how wide a window's frame is,
// where its caption bar lies, how a dialog's frame is drawn, and
// AdjustWindowRectEx, which answers from the same rules. Pop-up windows get
// the frame Windows gives them (a sizing frame for WS_THICKFRAME, though
// the layer does not resize by it; a dialog frame for a caption, WS_DLGFRAME
// or a modal frame; one line for WS_BORDER alone); the program's main window,
// an overlapped one, keeps none, its size rules counting the caption only.
#include <algorithm>

#include "user/state.h"

namespace plat::user {

namespace {

uint32_t Pixel(int sysColour) {
  COLORREF c = GetSysColor(sysColour);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

void FillRow(Surface* s, int y, int x0, int x1, uint32_t px) {
  if (y < 0 || y >= s->height) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, s->width);
  if (x0 < x1) std::fill_n(&s->pixels[static_cast<size_t>(y) * s->width + x0], x1 - x0, px);
}

void FillColumn(Surface* s, int x, int y0, int y1, uint32_t px) {
  if (x < 0 || x >= s->width) return;
  for (int y = std::max(y0, 0); y < std::min(y1, s->height); ++y) s->pixels[static_cast<size_t>(y) * s->width + x] = px;
}

// One ring of the frame, one pixel wide, lit from the top left.
void Ring(Surface* s, RECT r, uint32_t topLeft, uint32_t bottomRight) {
  FillRow(s, r.top, r.left, r.right, topLeft);
  FillColumn(s, r.left, r.top, r.bottom, topLeft);
  FillRow(s, r.bottom - 1, r.left, r.right, bottomRight);
  FillColumn(s, r.right - 1, r.top + 1, r.bottom, bottomRight);
}

}  // namespace

int FrameWidth(DWORD style, DWORD exStyle) {
  if ((style & WS_CHILD) || !(style & WS_POPUP)) return 0;
  if (style & WS_THICKFRAME) return kSizingFrame;
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return kDialogFrame;
  return (style & WS_BORDER) ? 1 : 0;
}

RECT CaptionBar(const Wnd* w) {
  if (!HasCaption(w)) return RECT{};
  int f = FrameWidth(w->style, w->exStyle);
  return RECT{f, f, std::max<LONG>(f, w->rect.right - w->rect.left - f), f + kCaptionHeight};
}

void DrawFrame(Surface* s, RECT r, int width) {
  if (width == 1) {
    Ring(s, r, Pixel(COLOR_WINDOWFRAME), Pixel(COLOR_WINDOWFRAME));
    return;
  }
  // A raised edge, then the face colour: the dialog frame of Windows.
  Ring(s, r, Pixel(COLOR_3DLIGHT), Pixel(COLOR_3DDKSHADOW));
  Ring(s, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, Pixel(COLOR_BTNHIGHLIGHT), Pixel(COLOR_BTNSHADOW));
  for (int i = 2; i < width; ++i) {
    RECT in{r.left + i, r.top + i, r.right - i, r.bottom - i};
    Ring(s, in, Pixel(COLOR_BTNFACE), Pixel(COLOR_BTNFACE));
  }
}

}  // namespace plat::user

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  int edge = 0;
  if (style & WS_CHILD) {
    edge = ((exStyle & WS_EX_CLIENTEDGE) ? 2 : 0) + ((style & WS_BORDER) ? 1 : 0);
  } else {
    edge = plat::user::FrameWidth(style, exStyle);
    if ((style & WS_CAPTION) == WS_CAPTION) rect->top -= plat::user::kCaptionHeight;
  }
  if (menu) rect->top -= GetSystemMetrics(SM_CYMENU);
  rect->left -= edge;
  rect->top -= edge;
  rect->right += edge;
  rect->bottom += edge;
  return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }
