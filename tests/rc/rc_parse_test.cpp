// tools/rc: each statement kind of the script syntax, and errors that name
// their line.
#include <gtest/gtest.h>

#include "rc_script.h"

namespace {

// Header returned for "dir/ids.h". It uses only #ifndef, #define and #endif, and defines the two
// names the dialog's EDITTEXT and LISTBOX use for their ids (1001 and 1002).
const char* kHeader = R"(
#ifndef SAMPLE_IDS
#define SAMPLE_IDS
#define IDC_NAME 1001
#define IDC_LIST 1002
#endif
)";

// In-memory reader passed to both Parse and GenerateCpp. Paths arrive already joined to the
// script's directory ("dir/"), and any other path reads as absent (nullopt), which the
// missing-include and missing-file cases rely on.
rc::FileReader Files() {
  return [](const std::string& path) -> std::optional<std::string> {
    if (path == "dir/ids.h") return std::string(kHeader);
    if (path == "dir/beep.wav") return std::string("RIFF");
    // Two LTEXTs here share id 7, the second on this text's fourth line, so an error inside an
    // included file is reported with that file's own path and line.
    if (path == "dir/part.rc") return std::string("P DIALOG 0,0,1,1\nBEGIN\n LTEXT \"a\", 7, 0,0,1,1\n LTEXT \"b\", 7, 0,0,1,1\nEND\n");
    return std::nullopt;
  };
}

// Every script is parsed as dir/sample.rc, so relative paths resolve under dir/ and messages start
// with sample.rc.
rc::Script ParseText(const std::string& text) { return rc::Parse(text, "dir/sample.rc", Files()); }

// Returns the message of the rc::Error the parse throws, or an empty string when the script
// parses; no case's fragment is found in an empty string, so a script that wrongly parses fails
// its check.
std::string ErrorOf(const std::string& text) {
  try {
    ParseText(text);
  } catch (const rc::Error& e) {
    return e.what();
  }
  return "";
}

