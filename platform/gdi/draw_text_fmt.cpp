// DrawTextW: formatted text in a rectangle (lines, word breaks, alignment,
// mnemonic prefixes), laid out with the DC's font and drawn with ExtTextOutW.
#include <algorithm>
#include <string>
#include <vector>

#include "gdi/fonts.h"
#include "gdi/objects.h"

using namespace plat::gdi;

namespace {

// One laid-out line of text. `underline` indexes the text after '&' prefixes were removed, so it
// can be passed straight to width measurement.
struct Line {
  std::wstring text;
  int underline = -1;  // index of the mnemonic character, -1 for none
};

// Removes '&' prefixes: "&&" stands for '&', "&x" underlines x.
Line StripPrefix(const std::wstring& s, bool keep) {
  // With `keep` (DT_NOPREFIX) the text passes through unchanged and `underline` stays -1.
  // Otherwise "&&" gives one '&' and underlines nothing, and "&x" keeps x and records its index in
  // the output. A lone '&' at the end is dropped. For several "&x" the last one wins. Example:
  // "Save &As" becomes "Save As" with underline 5.
  Line l;
  if (keep) {
    l.text = s;
    return l;
  }
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != L'&') l.underline = static_cast<int>(l.text.size());
    } else if (s[i] == L'&') {
      continue;
    }
    l.text += s[i];
  }
  return l;
}

// Each tab becomes eight spaces wherever it stands; there are no tab stops by column.
std::wstring ExpandTabs(const std::wstring& s, bool expand) {
  if (!expand) return s;
  std::wstring out;
  for (wchar_t ch : s) {
    if (ch == L'\t') {
      out.append(8, L' ');
    } else {
      out += ch;
    }
  }
  return out;
}

// Splits at line breaks and, with word breaking, at the last blank that keeps
// a line within `width`.
std::vector<std::wstring> Lines(const std::wstring& text, UINT format, FontFace& f, int width) {
  std::vector<std::wstring> paras;
  // A single line keeps any CR or LF as ordinary characters and is never word-broken.
  if (format & DT_SINGLELINE) {
    paras.push_back(text);
    return paras;
  }
  std::wstring cur;
  // CR, LF and CRLF each end a paragraph, and CRLF counts once. A trailing break leaves a final
  // empty line: "a\n" gives "a" and "". Empty text gives one empty line.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' || text[i] == L'\n') {
      paras.push_back(cur);
      cur.clear();
      if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else {
      cur += text[i];
    }
  }
  paras.push_back(cur);
  if (!(format & DT_WORDBREAK)) return paras;
  std::vector<std::wstring> out;
  for (const std::wstring& p : paras) {
    size_t start = 0;
    while (true) {
      std::wstring rest = p.substr(start);
      // The rest is kept whole if it fits or has no blank to break at, so a single long word
      // overflows the box.
      if (f.Width(rest.data(), rest.size()) <= width || rest.find(L' ') == std::wstring::npos) {
        out.push_back(rest);
        break;
      }
      size_t cut = std::wstring::npos;
      // Every blank is tried and the last whose prefix (without the blank) fits is kept. With
      // 10-pixel characters and width 50, in "aa bb cc" the cut at 2 (20) and then at 5 (50) both
      // fit, so the line is "aa bb".
      for (size_t k = 1; k < rest.size(); ++k) {
        if (rest[k] == L' ' && f.Width(rest.data(), k) <= width) cut = k;
      }
      // No blank fits: the break falls at the first blank, so this line is wider than the box but
      // the loop still moves forward.
      if (cut == std::wstring::npos) cut = rest.find(L' ');
      out.push_back(rest.substr(0, cut));
      // Skips the blank at the cut and any run of blanks after it. If only blanks remain, the
      // paragraph ends without adding an empty line.
      start += cut + 1;
      while (start < p.size() && p[start] == L' ') ++start;
      if (start >= p.size()) break;
    }
  }
  return out;
}

}  // namespace

