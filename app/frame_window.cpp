// The frame window: its size on the screen, its title, its message table.
#include "app/frame.h"

#include "common/product.h"

int gWindowLeft = 0;
int gWindowTop = 0;

namespace {

// The taskbar's share of the screen height.
const int kTaskbarHeight = 38;

struct SizeLimits {
  int maxWidth, maxHeight, minWidth, minHeight;
};
const SizeLimits kPortraitLimits = {800, 1242, 640, 986};
const SizeLimits kLandscapeLimits = {1280, 762, 800, 562};

const MessageHandlerEntry gFrameMessageTable[] = {
    {WM_CREATE, FrameOnCreate},   {WM_SIZE, FrameOnSize},       {WM_DESTROY, FrameOnDestroy},
    {WM_COMMAND, FrameOnCommand}, {WM_DEADCHAR, FrameOnCommand}, {WM_KEYDOWN, FrameOnCommand},
    {WM_PAINT, FrameOnPaint},
};

}  // namespace

LRESULT DispatchMessageTable(const MessageHandlerEntry* table, int rows, HWND hwnd, UINT msg, WPARAM wParam,
                             LPARAM lParam) {
  for (int i = 0; i < rows; i++) {
    if (table[i].message == msg) return table[i].handler(hwnd, msg, wParam, lParam);
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK FrameWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DispatchMessageTable(gFrameMessageTable, sizeof(gFrameMessageTable) / sizeof(gFrameMessageTable[0]), hwnd,
                              msg, wParam, lParam);
}

LRESULT FrameOnSize(HWND hwnd, UINT, WPARAM, LPARAM) {
  RECT client;
  GetClientRect(hwnd, &client);  // the layouts keep the sizes of the creation
  return 0;
}

LRESULT FrameOnDestroy(HWND, UINT, WPARAM, LPARAM) {
  StopLogging(1);
  DeleteAllBackgroundTempFiles();
  PostQuitMessage(0);
  return 0;
}

const WCHAR* GetProductTitle(int product, int navEdition) {
  struct Title {
    int product;
    const WCHAR* mapping;
    const WCHAR* navigation;
  };
  static const Title kTitles[] = {
      {PRODUCT_MG601, L"Zozoz601", L"Zar601"},     {PRODUCT_RI61RE2, L"Zozoz61RE2", L"Zar61RE2"},
      {PRODUCT_RI61DI2, L"Zozoz61DI2", L"Zar61DI2"}, {PRODUCT_RA31, L"Zozoz31", L"Zar31"},
      {PRODUCT_RI38, L"Zozoz38", L"Zar38"},          {PRODUCT_DI34, L"Zozoz34-3", L"Zar34-3"},
      {PRODUCT_RI38VI2, L"Zozoz38VI2", L"Zar38VI2"}, {PRODUCT_RI384, L"Zozoz38-4", L"Zar38-4"},
      {PRODUCT_CS21, L"ZozozCS-21", L"ZarCS-21"}};
  for (const Title& title : kTitles) {
    if (title.product == product) return navEdition ? title.navigation : title.mapping;
  }
  return nullptr;
}

// Each dimension is limited on its own to the largest frame of the screen's
// shape and then raised to the smallest the layouts work with, so the frame
// never grows past the screen in one direction to fit the other.
void ComputeFrameGeometry(int screenWidth, int screenHeight) {
  int width = screenWidth;
  int height = screenHeight - kTaskbarHeight;
  gPortraitLayout = width > height ? 0 : 1;
  const SizeLimits& limits = gPortraitLayout ? kPortraitLimits : kLandscapeLimits;
  if (width > limits.maxWidth) width = limits.maxWidth;
  if (height > limits.maxHeight) height = limits.maxHeight;
  if (width < limits.minWidth) width = limits.minWidth;
  if (height < limits.minHeight) height = limits.minHeight;
  // Never past the screen, though: a frame wider than a 600-pixel portrait
  // screen would hide its right edge (the speed scale's end, the numbers
  // panel, the right column of buttons) beyond the screen's edge.
  if (width > screenWidth) width = screenWidth;
  if (height > screenHeight - kTaskbarHeight) height = screenHeight - kTaskbarHeight;
  gWindowWidth = width;
  gWindowHeight = height;
  gWindowLeft = (screenWidth - width) / 2;
  gWindowTop = (screenHeight - kTaskbarHeight - height) / 2;
  if (gWindowLeft < 0) gWindowLeft = 0;
  if (gWindowTop < 0) gWindowTop = 0;
}

HWND CreateFrameWindow(HINSTANCE instance, LPWSTR, int showCommand) {
  gInstance = instance;
  ComputeFrameGeometry(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  const WCHAR* title = GetProductTitle(gProduct, gNavEdition);
  gFrameWnd = nullptr;
  if (title) {
    gFrameWnd = CreateWindowExW(0, L"Zozoz", title, WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                gWindowLeft, gWindowTop, gWindowWidth, gWindowHeight, nullptr, nullptr, instance,
                                nullptr);
  }
  if (!gFrameWnd || !IsWindow(gFrameWnd)) return nullptr;
  ShowWindow(gFrameWnd, showCommand);
  UpdateWindow(gFrameWnd);
  return gFrameWnd;
}
