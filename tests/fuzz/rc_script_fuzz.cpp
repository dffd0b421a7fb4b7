// The resource compiler on a script: parsed, then turned into C++ tables. A
// bad script must end in a "file:line: error" (rc::Error), never in another
// exception or a crash. A script that compiles must give C++ that the build
// takes and tables that hold what was parsed: every text literal is one the
// compiler accepts, and every dialog's controls read back from the tables
// as the parser made them (class, text or image, id, place, size, styles),
// texts as the program sees them (wide, up to their first NUL). Every
// included or named file reads as a small header that defines one name, so
// includes are followed without recursion.
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "rc_script.h"

namespace {

std::optional<std::string> ReadIncluded(const std::string& path) {
  if (path.find("missing") != std::string::npos) return std::nullopt;
  return std::string("#define IDC_INCLUDED 4242\n");
}

// A reader of the generated source, as the C++ compiler reads it.
struct Source {
  const std::string& text;
  size_t at;

  bool Take(const std::string& expected) {
    if (text.compare(at, expected.size(), expected) != 0) return false;
    at += expected.size();
    return true;
  }

  // A wide string literal L"..." with the escapes the generator writes;
  // false for one the compiler would refuse (a universal character name
  // that names a surrogate or lies beyond U+10FFFF).
  bool WideLiteral(std::u32string* out) {
    if (!Take("L\"")) return false;
    out->clear();
    while (at < text.size() && text[at] != '"') {
      char c = text[at++];
      if (c != '\\') {
        out->push_back(static_cast<unsigned char>(c));
        continue;
      }
      if (at >= text.size()) return false;
      char e = text[at++];
      if (e == '\\' || e == '"') {
        out->push_back(static_cast<unsigned char>(e));
      } else if (e >= '0' && e <= '7') {
        char32_t v = static_cast<char32_t>(e - '0');
        for (int i = 0; i < 2 && at < text.size() && text[at] >= '0' && text[at] <= '7'; ++i)
          v = v * 8 + static_cast<char32_t>(text[at++] - '0');
        out->push_back(v);
      } else if (e == 'U' && at + 8 <= text.size()) {
        char* end = nullptr;
        std::string digits = text.substr(at, 8);
        unsigned long v = std::strtoul(digits.c_str(), &end, 16);
        if (end != digits.c_str() + 8) return false;
        if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
        out->push_back(static_cast<char32_t>(v));
        at += 8;
      } else {
        return false;
      }
    }
    return Take("\"");
  }

  bool Number(long long* out) {
    char* end = nullptr;
    *out = std::strtoll(text.c_str() + at, &end, 0);
    if (end == text.c_str() + at) return false;
    at = static_cast<size_t>(end - text.c_str());
    if (text[at] == 'u') ++at;
    return true;
  }
};

// What the program gets of a text: up to its first NUL.
std::u32string AsSeen(std::u32string text) {
  size_t nul = text.find(U'\0');
  return nul == std::u32string::npos ? text : text.substr(0, nul);
}

bool SameText(const std::u32string& read, const std::string& parsed) {
  return AsSeen(read) == AsSeen(rc::DecodeUtf8(parsed));
}

// One control line: {class, {text, -1} or {nullptr, ordinal}, id, x, y,
// cx, cy, style, exStyle}.
bool ControlReadsBack(Source* src, const rc::Control& c) {
  std::u32string className, text;
  long long id = 0, x = 0, y = 0, cx = 0, cy = 0, style = 0, exStyle = 0, ordinal = -1;
  if (!src->Take("    {") || !src->WideLiteral(&className) || !src->Take(", {")) return false;
  if (src->Take("nullptr, ")) {
    if (!src->Number(&ordinal)) return false;
  } else if (!src->WideLiteral(&text) || !src->Take(", -1")) {
    return false;
  }
  if (!src->Take("}, ") || !src->Number(&id) || !src->Take(", ") || !src->Number(&x) || !src->Take(", ") ||
      !src->Number(&y) || !src->Take(", ") || !src->Number(&cx) || !src->Take(", ") || !src->Number(&cy) ||
      !src->Take(", ") || !src->Number(&style) || !src->Take(", ") || !src->Number(&exStyle) || !src->Take("},\n"))
    return false;
  bool sameText = c.text.IsOrdinal() ? ordinal == c.text.ordinal : SameText(text, c.text.text);
  return SameText(className, c.className) && sameText && id == c.id && x == c.x && y == c.y && cx == c.cx &&
         cy == c.cy && style == c.style && exStyle == c.exStyle;
}

// Every literal of the source is one the compiler takes.
bool EveryLiteralCompiles(const std::string& cpp) {
  Source src{cpp, 0};
  std::u32string ignored;
  while ((src.at = cpp.find("L\"", src.at)) != std::string::npos) {
    if (!src.WideLiteral(&ignored)) return false;
  }
  return true;
}

void CheckTables(const rc::Script& script, const std::string& cpp) {
  FUZZ_EXPECT(EveryLiteralCompiles(cpp));
  for (size_t d = 0; d < script.dialogs.size(); ++d) {
    const std::vector<rc::Control>& controls = script.dialogs[d].controls;
    if (controls.empty()) continue;
    const std::string head = "const plat::DialogControl kControls" + std::to_string(d) + "[] = {\n";
    size_t at = cpp.find(head);
    FUZZ_EXPECT(at != std::string::npos);
    Source src{cpp, at + head.size()};
    for (const rc::Control& c : controls) FUZZ_EXPECT(ControlReadsBack(&src, c));
    FUZZ_EXPECT(src.Take("};\n"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    rc::Script script = rc::Parse(text, "fuzz.rc", ReadIncluded);
    CheckTables(script, rc::GenerateCpp(script, ReadIncluded));
  } catch (const rc::Error&) {
    // the script's own error, reported with its line
  }
  rc::DecodeUtf8(text);
  return 0;
}
