#include "gdi/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <map>
#include <tuple>

#include "gdi/canvas.h"

namespace plat::gdi {

namespace {

// FreeType library-level calls (opening and closing faces) and fontconfig
// matching are serialised here; glyph work is per face under its own lock.
std::mutex& LibraryLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) return static_cast<FT_Library>(nullptr);
    return l;
  }();
  return lib;
}

std::string Narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += (c > 0 && c < 128) ? static_cast<char>(c) : '?';
  return s;
}

std::wstring Lower(const wchar_t* s) {
  std::wstring out;
  for (; s && *s; ++s) out += static_cast<wchar_t>(std::towlower(*s));
  return out;
}

// The Windows faces the program and the window system ask for, and the
// metric-compatible free faces that stand in for them.
std::string FamilyFor(const wchar_t* face) {
  std::wstring f = Lower(face);
  static const std::pair<const wchar_t*, const char*> kMap[] = {
      {L"", "Liberation Sans"},
      {L"microsoft sans serif", "Liberation Sans"},
      {L"ms sans serif", "Liberation Sans"},
      {L"ms shell dlg", "Liberation Sans"},
      {L"ms shell dlg 2", "Liberation Sans"},
      {L"system", "Liberation Sans"},
      {L"tahoma", "Liberation Sans"},
      {L"arial", "Liberation Sans"},
      {L"segoe ui", "Liberation Sans"},
      {L"courier", "Liberation Mono"},
      {L"courier new", "Liberation Mono"},
      {L"fixedsys", "Liberation Mono"},
      {L"terminal", "Liberation Mono"},
      {L"consolas", "Liberation Mono"},
      {L"lucida console", "Liberation Mono"},
      {L"times new roman", "Liberation Serif"},
  };
  for (const auto& [win, ours] : kMap) {
    if (f == win) return ours;
  }
  return Narrow(face);
}

struct Match {
  std::string file;
  int index = 0;
  bool bold = false;
  bool italic = false;
};

bool FindFile(const std::string& family, bool bold, bool italic, Match* m) {
  static bool inited = FcInit();
  if (!inited) return false;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* found = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!found) return false;
  FcChar8* file = nullptr;
  bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file;
  if (ok) {
    m->file = reinterpret_cast<const char*>(file);
    int v = 0;
    if (FcPatternGetInteger(found, FC_INDEX, 0, &v) == FcResultMatch) m->index = v;
    if (FcPatternGetInteger(found, FC_WEIGHT, 0, &v) == FcResultMatch) m->bold = v >= FC_WEIGHT_DEMIBOLD;
    if (FcPatternGetInteger(found, FC_SLANT, 0, &v) == FcResultMatch) m->italic = v != FC_SLANT_ROMAN;
  }
  FcPatternDestroy(found);
  return ok;
}

}  // namespace

FontFace::~FontFace() {
  if (ftFace_) {
    std::lock_guard<std::mutex> g(LibraryLock());
    FT_Done_Face(static_cast<FT_Face>(ftFace_));
  }
}

