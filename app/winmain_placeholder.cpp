// Stand-in entry point until the frame window exists: an empty frame titled
// after the product, and the message loop.
#include <windows.h>

#include "app/product.h"

namespace {

// Picks the caption for gProduct: the navigation edition gets the second name and any other
// edition the first. A product missing from the table gets the plain "Zozoz".
const wchar_t* ProductTitle() {
  struct Title {
    int product;
    const wchar_t* mapping;
    const wchar_t* nav;
  };
  static const Title kTitles[] = {
      {PRODUCT_GRAD601, L"Zozoz601", L"Zar601"},   {PRODUCT_RI61RE2, L"Zozoz61RE2", L"Zar61RE2"},
      {PRODUCT_RI61DI2, L"Zozoz61DI2", L"Zar61DI2"}, {PRODUCT_RA31, L"Zozoz31", L"Zar31"},
      {PRODUCT_RI38, L"Zozoz38", L"Zar38"},         {PRODUCT_DI34, L"Zozoz34-3", L"Zar34-3"},
      {PRODUCT_RI38VI2, L"Zozoz38VI2", L"Zar38VI2"}, {PRODUCT_RI384, L"Zozoz38-4", L"Zar38-4"},
      {PRODUCT_CS21, L"ZozozCS-21", L"ZarCS-21"}};
  for (const Title& t : kTitles)
    if (t.product == gProduct) return gNavEdition ? t.nav : t.mapping;
  return L"Zozoz";
}

// Destroying the frame posts WM_QUIT with code 0, which ends the message loop in wWinMain and
// becomes the exit code.
LRESULT CALLBACK PlaceholderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = PlaceholderProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  // This is the same class name the full entry point gives its frame.
  wc.lpszClassName = L"Zozoz";
  if (!RegisterClassW(&wc)) return 2;
  // The frame covers the whole primary screen and, lacking WS_THICKFRAME and WS_MAXIMIZEBOX, it
  // can be moved or minimized but not resized.
  HWND frame = CreateWindowExW(0, L"Zozoz", ProductTitle(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                               0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                               instance, nullptr);
  // 2 and 16 match the exit codes of the full entry point.
  if (!frame) return 16;
  ShowWindow(frame, showCommand);
  UpdateWindow(frame);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
