// The controls send their parent exactly the notifications Windows sends:
// one BN_CLICKED per click, BN_DOUBLECLICKED only where Windows sends it,
// EN_UPDATE and EN_CHANGE for every change of an edit's text (the
// program's own SetWindowTextW included), and nothing for states set by a
// message.
#include <vector>

#include "user/input.h"
#include "dialog_test_helpers.h"

using namespace usertest;
using plat::input::Button;

namespace {

struct Note {
  int id;
  int code;
};

// Like the list fixture, but it keeps the control id (LOWORD) with each code, so Codes(id) can
// pick out one control's notifications.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    top = dlgtest::CommandParent([this](WPARAM wParam) { notes.push_back(Note{LOWORD(wParam), HIWORD(wParam)}); });
    Pump();
  }
  void TearDown() override { gHandler = nullptr; }
  HWND Make(const wchar_t* cls, const wchar_t* text, DWORD style, int id, RECT r = {10, 10, 130, 40}) {
    HWND h = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, top, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    Pump();
    return h;
  }
  // All presses are sent before a single pump, at the same point. Two presses therefore arrive as
  // a double click, as the cases expect.
  void Click(HWND h, int times) {
    RECT r;
    GetWindowRect(h, &r);
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    for (int i = 0; i < times; ++i) {
      plat::input::MouseButton(x, y, Button::Left, true);
      plat::input::MouseButton(x, y, Button::Left, false);
    }
    Pump();
  }
  std::vector<int> Codes(int id) {
    std::vector<int> out;
    for (const Note& n : notes)
      if (n.id == id) out.push_back(n.code);
    return out;
  }
  HWND top = nullptr;
  std::vector<Note> notes;
};

TEST_F(Controls, ButtonNotificationsForClicksDoubleClicksAndMessages) {
  struct Case {
    const char* what;
    DWORD style;
    int clicks;
    std::vector<int> codes;
  };
  // A plain push button reports a double click as two clicks. BS_NOTIFY adds the focus notice and
  // the double-click code. A plain radio button and an owner-drawn button report BN_DOUBLECLICKED,
  // an automatic radio button reports two clicks, and a group box reports nothing.
  const Case cases[] = {
      {"push button, click", BS_PUSHBUTTON, 1, {BN_CLICKED}},
      {"push button, double click: two clicks", BS_PUSHBUTTON, 2, {BN_CLICKED, BN_CLICKED}},
      {"default push button, double click", BS_DEFPUSHBUTTON, 2, {BN_CLICKED, BN_CLICKED}},
      {"push button with BS_NOTIFY, double click", BS_PUSHBUTTON | BS_NOTIFY, 2,
       {BN_SETFOCUS, BN_CLICKED, BN_DOUBLECLICKED}},
      {"radio button, double click", BS_RADIOBUTTON, 2, {BN_CLICKED, BN_DOUBLECLICKED}},
      {"automatic radio button, double click", BS_AUTORADIOBUTTON, 2, {BN_CLICKED, BN_CLICKED}},
      {"automatic check box, click", BS_AUTOCHECKBOX, 1, {BN_CLICKED}},
      {"owner-drawn button, double click", BS_OWNERDRAW, 2, {BN_CLICKED, BN_DOUBLECLICKED}},
      {"group box, click", BS_GROUPBOX, 1, {}},
  };
  // Ids start at 101 and each button is new, and notes is cleared after creation, so Codes(id)
  // sees only this button's clicks.
  int id = 100;
  for (const Case& c : cases) {
    HWND b = Make(L"BUTTON", L"&Go", c.style, ++id);
    notes.clear();
    Click(b, c.clicks);
    EXPECT_EQ(Codes(id), c.codes) << c.what;
    DestroyWindow(b);
  }
}

