// Grammar of the resource statements: DIALOG/DIALOGEX with their controls,
// MENU, STRINGTABLE and file resources (ICON, BITMAP, WAVE, any named type).
#include <algorithm>
#include <cctype>

#include "rc_lexer.h"
#include "rc_script.h"

namespace rc {
namespace {

// Bit values used for the default styles of dialogs and controls and for menu item flags.
constexpr uint32_t WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_POPUP = 0x80000000;
constexpr uint32_t WS_BORDER = 0x00800000, WS_SYSMENU = 0x00080000, WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_TABSTOP = 0x00010000, WS_GROUP = 0x00020000, DS_SETFONT = 0x40;
constexpr uint32_t MF_GRAYED = 0x1, MF_DISABLED = 0x2, MF_CHECKED = 0x8, MF_POPUP = 0x10;
constexpr uint32_t MF_MENUBARBREAK = 0x20, MF_MENUBREAK = 0x40, MF_SEPARATOR = 0x800, MF_HELP = 0x4000;

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

// A style expression's effect: bits it sets and bits NOT clears.
struct StyleBits {
  uint32_t set = 0;
  uint32_t clear = 0;
  uint32_t Apply(uint32_t defaults) const { return (defaults | set) & ~clear; }
};

// How each control statement reads and what it starts from.
struct ControlKind {
  const char* keyword;
  const char* className;
  uint32_t defaults;  // on top of WS_CHILD | WS_VISIBLE
  // The form fixes the argument order: kTextFirst is text, id, x, y, width, height; kIdFirst drops
  // the text; kIcon has image, id, x, y with the size optional; kGeneric is text, id, class,
  // style, then the rectangle.
  enum Form { kTextFirst, kIdFirst, kIcon, kGeneric } form;
};

const ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", 0x0 | WS_GROUP, ControlKind::kTextFirst},
    {"CTEXT", "STATIC", 0x1 | WS_GROUP, ControlKind::kTextFirst},
    {"RTEXT", "STATIC", 0x2 | WS_GROUP, ControlKind::kTextFirst},
    {"PUSHBUTTON", "BUTTON", 0x0 | WS_TABSTOP, ControlKind::kTextFirst},
    {"DEFPUSHBUTTON", "BUTTON", 0x1 | WS_TABSTOP, ControlKind::kTextFirst},
    {"CHECKBOX", "BUTTON", 0x2 | WS_TABSTOP, ControlKind::kTextFirst},
    {"AUTOCHECKBOX", "BUTTON", 0x3 | WS_TABSTOP, ControlKind::kTextFirst},
    {"RADIOBUTTON", "BUTTON", 0x4 | WS_TABSTOP, ControlKind::kTextFirst},
    {"STATE3", "BUTTON", 0x5 | WS_TABSTOP, ControlKind::kTextFirst},
    {"AUTO3STATE", "BUTTON", 0x6 | WS_TABSTOP, ControlKind::kTextFirst},
    {"GROUPBOX", "BUTTON", 0x7, ControlKind::kTextFirst},
    {"AUTORADIOBUTTON", "BUTTON", 0x9 | WS_TABSTOP, ControlKind::kTextFirst},
    {"EDITTEXT", "EDIT", 0x0 | WS_BORDER | WS_TABSTOP, ControlKind::kIdFirst},
    {"LISTBOX", "LISTBOX", 0x1 | WS_BORDER, ControlKind::kIdFirst},
    {"COMBOBOX", "COMBOBOX", 0x1 | WS_TABSTOP, ControlKind::kIdFirst},
    {"ICON", "STATIC", 0x3, ControlKind::kIcon},
    {"CONTROL", "", 0, ControlKind::kGeneric},
};

// Class names a CONTROL statement accepts without quotes; a quoted class can be any name.
const char* const kClassKeywords[] = {"BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX", "SCROLLBAR"};

// File resource types written as keywords; other identifiers are user types.
const char* const kMemoryOptions[] = {"DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE", "PRELOAD", "LOADONCALL", "SHARED", "NONSHARED"};

class Parser {
 public:
  // The token list must end with a kEnd token. Tokenize appends one, and Cur and Take rely on it
  // never being passed.
  explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  Script Run() {
    Script s;
    while (Cur().kind != Token::kEnd) Statement(s);
    return s;
  }

