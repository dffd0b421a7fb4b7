// Fonts: a requested face, height and weight resolved through fontconfig to
// a FreeType face, with the metrics the API reports and a cache of rendered
// glyphs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::gdi {

struct Glyph {
  int left = 0;     // from the pen position to the first column
  int top = 0;      // from the baseline up to the first row
  int width = 0;
  int height = 0;
  int advance = 0;  // whole pixels
  std::vector<uint8_t> alpha;  // width x height coverage, 0..255
  // Per row, the columns [first, end) outside which the coverage is 0.
  struct Ink {
    int first = 0, end = 0;
  };
  std::vector<Ink> ink;
  void FindInk();
};

class FontFace {
 public:
  ~FontFace();
  // Cell metrics in pixels: height = ascent + descent.
  int height = 16;
  int ascent = 13;
  int descent = 3;
  int internalLeading = 0;
  int aveCharWidth = 7;
  int maxCharWidth = 14;
  int weight = FW_NORMAL;
  bool italic = false;
  bool fixedPitch = false;
  std::wstring requestedFace;

  // Rendered glyphs of a string, one per character, under one lock. The
  // glyphs stay valid for the life of the face (the cache never evicts).
  void Shape(const wchar_t* text, size_t n, const Glyph** out);
  int Width(const wchar_t* text, size_t n);

 private:
  friend std::shared_ptr<FontFace> MakeFontFace(const LOGFONTW& lf);
  const Glyph* GlyphLocked(uint32_t cp);
  std::mutex lock_;
  void* ftFace_ = nullptr;  // FT_Face
  bool emboldenSynth_ = false;
  bool obliqueSynth_ = false;
  std::unordered_map<uint32_t, std::unique_ptr<Glyph>> cache_;
  const Glyph* ascii_[128] = {};
};

// The face for a logical font; equal requests share one face.
std::shared_ptr<FontFace> FaceFor(const LOGFONTW& lf);
// The same, always through the table of every face made.
std::shared_ptr<FontFace> FaceForRequest(const LOGFONTW& lf);

// The face of the font selected into a DC (and its logical font); null for
// an unknown DC. Defined with the text calls.
std::shared_ptr<FontFace> FaceOfDc(HDC hdc, LOGFONTW* logfont);

}  // namespace plat::gdi