std::shared_ptr<FontFace> MakeFontFace(const LOGFONTW& lf) {
  auto f = std::make_shared<FontFace>();
  bool bold = lf.lfWeight >= FW_SEMIBOLD;
  bool italic = lf.lfItalic != 0;
  f->weight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  f->italic = italic;
  f->requestedFace = lf.lfFaceName;
  // A height of 0 asks for the default size; very large heights are held
  // to a size that still fits in memory.
  long h = lf.lfHeight == 0 ? 16 : std::clamp<long>(lf.lfHeight, -1000, 1000);

  Match m;
  FT_Face face = nullptr;
  {
    std::lock_guard<std::mutex> g(LibraryLock());
    if (Library() && (FindFile(FamilyFor(lf.lfFaceName), bold, italic, &m) ||
                      FindFile("Liberation Sans", bold, italic, &m))) {
      if (FT_New_Face(Library(), m.file.c_str(), m.index, &face) != 0) face = nullptr;
    }
  }
  if (!face) {
    // No font at all: boxes of plausible size keep layouts and text
    // records working.
    f->height = static_cast<int>(h > 0 ? h : -h * 8 / 7 + 1);
    f->ascent = f->height * 4 / 5;
    f->descent = f->height - f->ascent;
    f->aveCharWidth = std::max(1, f->height * 2 / 5);
    f->maxCharWidth = f->height;
    return f;
  }
  f->ftFace_ = face;
  f->emboldenSynth_ = bold && !m.bold;
  f->obliqueSynth_ = italic && !m.italic;
  f->fixedPitch = FT_IS_FIXED_WIDTH(face);

  double upem = face->units_per_EM ? face->units_per_EM : 2048;
  double winA = face->ascender, winD = -face->descender, avg = 0;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    if (os2->usWinAscent + os2->usWinDescent > 0) {
      winA = os2->usWinAscent;
      winD = os2->usWinDescent;
    }
    avg = os2->xAvgCharWidth;
  }
  double cell = std::max(1.0, winA + winD);
  double em;
  if (h > 0) {
    // A positive height is the cell height: it is reported exactly.
    em = h * upem / cell;
    f->height = static_cast<int>(h);
  } else {
    em = static_cast<double>(-h);
    f->height = std::max(1, static_cast<int>(std::lround(cell * em / upem)));
  }
  double scale = em / upem;
  f->ascent = std::min(f->height, static_cast<int>(std::lround(winA * scale)));
  f->descent = f->height - f->ascent;
  f->internalLeading = std::max(0, f->height - static_cast<int>(std::lround(em)));
  f->aveCharWidth = std::max(1, static_cast<int>(std::lround(avg * scale)));
  f->maxCharWidth = std::max(1, static_cast<int>(std::lround((face->bbox.xMax - face->bbox.xMin) * scale)));
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
  return f;
}

void Glyph::FindInk() {
  ink.assign(static_cast<size_t>(height), Ink{});
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = alpha.data() + static_cast<size_t>(y) * width;
    int first = 0, end = width;
    while (first < end && row[first] == 0) ++first;
    while (end > first && row[end - 1] == 0) --end;
    ink[static_cast<size_t>(y)] = Ink{first, end};
  }
}

const Glyph* FontFace::GlyphLocked(uint32_t cp) {
  if (cp < 128 && ascii_[cp]) return ascii_[cp];
  auto it = cache_.find(cp);
  if (it != cache_.end()) return it->second.get();
  // Garbage text (a noisy serial line shown as it came) could fill the cache
  // with thousands of characters; past a bound they all show as the
  // missing-glyph box, which no face maps a character to.
  constexpr size_t kMaxGlyphs = 8192;
  constexpr uint32_t kNoCharacter = 0xFFFFFFFFu;
  if (cache_.size() >= kMaxGlyphs && cp != kNoCharacter) return GlyphLocked(kNoCharacter);
  auto g = std::make_unique<Glyph>();
  FT_Face face = static_cast<FT_Face>(ftFace_);
  bool drawn = false;
  if (face) {
    // A character the face lacks maps to glyph 0, the face's own
    // missing-glyph box.
    FT_UInt index = FT_Get_Char_Index(face, cp);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
      FT_GlyphSlot slot = face->glyph;
      if (emboldenSynth_) FT_GlyphSlot_Embolden(slot);
      if (obliqueSynth_) FT_GlyphSlot_Oblique(slot);
      g->advance = static_cast<int>((slot->advance.x + 32) >> 6);
      if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bm = slot->bitmap;
        g->left = slot->bitmap_left;
        g->top = slot->bitmap_top;
        g->width = static_cast<int>(bm.width);
        g->height = static_cast<int>(bm.rows);
        g->alpha.resize(static_cast<size_t>(g->width) * g->height);
        int pitch = std::abs(bm.pitch);
        for (int y = 0; y < g->height; ++y) {
          const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * pitch;
          std::copy(row, row + g->width, g->alpha.begin() + static_cast<ptrdiff_t>(y) * g->width);
        }
      }
      drawn = true;
    }
  }
  if (!drawn) {
    // No face: an outlined box the size of an average character.
    g->advance = aveCharWidth;
    g->width = std::max(1, aveCharWidth - 1);
    g->height = std::max(1, ascent - 1);
    g->left = 0;
    g->top = g->height;
    g->alpha.assign(static_cast<size_t>(g->width) * g->height, 0);
    for (int y = 0; y < g->height; ++y) {
      for (int x = 0; x < g->width; ++x) {
        if (x == 0 || y == 0 || x == g->width - 1 || y == g->height - 1) g->alpha[y * g->width + x] = 255;
      }
    }
  }
  g->FindInk();
  const Glyph* p = g.get();
  cache_[cp] = std::move(g);
  if (cp < 128) ascii_[cp] = p;
  return p;
}

