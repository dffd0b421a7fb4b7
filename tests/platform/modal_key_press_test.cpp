// One key press does one thing: a popup menu, dialog or box that a key-down
// opens gets nothing more of that key press (its character, a character the
// host hands over for it late, the auto-repeat of its key), while the key
// presses after it reach what it opened; one that something else opens
// loses no key typed just before it.
#include <string>
#include <thread>
#include <vector>

#include "automation_dialogs.h"
#include "dialog_test_helpers.h"
#include "user/input.h"

using namespace usertest;

namespace {

// A key event as the host hands it over. lateOf: a character that belongs
// to the press of the event this many places before it.
struct KeyEvent {
  UINT vk;
  bool down;
  bool repeat = false;
  wchar_t ch = 0;
  int lateOf = 0;
};

KeyEvent Down(UINT vk, wchar_t ch) { return {vk, true, false, ch}; }
KeyEvent Repeat(UINT vk, wchar_t ch) { return {vk, true, true, ch}; }
KeyEvent Up(UINT vk) { return {vk, false}; }

struct Outcome {
  INT_PTR result = -1;  // the menu's command or the dialog's end
  std::wstring text;    // the COMMENT dialog's edit when it ended
};

Outcome gOutcome;

INT_PTR CALLBACK EndingProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    wchar_t text[64] = {};
    GetDlgItemTextW(dlg, 1190, text, 64);
    gOutcome.text = text;
    EndDialog(dlg, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

// A window with the keyboard focus whose key-downs open things as the
// program's screens do: 'M' the popup menu 493 (its items answer to 'm',
// "Re&move Background Files" 519, and to 'k', "Enter Bac&kground Files"
// 518), 'C' the COMMENT dialog (an edit that takes the focus), Enter a
// Yes/No box. Runs on a thread of its own until one of them has ended.
std::future<Outcome> ScreenOpeningOnKeys() {
  return dlgtest::OnThread([] {
    RegisterTestClass();
    HWND screen = TopLevel(L"Screen");
    SetFocus(screen);
    bool ended = false;
    gOutcome = Outcome{};
    gHandler = [&](HWND h, UINT msg, WPARAM wParam, LPARAM, LRESULT* r) {
      if (h != screen || msg != WM_KEYDOWN) return false;
      if (wParam == 'M') {
        HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(493));
        gOutcome.result = TrackPopupMenuEx(GetSubMenu(menu, 0), TPM_RETURNCMD, 100, 100, screen, nullptr);
        DestroyMenu(menu);
      } else if (wParam == 'C') {
        gOutcome.result = DialogBoxParamW(nullptr, L"COMMENT", screen, EndingProc, 0);
      } else if (wParam == VK_RETURN) {
        gOutcome.result = DialogBoxParamW(nullptr, L"MESSAGEYESNO", screen, EndingProc, 0);
      } else {
        return false;
      }
      ended = true;
      *r = 0;
      return true;
    };
    PumpUntil([&] { return ended; }, 10000);
    gHandler = nullptr;
    DestroyWindow(screen);
    return gOutcome;
  });
}

// Waits until a key has opened something: a popup menu, or a dialog with
// the keyboard focus inside it.
bool SomethingOpened() {
  return AutomationWaitUntil([] {
    if (AutomationWaitForPopupMenu(0)) return true;
    HWND dialog = dlgtest::WaitForDialogWindow(0);
    return dialog && (GetFocus() == dialog || IsChild(dialog, GetFocus()));
  });
}

TEST(ModalKeyPress, WhatAKeyOpensGetsNothingMoreOfItsPress) {
  struct Case {
    const char* what;
    std::vector<KeyEvent> before;  // handed over at once
    std::vector<KeyEvent> after;   // once the menu or dialog is open
    INT_PTR result;
    const wchar_t* text;
  };
  const KeyEvent escape[] = {Down(VK_ESCAPE, 27), Up(VK_ESCAPE)};
  const Case cases[] = {
      {"a menu gets neither the character nor the repeat of the key that opened it",
       {Down('M', L'm'), Repeat('M', L'm')}, {Repeat('M', L'm'), Up('M'), escape[0], escape[1]}, 0, nullptr},
      {"a key pressed after it, even typed ahead, chooses in the menu",
       {Down('M', L'm'), Down('K', L'k'), Up('K'), Up('M')}, {}, 518, nullptr},
      {"a character handed over late for the opening key is not a mnemonic",
       {Down('M', 0)}, {{VK_PACKET, true, false, L'm', 1}, {VK_PACKET, false, false, 0, 2}, Up('M'), escape[0], escape[1]},
       0, nullptr},
      {"a character composed with no key of its own is",
       {Down('M', 0), Up('M')}, {Down(VK_PACKET, L'k'), Up(VK_PACKET)}, 518, nullptr},
      {"a dialog's edit gets only the keys pressed after the one that opened it",
       {Down('C', L'c'), Repeat('C', L'c')}, {Repeat('C', L'c'), Up('C'), Down('X', L'x'), Up('X'), escape[0], escape[1]},
       IDCANCEL, L"x"},
      {"keys typed ahead, before the dialog the key opens is up, are typed into it",
       {Down('C', L'c'), Up('C'), Down('X', L'x'), Up('X'), Down('Y', L'y'), Up('Y')}, {escape[0], escape[1]},
       IDCANCEL, L"xy"},
      {"a held Enter does not answer the box it opened; Escape pressed after it does",
       {Down(VK_RETURN, L'\r'), Repeat(VK_RETURN, L'\r')}, {Repeat(VK_RETURN, L'\r'), Up(VK_RETURN), escape[0], escape[1]},
       IDCANCEL, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto outcome = ScreenOpeningOnKeys();
    ASSERT_TRUE(AutomationWaitUntil([] { return GetFocus() != nullptr; }));
    std::vector<uint64_t> presses;
    auto hand = [&](const std::vector<KeyEvent>& keys) {
      for (const KeyEvent& k : keys) {
        const uint64_t of = k.lateOf ? presses[presses.size() - static_cast<size_t>(k.lateOf)] : 0;
        presses.push_back(plat::input::Key(k.vk, k.down, k.repeat, k.ch, false, of));
      }
    };
    hand(c.before);
    if (!c.after.empty()) {
      EXPECT_TRUE(SomethingOpened());
      hand(c.after);
    }
    // Whatever is left open is closed: the thread ends either way.
    for (int i = 0; i < 3 && outcome.wait_for(std::chrono::seconds(5)) != std::future_status::ready; ++i)
      AutomationKey(VK_ESCAPE, 27);
    ASSERT_EQ(outcome.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const Outcome o = outcome.get();
    EXPECT_EQ(o.result, c.result);
    if (c.text) {
      EXPECT_EQ(o.text, c.text);
    }
  }
}

// A box that something other than a key press opens (here a reader's
// message sent from another thread, served just after a key-down was
// handled) takes every key as it comes: the character of that key, queued
// behind its key-down, still reaches the window it was typed into.
TEST(ModalKeyPress, ABoxOpenedByAnotherThreadLosesNoCharacterTypedJustBefore) {
  auto outcome = dlgtest::OnThread([] {
    RegisterTestClass();
    HWND screen = TopLevel(L"Screen");
    SetFocus(screen);
    bool ended = false;
    std::wstring typed;
    std::thread reader;
    gOutcome = Outcome{};
    gHandler = [&](HWND h, UINT msg, WPARAM wParam, LPARAM, LRESULT* r) {
      if (h != screen) return false;
      if (msg == WM_CHAR) typed += static_cast<wchar_t>(wParam);
      if (msg == WM_KEYDOWN && wParam == 'T') {
        // The reader's message is waiting before this key-down is done, so
        // it is served before the key's character is taken.
        reader = std::thread([screen] { SendMessageW(screen, WM_APP, 0, 0); });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
      if (msg != WM_APP) return false;
      gOutcome.result = DialogBoxParamW(nullptr, L"COMMENT", screen, EndingProc, 0);
      ended = true;
      *r = 0;
      return true;
    };
    PumpUntil([&] { return ended; }, 10000);
    if (reader.joinable()) reader.join();
    gHandler = nullptr;
    DestroyWindow(screen);
    gOutcome.text += L"|" + typed;
    return gOutcome;
  });
  ASSERT_TRUE(AutomationWaitUntil([] { return GetFocus() != nullptr; }));
  plat::input::Key('T', true, false, L't');
  plat::input::Key('T', false, false, 0);
  EXPECT_TRUE(SomethingOpened());
  for (int i = 0; i < 3 && outcome.wait_for(std::chrono::seconds(i ? 5 : 0)) != std::future_status::ready; ++i)
    AutomationKey(VK_ESCAPE, 27);
  ASSERT_EQ(outcome.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  const Outcome o = outcome.get();
  EXPECT_EQ(o.result, IDCANCEL);
  EXPECT_EQ(o.text, L"|t") << "the dialog's edit, then what the screen was typed";
}

}  // namespace
