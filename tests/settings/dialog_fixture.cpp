/*
 * Implements the DialogTest steps. Prepare makes a temporary root and sets globals, fonts, pens
 * and the settings file in the same order as a program start. Open runs a dialog's Run function on
 * an async thread over a popup window of the frame's size, and returns once automation sees the
 * dialog. Close and OKRefused press a button and then wait on the future holding Run's result.
 * TearDown cancels a dialog that is still open and removes the root. FileText reads the settings
 * file through the root. FileLineOf and ExpectFileChange find a setting's line by matching its
 * address in the settings body, one line past its index because of the version line.
 */
#include "dialog_fixture.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/app_globals.h"
#include "app/frame.h"
#include "common/helpers.h"
#include "common/product.h"
#include "displays/displays.h"
#include "instruments/ri61/ri61.h"
#include "map/map_services.h"
#include "message_box_recorder.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_lines.h"
#include "setting_defaults.h"

namespace {

LRESULT CALLBACK StandInProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A window where the frame would be, so the dialogs place themselves over
// it as they do over the program's frame.
HWND CreateFrameStandIn() {
  // The window class is registered only once per process; later calls reuse it.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = StandInProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"FrameStandInWnd";
    RegisterClassW(&wc);
    registered = true;
  }
  // Its position and size come from the gWindow globals that ComputeFrameGeometry sets in Prepare.
  HWND frame = CreateWindowExW(0, L"FrameStandInWnd", L"Zozoz", WS_POPUP | WS_CAPTION | WS_VISIBLE, gWindowLeft,
                               gWindowTop, gWindowWidth, gWindowHeight, nullptr, nullptr, nullptr, nullptr);
  UpdateWindow(frame);
  return frame;
}

std::string HostPath(const WCHAR* path) {
  std::string out = getenv("ZOZOZ_ROOT");
  out += "/C/";
  // Skips the first three characters, the drive and its backslash, and casts each wide character
  // to char: C:\DATA\X becomes <root>/C/DATA/X.
  for (const WCHAR* c = path + 3; *c; ++c) out += *c == L'\\' ? '/' : static_cast<char>(*c);
  return out;
}

}  // namespace

std::wstring Shown(const char* format, double value) {
  char text[64];
  snprintf(text, sizeof text, format, value);
  // Widened one byte per character, so this matches only ASCII output.
  return std::wstring(text, text + strlen(text));
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

void DialogTest::TearDown() {
  // A dialog still showing gets Cancel, so Run returns. Otherwise the future's destructor, which
  // blocks for an async task, would wait on an open dialog.
  if (result_.valid() && result_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    AutomationPressButton(dialog_, IDCANCEL);
    result_.wait_for(std::chrono::seconds(5));
  }
  // Empty when Prepare never ran; then nothing is removed.
  if (!root_.empty()) std::filesystem::remove_all(root_);
}

void DialogTest::Prepare(int product, int navEdition, const char* screen) {
  InstallMessageBoxRecorder();
  ClearRecordedBoxes();
  RestoreSettingDefaults();
  char pattern[] = "/tmp/zozoz_dialogs_XXXXXX";
  root_ = mkdtemp(pattern);
  setenv("ZOZOZ_ROOT", root_.c_str(), 1);
  setenv("ZOZOZ_SCREEN", screen, 1);
  gProduct = product;
  gNavEdition = navEdition;
  int width = 0, height = 0;
  sscanf(screen, "%dx%d", &width, &height);
  // Portrait when the width is at most the height less 38: 1280x800 is landscape, 600x1024 is
  // portrait.
  gPortraitLayout = width > height - 38 ? 0 : 1;
  ComputeFrameGeometry(width, height);
  gScreenWidth = gWindowWidth;
  // The screen height excludes the caption bar.
  gScreenHeight = gWindowHeight - GetSystemMetrics(SM_CYCAPTION);
  // A logging-screen layout, as the frame lays it out before a run.
  gCurve1PlotHeight = 200;
  gCurve2PlotHeight = 98;
  gBarHeight = 150;
  gSpeedBarWidth = 300;
  gMapWindowWidth = 500;

  CreateDirectoryW(L"C:\\ProgramData", nullptr);
  CreateDirectoryW(L"C:\\ProgramData\\Virada", nullptr);
  WCHAR folder[SETTINGS_PATH_CHARS + 1];
  GetSettingsFilePath(folder);
  *wcsrchr(folder, L'\\') = 0;
  CreateDirectoryW(folder, nullptr);

  // Product defaults come before the file's values, and the product overrides and derived scales
  // after them.
  ApplyProductDefaults();
  LoadSaveSettings(SETTINGS_LOAD);
  ApplyProductOverrides();
  ComputeReadingsPerRecord();
  InitDisplayScales();
  LoadSaveSettings(SETTINGS_LOAD);  // as the logging screen's creation does
  CreateStandardPens();
  CreateChannelPens(0);
  // The italic notes of the RI38-4 and CS-21 display dialogs, as the frame
  // makes their font.
  if (!gFont18Italic) gFont18Italic = CreateFontW(18, 0, 0, 0, 400, 1, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
  // The settings file must exist with text after Prepare, since FileText and ExpectFileChange
  // compare against it.
  ASSERT_FALSE(FileText().empty());
}

HWND DialogTest::Open(INT_PTR (*run)(HWND owner)) {
  // The owner window is created on the dialog's own thread, because a window's messages go to the
  // thread that made it. It is destroyed once Run returns.
  result_ = std::async(std::launch::async, [run] {
    HWND frame = CreateFrameStandIn();
    INT_PTR result = run(frame);
    DestroyWindow(frame);
    return result;
  });
  dialog_ = AutomationWaitForDialog();
  return dialog_;
}

INT_PTR DialogTest::Close(int button) {
  EXPECT_TRUE(Press(button));
  // After 10 seconds the test fails and -1 stands in for the result.
  if (result_.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the dialog did not close";
    return -1;
  }
  return result_.get();
}

std::wstring DialogTest::OKRefused() {
  // The count is taken before pressing, so only a box shown after OK counts as the refusal. A 50
  // ms wait that ends in timeout shows the dialog stayed open.
  int boxes = gRecordedBoxCount.load();
  EXPECT_TRUE(Press(IDOK));
  EXPECT_TRUE(AutomationWaitUntil([&] { return gRecordedBoxCount.load() > boxes; })) << "no message";
  EXPECT_EQ(result_.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout) << "the dialog closed";
  return gRecordedBoxText;
}

std::string DialogTest::FileText() {
  WCHAR path[SETTINGS_PATH_CHARS + 1];
  GetSettingsFilePath(path);
  std::ifstream in(HostPath(path), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int DialogTest::FileLineOf(const void* setting) {
  int count = 0;
  const SettingLine* body = GetSettingsBody(&count);
  for (int i = 0; i < count; i++) {
    if (body[i].value == setting) return i + 2;
  }
  return 0;
}

void DialogTest::ExpectFileChange(const std::string& before, const std::string& after,
                                  const std::vector<std::pair<const void*, std::string>>& changed) {
  std::vector<std::string> expected = SplitLines(before);
  int count = 0;
  const SettingLine* body = GetSettingsBody(&count);
  for (const auto& change : changed) {
    bool found = false;
    for (int i = 0; i < count; i++) {
      if (body[i].value != change.first) continue;
      // Index i+1 is line i+2. The "\r" is kept because SplitLines splits only on '\n'.
      expected[i + 1] = change.second + "\r";
      found = true;
    }
    EXPECT_TRUE(found) << "no line holds " << change.second;
  }
  std::vector<std::string> lines = SplitLines(after);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); i++) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}
