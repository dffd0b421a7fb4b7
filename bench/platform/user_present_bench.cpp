// Composing the 1280 x 800 screen as the host shows it: a full screen frame
// with a few children, and a small popup above it; whole, and as the host
// composes it after a reading redrew one field (only what changed).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "internal/window_target.h"

namespace {

const bool gHeadless = (setenv("ZOZOZ_HEADLESS", "1", 1), true);

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOutW(dc, 20, 20, L"Logging", 7);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

struct Screen {
  HWND frame = nullptr;
  HWND popup = nullptr;
};

Screen& TheScreen() {
  static Screen screen = [] {
    (void)gHeadless;
    WNDCLASSW wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = L"BenchFrame";
    RegisterClassW(&wc);
    Screen s;
    s.frame = CreateWindowExW(0, L"BenchFrame", L"Frame", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800, nullptr, nullptr,
                              nullptr, nullptr);
    for (int i = 0; i < 4; ++i)
      CreateWindowExW(0, L"Button", L"Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20 + i * 160, 700, 150, 60,
                      s.frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), nullptr, nullptr);
    CreateWindowExW(0, L"Static", L"12.345", WS_CHILD | WS_VISIBLE, 20, 80, 400, 200, s.frame, nullptr, nullptr,
                    nullptr);
    s.popup = CreateWindowExW(0, L"BenchFrame", L"Popup", WS_POPUP | WS_CAPTION | WS_VISIBLE, 400, 250, 480, 300,
                              s.frame, nullptr, nullptr, nullptr);
    UpdateWindow(s.frame);
    UpdateWindow(s.popup);
    return s;
  }();
  return screen;
}

void BM_ComposeFullScreen(benchmark::State& state) {
  TheScreen();
  plat::Surface out;
  for (auto _ : state) {
    plat::ComposeScreen(&out);
    benchmark::DoNotOptimize(out.pixels.data());
  }
}
BENCHMARK(BM_ComposeFullScreen)->Repetitions(5)->ReportAggregatesOnly(true);

// A field of the size of a numbers panel's value redrawn, then the screen
// composed as the host does: only what changed. Compare with
// BM_ComposeFullScreen.
void BM_ComposeAfterAFieldChanged(benchmark::State& state) {
  Screen& screen = TheScreen();
  plat::ScreenComposition kept;
  std::vector<plat::PixelBox> changed;
  plat::ComposeScreenChanges(&kept, &changed);
  HDC dc = GetDC(screen.frame);
  RECT field{20, 80, 180, 104};
  int turn = 0;
  for (auto _ : state) {
    FillRect(dc, &field, static_cast<HBRUSH>(GetStockObject(++turn % 2 ? WHITE_BRUSH : LTGRAY_BRUSH)));
    plat::ComposeScreenChanges(&kept, &changed);
    benchmark::DoNotOptimize(kept.screen.pixels.data());
  }
  ReleaseDC(screen.frame, dc);
}
BENCHMARK(BM_ComposeAfterAFieldChanged)->Repetitions(5)->ReportAggregatesOnly(true);

// The frame repainted whole, then the screen composed.
void BM_RepaintAndComposeFullScreen(benchmark::State& state) {
  Screen& screen = TheScreen();
  plat::Surface out;
  for (auto _ : state) {
    InvalidateRect(screen.frame, nullptr, TRUE);
    UpdateWindow(screen.frame);
    plat::ComposeScreen(&out);
    benchmark::DoNotOptimize(out.pixels.data());
  }
}
BENCHMARK(BM_RepaintAndComposeFullScreen)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
