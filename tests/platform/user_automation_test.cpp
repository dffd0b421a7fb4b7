// Automation drives a program's wWinMain as a user would.
#include <automation.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

namespace {

// These are atomic because the program's UI thread counts and the test thread reads.
std::atomic<int> gClicks{0};
std::atomic<int> gChars{0};
// wWinMain sets this so the test can check which thread AutomationRunOnUiThread ran its work on.
std::atomic<std::thread::id> gUiThread;

LRESULT CALLBACK ProgramProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONUP:
      ++gClicks;
      return 0;
    case WM_CHAR:
      ++gChars;
      return 0;
    case WM_DESTROY:
      // The 7 becomes the quit message's wParam, which wWinMain returns and AutomationStopProgram
      // is expected to report.
      PostQuitMessage(7);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

// The program under test: a frame with one child, and the message loop.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int show) {
  gUiThread = std::this_thread::get_id();
  WNDCLASSW wc{};
  wc.lpfnWndProc = ProgramProc;
  wc.lpszClassName = L"AutoFrame";
  RegisterClassW(&wc);
  HWND frame = CreateWindowExW(0, L"AutoFrame", L"Auto", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 640, 480,
                               nullptr, nullptr, nullptr, nullptr);
  // The child's id, 460, is passed in the menu argument; the test finds the child by that id.
  CreateWindowExW(0, L"AutoFrame", L"Pad", WS_CHILD | WS_VISIBLE, 20, 20, 100, 50, frame,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(460)), nullptr, nullptr);
  ShowWindow(frame, show);
  UpdateWindow(frame);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

TEST(Automation, StartsFindsClicksTypesAndStopsTheProgram) {
  ASSERT_TRUE(AutomationStartProgram());
  // Class names match without regard to case, so autoframe finds AutoFrame.
  HWND frame = AutomationFindWindow(L"autoframe", L"Auto");
  ASSERT_TRUE(frame);
  HWND pad = AutomationFindWindow(nullptr, nullptr, 460, frame);
  ASSERT_TRUE(pad);
  EXPECT_EQ(AutomationListWindows(frame).size(), 1u);
  EXPECT_EQ(AutomationWindowText(pad), L"Pad");
  EXPECT_TRUE(AutomationIsVisible(pad));
  EXPECT_TRUE(AutomationIsEnabled(pad));
  RECT r = AutomationClientRect(pad);
  EXPECT_EQ(r.left, 20);
  // The overlapped frame has a caption but no side edges, so the pad's left stays 20 and its top
  // is 20 plus the caption height, 29 here.
  EXPECT_EQ(r.top, 49);

  ASSERT_TRUE(AutomationClick(pad));
  EXPECT_EQ(gClicks, 1) << "the click was handled before Click returned";
  std::thread::id ranOn;
  ASSERT_TRUE(AutomationRunOnUiThread([&] {
    ranOn = std::this_thread::get_id();
    SetFocus(pad);
  }));
  EXPECT_EQ(ranOn, gUiThread.load());
  ASSERT_TRUE(AutomationType(L"go 1"));
  // AutomationType returns only after the four characters of "go 1" have been handled.
  EXPECT_EQ(gChars, 4);
  EXPECT_TRUE(AutomationWaitUntil([] { return gChars == 4; }, 100));

  EXPECT_EQ(AutomationStopProgram(), 7);
  EXPECT_FALSE(AutomationProgramRunning());
  EXPECT_FALSE(IsWindow(frame));
}

namespace {

std::atomic<bool> gSlowClickDone{false};

LRESULT CALLBACK SlowClickProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONUP) {
    Sleep(300);  // a handler with work to do before it sets the focus
    gSlowClickDone = true;
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

// Windows a test makes on a thread of its own: once that thread is adopted,
// a click returns only after its handler has finished, as with a program.
TEST(Automation, AnAdoptedThreadsClickReturnsOnceHandled) {
  std::atomic<HWND> window{nullptr};
  std::atomic<DWORD> threadId{0};
  std::thread ui([&] {
    MSG m;
    // This creates the thread's message queue before anything is posted to it, so the WM_QUIT
    // posted at the end is not lost.
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
    AutomationAdoptUiThread();
    WNDCLASSW wc{};
    wc.lpfnWndProc = SlowClickProc;
    wc.lpszClassName = L"SlowClick";
    RegisterClassW(&wc);
    HWND h = CreateWindowExW(0, L"SlowClick", L"Slow", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                             nullptr, nullptr);
    // threadId is stored before window, so once the test sees the window, the id is already there.
    threadId = GetCurrentThreadId();
    window = h;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    DestroyWindow(h);
    AutomationLeaveUiThread();
    AutomationForgetThreadClasses();
  });
  ASSERT_TRUE(AutomationWaitUntil([&] { return window.load() != nullptr; }));
  EXPECT_TRUE(AutomationClick(window));
  // The handler sleeps 300 ms before setting this flag, so it is true only if the click waited for
  // the handler.
  EXPECT_TRUE(gSlowClickDone) << "the click returned before its handler finished";
  PostThreadMessageW(threadId, WM_QUIT, 0, 0);
  ui.join();
}