 private:
  const Token& Cur() const { return t_[i_]; }
  const Token& Ahead(size_t n) const { return t_[std::min(i_ + n, t_.size() - 1)]; }
  Token Take() {
    Token t = t_[i_];
    // Take never moves past the end token, so repeated reads at the end keep returning it.
    if (t.kind != Token::kEnd) ++i_;
    return t;
  }
  [[noreturn]] void Fail(const Token& at, const std::string& what) const { throw Error(at.file, at.line, what); }
  [[noreturn]] void Fail(const std::string& what) const { Fail(Cur(), what); }

  bool IsKeyword(const Token& t, const char* kw) const { return t.kind == Token::kIdent && Upper(t.text) == kw; }
  bool IsPunct(const char* p) const { return Cur().kind == Token::kPunct && Cur().text == p; }
  bool AcceptPunct(const char* p) {
    if (!IsPunct(p)) return false;
    Take();
    return true;
  }
  void ExpectPunct(const char* p, const char* context) {
    // For example, a missing ')' reads: expected ')' to close the parenthesis, found the end of
    // the file.
    if (!AcceptPunct(p)) Fail(std::string("expected '") + p + "' " + context + Found());
  }
  std::string Found() const {
    const Token& c = Cur();
    switch (c.kind) {
      case Token::kEnd: return ", found the end of the file";
      case Token::kString: return ", found \"" + c.text + "\"";
      case Token::kNumber: return ", found " + std::to_string(c.value);
      default: return ", found '" + c.text + "'";
    }
  }
  // BEGIN and END are matched case-insensitively, and braces are accepted as the same block
  // markers.
  bool AtBegin() const { return IsKeyword(Cur(), "BEGIN") || (Cur().kind == Token::kPunct && Cur().text == "{"); }
  bool AtEndBlock() const { return IsKeyword(Cur(), "END") || (Cur().kind == Token::kPunct && Cur().text == "}"); }
  void ExpectBegin(const char* context) {
    if (!AtBegin()) Fail(std::string("expected BEGIN ") + context + Found());
    Take();
  }

  std::string ExpectString(const char* what) {
    if (Cur().kind != Token::kString) Fail(std::string("expected ") + what + " (a quoted string)" + Found());
    return Take().text;
  }

  // Number expression: terms joined by |, + or -; unary -, ~ and parentheses.
  StyleBits Expression(const char* what) {
    // All three operators share one precedence and group left to right, so 4 | 1 + 2 is (4 | 1) +
    // 2 = 7. A '|' merges the set and clear parts. A '+' or '-' works on the set part only, so it
    // is refused whenever either side has a NOT.
    StyleBits acc = Term(what);
    while (Cur().kind == Token::kPunct && (Cur().text == "|" || Cur().text == "+" || Cur().text == "-")) {
      std::string op = Take().text;
      StyleBits rhs = Term(what);
      if (op == "|") {
        acc.set |= rhs.set;
        acc.clear |= rhs.clear;
      } else if (rhs.clear || acc.clear) {
        Fail("NOT cannot be combined with + or -");
      } else if (op == "+") {
        acc.set += rhs.set;
      } else {
        acc.set -= rhs.set;
      }
    }
    return acc;
  }

