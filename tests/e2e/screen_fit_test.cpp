// Every product on each screen the program supports and on two below its
// layouts' minimum: the frame inside the screen's work area (the screen less
// the taskbar), the main menu and the start screen inside the frame, and
// every dialog, opened the way the program opens it, inside the work area,
// with its controls inside it and apart and its closing buttons in reach.
// The program's windows are made on a thread of the test's own, as the
// program's start makes them, so that one process shows every product in
// turn. Pictures of the screens go to screen_fit_png/ in the build folder.
#include <gtest/gtest.h>

#include <automation.h>
#include <automation_dialogs.h>
#include <automation_draw.h>

#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "app/logscreen/logscreen.h"
#include "app/logscreen/layout.h"
#include "app/logscreen/neighbours.h"
#include "common/app_globals.h"
#include "common/product.h"
#include "instruments/ra31/ra31_family.h"
#include "io/gps_fix_projection.h"
#include "settings/settings.h"
#include "tests/support/screen_rects.h"

namespace {

// The thread the program's windows live on: it pumps their messages as the
// program's loop does, and runs what the test hands it. A frame's WM_QUIT
// ends only that product's run.
class UiThread {
 public:
  UiThread() {
    std::promise<DWORD> started;
    auto id = started.get_future();
    thread_ = std::thread([&started] {
      MSG m;
      PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists from here
      // Clicks and keys wait until this thread has handled them, so the
      // next act finds the focus where the handler left it.
      AutomationAdoptUiThread();
      started.set_value(GetCurrentThreadId());
      for (;;) {
        if (GetMessageW(&m, nullptr, 0, 0) <= 0) continue;
        if (!m.hwnd && m.message == kTask) {
          auto* task = reinterpret_cast<std::packaged_task<void()>*>(m.lParam);
          if (!task) {
            AutomationLeaveUiThread();
            break;
          }
          (*task)();
          delete task;
          continue;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
    });
    id_ = id.get();
  }
  ~UiThread() {
    PostThreadMessageW(id_, kTask, 0, 0);
    thread_.join();
  }
  // Runs fn on the thread; the future is ready once fn returned (fn may
  // hold a modal dialog open meanwhile).
  std::future<void> Start(std::function<void()> fn) {
    auto* task = new std::packaged_task<void()>(std::move(fn));
    std::future<void> done = task->get_future();
    PostThreadMessageW(id_, kTask, 0, reinterpret_cast<LPARAM>(task));
    return done;
  }
  void Run(std::function<void()> fn) { Start(std::move(fn)).wait(); }

 private:
  static constexpr UINT kTask = WM_APP + 1;
  std::thread thread_;
  DWORD id_ = 0;
};

// The alarm type's list in the RI61-RE2's alarm settings.
constexpr int kAlarmTypeList = 901;

struct ProductCase {
  int product;
  int navEdition;
  const char* name;
};

const ProductCase kProducts[] = {
    {PRODUCT_RI61DI2, 0, "ri61di2"}, {PRODUCT_RI61DI2, 1, "ri61di2nav"}, {PRODUCT_MG601, 0, "mg601"},
    {PRODUCT_RI61RE2, 0, "ri61re2"}, {PRODUCT_RA31, 0, "ra31"},          {PRODUCT_RI38, 0, "ri38"},
    {PRODUCT_DI34, 0, "di34"},       {PRODUCT_RI38VI2, 0, "ri38vi2"},    {PRODUCT_RI384, 0, "ri384"},
    {PRODUCT_CS21, 0, "cs21"},
};

// A class, text and id for the messages, as the operator would name it.
std::string ControlName(const AutomationControl& c) {
  std::ostringstream s;
  s << NarrowText(c.className) << " " << c.id << " \"" << NarrowText(c.text) << "\"";
  return s.str();
}

bool IsGroupBox(const AutomationControl& c) {
  return lstrcmpiW(c.className.c_str(), L"Button") == 0 && (c.style & 0xF) == BS_GROUPBOX;
}

class ScreenFitTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const char* build = getenv("ZOZOZ_BUILD_DIR");
    folder_ = std::string(build ? build : "/tmp") + "/screen_fit_png/" + GetParam();
    std::filesystem::create_directories(folder_);
    setenv("ZOZOZ_SCREEN", GetParam(), 1);
    AutomationChooseScreenAgain();
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work_, 0);
    ui_.Run([] { RegisterWindowClasses(nullptr); });
  }
  void TearDown() override {
    // A check that stopped the test may leave a dialog open, holding the
    // thread in its modal loop: close it, then the frame.
    for (int i = 0; i < 5; ++i) {
      HWND open = AutomationFindWindow(L"#32770", nullptr);
      if (!open) break;
      PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
      AutomationWaitDialogClosed(open, 2000);
    }
    if (gFrameWnd && IsWindow(gFrameWnd)) EndProduct();
    ui_.Run([] { AutomationForgetThreadClasses(); });
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  // The product's frame, made as the program's start makes it, with its own
  // empty program-data folder.
  void StartProduct(const ProductCase& p) {
    if (!root_.empty()) std::filesystem::remove_all(root_);
    char pattern[] = "/tmp/zozoz-fit-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    setenv("ZOZOZ_ROOT", root_.c_str(), 1);
    std::filesystem::create_directories(root_ + "/C");
    product_ = p;
    ui_.Run([p] {
      for (HWND& box : gChannelCheckBoxes) box = nullptr;
      for (HWND& box : gChannelCheckBoxes2) box = nullptr;
      gProduct = p.product;
      gNavEdition = p.navEdition;
      static wchar_t commandLine[1] = {0};
      CreateFrameWindow(nullptr, commandLine, SW_SHOWDEFAULT);
    });
    ASSERT_TRUE(gFrameWnd && IsWindow(gFrameWnd));
  }
  void EndProduct() {
    ui_.Run([] { DestroyWindow(gFrameWnd); });
  }

  // Pictures take most of the test's time: every screen of the first
  // product (which opens the dialogs all products share), every product's
  // on the two smallest screens, and any screen a check found at fault.
  void SavePicture(const std::string& name, int failuresBefore) {
    const std::string screen = GetParam();
    const bool wanted = product_.product == kProducts[0].product && product_.navEdition == kProducts[0].navEdition;
    if (!wanted && screen != "640x480" && screen != "600x1024" && Failures() == failuresBefore) return;
    EXPECT_TRUE(plat::SaveScreenPng((folder_ + "/" + product_.name + "_" + name + ".png").c_str()));
  }
  static int Failures() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  }

