// What the logging screen shows through Go and PAUSE: every live display
// panel stays painted (none shows the screen's grey) and the pause hint is
// there while Logging only, also after the screen repaints or a soft button
// leaves.
#include <vector>

#include "program_with_devices.h"

namespace {

// The live display windows of the logging screen that are shown now.
std::vector<HWND> ShownDisplayWindows(HWND screen) {
  static const wchar_t* const kDisplays[] = {L"CurveWnd", L"DecayWnd", L"BarQWnd",  L"BarIWnd",
                                              L"NumbersWnd", L"SpeedWnd", L"MapWnd", L"ColorBarWnd"};
  std::vector<HWND> shown;
  for (HWND child : AutomationListWindows(screen)) {
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    for (const wchar_t* display : kDisplays)
      if (lstrcmpiW(name, display) == 0 && AutomationIsVisible(child)) shown.push_back(child);
  }
  return shown;
}

// The display windows whose inside shows the screen's own grey: a panel the
// screen's erase wiped and nothing painted again. Each is probed at five
// points of its client area.
std::vector<std::wstring> WipedDisplays(HWND screen) {
  const COLORREF grey = GetSysColor(COLOR_BTNFACE);
  std::vector<std::wstring> wiped;
  for (HWND w : ShownDisplayWindows(screen)) {
    RECT c = AutomationClientRect(w);
    int cx = c.right - c.left, cy = c.bottom - c.top;
    const POINT probes[] = {{cx / 2, cy / 2}, {cx / 4, cy / 4}, {3 * cx / 4, cy / 4}, {cx / 4, 3 * cy / 4},
                            {3 * cx / 4, 3 * cy / 4}};
    int greys = 0;
    for (POINT p : probes)
      if (plat::ProbeWindowPixel(w, p.x, p.y) == grey) ++greys;
    if (greys == 5) {
      wchar_t name[64] = {};
      GetClassNameW(w, name, 64);
      wiped.push_back(name);
    }
  }
  return wiped;
}

// The pause hint's first line as the screen shows it: its text is on record
// and ink is seen in its box.
bool ShowsPauseHint(HWND screen) {
  plat::DrawnText hint;
  if (!plat::FindWindowText(screen, L"Tap/Click PAUSE button or", &hint)) return false;
  const COLORREF grey = GetSysColor(COLOR_BTNFACE);
  for (int y = hint.rect.top; y < hint.rect.bottom; ++y)
    for (int x = hint.rect.left; x < hint.rect.right; ++x)
      if (plat::ProbeWindowPixel(screen, x, y) != grey) return true;
  return false;
}

// Waits for the screen to settle with every panel painted and the pause hint
// shown (or not); a settled screen is what the operator sees.
::testing::AssertionResult ScreenSettles(HWND screen, bool hint) {
  bool settled = AutomationWaitUntil(
      [&] { return WipedDisplays(screen).empty() && ShowsPauseHint(screen) == hint; }, 3000);
  if (settled) return ::testing::AssertionSuccess();
  std::wstring names;
  for (const std::wstring& n : WipedDisplays(screen)) names += n + L" ";
  return ::testing::AssertionFailure() << "grey panels: " << std::string(names.begin(), names.end())
                                       << "; pause hint shown: " << ShowsPauseHint(screen);
}

TEST_F(SurveyProgramTest, DisplayPanelsAndThePauseHintStayPaintedThroughGoAndPause) {
  ASSERT_NO_FATAL_FAILURE(StartWithDevices());
  ASSERT_TRUE(StartLogging());
  ASSERT_TRUE(Press(L"&File"));
  ASSERT_TRUE(AutomationAnswerFileDialog(L"C:\\DATA\\PAINT1.T61"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  ASSERT_FALSE(ShownDisplayWindows(screen_).empty());
  EXPECT_TRUE(ScreenSettles(screen_, false));

  ASSERT_TRUE(Press(L"&Go"));
  ASSERT_NE(SoftButton(L"P A U S E"), nullptr);
  EXPECT_TRUE(ScreenSettles(screen_, true));
  SaveSurveyScreen("logging_at_go.png");

  // The screen repainted whole while Logging draws the hint again.
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    InvalidateRect(screen_, nullptr, TRUE);
    UpdateWindow(screen_);
  }));
  EXPECT_TRUE(ScreenSettles(screen_, true));

  // A button leaving the screen uncovers only its own place.
  HWND pause = SoftButton(L"P A U S E");
  ASSERT_TRUE(AutomationRunOnUiThread([&] { ShowWindow(pause, SW_HIDE); }));
  EXPECT_TRUE(ScreenSettles(screen_, true));
  ASSERT_TRUE(AutomationRunOnUiThread([&] { ShowWindow(pause, SW_SHOW); }));

  ASSERT_TRUE(Press(L"P A U S E"));
  ASSERT_NE(SoftButton(L"&Go"), nullptr);
  EXPECT_TRUE(ScreenSettles(screen_, false));
  SaveSurveyScreen("standby_after_pause.png");
}

}  // namespace
