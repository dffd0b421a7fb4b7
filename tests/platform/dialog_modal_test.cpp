// While a modal dialog is open, its thread still handles what other
// threads send it and the timers of its other windows; the owner is
// disabled meanwhile.
#include <atomic>
#include <thread>

#include "user_test_support.h"

using namespace usertest;

namespace {

HWND gDialog = nullptr;

INT_PTR CALLBACK HoldProc(HWND dlg, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    gDialog = dlg;
    return TRUE;
  }
  return FALSE;
}

TEST(DialogModal, HandlesCrossThreadSendsAndTimersWhileOpen) {
  RegisterTestClass();
  HWND frame = TopLevel(L"Frame");
  std::atomic<int> ticks{0};
  std::atomic<bool> sentHandled{false};
  bool ownerDisabledInside = false;
  gHandler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (h != frame) return false;
    if (msg == WM_APP) {
      sentHandled = true;
      ownerDisabledInside = !IsWindowEnabled(frame);
      *r = 42;
      return true;
    }
    if (msg == WM_TIMER) {
      if (++ticks >= 3 && sentHandled && gDialog) EndDialog(gDialog, 9);
      *r = 0;
      return true;
    }
    return false;
  };
  SetTimer(frame, 1, 20, nullptr);
  LRESULT reply = 0;
  std::thread sender([&] {
    while (!gDialog) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    reply = SendMessageW(frame, WM_APP, 0, 0);
  });
  INT_PTR result = DialogBoxParamW(nullptr, L"MESSAGEOKCANCEL", frame, HoldProc, 0);
  sender.join();
  gHandler = nullptr;
  EXPECT_EQ(result, 9);
  EXPECT_EQ(reply, 42);
  EXPECT_TRUE(ownerDisabledInside);
  EXPECT_GE(ticks.load(), 3);
  EXPECT_TRUE(IsWindowEnabled(frame));
  EXPECT_FALSE(IsWindow(gDialog));
}

// Ending the dialog inside WM_INITDIALOG never shows it.
// A window of the disabled owner taking the focus (a watchdog's notice
// does) activates the owner, but the dialog stays above it, where a click
// still reaches it.
TEST(DialogModal, StaysAboveItsOwnerWhenAWindowOfTheOwnerTakesTheFocus) {
  RegisterTestClass();
  HWND frame = TopLevel(L"Frame");
  HWND screen = Child(frame, 5, RECT{0, 0, 200, 100});
  HWND other = TopLevel(L"Other");  // active, so the focus change activates the frame
  bool dialogOnTop = false;
  gHandler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (h != frame || msg != WM_TIMER || !gDialog) return false;
    KillTimer(frame, 1);
    SetActiveWindow(other);
    SetFocus(screen);
    dialogOnTop = GetTopWindow(nullptr) == gDialog && GetWindow(gDialog, GW_HWNDNEXT) == frame;
    EndDialog(gDialog, 1);
    *r = 0;
    return true;
  };
  SetTimer(frame, 1, 20, nullptr);
  gDialog = nullptr;
  DialogBoxParamW(nullptr, L"MESSAGEOKCANCEL", frame, HoldProc, 0);
  gHandler = nullptr;
  EXPECT_TRUE(dialogOnTop);
}

TEST(DialogModal, EndedDuringInitialisationReturnsAtOnce) {
  auto proc = [](HWND dlg, UINT msg, WPARAM, LPARAM lParam) -> INT_PTR {
    if (msg == WM_INITDIALOG) {
      EndDialog(dlg, lParam);
      return TRUE;
    }
    return FALSE;
  };
  EXPECT_EQ(DialogBoxParamW(nullptr, L"MESSAGEOK", nullptr, proc, 5), 5);
}

}  // namespace