TEST(RcParse, EveryStatementKind) {
  const rc::Script s = ParseText(R"(#include "ids.h"
/* block
   comment */
108 ICON "icon.ico"
Picture BITMAP "pic.bmp"
BEEP WAVE DISCARDABLE "beep.wav"
Sample DIALOGEX 10, 20, 200, 100
STYLE DS_MODALFRAME | WS_POPUP | WS_SYSMENU
EXSTYLE WS_EX_TOPMOST
CAPTION "Say ""hi"""
FONT 8, "Microsoft Sans Serif", 700, 1
BEGIN
    LTEXT "Left", -1, 1, 2, 3, 4
    CTEXT "Centre", IDC_STATIC, 1, 2, 3, 4
    RTEXT "Right", 3, 1, 2, 3, 4, SS_NOPREFIX
    PUSHBUTTON "Push", 4, 1, 2, 3, 4
    DEFPUSHBUTTON "Default", IDOK, 1, 2, 3, 4
    EDITTEXT IDC_NAME, 5, 6, 7, 8, ES_AUTOHSCROLL | NOT WS_BORDER
    LISTBOX IDC_LIST, 5, 6, 7, 8, WS_VSCROLL | LBS_EXTENDEDSEL | NOT LBS_NOTIFY
    COMBOBOX 1003, 5, 6, 7, 80, CBS_DROPDOWNLIST | WS_VSCROLL
    GROUPBOX "Group", 1004, 0, 0, 100, 50
    AUTORADIOBUTTON "A", 1005, 1, 1, 1, 1, WS_GROUP
    RADIOBUTTON "R", 1006, 1, 1, 1, 1
    AUTOCHECKBOX "C", 1007, 1, 1, 1, 1
    CHECKBOX "D", 1008, 1, 1, 1, 1
    ICON 108, 1009, 9, 9
    CONTROL "Picture", 1010, "Static", SS_BITMAP, 1, 2, 3, 4, WS_EX_CLIENTEDGE
    CONTROL "", 1011, BUTTON, BS_OWNERDRAW | WS_DISABLED, 1, 2, 3, 4
END
490 MENU
BEGIN
    POPUP "Menu"
    BEGIN
        MENUITEM "&Open", 501
        MENUITEM SEPARATOR
        MENUITEM "&Gray", 502, GRAYED, CHECKED
    END
END
STRINGTABLE
BEGIN
    7, "seven"
    8 "eight\tTab"
END
)");
  // Binaries keep script order (ICON, BITMAP, WAVE), their path is joined to the script's
  // directory, and a textual name keeps its case.
  ASSERT_EQ(s.binaries.size(), 3u);
  EXPECT_EQ(s.binaries[0].type, "ICON");
  EXPECT_EQ(s.binaries[0].name.ordinal, 108);
  EXPECT_EQ(s.binaries[0].path, "dir/icon.ico");
  EXPECT_EQ(s.binaries[2].type, "WAVE");
  EXPECT_EQ(s.binaries[2].name.text, "BEEP");

  ASSERT_EQ(s.dialogs.size(), 1u);
  const rc::Dialog& d = s.dialogs[0];
  EXPECT_EQ(d.name.text, "Sample");
  // A doubled quote inside a string literal stands for one quote character.
  EXPECT_EQ(d.caption, "Say \"hi\"");
  EXPECT_EQ(d.style, 0x80u | 0x80000000u | 0x80000u | 0xC00000u | 0x40u);  // caption and font add their bits
  EXPECT_EQ(d.exStyle, 0x8u);
  EXPECT_EQ(d.fontFace, "Microsoft Sans Serif");
  EXPECT_EQ(d.fontPointSize, 8);
  EXPECT_EQ(d.fontWeight, 700);
  // The fourth FONT argument, 1, sets italic; the third is the weight.
  EXPECT_TRUE(d.fontItalic);
  EXPECT_EQ(d.x, 10);
  EXPECT_EQ(d.cy, 100);
  // One control per statement between BEGIN and END, in order; the expected table below must
  // follow the same order.
  ASSERT_EQ(d.controls.size(), 16u);

  struct Expect {
    const char* className;
    int id;
    uint32_t style;
  };
  // Bits every control carries besides those its keyword and style list give it.
  const uint32_t kChildVisible = 0x50000000;
  // IDC_STATIC reads as -1 and IDOK as 1; a NOT term clears a bit the keyword would otherwise set,
  // which is why EDIT lacks a bit that LISTBOX keeps.
  const Expect expected[] = {
      {"STATIC", -1, kChildVisible | 0x20000 | 0x0},
      {"STATIC", -1, kChildVisible | 0x20000 | 0x1},
      {"STATIC", 3, kChildVisible | 0x20000 | 0x2 | 0x80},
      {"BUTTON", 4, kChildVisible | 0x10000},
      {"BUTTON", 1, kChildVisible | 0x10000 | 0x1},
      {"EDIT", 1001, kChildVisible | 0x10000 | 0x80},
      {"LISTBOX", 1002, kChildVisible | 0x800000 | 0x200000 | 0x800},
      {"COMBOBOX", 1003, kChildVisible | 0x10000 | 0x200000 | 0x3},
      {"BUTTON", 1004, kChildVisible | 0x7},
      {"BUTTON", 1005, kChildVisible | 0x10000 | 0x20000 | 0x9},
      {"BUTTON", 1006, kChildVisible | 0x10000 | 0x4},
      {"BUTTON", 1007, kChildVisible | 0x10000 | 0x3},
      {"BUTTON", 1008, kChildVisible | 0x10000 | 0x2},
      {"STATIC", 1009, kChildVisible | 0x3},
      {"STATIC", 1010, kChildVisible | 0xE},
      {"BUTTON", 1011, kChildVisible | 0x08000000 | 0xB},
  };
  for (size_t i = 0; i < d.controls.size(); ++i) {
    // A failure names the control's keyword, pointing at its statement rather than an index.
    SCOPED_TRACE(d.controls[i].keyword);
    EXPECT_EQ(d.controls[i].className, expected[i].className);
    EXPECT_EQ(d.controls[i].id, expected[i].id);
    EXPECT_EQ(d.controls[i].style, expected[i].style);
  }
  EXPECT_EQ(d.controls[0].text.text, "Left");
  // ICON's first argument, 108, is kept as an ordinal, not as text.
  EXPECT_EQ(d.controls[13].text.ordinal, 108);
  EXPECT_EQ(d.controls[14].text.text, "Picture");
  // The value after CONTROL's four coordinates is its extended style.
  EXPECT_EQ(d.controls[14].exStyle, 0x200u);
  EXPECT_EQ(d.controls[7].cy, 80);

  ASSERT_EQ(s.menus.size(), 1u);
  ASSERT_EQ(s.menus[0].items.size(), 1u);
  const rc::MenuItem& popup = s.menus[0].items[0];
  // A POPUP holds its items as children and carries 0x10; a SEPARATOR is 0x800, and GRAYED with
  // CHECKED combine to 0x1 | 0x8.
  EXPECT_EQ(popup.flags, 0x10u);
  ASSERT_EQ(popup.children.size(), 3u);
  EXPECT_EQ(popup.children[0].text, "&Open");
  EXPECT_EQ(popup.children[0].id, 501);
  EXPECT_EQ(popup.children[1].flags, 0x800u);
  EXPECT_EQ(popup.children[2].flags, 0x1u | 0x8u);

  // The comma after a string's id is optional, and escapes such as \t are decoded.
  EXPECT_EQ(s.strings.at(7), "seven");
  EXPECT_EQ(s.strings.at(8), "eight\tTab");
}

TEST(RcParse, KeywordsIgnoreCase) {
  // Lower-case keywords and a whole dialog on one line parse like the upper-case,
  // line-per-statement form.
  const rc::Script s = ParseText("small dialog 0,0,10,10 caption \"x\" begin ltext \"a\", 5, 0,0,1,1 end");
  ASSERT_EQ(s.dialogs.size(), 1u);
  EXPECT_EQ(s.dialogs[0].controls[0].id, 5);
  // Without STYLE a dialog is a popup with border and system menu.
  EXPECT_EQ(s.dialogs[0].style, 0x80000000u | 0x800000u | 0x80000u | 0xC00000u);
}

