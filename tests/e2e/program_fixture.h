// Starts a real product build headless on a chosen virtual screen, with its
// own empty program-data folder, and ends it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <automation.h>
#include <automation_dialogs.h>
#include <automation_draw.h>
#include <filesystem>
#include <string>

#include "common/product.h"
#include "fresh_start.h"

class ProgramTest : public ::testing::Test {
 protected:
  // Before the test sets what its run needs.
  void SetUp() override { PrepareFreshProgramStart(); }
  void TearDown() override {
    // Also a program that ended by itself: its thread is joined.
    AutomationStopProgram();
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  // Sets the screen, product and edition, then starts the program and finds
  // its frame window.
  void Start(const char* screen, int product = PRODUCT_RI61DI2, int navEdition = 0) {
    char tmpl[] = "/tmp/zozoz-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    setenv("ZOZOZ_SCREEN", screen, 1);
    std::filesystem::create_directories(root_ + "/C");
    PrepareRoot();
    gProduct = product;
    gNavEdition = navEdition;
    ASSERT_TRUE(AutomationStartProgram());
    frame_ = AutomationFindWindow(L"Zozoz", nullptr);
    ASSERT_NE(frame_, nullptr);
  }

  // What a test puts under the program's root before the start.
  virtual void PrepareRoot() {}

  // Waits until the start screen shows a text containing part.
  bool ShowsText(const std::wstring& part, plat::DrawnText* found = nullptr) {
    plat::DrawnText text;
    bool shown = AutomationWaitUntil([&] { return plat::FindWindowText(frame_, part, &text); });
    if (shown && found) *found = text;
    return shown;
  }

  // The dialog the program shows now, and the template it was made from.
  HWND WaitForDialog(std::wstring* templateName = nullptr) {
    HWND dialog = AutomationWaitForDialog();
    if (dialog && templateName) *templateName = AutomationDialogTemplate(dialog);
    return dialog;
  }

  // The character a key types on a plain keyboard, without Shift.
  static wchar_t TypedChar(UINT key) {
    if (key >= 'A' && key <= 'Z') return static_cast<wchar_t>(key - 'A' + 'a');
    if ((key >= '0' && key <= '9') || key == VK_SPACE) return static_cast<wchar_t>(key);
    if (key == VK_RETURN) return L'\r';
    if (key == VK_TAB) return L'\t';
    if (key == VK_ESCAPE) return 27;
    return 0;
  }
  // A key pressed as the keyboard sends it, with its character; held, it
  // repeats once before it goes up.
  static bool PressKey(UINT key, bool held = false) {
    return AutomationKeyEvent(key, true, false, TypedChar(key)) &&
           (!held || AutomationKeyEvent(key, true, true, TypedChar(key))) && AutomationKeyEvent(key, false);
  }
  // Nothing was typed into the dialog: no edit of it changed by a key.
  static bool NothingTyped(HWND dialog) {
    for (const AutomationControl& c : AutomationReadDialog(dialog))
      if (c.className == L"Edit" && SendMessageW(c.hwnd, EM_GETMODIFY, 0, 0)) return false;
    return true;
  }

  bool DialogGone() {
    return AutomationWaitUntil([] { return AutomationFindWindow(L"#32770", nullptr) == nullptr; });
  }

  // The one settings file of the program-data folder, empty when none.
  std::string SettingsFile() {
    std::filesystem::path folder = root_ + "/C/ProgramData/Virada";
    if (!std::filesystem::exists(folder)) return {};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() == ".INI") return entry.path().string();
    }
    return {};
  }

  std::string root_;
  HWND frame_ = nullptr;
};
