// Tokenizer and the small preprocessor a resource script needs: #include,
// #define, #undef, #ifdef/#ifndef/#else/#endif and #pragma (ignored).
#include "rc_lexer.h"

#include <cctype>
#include <map>

namespace rc {
namespace {

// The main script runs at depth 0 and the check before each #include refuses depth 16, so a chain
// can hold at most 17 files.
constexpr int kMaxIncludeDepth = 16;
// Counts nested #define replacements, so a name defined as itself, or two names defined as each
// other, stops with an error instead of recursing without end.
constexpr int kMaxExpansionDepth = 32;

// Holds the state shared across the main script and every file it includes: the current #define
// table and the flat token output.
struct Preprocessor {
  const FileReader& readFile;
  std::map<std::string, std::vector<Token>> defines;
  std::vector<Token> out;

  // Replaces a #defined identifier by its stored tokens, expanding each one again, so a body that
  // names another define is resolved when used, not when defined. Each copied token takes the file
  // and line of the use, so later errors point at the script line. A define with an empty body
  // makes the name vanish.
  void Emit(const Token& t, int depth) {
    if (t.kind == Token::kIdent) {
      auto it = defines.find(t.text);
      if (it != defines.end()) {
        if (depth > kMaxExpansionDepth) throw Error(t.file, t.line, "#define of '" + t.text + "' refers to itself");
        for (Token body : it->second) {
          body.file = t.file;
          body.line = t.line;
          Emit(body, depth + 1);
        }
        return;
      }
    }
    out.push_back(t);
  }

  void Run(const std::string& text, const std::string& file, int includeDepth);
};

// Casting to unsigned char keeps bytes above 0x7F from reaching the ctype functions as negative
// values.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Lexes one line or a whole text (no directives) into tokens.
class Scanner {
 public:
  Scanner(const std::string& text, const std::string& file, int line) : s_(text), file_(file), line_(line) {}

  size_t pos() const { return pos_; }
  int line() const { return line_; }
  bool AtEnd() const { return pos_ >= s_.size(); }

  // Skips blanks and comments; stops at a newline when stopAtNewline.
  void SkipSpace(bool stopAtNewline) {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '\n') {
        if (stopAtNewline) return;
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
        const int startLine = line_;
        pos_ += 2;
        while (pos_ + 1 < s_.size() && !(s_[pos_] == '*' && s_[pos_ + 1] == '/')) {
          if (s_[pos_] == '\n') ++line_;
          ++pos_;
        }
        // An error here reports the line where the comment opened, not the end of the file.
        if (pos_ + 1 >= s_.size()) throw Error(file_, startLine, "comment is not closed");
        pos_ += 2;
      } else {
        return;
      }
    }
  }

  // Returns 0 at the end of the text, so callers can peek without a bounds check.
  char Peek() const { return pos_ < s_.size() ? s_[pos_] : 0; }

  // Leaves the newline in place, so the main loop still sees it and resets lineStart.
  std::string RestOfLine() {
    size_t end = s_.find('\n', pos_);
    if (end == std::string::npos) end = s_.size();
    std::string r = s_.substr(pos_, end - pos_);
    pos_ = end;
    return r;
  }

  void SkipLine() { RestOfLine(); }

  // Expects the caller to have skipped space and checked AtEnd; it reads s_[pos_] without a bounds
  // check.
  Token Next() {
    Token t;
    t.file = file_;
    t.line = line_;
    char c = s_[pos_];
    // A wide-string prefix is dropped and the string is read like a plain one.
    if ((c == 'L' || c == 'l') && pos_ + 1 < s_.size() && s_[pos_ + 1] == '"') {
      ++pos_;
      c = '"';
    }
    if (c == '"') return String(t);
    if (std::isdigit(static_cast<unsigned char>(c))) return Number(t);
    if (IsIdentStart(c)) {
      size_t b = pos_;
      while (pos_ < s_.size() && IsIdentChar(s_[pos_])) ++pos_;
      t.kind = Token::kIdent;
      t.text = s_.substr(b, pos_ - b);
      return t;
    }
    // Only these single characters are punctuation; anything else that is not a digit, quote or
    // identifier start is an error.
    if (std::string(",|(){}+-~").find(c) != std::string::npos) {
      ++pos_;
      t.kind = Token::kPunct;
      t.text = std::string(1, c);
      return t;
    }
    throw Error(file_, line_, std::string("unexpected character '") + c + "'");
  }

