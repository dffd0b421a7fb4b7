// Drawing speeds the logging screen depends on: a full-screen fill, a map
// tile copy, and a burst of panel texts.
#include <benchmark/benchmark.h>
#include <windows.h>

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

}  // namespace