  StyleBits Term(const char* what) {
    if (IsKeyword(Cur(), "NOT")) {
      Take();
      StyleBits v = Term(what);
      if (v.clear) Fail("NOT NOT is not allowed");
      // NOT binds to a single term: NOT WS_VISIBLE | WS_BORDER clears only WS_VISIBLE.
      return StyleBits{0, v.set};
    }
    if (AcceptPunct("-")) {
      StyleBits v = Term(what);
      // Negation wraps in 32 bits: -1 becomes 0xFFFFFFFF.
      return StyleBits{static_cast<uint32_t>(-static_cast<int64_t>(v.set)), 0};
    }
    if (AcceptPunct("~")) return StyleBits{~Term(what).set, 0};
    if (AcceptPunct("(")) {
      StyleBits v = Expression(what);
      ExpectPunct(")", "to close the parenthesis");
      return v;
    }
    if (Cur().kind == Token::kNumber) return StyleBits{static_cast<uint32_t>(Take().value), 0};
    // User #defines were already replaced by the lexer, so an identifier left here must be a
    // predefined symbol or it is an error.
    if (Cur().kind == Token::kIdent) {
      auto v = PredefinedSymbol(Cur().text);
      if (!v) Fail("unknown name '" + Cur().text + "' in " + what);
      Take();
      return StyleBits{*v, 0};
    }
    Fail(std::string("expected ") + what + Found());
  }

  int Int(const char* what) {
    StyleBits v = Expression(what);
    if (v.clear) Fail(std::string("NOT is not allowed in ") + what);
    // The 32 bits are read back as signed, so 0xFFFFFFFF and -1 both give -1.
    return static_cast<int>(static_cast<int32_t>(v.set));
  }

  // Numbers that must fit a 16-bit signed or unsigned field.
  int Coordinate(const char* what) {
    const Token at = Cur();
    int v = Int(what);
    // The range covers both signed and unsigned 16-bit fields, so -1 and 65535 both pass. The
    // error points at the first token of the expression.
    if (v < -32768 || v > 65535) Fail(at, std::string(what) + " out of range");
    return v;
  }

  int ControlId() {
    const Token at = Cur();
    int v = Int("control id");
    // -1 stands for a control with no id and is exempt from the duplicate check.
    if (v == -1 || (v >= 0 && v <= 65535)) return v;
    if (v == static_cast<int>(0xFFFFFFFF)) return -1;
    Fail(at, "control id out of range");
  }

  void Comma(const char* context) { ExpectPunct(",", context); }

  Name ResourceName() {
    const Token& c = Cur();
    Name n;
    if (c.kind == Token::kNumber) {
      // A string or an identifier that was not #defined becomes a text name, so ABOUT and "ABOUT"
      // name the same resource.
      if (c.value > 65535) Fail("resource ordinal out of range");
      n.ordinal = static_cast<int>(Take().value);
    } else if (c.kind == Token::kIdent || c.kind == Token::kString) {
      n.text = Take().text;
      if (n.text.empty()) Fail("empty resource name");
    } else {
      Fail("expected a resource name" + Found());
    }
    return n;
  }

  void SkipMemoryOptions() {
    // Stops at the first identifier not in the list, with no error, so the caller deals with it.
    while (Cur().kind == Token::kIdent) {
      std::string u = Upper(Cur().text);
      bool known = std::any_of(std::begin(kMemoryOptions), std::end(kMemoryOptions), [&](const char* o) { return u == o; });
      if (!known) return;
      Take();
    }
  }

  // STRINGTABLE and LANGUAGE take no resource name. LANGUAGE values are parsed only to be skipped.
  void Statement(Script& s) {
    if (IsKeyword(Cur(), "STRINGTABLE")) {
      Take();
      StringTable(s);
      return;
    }
    if (IsKeyword(Cur(), "LANGUAGE")) {
      Take();
      Int("language");
      Comma("between the language and sublanguage");
      Int("sublanguage");
      return;
    }
    const Token at = Cur();
    Name name = ResourceName();
    if (Cur().kind != Token::kIdent) Fail("expected a resource type after the name" + Found());
    const std::string type = Upper(Take().text);
    // MENUEX is read with the same grammar as MENU.
    if (type == "DIALOG" || type == "DIALOGEX") {
      DialogStatement(s, name, at);
    } else if (type == "MENU" || type == "MENUEX") {
      MenuStatement(s, name, at);
    } else {
      SkipMemoryOptions();
      if (Cur().kind != Token::kString) {
        Fail("expected a file name for the " + type + " resource" + Found());
      }
      Binary b;
      b.type = type;
      b.name = name;
      std::string file = Take().text;
      // Relative file names resolve against the folder of the file that holds the statement, which
      // may be an included file rather than the main script.
      b.path = (!file.empty() && file[0] == '/') ? file : FolderOf(at.file) + file;
      b.file = at.file;
      b.line = at.line;
      s.binaries.push_back(b);
    }
  }

