// Popup menus from the resource tables: chosen with the mouse or the
// keyboard, the command is returned (TPM_RETURNCMD) or posted to the owner.
#include "automation_dialogs.h"
#include "dialog_test_helpers.h"

using namespace usertest;

namespace {

TEST(MenuPopup, ResourceMenuHasItsSubmenuAndItems) {
  HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(493));
  ASSERT_NE(menu, nullptr);
  HMENU sub = GetSubMenu(menu, 0);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(GetMenuItemID(sub, 0), 509u);
  EXPECT_EQ(GetMenuItemID(sub, 3), 0u);  // a separator
  EXPECT_EQ(GetMenuItemCount(sub), 15);
  EXPECT_EQ(LoadMenuW(nullptr, L"NOSUCHMENU"), nullptr);
  // The program destroys the submenu, then the menu.
  EXPECT_TRUE(DestroyMenu(sub));
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_FALSE(IsMenu(menu));
}

// Opened low on the screen, a menu moves up to keep clear of the taskbar.
TEST(MenuPopup, ChosenThroughAutomationReturnsItsCommand) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  for (int y : {200, 700}) {
    SCOPED_TRACE(y);
    auto chosen = dlgtest::OnThread([y] {
      HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(493));
      int id = TrackPopupMenuEx(GetSubMenu(menu, 0), TPM_RETURNCMD, 300, y, nullptr, nullptr);
      DestroyMenu(menu);
      return id;
    });
    HWND popup = AutomationWaitForPopupMenu();
    ASSERT_NE(popup, nullptr);
    auto items = AutomationReadPopupMenu(popup);
    ASSERT_EQ(items.size(), 15u);
    EXPECT_EQ(items[1].text, L"Sc&ale Readings");
    const RECT box = AutomationWindowRect(popup);
    EXPECT_EQ(box.left, 300);
    if (y == 200) {
      EXPECT_EQ(box.top, 200);
    } else {
      EXPECT_EQ(box.bottom, work.bottom);
    }
    EXPECT_TRUE(AutomationChoosePopupMenuItem(512));
    ASSERT_EQ(chosen.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(chosen.get(), 512);
  }
}

TEST(MenuPopup, WithoutReturnCommandTheChoiceArrivesAsACommandMessage) {
  struct Outcome {
    BOOL tracked;
    int command;
  };
  auto outcome = dlgtest::OnThread([] {
    RegisterTestClass();
    HWND frame = TopLevel(L"Frame");
    HWND screen = Child(frame, 7, {0, 0, 300, 200});
    int command = 0;
    gHandler = [&](HWND h, UINT msg, WPARAM wParam, LPARAM, LRESULT* r) {
      if (h != screen || msg != WM_COMMAND) return false;
      command = LOWORD(wParam);
      *r = 0;
      return true;
    };
    HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(493));
    BOOL tracked = TrackPopupMenuEx(GetSubMenu(menu, 0), 0, 190, 120, screen, nullptr);
    DestroyMenu(menu);
    PumpUntil([&] { return command != 0; }, 3000);
    gHandler = nullptr;
    DestroyWindow(frame);  // before its thread ends: no other thread can
    return Outcome{tracked, command};
  });
  ASSERT_NE(AutomationWaitForPopupMenu(), nullptr);
  // The keyboard: Down moves to the first item, again to the second; Enter chooses.
  AutomationKey(VK_DOWN);
  AutomationKey(VK_DOWN);
  AutomationKey(VK_RETURN, L'\r');
  ASSERT_EQ(outcome.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  Outcome o = outcome.get();
  EXPECT_TRUE(o.tracked);
  EXPECT_EQ(o.command, 505);
}

TEST(MenuPopup, EscapeAndAClickOutsideChooseNothing) {
  for (bool escape : {true, false}) {
    auto chosen = dlgtest::OnThread([] {
      RegisterTestClass();
      HWND frame = TopLevel(L"Frame");  // has the keyboard focus, as the logging screen does
      HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(491));
      int id = TrackPopupMenuEx(GetSubMenu(menu, 0), TPM_RETURNCMD, 100, 100, frame, nullptr);
      DestroyWindow(frame);
      DestroyMenu(menu);
      return id;
    });
    ASSERT_NE(AutomationWaitForPopupMenu(), nullptr);
    if (escape)
      AutomationKey(VK_ESCAPE);
    else
      AutomationClickScreen(900, 700);
    ASSERT_EQ(chosen.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(chosen.get(), 0) << (escape ? "escape" : "click outside");
  }
}

}  // namespace
