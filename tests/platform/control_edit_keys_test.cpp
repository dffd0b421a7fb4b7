// Keys with Ctrl in an edit box, through the real input path: they never
// type their letter; Ctrl+A selects all and Ctrl+C, X and V (and the
// Insert/Delete forms) copy, cut and paste through the program's clipboard.
#include <string>
#include <vector>

#include "user/clipboard.h"
#include "user/input.h"
#include "user_test_support.h"

using namespace usertest;

namespace {

// One key press: its virtual key, the character the host reports for it, and the kCtrl/kShift/kAlt
// bits held during the press.
struct Stroke {
  UINT vk;
  wchar_t ch;  // what the host says the key types (the letter printed on it)
  UINT mods;   // VK_CONTROL, VK_SHIFT, VK_MENU held while it is pressed
};

constexpr UINT kCtrl = 1, kShift = 2, kAlt = 4;

// Ctrl('A') gives vk 0x41 and ch 'a'. The letter still comes with the key, so the test proves the
// edit box drops it, not that no character arrived.
Stroke Ctrl(char letter) { return Stroke{static_cast<UINT>(letter), static_cast<wchar_t>(letter - 'A' + 'a'), kCtrl}; }

// Lower-case letters map to their upper-case virtual key ('l' becomes 'L'). Any other character is
// used as its own key code, which matches for digits. No modifiers are held.
std::vector<Stroke> Typed(const wchar_t* text) {
  std::vector<Stroke> out;
  for (const wchar_t* c = text; *c; ++c) {
    UINT vk = (*c >= L'a' && *c <= L'z') ? static_cast<UINT>(*c - L'a' + 'A') : static_cast<UINT>(*c);
    out.push_back(Stroke{vk, *c, 0});
  }
  return out;
}

std::vector<Stroke> operator+(std::vector<Stroke> a, const std::vector<Stroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Modifiers go down in Ctrl, Shift, Alt order before the key and are released in the same order
// after the pump.
void Press(const Stroke& s) {
  const std::pair<UINT, UINT> held[] = {{kCtrl, VK_CONTROL}, {kShift, VK_SHIFT}, {kAlt, VK_MENU}};
  for (auto [bit, vk] : held)
    if (s.mods & bit) plat::input::Key(vk, true, false, 0);
  plat::input::Key(s.vk, true, false, s.ch);
  plat::input::Key(s.vk, false, false, 0);
  Pump();  // at typing speed: handled while the modifiers are still held
  for (auto [bit, vk] : held)
    if (s.mods & bit) plat::input::Key(vk, false, false, 0);
}

// Reads at most 255 characters. The zeroed buffer keeps the result terminated if the call writes
// nothing.
std::wstring TextOf(HWND h) {
  wchar_t buf[256] = {};
  GetWindowTextW(h, buf, 256);
  return buf;
}

TEST(EditKeys, CtrlCombinationsEditAndNeverType) {
  struct Case {
    const char* what;
    DWORD style;
    int limit;  // 0: the default
    const wchar_t* text;  // the box's text, caret at its end
    const wchar_t* clipboard;
    std::vector<Stroke> strokes;
    const wchar_t* wantText;
    const wchar_t* wantClipboard;
  };
  // Insert case traced: "abc" with the caret at the end. Shift+Left selects "c" and Ctrl+Insert
  // copies it. Home clears the selection and Shift+Insert pastes, giving "cabc". End, Shift+Left
  // and Shift+Delete cut the final "c", leaving "cab" with "c" on the clipboard. Limit case: "ab"
  // leaves 3 of 5, so a paste of "1234567" adds "123".
  const Case cases[] = {
      {"Ctrl+A then typing replaces the whole text", 0, 0, L"line000", L"", std::vector{Ctrl('A')} + Typed(L"line001"),
       L"line001", L""},
      {"Ctrl with other letters types nothing", 0, 0, L"ab", L"",
       {Ctrl('B'), Ctrl('Q'), Ctrl('Z'), Stroke{VK_SPACE, L' ', kCtrl}, Stroke{'1', L'1', kCtrl}}, L"ab", L""},
      {"Ctrl+Alt is AltGr and types the layout's character", 0, 0, L"a", L"", {Stroke{'Q', L'@', kCtrl | kAlt}},
       L"a@", L""},
      {"Ctrl+C copies the selection and keeps it", 0, 0, L"abc", L"", {Ctrl('A'), Ctrl('C')}, L"abc", L"abc"},
      {"Ctrl+V pastes at the caret", 0, 0, L"ab", L"XY", {Stroke{VK_LEFT, 0, 0}, Ctrl('V')}, L"aXYb", L"XY"},
      {"Ctrl+X cuts the selection", 0, 0, L"abcd", L"", {Stroke{VK_LEFT, 0, kShift}, Stroke{VK_LEFT, 0, kShift}, Ctrl('X')},
       L"ab", L"cd"},
      {"Ctrl+Insert copies, Shift+Delete cuts, Shift+Insert pastes", 0, 0, L"abc", L"",
       {Stroke{VK_LEFT, 0, kShift}, Stroke{VK_INSERT, 0, kCtrl}, Stroke{VK_HOME, 0, 0}, Stroke{VK_INSERT, 0, kShift},
        Stroke{VK_END, 0, 0}, Stroke{VK_LEFT, 0, kShift}, Stroke{VK_DELETE, 0, kShift}},
       L"cab", L"c"},
      {"a paste takes the first line only", 0, 0, L"", L"first\r\nsecond", {Ctrl('V')}, L"first", L"first\r\nsecond"},
      {"a paste keeps to the length limit", 0, 5, L"ab", L"1234567", {Ctrl('V')}, L"ab123", L"1234567"},
      {"a paste follows the field's case", ES_UPPERCASE, 0, L"", L"ab1", {Ctrl('V')}, L"AB1", L"ab1"},
      {"a digits-only field refuses a paste with other characters", ES_NUMBER, 0, L"1", L"2a", {Ctrl('V')}, L"1", L"2a"},
      {"a digits-only field takes a paste of digits", ES_NUMBER, 0, L"1", L"23", {Ctrl('V')}, L"123", L"23"},
      {"a read-only box copies but neither cuts nor pastes", ES_READONLY, 0, L"keep", L"",
       {Ctrl('A'), Ctrl('X'), Ctrl('V'), Ctrl('C')}, L"keep", L"keep"},
      {"a password never reaches the clipboard", ES_PASSWORD, 0, L"secret", L"old", {Ctrl('A'), Ctrl('C'), Ctrl('X')},
       L"secret", L"old"},
  };
  RegisterTestClass();
  HWND top = TopLevel(L"Parent", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, {100, 100, 500, 300});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh edit box under the same parent and destroys it at the end, so style,
    // limit and text never carry over.
    HWND edit = CreateWindowExW(0, L"EDIT", c.text, WS_CHILD | WS_VISIBLE | WS_BORDER | c.style, 10, 10, 300, 24, top,
                                nullptr, nullptr, nullptr);
    if (c.limit) SendMessageW(edit, EM_LIMITTEXT, c.limit, 0);
    // A position past the end puts the caret after the last character, as each case's text
    // assumes.
    SendMessageW(edit, EM_SETSEL, 100, 100);
    // The clipboard is set for every case, so nothing left by an earlier case can be pasted.
    plat::user::SetClipboardText(c.clipboard);
    SetFocus(edit);
    Pump();
    for (const Stroke& s : c.strokes) Press(s);
    EXPECT_EQ(TextOf(edit), c.wantText);
    EXPECT_EQ(plat::user::ClipboardText(), c.wantClipboard);
    DestroyWindow(edit);
  }
}

}  // namespace