  // The comma between id and string is optional. All STRINGTABLE blocks share one map, so an id
  // repeated in another block is still rejected.
  void StringTable(Script& s) {
    SkipMemoryOptions();
    ExpectBegin("after STRINGTABLE");
    while (!AtEndBlock()) {
      if (Cur().kind == Token::kEnd) Fail("STRINGTABLE is not closed with END");
      const Token at = Cur();
      int id = Int("string id");
      if (id < 0 || id > 65535) Fail(at, "string id out of range");
      AcceptPunct(",");
      std::string text = ExpectString("the string");
      if (!s.strings.emplace(id, text).second) Fail(at, "string id " + std::to_string(id) + " defined twice");
    }
    Take();
  }

  void DialogStatement(Script& s, const Name& name, const Token& at) {
    Dialog d;
    d.name = name;
    d.file = at.file;
    d.line = at.line;
    SkipMemoryOptions();
    d.x = Coordinate("dialog x");
    Comma("after the dialog's x");
    d.y = Coordinate("dialog y");
    Comma("after the dialog's y");
    d.cx = Coordinate("dialog width");
    Comma("after the dialog's width");
    d.cy = Coordinate("dialog height");
    // The help id is checked as an expression and then discarded.
    if (AcceptPunct(",")) Int("help id");
    bool haveStyle = false, haveCaption = false, haveFont = false;
    StyleBits style;
    // Options may come in any order until BEGIN. MENU, CLASS, CHARACTERISTICS, VERSION and
    // LANGUAGE are checked and then dropped.
    while (!AtBegin()) {
      if (Cur().kind != Token::kIdent) Fail("expected BEGIN or a dialog option" + Found());
      const Token opt = Take();
      const std::string u = Upper(opt.text);
      if (u == "CAPTION") {
        d.caption = ExpectString("the caption");
        haveCaption = true;
      } else if (u == "STYLE") {
        style = Expression("style");
        haveStyle = true;
      } else if (u == "EXSTYLE") {
        d.exStyle = Expression("extended style").Apply(0);
      } else if (u == "FONT") {
        d.fontPointSize = Int("font size");
        Comma("after the font size");
        d.fontFace = ExpectString("the font name");
        if (AcceptPunct(",")) {
          d.fontWeight = Int("font weight");
          if (AcceptPunct(",")) {
            d.fontItalic = Int("font italic flag") != 0;
            if (AcceptPunct(",")) Int("font character set");
          }
        }
        haveFont = true;
      } else if (u == "MENU" || u == "CLASS") {
        ResourceName();
      } else if (u == "CHARACTERISTICS" || u == "VERSION") {
        Int("value");
      } else if (u == "LANGUAGE") {
        Int("language");
        Comma("between the language and sublanguage");
        Int("sublanguage");
      } else {
        Fail(opt, "unknown dialog option '" + opt.text + "'");
      }
    }
    Take();  // BEGIN
    // Without STYLE the dialog gets popup, border and system menu. With STYLE only the written
    // bits are kept, and a NOT there has nothing to clear. CAPTION and FONT add their bits
    // afterwards, so STYLE WS_POPUP plus a CAPTION gives 0x80C00000, and NOT WS_CAPTION cannot
    // remove that bit.
    d.style = haveStyle ? style.Apply(0) : (WS_POPUP | WS_BORDER | WS_SYSMENU);
    if (haveCaption) d.style |= WS_CAPTION;
    if (haveFont) d.style |= DS_SETFONT;
    while (!AtEndBlock()) {
      if (Cur().kind == Token::kEnd) Fail("dialog is not closed with END");
      d.controls.push_back(ControlStatement());
    }
    Take();
    s.dialogs.push_back(d);
  }

