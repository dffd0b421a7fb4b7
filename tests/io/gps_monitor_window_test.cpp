// The GPS monitor window on a frame of its own: its controls, the keys that
// move the highlight and run the buttons, the lines it lists, and the way
// back to the menu.
#include "io/gps_monitor_window.h"

#include <automation_draw.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "gps_monitor_list.h"
#include "io/gps_monitor_frame_services.h"
#include "io/serial_ports.h"
#include "screen_pump.h"
#include "settings/settings.h"

namespace {

const int kWidth = 1280;
const int kHeight = 771;

class MonitorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = MakeTestWindow(L"MonitorTestFrame", DefWindowProcW);
    ASSERT_NE(frame_, nullptr);
    MoveWindow(frame_, 0, 0, kWidth, kHeight, FALSE);  // the monitor shows whole, as on the program's frame
    gFrameWnd = frame_;
    gScreenWidth = kWidth;
    gScreenHeight = kHeight;
    for (HWND& button : gMenuButtons)
      button = CreateWindowExW(0, L"BUTTON", L"menu", WS_CHILD, 0, 0, 10, 10, frame_, nullptr, nullptr, nullptr);
    // A monitor opened fresh: running, "&Pause" highlighted.
    gGPSMonitorRunning = 1;
    gGPSMonitorPaused = 0;
    gGPSMonitorFocus = GPS_MONITOR_PAUSE;
    ASSERT_EQ(RegisterMonitorGPSClass(nullptr), 0);
    gMonitorGPSWnd = CreateWindowExW(0, L"MonitorGPSWnd", L"Monitor GPS", WS_CHILD, 0, 0, kWidth, kHeight, frame_,
                                     reinterpret_cast<HMENU>(780), nullptr, nullptr);
    ASSERT_NE(gMonitorGPSWnd, nullptr);
    gGPSEnabled = 1;
    gScreenMode = SCREEN_GPS_MONITOR;
    ShowWindow(gMonitorGPSWnd, SW_SHOW);
  }
  void TearDown() override {
    DestroyWindow(frame_);  // and the monitor and buttons on it
    UnregisterClassW(L"MonitorGPSWnd", nullptr);
    gMonitorGPSWnd = gFrameWnd = nullptr;
    gScreenMode = SCREEN_MENU;
    // A monitor opened later in this process (the program's) starts as a
    // new process would: running, with the full list.
    gGPSMonitorRunning = 1;
    gGPSMonitorPaused = 0;
    gGPSMonitorFocus = GPS_MONITOR_PAUSE;
    gGPSMonitorListLimit = listLimit_;
  }

  const int listLimit_ = gGPSMonitorListLimit;

  static void Key(WPARAM key) { SendMessageW(gMonitorGPSWnd, WM_KEYDOWN, key, 0); }

  static bool IsDefault(int button) {
    return (GetWindowLongW(gGPSMonitorButtons[button], GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  }

  HWND frame_ = nullptr;
};

TEST_F(MonitorWindow, ControlsSitWhereTheOperatorExpectsThem) {
  struct Row {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    RECT rect;
    bool visible;
  } const rows[] = {
      {750, L"button", L"&Go", {kWidth / 2 - 274, kHeight - 80, kWidth / 2 - 94, kHeight - 15}, false},
      {751, L"button", L"&Pause", {kWidth / 2 - 274, kHeight - 80, kWidth / 2 - 94, kHeight - 15}, true},
      {752, L"button", L"&Send", {kWidth / 2 - 90, kHeight - 80, kWidth / 2 + 90, kHeight - 15}, true},
      {753, L"button", L"E&xit", {kWidth / 2 + 94, kHeight - 80, kWidth / 2 + 274, kHeight - 15}, true},
      {760, L"listbox", nullptr, {10, 10, kWidth - 20, kHeight - 130}, true},
      {770, L"edit", L"$PASHS,NME,SAT,A,ON", {190, kHeight - 122, kWidth - 20, kHeight - 94}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    HWND control = GetDlgItem(gMonitorGPSWnd, row.id);
    ASSERT_NE(control, nullptr);
    WCHAR name[32];
    GetClassNameW(control, name, 32);
    EXPECT_EQ(wcscasecmp(name, row.className), 0) << name;
    if (row.text != nullptr) {
      WCHAR text[64];
      GetWindowTextW(control, text, 64);
      EXPECT_STREQ(text, row.text);
    }
    RECT rect;
    GetWindowRect(control, &rect);
    ScreenToClient(gMonitorGPSWnd, reinterpret_cast<POINT*>(&rect.left));
    ScreenToClient(gMonitorGPSWnd, reinterpret_cast<POINT*>(&rect.right));
    EXPECT_EQ(rect.left, row.rect.left);
    EXPECT_EQ(rect.top, row.rect.top);
    EXPECT_EQ(rect.right, row.rect.right);
    EXPECT_EQ(rect.bottom, row.rect.bottom);
    EXPECT_EQ(IsWindowVisible(control) != 0, row.visible);
    EXPECT_EQ(IsWindowEnabled(control) != 0, row.visible);
  }
  EXPECT_TRUE(IsDefault(GPS_MONITOR_PAUSE));
  UpdateWindow(gMonitorGPSWnd);
  plat::DrawnText hint;
  ASSERT_TRUE(plat::FindWindowText(gMonitorGPSWnd, L"Enter Command Text", &hint));
  EXPECT_EQ(hint.rect.left, 10);
  EXPECT_EQ(hint.rect.top, kHeight - 120);
}

TEST_F(MonitorWindow, FocusKeysSkipTheHiddenButtonOfThePair) {
  // From "&Pause" while running; 'P' and 'G' move the highlight only off the
  // button they hide.
  struct Step {
    WPARAM key;
    int focus;
  } const steps[] = {
      {VK_TAB, 2},  {VK_TAB, 3}, {VK_TAB, 1},  {VK_LEFT, 3},  {VK_LEFT, 2}, {VK_UP, 1},
      {VK_DOWN, 2}, {'P', 2},    {VK_LEFT, 0}, {VK_RIGHT, 2}, {VK_TAB, 3},  {VK_DOWN, 0},
      {VK_UP, 3},   {VK_UP, 2},  {VK_LEFT, 0}, {'G', 1},      {VK_UP, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << step.key << " to " << step.focus);
    Key(step.key);
    EXPECT_EQ(gGPSMonitorFocus, step.focus);
    for (int b = 0; b < GPS_MONITOR_BUTTONS; ++b) EXPECT_EQ(IsDefault(b), b == step.focus) << b;
  }
  EXPECT_EQ(gGPSMonitorPaused, 0);  // moving the highlight runs nothing
}

TEST_F(MonitorWindow, PauseAndGoTakeTurnsInOnePlace) {
  Key('P');
  EXPECT_EQ(gGPSMonitorPaused, 1);
  EXPECT_EQ(gGPSMonitorRunning, 0);
  EXPECT_TRUE(IsWindowVisible(gGPSMonitorButtons[GPS_MONITOR_GO]) &&
              IsWindowEnabled(gGPSMonitorButtons[GPS_MONITOR_GO]));
  EXPECT_FALSE(IsWindowVisible(gGPSMonitorButtons[GPS_MONITOR_PAUSE]) ||
               IsWindowEnabled(gGPSMonitorButtons[GPS_MONITOR_PAUSE]));
  EXPECT_TRUE(IsDefault(GPS_MONITOR_GO));
  Key(VK_RETURN);  // runs the highlighted "&Go"
  EXPECT_EQ(gGPSMonitorPaused, 0);
  EXPECT_EQ(gGPSMonitorRunning, 1);
  EXPECT_TRUE(IsWindowVisible(gGPSMonitorButtons[GPS_MONITOR_PAUSE]));
  EXPECT_FALSE(IsWindowVisible(gGPSMonitorButtons[GPS_MONITOR_GO]));
  EXPECT_TRUE(IsDefault(GPS_MONITOR_PAUSE));
  // A click arrives as the button's command.
  SendMessageW(gMonitorGPSWnd, WM_COMMAND, MAKEWPARAM(751, BN_CLICKED),
               reinterpret_cast<LPARAM>(gGPSMonitorButtons[GPS_MONITOR_PAUSE]));
  EXPECT_EQ(gGPSMonitorPaused, 1);
  // Outside the monitor its keys do nothing.
  gScreenMode = SCREEN_MENU;
  Key('G');
  EXPECT_EQ(gGPSMonitorPaused, 1);
}

TEST_F(MonitorWindow, ListsQueuedLinesInOrderAndKeepsTheNewestInView) {
  gGPSMonitorListLimit = 5;
  for (int i = 0; i < 8; ++i) QueueMonitorLine(("$GPGGA," + std::to_string(i)).c_str());
  QueueMonitorLine("NO DATA");
  ASSERT_TRUE(PumpUntil([] { return MonitorListLines().size() == 5; }, 2000));
  PumpFor(50);
  std::vector<std::wstring> expected = {L"$GPGGA,4", L"$GPGGA,5", L"$GPGGA,6", L"$GPGGA,7", L"NO DATA"};
  EXPECT_EQ(MonitorListLines(), expected);
  RECT list;
  GetClientRect(gGPSMonitorList, &list);
  int perPage = static_cast<int>(list.bottom / SendMessageW(gGPSMonitorList, LB_GETITEMHEIGHT, 0, 0));
  int top = static_cast<int>(SendMessageW(gGPSMonitorList, LB_GETTOPINDEX, 0, 0));
  EXPECT_GE(top + perPage, 5);  // the newest line is visible

  // With GPS input off, nothing new is listed.
  gGPSEnabled = 0;
  QueueMonitorLine("$GPVTG,late");
  PumpFor(100);
  EXPECT_EQ(MonitorListLines().size(), 5u);
}

TEST_F(MonitorWindow, ExitGivesTheScreenBackToTheMenuReadyForTheNextVisit) {
  Key('P');
  Key('X');
  EXPECT_EQ(gScreenMode, SCREEN_MENU);
  EXPECT_FALSE(IsWindowVisible(gMonitorGPSWnd));
  for (HWND button : gMenuButtons) EXPECT_TRUE(IsWindowVisible(button));
  EXPECT_EQ(GetFocus(), gFrameWnd);
  // The next visit's reader starts reading, and the buttons say so.
  EXPECT_EQ(gGPSMonitorPaused, 0);
  EXPECT_TRUE(GetWindowLongW(gGPSMonitorButtons[GPS_MONITOR_PAUSE], GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(gGPSPort, INVALID_HANDLE_VALUE);
}

}  // namespace
