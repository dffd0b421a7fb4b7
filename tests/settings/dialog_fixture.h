// Driving a setup dialog as the operator would: the product's settings as
// the frame sets them up at start (defaults, settings file, display scales),
// a frame-sized owner window on a screen of a given size, the dialog on a
// thread of its own, and the automation calls that read, type and press.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <automation.h>
#include <automation_dialogs.h>

#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

class DialogTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Sets the screen, product and edition up as a program start would and
  // writes the settings file of its defaults.
  void Prepare(int product, int navEdition = 0, const char* screen = "1280x800");

  // Opens a dialog through its Run function on a thread of its own, over a
  // window of the frame's size, and waits until it shows.
  HWND Open(INT_PTR (*run)(HWND owner));
  // Presses a button and waits until the dialog has closed; its result.
  INT_PTR Close(int button);
  // Presses OK on an entry that must be refused: the dialog stays open and
  // the operator is told. Returns the message's text.
  std::wstring OKRefused();

  AutomationControl Control(int id) { return AutomationReadControl(dialog_, id); }
  std::wstring Text(int id) { return Control(id).text; }
  bool Type(int id, const wchar_t* text) { return AutomationSetText(dialog_, id, text); }
  bool Choose(int id, int index) { return AutomationChooseItem(dialog_, id, index); }
  bool Press(int id) { return AutomationPressButton(dialog_, id); }

  // The settings file's text now.
  std::string FileText();
  // The line of the settings file that holds a setting (1 = version line).
  static int FileLineOf(const void* setting);
  // Every line of after equals before, except the lines of the settings
  // named, which hold the texts given.
  static void ExpectFileChange(const std::string& before, const std::string& after,
                               const std::vector<std::pair<const void*, std::string>>& changed);

  HWND dialog_ = nullptr;
  std::string root_;
  std::future<INT_PTR> result_;
};

// 8-bit printf formatting widened, as the dialogs show numbers.
std::wstring Shown(const char* format, double value);
std::vector<std::string> SplitLines(const std::string& text);