void FontFace::Shape(const wchar_t* text, size_t n, const Glyph** out) {
  std::lock_guard<std::mutex> g(lock_);
  for (size_t i = 0; i < n; ++i) out[i] = GlyphLocked(static_cast<uint32_t>(text[i]));
}

int FontFace::Width(const wchar_t* text, size_t n) {
  std::lock_guard<std::mutex> g(lock_);
  long w = 0;
  for (size_t i = 0; i < n; ++i) w += GlyphLocked(static_cast<uint32_t>(text[i]))->advance;
  return static_cast<int>(std::min<long>(w, 1 << 30));
}

namespace {

// What a face is looked up by, as the program asked for it.
bool SameRequest(const LOGFONTW& a, const LOGFONTW& b) {
  return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && (a.lfItalic != 0) == (b.lfItalic != 0) &&
         std::wcsncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

}  // namespace

std::shared_ptr<FontFace> FaceFor(const LOGFONTW& lf) {
  // A thread draws with the same few fonts over and over: the faces it was
  // given last are found again without building the key or taking the lock.
  // Faces are never dropped, so the same request always gets the same face.
  struct Recent {
    LOGFONTW request{};
    std::shared_ptr<FontFace> face;
  };
  thread_local std::array<Recent, 6> recent;
  thread_local size_t next = 0;
  if (DrawingShortcuts()) {
    for (const Recent& r : recent)
      if (r.face && SameRequest(r.request, lf)) return r.face;
  }
  std::shared_ptr<FontFace> face = FaceForRequest(lf);
  recent[next] = Recent{lf, face};
  next = (next + 1) % recent.size();
  return face;
}

std::shared_ptr<FontFace> FaceForRequest(const LOGFONTW& lf) {
  using Key = std::tuple<std::wstring, long, long, bool>;
  static std::mutex* m = new std::mutex;
  static auto* cache = new std::map<Key, std::shared_ptr<FontFace>>;
  Key key{Lower(lf.lfFaceName), lf.lfHeight, lf.lfWeight, lf.lfItalic != 0};
  std::lock_guard<std::mutex> g(*m);
  std::shared_ptr<FontFace>& f = (*cache)[key];
  if (!f) f = MakeFontFace(lf);
  return f;
}

}  // namespace plat::gdi

// fontconfig keeps parts of its parsed configuration for the life of the
// process where the leak checker cannot see them, and so does the D-Bus
// connection SDL opens on an X display, and so does SDL's audio subsystem
// after it is shut down (the sound device closes when idle); that is not
// ours to free. Nor is the C library's note of a thread's thread_local
// destructors: it is freed as the thread's last act, after whoever waits
// for the thread was let go, and a check made in between finds it held by
// nothing (the fuzz targets check after every input). Sanitizer builds read
// this list; other builds never call it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libSDL2-2.0.so\nleak:__cxa_thread_atexit_impl\n";
}