 private:
  // The 0xFFFFFFFF check runs after each digit, so the long long can never overflow. A decimal
  // with a leading zero such as 010 reads as ten. Trailing L and U suffixes are skipped, and text
  // such as 10px is rejected as malformed instead of being split into a number and a name.
  Token Number(Token t) {
    long long v = 0;
    if (s_[pos_] == '0' && pos_ + 1 < s_.size() && (s_[pos_ + 1] == 'x' || s_[pos_ + 1] == 'X')) {
      pos_ += 2;
      size_t b = pos_;
      while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_]))) {
        v = v * 16 + std::stoi(std::string(1, s_[pos_]), nullptr, 16);
        if (v > 0xFFFFFFFFLL) throw Error(file_, line_, "number too large");
        ++pos_;
      }
      if (pos_ == b) throw Error(file_, line_, "hexadecimal number without digits");
    } else {
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
        v = v * 10 + (s_[pos_] - '0');
        if (v > 0xFFFFFFFFLL) throw Error(file_, line_, "number too large");
        ++pos_;
      }
    }
    while (pos_ < s_.size() && (s_[pos_] == 'L' || s_[pos_] == 'l' || s_[pos_] == 'U' || s_[pos_] == 'u')) ++pos_;
    if (pos_ < s_.size() && IsIdentChar(s_[pos_])) throw Error(file_, line_, "malformed number");
    t.kind = Token::kNumber;
    t.value = v;
    return t;
  }

  // Strings cannot span lines, and errors report the line of the opening quote.
  Token String(Token t) {
    ++pos_;  // opening quote
    std::string v;
    for (;;) {
      if (pos_ >= s_.size() || s_[pos_] == '\n') throw Error(file_, t.line, "string is not closed");
      char c = s_[pos_++];
      if (c == '"') {
        // For example, "say ""hi""" decodes to say "hi".
        if (pos_ < s_.size() && s_[pos_] == '"') {  // "" stands for one quote
          v += '"';
          ++pos_;
          continue;
        }
        break;
      }
      if (c == '\\') {
        if (pos_ >= s_.size()) throw Error(file_, t.line, "string is not closed");
        char e = s_[pos_++];
        switch (e) {
          case 'n': v += '\n'; break;
          case 'r': v += '\r'; break;
          case 't': v += '\t'; break;
          case 'a': v += '\b'; break;
          case '\\': v += '\\'; break;
          case '"': v += '"'; break;
          case '0': v += '\0'; break;
          default: throw Error(file_, t.line, std::string("unknown escape '\\") + e + "' in string");
        }
        continue;
      }
      v += c;
    }
    t.kind = Token::kString;
    t.text = v;
    return t;
  }

  const std::string& s_;
  std::string file_;
  int line_;
  size_t pos_ = 0;
};