  Control ControlStatement() {
    const Token kw = Cur();
    if (kw.kind != Token::kIdent) Fail("expected a control statement" + Found());
    const std::string u = Upper(kw.text);
    const ControlKind* kind = nullptr;
    for (const auto& k : kControlKinds) {
      if (u == k.keyword) kind = &k;
    }
    if (kind == nullptr) Fail("unknown control statement '" + kw.text + "'");
    Take();
    Control c;
    c.keyword = kind->keyword;
    c.className = kind->className;
    c.line = kw.line;
    // Every control starts as a visible child plus its kind's bits. For CONTROL the kind adds
    // nothing, so its mandatory style expression controls everything above these two bits.
    uint32_t defaults = WS_CHILD | WS_VISIBLE | kind->defaults;
    StyleBits style;
    switch (kind->form) {
      case ControlKind::kTextFirst:
        c.text.text = ExpectString("the control's text");
        Comma("after the control's text");
        // Text-first controls share the id, rectangle and style tail with id-first controls once
        // the text is read.
        [[fallthrough]];
      case ControlKind::kIdFirst:
        c.id = ControlId();
        Comma("after the control id");
        Rectangle(c);
        OptionalStyles(c, &style);
        break;
      case ControlKind::kIcon:
        c.text = ImageName();
        Comma("after the icon name");
        c.id = ControlId();
        Comma("after the control id");
        c.x = Coordinate("x");
        Comma("after x");
        c.y = Coordinate("y");
        // An ICON may leave out its size; styles can follow only when the size is given.
        if (AcceptPunct(",")) {
          c.cx = Coordinate("width");
          Comma("after the width");
          c.cy = Coordinate("height");
          OptionalStyles(c, &style);
        }
        break;
      case ControlKind::kGeneric: {
        c.text = ImageName();
        Comma("after the control's text");
        c.id = ControlId();
        Comma("after the control id");
        c.className = ClassName();
        Comma("after the class name");
        style = Expression("style");
        Comma("after the style");
        Rectangle(c);
        if (AcceptPunct(",")) c.exStyle = Expression("extended style").Apply(0);
        break;
      }
    }
    // The style expression is applied last, so NOT can remove a default such as WS_TABSTOP or
    // WS_VISIBLE.
    c.style = style.Apply(defaults);
    return c;
  }

  // The optional ", style [, extended-style]" that ends most control statements.
  void OptionalStyles(Control& c, StyleBits* style) {
    if (!AcceptPunct(",")) return;
    *style = Expression("style");
    if (AcceptPunct(",")) c.exStyle = Expression("extended style").Apply(0);
  }

  // A control's text: a string, or an ordinal or bare name of an image.
  Name ImageName() {
    Name n;
    if (Cur().kind == Token::kString) {
      n.text = Take().text;
    } else if (Cur().kind == Token::kNumber) {
      // A numeric image name keeps only its low 16 bits.
      n.ordinal = static_cast<int>(Take().value & 0xFFFF);
    } else if (Cur().kind == Token::kIdent) {
      n.text = Take().text;
    } else {
      Fail("expected the control's text" + Found());
    }
    return n;
  }

  std::string ClassName() {
    // A quoted class is accepted whatever it names, only upper-cased; an unquoted one must be in
    // kClassKeywords.
    if (Cur().kind == Token::kString) return Upper(Take().text);
    if (Cur().kind == Token::kIdent) {
      std::string u = Upper(Cur().text);
      for (const char* k : kClassKeywords) {
        if (u == k) {
          Take();
          return u;
        }
      }
    }
    Fail("expected a control class" + Found());
  }

  void Rectangle(Control& c) {
    c.x = Coordinate("x");
    Comma("after x");
    c.y = Coordinate("y");
    Comma("after y");
    c.cx = Coordinate("width");
    Comma("after the width");
    c.cy = Coordinate("height");
  }

  void MenuStatement(Script& s, const Name& name, const Token& at) {
    Menu m;
    m.name = name;
    m.file = at.file;
    m.line = at.line;
    SkipMemoryOptions();
    ExpectBegin("after MENU");
    m.items = MenuItems();
    s.menus.push_back(m);
  }