int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  // Returns 0, drawing nothing, for null text or rectangle or a DC without a font face. A negative
  // `cchText` means the text is NUL-terminated.
  if (!lpchText || !lprc) return 0;
  std::shared_ptr<FontFace> face = FaceOfDc(hdc, nullptr);
  if (!face) return 0;
  std::wstring text = cchText < 0 ? std::wstring(lpchText) : std::wstring(lpchText, static_cast<size_t>(cchText));
  // Positions are worked out wide and clamped, so absurd rectangles cannot
  // overflow.
  auto clamp = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); };
  int boxWidth = clamp(static_cast<long long>(lprc->right) - lprc->left);
  std::vector<Line> lines;
  // Breaking is measured on the raw line, before tabs are expanded and '&' prefixes removed; each
  // resulting line is then expanded and stripped in that order.
  for (const std::wstring& raw : Lines(text, format, *face, boxWidth)) {
    Line l = StripPrefix(ExpandTabs(raw, format & DT_EXPANDTABS), format & DT_NOPREFIX);
    lines.push_back(std::move(l));
  }
  int lineHeight = face->height;
  // Every line is one face height tall: 3 lines at height 16 give a total of 48.
  int total = lineHeight * static_cast<int>(lines.size());
  // DT_CALCRECT only measures. Right becomes left plus the widest line and bottom becomes top plus
  // the total height; left and top stay as they were, nothing is drawn, and the total height is
  // returned.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, face->Width(l.text.data(), l.text.size()));
    lprc->right = clamp(static_cast<long long>(lprc->left) + widest);
    lprc->bottom = clamp(static_cast<long long>(lprc->top) + total);
    return total;
  }
  int top = lprc->top;
  // Vertical placement applies only to DT_SINGLELINE; multi-line text always starts at the
  // rectangle's top. Example: top 0, bottom 40, height 16 with DT_VCENTER gives top 12.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      top = clamp(lprc->top + (static_cast<long long>(lprc->bottom) - lprc->top - lineHeight) / 2);
    } else if (format & DT_BOTTOM) {
      top = clamp(static_cast<long long>(lprc->bottom) - lineHeight);
    }
  }
  // Forcing left/top alignment makes the x and y computed here the top-left of each line. The
  // caller's alignment is restored after the loop.
  UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP);
  UINT clip = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
  int y = top;
  for (const Line& l : lines) {
    int w = face->Width(l.text.data(), l.text.size());
    int x = lprc->left;
    // DT_CENTER takes precedence over DT_RIGHT. Left 10, box width 100 and line width 40 give x =
    // 10 + 60/2 = 40.
    if (format & DT_CENTER) {
      x = clamp(lprc->left + (static_cast<long long>(boxWidth) - w) / 2);
    } else if (format & DT_RIGHT) {
      x = clamp(static_cast<long long>(lprc->right) - w);
    }
    ExtTextOutW(hdc, x, y, clip, lprc, l.text.data(), static_cast<UINT>(l.text.size()), nullptr);
    // The mnemonic underline is one pixel in the text colour, one row below the baseline. It spans
    // the advance of the underlined character and starts after the width of the text before it.
    // The pen and the current position are restored so that the caller's later LineTo calls are
    // unaffected.
    if (l.underline >= 0) {
      int ux = x + face->Width(l.text.data(), static_cast<size_t>(l.underline));
      int uw = face->Width(l.text.data() + l.underline, 1);
      HPEN pen = CreatePen(PS_SOLID, 1, GetTextColor(hdc));
      HGDIOBJ old = SelectObject(hdc, pen);
      POINT prev;
      MoveToEx(hdc, ux, y + face->ascent + 1, &prev);
      LineTo(hdc, ux + uw, y + face->ascent + 1);
      MoveToEx(hdc, prev.x, prev.y, nullptr);
      SelectObject(hdc, old);
      DeleteObject(pen);
    }
    y = clamp(static_cast<long long>(y) + lineHeight);
  }
  SetTextAlign(hdc, oldAlign);
  // A single line returns the offset of its bottom from the rectangle's top (12 + 16 = 28 in the
  // DT_VCENTER example above); otherwise the total height is returned.
  return (format & DT_SINGLELINE) ? clamp(static_cast<long long>(top) - lprc->top + lineHeight) : total;
}
