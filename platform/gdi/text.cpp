// Text output and measurement with the DC's selected font.
#include <algorithm>
#include <cwchar>
#include <vector>

#include "gdi/canvas.h"
#include "gdi/fonts.h"
#include "gdi/text_record.h"

using namespace plat::gdi;

namespace plat::gdi {

std::shared_ptr<FontFace> FaceOfDc(HDC hdc, LOGFONTW* logfont) {
  DcPtr dc = FindDc(hdc);
  if (!dc) return nullptr;
  std::lock_guard<std::recursive_mutex> g(dc->lock);
  const Obj* f = dc->state.font.get();
  if (!f) return nullptr;
  if (logfont) *logfont = f->logfont;
  return FaceFor(f->logfont);
}

}  // namespace plat::gdi

namespace {

// A pixel's three channels spread to 16 bits each (red at bit 32), so that
// one multiply works on all three.
inline uint64_t Spread(uint32_t p) {
  return (static_cast<uint64_t>(p & 0xFF0000) << 16) | ((p & 0xFF00) << 8) | (p & 0xFF);
}

// Blends n pixels of a glyph's coverage in `colour` onto p: each channel
// becomes (d * (255 - a) + c * a + 127) / 255, rounded down. The three
// channels are worked together; the division by 255 of a value v below
// 65536 is (v + 1 + (v >> 8)) >> 8, exactly.
void BlendCoverage(uint32_t* p, const uint8_t* cov, int n, uint32_t colour) {
  constexpr uint64_t kLanes = 0x0000'00FF'00FF'00FFull;
  const uint64_t ink = Spread(colour);
  for (int i = 0; i < n; ++i) {
    const uint32_t a = cov[i];
    if (a == 0) continue;
    if (a == 255) {
      p[i] = colour;
      continue;
    }
    uint64_t v = Spread(p[i]) * (255 - a) + ink * a + 0x0000'007F'007F'007Full;
    v = ((v + 0x0000'0001'0001'0001ull + ((v >> 8) & kLanes)) >> 8) & kLanes;
    p[i] = static_cast<uint32_t>(((v >> 16) & 0xFF0000) | ((v >> 8) & 0xFF00) | (v & 0xFF));
  }
}

// Blends a glyph's coverage in `colour` onto the canvas, pen position at
// (penX, baseline), limited to the logical clip box `lim`.
void DrawGlyph(Canvas& c, const Glyph& g, long long penX, long long baseline, uint32_t colour, const RECT& lim) {
  long long gx = penX + g.left, gy = baseline - g.top;
  long long x0 = std::max<long long>(gx, lim.left), x1 = std::min<long long>(gx + g.width, lim.right);
  long long y0 = std::max<long long>(gy, lim.top), y1 = std::min<long long>(gy + g.height, lim.bottom);
  if (x0 >= x1 || y0 >= y1) return;
  const uint8_t* alpha = g.alpha.data();
  const size_t width = static_cast<size_t>(g.width);
  // A glyph wholly inside one clip rectangle is blended row by row straight.
  RECT box{static_cast<LONG>(x0), static_cast<LONG>(y0), static_cast<LONG>(x1), static_cast<LONG>(y1)};
  if (uint32_t* corner = c.Unclipped(box)) {
    // Only the inked columns of each row: coverage 0 leaves a pixel as it is.
    const size_t stride = static_cast<size_t>(c.stride());
    for (long long y = y0; y < y1; ++y) {
      const Glyph::Ink& ink = g.ink[static_cast<size_t>(y - gy)];
      const long long from = std::max<long long>(x0, gx + ink.first), to = std::min<long long>(x1, gx + ink.end);
      if (from >= to) continue;
      BlendCoverage(corner + static_cast<size_t>(y - y0) * stride + (from - x0),
                    alpha + static_cast<size_t>(y - gy) * width + (from - gx), static_cast<int>(to - from), colour);
    }
    return;
  }
  for (long long y = y0; y < y1; ++y) {
    const uint8_t* cov = alpha + static_cast<size_t>(y - gy) * width;
    c.ForSpan(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1), [&](uint32_t* p, int n, int sx) {
      BlendCoverage(p, cov + (sx - c.ox() - gx), n, colour);
    });
  }
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) r = RECT{0, 0, 0, 0};
  return r;
}

void FillLogical(Canvas& c, const RECT& r, uint32_t pixel) {
  const RECT& lim = c.limit();
  RECT v = Intersect(r, lim);
  for (int y = v.top; y < v.bottom; ++y) c.FillSpan(y, v.left, v.right, pixel);
  c.Covered(r.left, r.top, r.right, r.bottom);
}

bool HasInk(const wchar_t* s, UINT n) {
  for (UINT i = 0; i < n; ++i) {
    if (s[i] != L' ' && s[i] != L'\t' && s[i] != 0) return true;
  }
  return false;
}

LONG Clamp(long long v) { return static_cast<LONG>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); }

}  // namespace

BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c,
                        const INT* lpDx) {
  if (c > 0 && !lpString) return FALSE;
  c = std::min<UINT>(c, 1u << 20);
  LOGFONTW lf;
  std::shared_ptr<FontFace> face = FaceOfDc(hdc, &lf);
  if (!face) return FALSE;
  // A panel's texts are short: their glyphs are listed on the stack.
  constexpr UINT kShort = 64;
  const Glyph* shortList[kShort];
  std::vector<const Glyph*> longList;
  const Glyph** glyphs = shortList;
  if (c > kShort) {
    longList.resize(c);
    glyphs = longList.data();
  }
  face->Shape(lpString, c, glyphs);
  long long width = 0;
  for (UINT i = 0; i < c; ++i) width += lpDx ? lpDx[i] : glyphs[i]->advance;

  Canvas cv;
  if (!cv.Open(hdc)) return FALSE;
  DcState& st = cv.state();
  UINT align = st.textAlign;
  long long px = x, py = y;
  if (align & TA_UPDATECP) {
    px = st.pos.x;
    py = st.pos.y;
  }
  long long left = px;
  if ((align & TA_CENTER) == TA_CENTER) {
    left = px - width / 2;
  } else if (align & TA_RIGHT) {
    left = px - width;
  }
  long long top = py;
  if ((align & TA_BASELINE) == TA_BASELINE) {
    top = py - face->ascent;
  } else if (align & TA_BOTTOM) {
    top = py - face->height;
  }
  if (align & TA_UPDATECP) {
    if ((align & TA_CENTER) != TA_CENTER) st.pos.x = Clamp((align & TA_RIGHT) ? left : left + width);
  }

  RECT box{Clamp(left), Clamp(top), Clamp(left + width), Clamp(top + face->height)};
  RECT lim = cv.limit();
  if (lprect && (options & ETO_CLIPPED)) lim = Intersect(lim, *lprect);
  if (lprect && (options & ETO_OPAQUE)) FillLogical(cv, *lprect, ToPixel(st.bkColor));
  if (st.bkMode == OPAQUE && c > 0) FillLogical(cv, Intersect(box, lim), ToPixel(st.bkColor));

  uint32_t colour = ToPixel(st.textColor);
  long long pen = left, baseline = top + face->ascent;
  for (UINT i = 0; i < c; ++i) {
    DrawGlyph(cv, *glyphs[i], pen, baseline, colour, lim);
    pen += lpDx ? lpDx[i] : glyphs[i]->advance;
  }

  RECT shown = box;
  if (lprect && (options & ETO_CLIPPED)) shown = Intersect(box, *lprect);
  // A text the clip kept out entirely was not drawn: the screen still shows
  // what was there.
  if (plat::RecordingTexts() && cv.hwnd() && HasInk(lpString, c) && cv.Shows(shown)) {
    auto client = [&](const RECT& r) {
      return RECT{r.left + cv.dx(), r.top + cv.dy(), r.right + cv.dx(), r.bottom + cv.dy()};
    };
    plat::DrawnTextNote note;
    note.hwnd = cv.hwnd();
    note.surface = &cv.surface();
    note.text.assign(lpString, c);
    note.client = client(shown);
    note.onSurface = RECT{shown.left + cv.ox(), shown.top + cv.oy(), shown.right + cv.ox(), shown.bottom + cv.oy()};
    note.face = lf.lfFaceName;
    note.height = face->height;
    note.weight = face->weight;
    note.italic = face->italic;
    note.color = st.textColor;
    note.cell = client(box);
    // Unclipped, the text is bounded only by its window's client area.
    const RECT& windowArea = cv.bounds();
    const RECT window{windowArea.left - cv.ox(), windowArea.top - cv.oy(), windowArea.right - cv.ox(),
                      windowArea.bottom - cv.oy()};
    note.field = client(lprect && (options & ETO_CLIPPED) ? *lprect : window);
    plat::NoteTextDrawn(std::move(note));
  }
  return TRUE;
}

BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c) {
  if (c < 0) return FALSE;
  return ExtTextOutW(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl) {
  if (!psizl || c < 0 || (c > 0 && !lpString)) return FALSE;
  std::shared_ptr<FontFace> face = FaceOfDc(hdc, nullptr);
  if (!face) return FALSE;
  psizl->cx = face->Width(lpString, static_cast<size_t>(c));
  psizl->cy = face->height;
  return TRUE;
}

BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
  if (!lptm) return FALSE;
  std::shared_ptr<FontFace> face = FaceOfDc(hdc, nullptr);
  if (!face) return FALSE;
  TEXTMETRICW tm{};
  tm.tmHeight = face->height;
  tm.tmAscent = face->ascent;
  tm.tmDescent = face->descent;
  tm.tmInternalLeading = face->internalLeading;
  tm.tmExternalLeading = 0;
  tm.tmAveCharWidth = face->aveCharWidth;
  tm.tmMaxCharWidth = face->maxCharWidth;
  tm.tmWeight = face->weight;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = face->italic ? 1 : 0;
  // The "fixed pitch" bit is set for variable-pitch fonts.
  tm.tmPitchAndFamily = static_cast<BYTE>(TMPF_TRUETYPE | TMPF_VECTOR | (face->fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                                          (face->fixedPitch ? FF_MODERN : FF_SWISS));
  tm.tmCharSet = ANSI_CHARSET;
  *lptm = tm;
  return TRUE;
}

int WINAPI GetTextFaceW(HDC hdc, int c, LPWSTR lpName) {
  LOGFONTW lf;
  if (!FaceOfDc(hdc, &lf)) return 0;
  int len = static_cast<int>(std::wcslen(lf.lfFaceName));
  if (!lpName) return len + 1;
  if (c <= 0) return 0;
  int n = std::min(len, c - 1);
  std::wmemcpy(lpName, lf.lfFaceName, n);
  lpName[n] = 0;
  return n;
}