  // Reads items until END and consumes that END. It recurses for each POPUP, so the nesting of the
  // item tree follows the BEGIN/END blocks. A separator carries only MF_SEPARATOR, with no text
  // and id 0.
  std::vector<MenuItem> MenuItems() {
    std::vector<MenuItem> items;
    while (!AtEndBlock()) {
      if (Cur().kind == Token::kEnd) Fail("menu is not closed with END");
      const Token kw = Take();
      MenuItem item;
      if (IsKeyword(kw, "POPUP")) {
        item.text = ExpectString("the popup's text");
        item.flags = MF_POPUP | MenuOptions();
        ExpectBegin("after POPUP");
        item.children = MenuItems();
      } else if (IsKeyword(kw, "MENUITEM")) {
        if (IsKeyword(Cur(), "SEPARATOR")) {
          Take();
          item.flags = MF_SEPARATOR;
        } else {
          item.text = ExpectString("the item's text");
          Comma("after the item's text");
          const Token at = Cur();
          item.id = Int("menu item id");
          if (item.id < 0 || item.id > 65535) Fail(at, "menu item id out of range");
          item.flags = MenuOptions();
        }
      } else {
        Fail(kw, "expected POPUP, MENUITEM or END in a menu, found '" + kw.text + "'");
      }
      items.push_back(item);
    }
    Take();
    return items;
  }

  // Commas before options are optional and may repeat. Reading stops at the first token that is
  // not a known option and leaves it for MenuItems, which then expects POPUP, MENUITEM or END.
  uint32_t MenuOptions() {
    uint32_t flags = 0;
    for (;;) {
      AcceptPunct(",");
      if (Cur().kind != Token::kIdent) return flags;
      const std::string u = Upper(Cur().text);
      if (u == "CHECKED") flags |= MF_CHECKED;
      else if (u == "GRAYED") flags |= MF_GRAYED;
      else if (u == "INACTIVE") flags |= MF_DISABLED;
      else if (u == "MENUBARBREAK") flags |= MF_MENUBARBREAK;
      else if (u == "MENUBREAK") flags |= MF_MENUBREAK;
      else if (u == "HELP") flags |= MF_HELP;
      else return flags;
      Take();
    }
  }

  std::vector<Token> t_;
  size_t i_ = 0;
};

void CheckDuplicates(const Script& s) {
  // Ordinals get a '#' prefix, so ordinal 100 and the name "100" differ. Text names are
  // upper-cased, so they are compared case-insensitively.
  auto key = [](const Name& n) { return n.IsOrdinal() ? "#" + std::to_string(n.ordinal) : Upper(n.text); };
  std::map<std::string, int> seen;
  for (const auto& d : s.dialogs) {
    // One map serves every kind, with the type in each key, so a dialog and a menu may share a
    // name. Control ids are checked only within one dialog.
    if (!seen.emplace("DIALOG " + key(d.name), d.line).second) throw Error(d.file, d.line, "dialog " + key(d.name) + " defined twice");
    std::map<int, int> ids;
    for (const auto& c : d.controls) {
      if (c.id != -1 && !ids.emplace(c.id, c.line).second) {
        throw Error(d.file, c.line, "control id " + std::to_string(c.id) + " used twice in dialog " + key(d.name));
      }
    }
  }
  for (const auto& m : s.menus) {
    if (!seen.emplace("MENU " + key(m.name), m.line).second) throw Error(m.file, m.line, "menu " + key(m.name) + " defined twice");
  }
  for (const auto& b : s.binaries) {
    // File resources are keyed by their own type, so an ICON and a BITMAP may share a name while
    // two ICONs may not.
    if (!seen.emplace(b.type + " " + key(b.name), b.line).second) throw Error(b.file, b.line, b.type + " " + key(b.name) + " defined twice");
  }
}

}  // namespace

Script Parse(const std::string& text, const std::string& fileName, const FileReader& readFile) {
  Parser p(Tokenize(text, fileName, readFile));
  Script s = p.Run();
  // Duplicates are checked only after the whole script is parsed, and the error points at the
  // later of the two definitions.
  CheckDuplicates(s);
  return s;
}

}  // namespace rc
