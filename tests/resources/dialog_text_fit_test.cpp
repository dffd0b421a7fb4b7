// The texts of the drawn templates fit their controls in the dialog font
// ("Microsoft Sans Serif" is drawn with Liberation Sans), measured here
// with FreeType, so no label is cut off on screen.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "internal/resources.h"

namespace {

class Font {
 public:
  explicit Font(int pixelHeight) {
    FcInit();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path_ = reinterpret_cast<char*>(file);
    if (!path_.empty() && FT_Init_FreeType(&lib_) == 0 && FT_New_Face(lib_, path_.c_str(), 0, &face_) == 0) {
      FT_Set_Pixel_Sizes(face_, 0, pixelHeight);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  ~Font() {
    if (face_) FT_Done_Face(face_);
    if (lib_) FT_Done_FreeType(lib_);
    FcFini();
  }
  bool ok() const { return face_ != nullptr; }
  int LineHeight() const { return static_cast<int>(std::lround(face_->size->metrics.height / 64.0)); }
  int Width(const std::wstring& text) const {
    long w = 0;
    for (wchar_t ch : text) {
      if (FT_Load_Char(face_, ch, FT_LOAD_DEFAULT) == 0) w += face_->glyph->advance.x;
    }
    return static_cast<int>(std::lround(w / 64.0));
  }

 private:
  std::string path_;
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
};

std::wstring Visible(const wchar_t* text) {
  std::wstring out;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p == L'&' && p[1] != L'&') continue;  // mnemonic marker
    out += *p;
  }
  return out;
}

// Lines the text needs when wrapped at word boundaries into width pixels.
int WrappedLines(const Font& font, const std::wstring& text, int width) {
  std::wistringstream words(text);
  std::wstring word, line;
  int lines = 1;
  while (words >> word) {
    std::wstring candidate = line.empty() ? word : line + L" " + word;
    if (!line.empty() && font.Width(candidate) > width) {
      ++lines;
      line = word;
    } else {
      line = candidate;
    }
  }
  return lines;
}

std::string Narrow(const wchar_t* s) {
  std::string out;
  for (; s && *s; ++s) out += static_cast<char>(*s);
  return out;
}

TEST(DialogTextFit, EveryTextFitsItsControl) {
  // The 8-point template font is 11 pixels high at 96 dots per inch. Dialog
  // units follow the font's average letter width and its line height.
  Font font(11);
  ASSERT_TRUE(font.ok());
  const std::wstring letters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const double baseX = (font.Width(letters) / 26.0 + 1) / 2.0;
  const double baseY = font.LineHeight();
  // The measure itself is sound: about six pixels a letter, as the font is.
  ASSERT_GT(baseX, 5.0);
  ASSERT_LT(baseX, 7.0);
  ASSERT_GT(font.Width(L"Map Size (one side length):"), 110);

  for (const plat::DialogTemplate* t : plat::AllDialogTemplates()) {
    if (t->fontPointSize != 8) continue;  // the fixed layouts are checked exactly elsewhere
    const std::string name = Narrow(t->key.name);
    for (int i = 0; i < t->controlCount; ++i) {
      const plat::DialogControl& c = t->controls[i];
      if (c.text.name == nullptr || c.text.name[0] == 0) continue;
      const std::string cls = Narrow(c.className);
      const uint32_t type = c.style & 0xF;
      if (cls == "STATIC" && (c.style & 0x1F) >= 3) continue;  // pictures
      const std::wstring text = Visible(c.text.name);
      const int width = static_cast<int>(c.cx * baseX / 4);
      const int height = static_cast<int>(c.cy * baseY / 8);
      int room = width;
      if (cls == "BUTTON" && (type == 2 || type == 3 || type == 4 || type == 9)) room -= 16;  // check mark
      else if (cls == "BUTTON" && type == 7) room -= 12;                                      // group title
      else if (cls == "BUTTON") room -= 6;                                                    // push frame
      const int lines = height / font.LineHeight();
      if (cls == "STATIC" && lines > 1) {
        EXPECT_LE(WrappedLines(font, text, room), lines) << name << " control " << c.id << ": \"" << Narrow(c.text.name) << "\" wraps past its height";
      } else {
        EXPECT_LE(font.Width(text), room) << name << " control " << c.id << ": \"" << Narrow(c.text.name) << "\" is cut off";
      }
    }
  }
}

}  // namespace