TEST(RcParse, ErrorsNameTheirLine) {
  struct Case {
    const char* script;
    const char* fragment;
  };
  // Each fragment must appear in the message. The unclosed-dialog case checks only the text after
  // the location, and the last case shows an error located in the included file.
  const Case cases[] = {
      {"D DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\" 5, 0,0,1,1\nEND\n", "sample.rc:3: error: expected ','"},
      {"D DIALOGEX 0,0,1,1\nBEGIN\n\n  BUTTONX \"a\", 5, 0,0,1,1\nEND\n", "sample.rc:4: error: unknown control statement 'BUTTONX'"},
      {"D DIALOGEX 0,0,1,1\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n", "sample.rc:2: error: unknown name 'WS_NOSUCH'"},
      {"D DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a, 5, 0,0,1,1\nEND\n", "sample.rc:3: error: string is not closed"},
      {"D DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\", 5, 0,0,1,1\n", "error: dialog is not closed with END"},
      {"M MENU\nBEGIN\n  MENUITEM \"a\", 1\n  ITEM \"b\", 2\nEND\n", "sample.rc:4: error: expected POPUP, MENUITEM or END"},
      {"\n#include \"missing.h\"\n", "sample.rc:2: error: cannot read included file"},
      {"#if 1\n", "sample.rc:1: error: unsupported directive #if"},
      {"D DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\", 5, 0,0,1,1\n  LTEXT \"b\", 5, 0,0,1,1\nEND\n", "sample.rc:4: error: control id 5 used twice"},
      {"A WAVE \"a.wav\"\na wave \"b.wav\"\n", "sample.rc:2: error: WAVE A defined twice"},
      {"/* open\n\n", "sample.rc:1: error: comment is not closed"},
      {"\n#include \"part.rc\"\n", "dir/part.rc:4: error: control id 7 used twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // ErrorOf runs a second time so that a failure prints the message actually produced.
    EXPECT_NE(ErrorOf(c.script).find(c.fragment), std::string::npos) << ErrorOf(c.script);
  }
}

TEST(RcCodegen, TablesCarryTextsAndFileBytes) {
  // The caption holds a non-ASCII character given as UTF-8 bytes and an escaped backslash followed
  // by n. The wide literal must write the character as a universal character name and keep the
  // backslash escaped.
  const rc::Script s = ParseText(
      "BEEP WAVE \"beep.wav\"\nD DIALOGEX 0,0,1,1 CAPTION \"Gr\xC3\xBC\\\\n\" BEGIN LTEXT \"\", 1, 0,0,1,1 END\n");
  // GenerateCpp reads each binary through the same reader and embeds its bytes as decimal lists.
  const std::string code = rc::GenerateCpp(s, Files());
  EXPECT_NE(code.find("L\"Gr\\U000000FC\\\\n\""), std::string::npos);
  EXPECT_NE(code.find(" 82, 73, 70, 70,"), std::string::npos);  // "RIFF"
  EXPECT_NE(code.find("plat::RegisterResourceSet(&kSet)"), std::string::npos);
  // Parsing alone does not read a WAVE's file, so the missing file only throws once GenerateCpp
  // needs its bytes.
  const rc::Script missing = ParseText("X WAVE \"nothere.wav\"\n");
  EXPECT_THROW(rc::GenerateCpp(missing, Files()), rc::Error);
}

// Bytes that are no UTF-8 character (a surrogate, beyond U+10FFFF, a
// character written longer than it needs) read as U+FFFD, so the tables
// never hold a universal character name the C++ compiler refuses.
TEST(RcCodegen, InvalidUtf8ReadsAsTheReplacementCharacter) {
  struct Case {
    const char* bytes;
    std::u32string text;
  } cases[] = {
      {"A\xC3\xA9", U"A\u00E9"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xEF\xBF\xBF", U"\uFFFF"},
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},          // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xF7\xBF\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xC0\x80", U"\uFFFD\uFFFD"},                      // NUL written long
      {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
  };
  // Valid sequences, including U+FFFF, decode unchanged; each byte of an invalid sequence becomes
  // one U+FFFD.
  for (const Case& c : cases) EXPECT_EQ(rc::DecodeUtf8(c.bytes), c.text) << c.bytes;

  // The literal is split so that the hex escape ending in 80 does not swallow the b that follows.
  const rc::Script s = ParseText("D DIALOGEX 0,0,1,1 BEGIN LTEXT \"a\xED\xA0\x80"
                                 "b\", 1, 0,0,1,1 END\n");
  const std::string code = rc::GenerateCpp(s, Files());
  // The surrogate must never reach the output as its own code point, only as three replacement
  // characters between a and b.
  EXPECT_EQ(code.find("\\U0000D800"), std::string::npos);
  EXPECT_NE(code.find("L\"a\\U0000FFFD\\U0000FFFD\\U0000FFFDb\""), std::string::npos);
}

}  // namespace