  // The frame in the work area; the menu buttons inside its client area,
  // apart, with room for their captions; the start screen's texts inside it
  // and clear of the buttons and of one another.
  void CheckStartScreen() {
    const RECT frame = AutomationWindowRect(gFrameWnd);
    EXPECT_TRUE(RectInside(frame, work_))
        << "the frame " << DescribeRect(frame) << " leaves the work area " << DescribeRect(work_);
    const RECT client = AutomationClientRect(gFrameWnd);
    std::vector<RECT> buttons;
    HDC dc = GetDC(gFrameWnd);
    for (HWND button : gMenuButtons) {
      const RECT r = AutomationWindowRect(button);
      const std::string name = NarrowText(AutomationWindowText(button));
      EXPECT_TRUE(RectInside(r, client)) << name << " " << DescribeRect(r) << " leaves the frame "
                                         << DescribeRect(client);
      for (const RECT& other : buttons) EXPECT_FALSE(RectsOverlap(r, other)) << name << " covers another button";
      buttons.push_back(r);
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
      std::wstring shown;
      for (wchar_t c : AutomationWindowText(button))
        if (c != L'&') shown += c;
      SIZE size{};
      GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
      EXPECT_LE(size.cx, r.right - r.left - 8) << name << " is cut at its sides";
      EXPECT_LE(size.cy, r.bottom - r.top - 4) << name << " is cut above and below";
    }
    ReleaseDC(gFrameWnd, dc);
    const std::vector<plat::DrawnText> texts = plat::GetWindowTexts(gFrameWnd);
    EXPECT_FALSE(texts.empty());
    const RECT frameClient{0, 0, client.right - client.left, client.bottom - client.top};
    for (size_t i = 0; i < texts.size(); ++i) {
      const plat::DrawnText& t = texts[i];
      const RECT onScreen{t.rect.left + client.left, t.rect.top + client.top, t.rect.right + client.left,
                          t.rect.bottom + client.top};
      const std::string name = "\"" + NarrowText(t.text) + "\" " + DescribeRect(t.rect);
      EXPECT_TRUE(RectInside(t.rect, frameClient)) << name << " leaves the frame";
      for (const RECT& b : buttons) EXPECT_FALSE(RectsOverlap(onScreen, b)) << name << " lies under a menu button";
      for (size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(RectsOverlap(t.rect, texts[j].rect))
            << name << " runs into \"" << NarrowText(texts[j].text) << "\" " << DescribeRect(texts[j].rect);
    }
  }

  // The dialog in the work area; each control inside its client area and
  // apart from the others (group boxes hold theirs); the buttons that close
  // it shown and enabled.
  void CheckDialog(HWND dialog, const std::string& where) {
    const RECT box = AutomationWindowRect(dialog);
    EXPECT_TRUE(RectInside(box, work_)) << where << ": the dialog " << DescribeRect(box) << " leaves the work area "
                                        << DescribeRect(work_);
    const RECT client = AutomationClientRect(dialog);
    std::vector<std::pair<AutomationControl, RECT>> shown;
    int closers = 0;
    for (const AutomationControl& c : AutomationReadDialog(dialog)) {
      if (!c.visible) continue;
      const RECT r = AutomationWindowRect(c.hwnd);
      if (r.right <= r.left || r.bottom <= r.top) continue;  // a placeholder
      EXPECT_TRUE(RectInside(r, client)) << where << ": " << ControlName(c) << " " << DescribeRect(r)
                                         << " leaves the dialog " << DescribeRect(client);
      if (c.id == IDOK || c.id == IDCANCEL || c.id == IDYES || c.id == IDNO) closers += c.enabled;
      if (IsGroupBox(c)) continue;
      for (const auto& [other, rect] : shown)
        EXPECT_FALSE(RectsOverlap(r, rect)) << where << ": " << ControlName(c) << " " << DescribeRect(r) << " covers "
                                            << ControlName(other) << " " << DescribeRect(rect);
      shown.push_back({c, r});
    }
    EXPECT_GT(closers, 0) << where << ": no button closes it";
  }

  // Waits for the dialog the last action opened (its template name when
  // given), checks it, saves a picture of the screen and closes it with the
  // button that changes nothing.
  HWND Dialog(const wchar_t* layout, const std::string& what) {
    HWND dialog = AutomationWaitForDialog(layout);
    EXPECT_NE(dialog, nullptr) << what << " opened no " << (layout ? NarrowText(layout) : "dialog");
    if (!dialog) return nullptr;
    const std::string name = what + "_" + NarrowText(AutomationDialogTemplate(dialog));
    const int failures = Failures();
    CheckDialog(dialog, name);
    SavePicture(name, failures);
    return dialog;
  }
  void Close(HWND dialog) {
    if (!dialog) return;
    for (int id : {IDCANCEL, IDNO, IDOK}) {
      const AutomationControl c = AutomationReadControl(dialog, id);
      if (c.hwnd && c.visible && c.enabled) {
        EXPECT_TRUE(AutomationPressButton(dialog, id));
        break;
      }
    }
    EXPECT_TRUE(AutomationWaitDialogClosed(dialog));
  }
  void CheckAndClose(const wchar_t* layout, const std::string& what) { Close(Dialog(layout, what)); }

  // The RI61-RE2's alarm boxes with their labels and its marker field,
  // which each reading fills, inside the logging screen and clear of each
  // other, of the state line, of the map size and of the map's title.
  void CheckAlarmBoxesAndMarker() {
    RECT boxes{}, marker{}, client{};
    std::vector<std::pair<std::string, RECT>> others;
    ui_.Run([&] {
      boxes = gChannelIndicatorRects[3];
      marker = gMarkerRect;
      GetClientRect(gScreenLogWnd, &client);
      others = {{"the state line", gStateLineRect}, {"the map size", gMapSizeRect}, {"the title", gChannelTitleRect}};
    });
    EXPECT_FALSE(RectsOverlap(boxes, marker))
        << "the alarm boxes " << DescribeRect(boxes) << " and the marker " << DescribeRect(marker) << " overlap";
    for (const auto& [name, field] : {std::pair<std::string, RECT>{"the alarm boxes", boxes}, {"the marker", marker}}) {
      EXPECT_TRUE(RectInside(field, client)) << name << " " << DescribeRect(field) << " leave the screen";
      for (const auto& [other, rect] : others)
        EXPECT_FALSE(RectsOverlap(field, rect))
            << name << " " << DescribeRect(field) << " overlap " << other << " " << DescribeRect(rect);
    }
  }

  // A main-menu button clicked, as the operator does.
  void ClickMenu(int command) { ASSERT_TRUE(AutomationClick(gMenuButtons[command])); }
  // A logging-screen command, as choosing its popup menu item sends it.
  void Choose(int item) { PostMessageW(gScreenLogWnd, WM_COMMAND, item, 0); }

  // The logging screen as a survey start shows it, in Stand By with a fix.
  void ShowLoggingScreen() {
    ui_.Run([] {
      gLoggingState = LOG_STANDBY;
      gGPSFixReceived = 1;
      LayoutLoggingScreenForRun();
      for (HWND button : gMenuButtons) ShowWindow(button, SW_HIDE);
      InvalidateRect(gFrameWnd, nullptr, TRUE);
      UpdateWindow(gFrameWnd);
      gScreenMode = SCREEN_LOGGING;
      ShowWindow(gScreenLogWnd, SW_SHOW);
      InvalidateRect(gScreenLogWnd, nullptr, TRUE);
      UpdateWindow(gScreenLogWnd);
    });
  }

  UiThread ui_;
  RECT work_{};
  std::string folder_;
  std::string root_;
  ProductCase product_{};
};

const int kMenuDialogs[] = {MENU_SURVEY_SETUP,  MENU_SYSTEM_SETUP, MENU_GEOMETRY_SETUP,
                            MENU_GPS_PORT_SETUP, MENU_MAP_OPTIONS,  MENU_PROFILES_OPTIONS};

// The logging screen's popup menu items.
enum {
  ITEM_NEW_LINE = 501,
  ITEM_NEW_STATION = 502,
  ITEM_COMMENT = 503,
  ITEM_SCALE_READINGS = 505,
  ITEM_SCALE_SPEED_BAR = 506,
  ITEM_PROFILE_OPTIONS = 507,
  ITEM_MAP_SIZE = 509,
  ITEM_MAP_OPTIONS = 510,
  ITEM_GPS_WARNING_MASK = 512,
  ITEM_ALARM_SETTINGS = 513,
  ITEM_AUDIO_OPTIONS = 514,
  ITEM_COORDINATE_UNITS = 515,
  ITEM_REMOVE_CALIBRATION = 517,
  ITEM_BACKGROUND_FILES = 518,
  ITEM_REMOVE_BACKGROUND = 519,
  ITEM_DRIFT_REMINDER = 521,
};

TEST_P(ScreenFitTest, EveryScreenAndDialogOfEveryProductFitsTheWorkArea) {
  int width = 0, height = 0;
  sscanf(GetParam(), "%dx%d", &width, &height);
  EXPECT_EQ(DescribeRect({0, 0, width, height - 38}), DescribeRect(work_)) << "the taskbar takes 38 pixels";
  for (const ProductCase& p : kProducts) {
    SCOPED_TRACE(p.name);
    ASSERT_NO_FATAL_FAILURE(StartProduct(p));
    const bool first = &p == &kProducts[0];
    const int failures = Failures();
    CheckStartScreen();
    SavePicture("start", failures);

    // The main menu's dialogs; the colour chooser and the message box once.
    for (int command : kMenuDialogs) {
      if (command == MENU_MAP_OPTIONS && !first && !p.navEdition) continue;  // one layout for every product
      ClickMenu(command);
      HWND dialog = Dialog(nullptr, "menu" + std::to_string(command));
      if (first && command == MENU_MAP_OPTIONS) {
        ASSERT_TRUE(AutomationPressButton(dialog, 1210));  // "C&ursor Color"
        CheckAndClose(L"Color", "colour");
      }
      Close(dialog);
    }
    if (first) {
      ClickMenu(MENU_RESET_TO_DEFAULT);
      CheckAndClose(L"MESSAGEOKCANCEL", "reset");
      // The GPS monitor without a receiver, and its message to send.
      ui_.Run([] { gGPSEnabled = 0; });
      ClickMenu(MENU_GPS_MONITORING);
      ASSERT_TRUE(AutomationWaitUntil([] { return AutomationIsVisible(gMonitorGPSWnd); }));
      ASSERT_TRUE(AutomationKey('S'));
      CheckAndClose(L"GETGPSMESSAGE", "monitor");
      ASSERT_TRUE(AutomationKey('X'));
      ASSERT_TRUE(AutomationWaitUntil([] { return !AutomationIsVisible(gMonitorGPSWnd); }));
      ui_.Run([] { gGPSEnabled = 1; });
    }

    ShowLoggingScreen();
    SavePicture("logging", Failures());
    // The product's popup menu, from the Menu button.
    HWND menuButton = AutomationIsVisible(gStandByButtons[3]) ? gStandByButtons[3] : gSoftButtons[3];
    ASSERT_TRUE(AutomationClick(menuButton));
    HWND menu = AutomationWaitForPopupMenu();
    ASSERT_NE(menu, nullptr);
    const RECT menuBox = AutomationWindowRect(menu);
    const int menuFailures = Failures();
    EXPECT_TRUE(RectInside(menuBox, work_)) << "the popup menu " << DescribeRect(menuBox) << " leaves the work area";
    SavePicture("popup", menuFailures);
    ASSERT_TRUE(AutomationChoosePopupMenuItem(0));
    for (int item : {ITEM_NEW_LINE, ITEM_NEW_STATION, ITEM_COMMENT, ITEM_SCALE_READINGS, ITEM_PROFILE_OPTIONS}) {
      if (!first && item != ITEM_SCALE_READINGS && item != ITEM_PROFILE_OPTIONS) continue;  // alike for all
      Choose(item);
      CheckAndClose(nullptr, "item" + std::to_string(item));
    }
    if (first || p.navEdition) {
      for (int item : {ITEM_SCALE_SPEED_BAR, ITEM_GPS_WARNING_MASK, ITEM_AUDIO_OPTIONS, ITEM_COORDINATE_UNITS,
                       ITEM_MAP_SIZE, ITEM_MAP_OPTIONS}) {
        Choose(item);
        CheckAndClose(nullptr, "item" + std::to_string(item));
      }
      // The background file's load dialog, then the file chooser its OK
      // opens; with no file loaded, removing one is refused in a box.
      Choose(ITEM_BACKGROUND_FILES);
      HWND load = Dialog(nullptr, "background");
      ASSERT_TRUE(AutomationPressButton(load, IDOK));
      CheckAndClose(L"Open", "chooser");
      Choose(ITEM_REMOVE_BACKGROUND);
      CheckAndClose(L"MESSAGEOK", "remove");
    }
    if (p.product == PRODUCT_RI61RE2) {
      // The target alarm switched on, as the operator may during a run:
      // the channel indicator shows its alarm boxes on the screen.
      Choose(ITEM_ALARM_SETTINGS);
      HWND alarms = Dialog(L"ALARMRE2", "alarms");
      ASSERT_NE(alarms, nullptr);
      ASSERT_TRUE(AutomationChooseItem(alarms, kAlarmTypeList, 1));  // Simple
      ASSERT_TRUE(AutomationPressButton(alarms, IDOK));
      ASSERT_TRUE(AutomationWaitDialogClosed(alarms));
      const int failures = Failures();
      CheckAlarmBoxesAndMarker();
      SavePicture("alarm_boxes", failures);
    }
    if (p.product == PRODUCT_RI38VI2) {
      Choose(ITEM_DRIFT_REMINDER);
      CheckAndClose(L"DRIFTREMINDER", "drift");
      Choose(ITEM_REMOVE_CALIBRATION);
      CheckAndClose(L"MESSAGEYESNO", "calibration");
    }
    if (p.product == PRODUCT_DI34) {
      // As the reading handler asks when a station's readings are in.
      auto done = ui_.Start(
          [] { DialogBoxParamW(gInstance, L"CONFIRMSTATION", gScreenLogWnd, ConfirmStationDlgProc, 0); });
      CheckAndClose(L"CONFIRMSTATION", "station");
      done.wait();
    }
    EndProduct();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitTest,
                         ::testing::Values("640x480", "630x470", "800x600", "1024x600", "1024x768", "1280x800",
                                           "600x1024", "800x1280"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& ch : name)
                             if (ch == 'x') ch = '_';
                           return "Screen" + name;
                         });

}  // namespace
