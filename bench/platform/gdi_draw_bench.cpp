// Drawing speeds the logging screen depends on: a full-screen fill, a map
// tile copy, a burst of panel texts, and what one reading costs the
// user-interface thread in drawing calls on a window.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdlib>
#include <cwchar>

namespace {

struct Bitmap {
  HDC dc;
  HBITMAP bm;
  HGDIOBJ old;
  Bitmap(int w, int h) {
    dc = CreateCompatibleDC(nullptr);
    bm = CreateCompatibleBitmap(dc, w, h);
    old = SelectObject(dc, bm);
  }
  ~Bitmap() {
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
  }
};

void BM_FillRectFullScreen(benchmark::State& state) {
  Bitmap screen(1280, 762);
  RECT r{0, 0, 1280, 762};
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  for (auto _ : state) {
    FillRect(screen.dc, &r, face);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillRectFullScreen)->Unit(benchmark::kMicrosecond);

void BM_BitBltTile(benchmark::State& state) {
  Bitmap window(1280, 762), tile(400, 300);
  PatBlt(tile.dc, 0, 0, 400, 300, WHITENESS);
  DWORD rop = static_cast<DWORD>(state.range(0));
  for (auto _ : state) {
    BitBlt(window.dc, 300, 200, 400, 300, tile.dc, 0, 0, rop);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BitBltTile)->Arg(SRCCOPY)->Arg(SRCAND)->Unit(benchmark::kMicrosecond);

void BM_StripChartScroll(benchmark::State& state) {
  Bitmap chart(800, 200);
  for (auto _ : state) {
    BitBlt(chart.dc, 0, 0, 797, 200, chart.dc, 2, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StripChartScroll)->Unit(benchmark::kMicrosecond);

void BM_PanelText100(benchmark::State& state) {
  Bitmap screen(1280, 762);
  HFONT font = CreateFontW(16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
  SelectObject(screen.dc, font);
  SetBkMode(screen.dc, TRANSPARENT);
  const wchar_t* text = L"Lat: 45 12.3456 N";
  UINT n = static_cast<UINT>(wcslen(text));
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      int x = 10 + (i / 40) * 300, y = (i % 40) * 18;
      RECT field{x, y, x + 200, y + 16};
      ExtTextOutW(screen.dc, x, y, ETO_CLIPPED, &field, text, n, nullptr);
    }
    benchmark::ClobberMemory();
  }
  SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
BENCHMARK(BM_PanelText100)->Unit(benchmark::kMicrosecond);

// A window the size of the logging screen (the frame clips its children)
// with a few panels; readings draw into one of them.
struct LoggingScreen {
  HWND frame = nullptr;
  HWND panel = nullptr;
  HFONT font = nullptr;
};

LoggingScreen& TheLoggingScreen() {
  static LoggingScreen screen = [] {
    setenv("ZOZOZ_HEADLESS", "1", 1);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"BenchLoggingScreen";
    RegisterClassW(&wc);
    LoggingScreen s;
    s.frame = CreateWindowExW(0, L"BenchLoggingScreen", L"Logging", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                              1280, 800, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 4; ++i) {
      HWND h = CreateWindowExW(0, L"BenchLoggingScreen", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10 + i * 315,
                               10, 305, 240, s.frame, nullptr, nullptr, nullptr);
      if (i == 1) s.panel = h;
    }
    CreateWindowExW(0, L"Button", L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 700, 150, 60, s.frame, nullptr,
                    nullptr, nullptr);
    s.font = CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
    UpdateWindow(s.frame);
    return s;
  }();
  return screen;
}

// One field of a numbers panel redrawn as a reading does: a DC of the panel,
// its font and colours, the field cleared, the value measured and drawn
// right-aligned, the DC given back.
void DrawField(const LoggingScreen& s, int field, const wchar_t* value, int n) {
  HDC dc = GetDC(s.panel);
  HGDIOBJ oldFont = SelectObject(dc, s.font);
  SetTextColor(dc, RGB(0, 0, 128));
  SetBkColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  RECT r{120, 10 + field * 28, 295, 34 + field * 28};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SIZE size;
  GetTextExtentPoint32W(dc, value, n, &size);
  TextOutW(dc, r.right - 4 - size.cx, r.top + (r.bottom - r.top - size.cy) / 2, value, n);
  SelectObject(dc, oldFont);
  ReleaseDC(s.panel, dc);
}

void BM_ReadingFieldOnWindow(benchmark::State& state) {
  const LoggingScreen& s = TheLoggingScreen();
  const wchar_t* values[] = {L"1234.56", L"-12.3", L"45 12.3456 N", L"0.0042"};
  int turn = 0;
  for (auto _ : state) {
    const wchar_t* v = values[turn % 4];
    DrawField(s, turn % 6, v, static_cast<int>(wcslen(v)));
    ++turn;
  }
}
BENCHMARK(BM_ReadingFieldOnWindow)->Unit(benchmark::kMicrosecond);

// The other calls a reading makes on the same window: a bar, a profile
// segment, a marker, each through a DC of its own.
void BM_ReadingShapesOnWindow(benchmark::State& state) {
  const LoggingScreen& s = TheLoggingScreen();
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 160, 0));
  int turn = 0;
  for (auto _ : state) {
    const int x = turn++ % 200;
    HDC dc = GetDC(s.panel);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 10, 190, 10 + x, 205);
    MoveToEx(dc, x, 150, nullptr);
    LineTo(dc, x + 1, 150 - x % 40);
    Ellipse(dc, x, 210, x + 8, 218);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    ReleaseDC(s.panel, dc);
  }
  DeleteObject(brush);
  DeleteObject(pen);
}
BENCHMARK(BM_ReadingShapesOnWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