// Reads one file. Directives are honoured only when '#' is the first non-blank character of a
// line; every other token passes through Emit into out. The conditional stack is local to this
// call, so each file has to close its own #ifdef blocks.
void Preprocessor::Run(const std::string& text, const std::string& file, int includeDepth) {
  Scanner sc(text, file, 1);
  // Each entry: is this branch active, and has the #else been seen.
  struct Cond {
    bool active;
    bool parentActive;
    bool sawElse;
    int line;
  };
  std::vector<Cond> conds;
  // An empty stack means no conditional is open, so text is active.
  auto active = [&] { return conds.empty() || conds.back().active; };
  bool lineStart = true;
  while (true) {
    sc.SkipSpace(true);
    if (sc.AtEnd()) break;
    if (sc.Peek() == '\n') {
      sc.SkipSpace(false);  // consumes the newline and counts it
      lineStart = true;
      continue;
    }
    if (lineStart && sc.Peek() == '#') {
      const int line = sc.line();
      // Drops the '#' and scans the rest of the line separately, so a directive can never read
      // past its own line.
      std::string directiveLine = sc.RestOfLine().substr(1);
      Scanner d(directiveLine, file, line);
      d.SkipSpace(true);
      // A lone '#' on a line is ignored.
      if (d.AtEnd()) continue;
      Token dirTok = d.Next();
      const std::string dir = dirTok.text;
      if (dir == "ifdef" || dir == "ifndef") {
        d.SkipSpace(true);
        if (d.AtEnd()) throw Error(file, line, "#" + dir + " needs a name");
        Token n = d.Next();
        bool defined = defines.count(n.text) > 0;
        bool parent = active();
        // A nested block is active only if its parent is. In #ifdef A / #ifndef B, with A
        // undefined, the inner block stays inactive whatever B is.
        conds.push_back({parent && (dir == "ifdef" ? defined : !defined), parent, false, line});
      } else if (dir == "else") {
        if (conds.empty() || conds.back().sawElse) throw Error(file, line, "#else without #if");
        conds.back().sawElse = true;
        // Switching to the #else branch stays inactive under an inactive parent, so an #else
        // nested in a skipped block does not switch text on.
        conds.back().active = conds.back().parentActive && !conds.back().active;
      } else if (dir == "endif") {
        if (conds.empty()) throw Error(file, line, "#endif without #if");
        conds.pop_back();
      } else if (!active()) {
        // skipped
      } else if (dir == "define") {
        d.SkipSpace(true);
        if (d.AtEnd()) throw Error(file, line, "#define needs a name");
        Token n = d.Next();
        if (n.kind != Token::kIdent) throw Error(file, line, "#define needs a name");
        std::vector<Token> body;
        while (true) {
          d.SkipSpace(true);
          if (d.AtEnd()) break;
          body.push_back(d.Next());
        }
        // The body is stored unexpanded and a repeated #define replaces the old body, so the value
        // that counts is the one in force where the name is used.
        defines[n.text] = body;
      } else if (dir == "undef") {
        d.SkipSpace(true);
        if (d.AtEnd()) throw Error(file, line, "#undef needs a name");
        defines.erase(d.Next().text);
      } else if (dir == "include") {
        d.SkipSpace(true);
        // The name is taken from the raw line, not as a string token, so backslashes in a quoted
        // path are kept as written.
        std::string rest = directiveLine.substr(d.pos());
        std::string target;
        if (!rest.empty() && (rest[0] == '"' || rest[0] == '<')) {
          char close = rest[0] == '"' ? '"' : '>';
          size_t end = rest.find(close, 1);
          if (end == std::string::npos) throw Error(file, line, "#include name is not closed");
          target = rest.substr(1, end - 1);
        }
        if (target.empty()) throw Error(file, line, "#include needs a file name");
        if (includeDepth >= kMaxIncludeDepth) throw Error(file, line, "#include nested too deeply");
        // Relative names resolve against the including file's folder. Because the nested Run gets
        // this path as its file, that file's own includes resolve against its folder.
        std::string path = (target[0] == '/') ? target : FolderOf(file) + target;
        auto contents = readFile(path);
        if (!contents) throw Error(file, line, "cannot read included file '" + target + "'");
        // The nested call shares defines and out, so its #defines stay in force after it returns
        // and its tokens land in order at the point of the #include.
        Run(*contents, path, includeDepth + 1);
      } else if (dir == "pragma") {
        // code_page and the like: the script is UTF-8 throughout
      } else {
        throw Error(file, line, "unsupported directive #" + dir);
      }
      continue;
    }
    lineStart = false;
    // Once a line starts with a token it can no longer hold a directive. In an inactive branch the
    // rest of the line is dropped.
    if (!active()) {
      sc.SkipLine();
      continue;
    }
    Emit(sc.Next(), 0);
  }
  if (!conds.empty()) throw Error(file, conds.back().line, "#if without #endif");
}

}  // namespace

// For example, "res/main.rc" gives "res/", and "main.rc" gives "".
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::vector<Token> Tokenize(const std::string& text, const std::string& fileName, const FileReader& readFile) {
  Preprocessor pp{readFile, {}, {}};
  pp.Run(text, fileName, 0);
  Token end;
  end.kind = Token::kEnd;
  end.file = fileName;
  end.line = pp.out.empty() ? 1 : pp.out.back().line;
  pp.out.push_back(end);
  return pp.out;
}

}  // namespace rc