TEST_F(Controls, ChecksSetByMessagesNotifyNothingAndClicksToggle) {
  HWND check = Make(L"Button", L"Check", BS_AUTOCHECKBOX, 5);
  notes.clear();
  SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  // The click toggles the box from checked to unchecked. BM_CLICK acts as a click, toggling it
  // back and notifying, hence the two BN_CLICKED codes. BM_SETCHECK added none.
  Click(check, 1);
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  SendMessageW(check, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(Codes(5), (std::vector<int>{BN_CLICKED, BN_CLICKED}));
  // A plain radio button changes only when the program says so.
  HWND radio = Make(L"button", L"Radio", BS_RADIOBUTTON, 6, {10, 50, 130, 80});
  Click(radio, 1);
  EXPECT_EQ(SendMessageW(radio, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Controls, AutomaticRadioButtonsUncheckTheOthersOfTheirGroupOnly) {
  // WS_GROUP on a and d starts two groups, {a, b, c} and {d}. Clicking c clears a but leaves d
  // checked.
  HWND a = Make(L"BUTTON", L"A", BS_AUTORADIOBUTTON | WS_GROUP, 11, {10, 10, 100, 30});
  HWND b = Make(L"BUTTON", L"B", BS_AUTORADIOBUTTON, 12, {10, 40, 100, 60});
  HWND c = Make(L"BUTTON", L"C", BS_AUTORADIOBUTTON, 13, {10, 70, 100, 90});
  HWND d = Make(L"BUTTON", L"D", BS_AUTORADIOBUTTON | WS_GROUP, 14, {10, 100, 100, 120});
  SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(d, BM_SETCHECK, BST_CHECKED, 0);
  Click(c, 1);
  EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(d, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Controls, EditNotifiesEveryChangeOfItsText) {
  HWND edit = Make(L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL, 20, {10, 10, 200, 34});
  HWND digits = Make(L"Edit", L"", WS_BORDER | ES_NUMBER, 21, {10, 40, 200, 64});
  SetFocus(edit);
  Pump();
  notes.clear();
  // A text set by the program still sends the update/change pair.
  SetWindowTextW(edit, L"12");
  EXPECT_EQ(Codes(20), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
  notes.clear();
  // Traced: the caret goes after "12", '3' makes "123" and Backspace returns to "12". Each of the
  // two changes sends its own pair.
  SendMessageW(edit, EM_SETSEL, 2, 2);
  plat::input::Key('3', true, false, L'3');
  plat::input::Key('3', false, false, 0);
  plat::input::Key(VK_BACK, true, false, L'\b');
  plat::input::Key(VK_BACK, false, false, 0);
  Pump();
  EXPECT_EQ(Codes(20), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  wchar_t text[16];
  GetWindowTextW(edit, text, 16);
  EXPECT_STREQ(text, L"12");
  // The limit and the digits-only style hold what is typed, not what the
  // program sets.
  SendMessageW(edit, EM_LIMITTEXT, 3, 0);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  for (wchar_t ch : std::wstring(L"ABCD")) {
    plat::input::Key(ch, true, false, ch);
    plat::input::Key(ch, false, false, 0);
  }
  Pump();
  GetWindowTextW(edit, text, 16);
  EXPECT_STREQ(text, L"ABC");
  SetFocus(digits);
  for (wchar_t ch : std::wstring(L"4x5")) {
    // The letter is sent with virtual key 'X'. The digits-only box drops it, leaving "45".
    plat::input::Key(ch == L'x' ? 'X' : ch, true, false, ch);
    plat::input::Key(ch == L'x' ? 'X' : ch, false, false, 0);
  }
  Pump();
  GetWindowTextW(digits, text, 16);
  EXPECT_STREQ(text, L"45");
  // Read-only: typing changes nothing and notifies nothing.
  SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
  SetFocus(edit);
  Pump();
  notes.clear();
  plat::input::Key('Z', true, false, L'z');
  plat::input::Key('Z', false, false, 0);
  Pump();
  GetWindowTextW(edit, text, 16);
  EXPECT_STREQ(text, L"ABC");
  EXPECT_TRUE(Codes(20).empty());
}

TEST_F(Controls, ClassNamesAreCaseInsensitiveAndFontsStick) {
  HFONT font = CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
  int id = 30;
  for (const wchar_t* cls : {L"BUTTON", L"Button", L"static", L"Edit", L"Listbox", L"COMBOBOX"}) {
    HWND h = Make(cls, L"x", 0, ++id);
    // The first letter of the class name, narrowed to char, identifies the failing class in the
    // message.
    ASSERT_NE(h, nullptr) << static_cast<char>(cls[0]);
    // No font is set until WM_SETFONT, so WM_GETFONT reads 0.
    EXPECT_EQ(SendMessageW(h, WM_GETFONT, 0, 0), 0);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)), font);
    DestroyWindow(h);
  }
  // The font is deleted only after every control using it has been destroyed.
  DeleteObject(font);
}

}  // namespace
