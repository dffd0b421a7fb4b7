// Window classes of the live display panels and their message tables. The
// panels are drawn mostly outside WM_PAINT, by the reading handlers as each
// reading arrives; a paint only restores their static parts.
#include "common/app_globals.h"
#include "app/frame.h"
#include "app/frame_services.h"
#include "common/product.h"
#include "displays.h"

namespace {

// Curve, decay and both bar panels answer WM_CREATE and WM_PAINT. The numbers and speed panels
// answer WM_PAINT only.
const MessageHandlerEntry kCreateAndPaint[] = {
    {WM_CREATE, DisplayWndOnCreate},
    {WM_PAINT, DisplayWndOnPaint},
};
const MessageHandlerEntry kPaintOnly[] = {
    {WM_PAINT, DisplayWndOnPaint},
};

// N is deduced from the array, so an entry added to a table needs no count changed anywhere.
template <size_t N>
LRESULT Dispatch(const MessageHandlerEntry (&table)[N], HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DispatchMessageTable(table, static_cast<int>(N), hwnd, msg, wParam, lParam);
}

// A null handle is skipped, so panels not yet created are harmless. TRUE erases to the class's
// white brush, and UpdateWindow sends the WM_PAINT at once instead of leaving it queued.
void Repaint(HWND hwnd) {
  if (!hwnd) return;
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

}  // namespace

LRESULT CALLBACK CurveWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kCreateAndPaint, hwnd, msg, wParam, lParam);
}
LRESULT CALLBACK DecayWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kCreateAndPaint, hwnd, msg, wParam, lParam);
}
LRESULT CALLBACK BarQWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kCreateAndPaint, hwnd, msg, wParam, lParam);
}
LRESULT CALLBACK BarIWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kCreateAndPaint, hwnd, msg, wParam, lParam);
}
LRESULT CALLBACK NumbersWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kPaintOnly, hwnd, msg, wParam, lParam);
}
LRESULT CALLBACK SpeedWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kPaintOnly, hwnd, msg, wParam, lParam);
}

// Returning 0 from WM_CREATE lets window creation go on, whereas -1 would make CreateWindow fail.
LRESULT DisplayWndOnCreate(HWND, UINT, WPARAM, LPARAM) { return 0; }

int RegisterPanelClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = procedure;
  // Each panel window carries 4 bytes of extra data, readable at offset 0 with GetWindowLong.
  wc.cbWndExtra = 4;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = name;
  // RegisterClassW returns a zero atom on failure, for example when the name is already registered
  // for this instance.
  return RegisterClassW(&wc) ? 0 : 1;
}

int RegisterDecayWndClass(HINSTANCE instance) { return RegisterPanelClass(instance, L"DecayWnd", DecayWndProc); }
int RegisterBarQWndClass(HINSTANCE instance) { return RegisterPanelClass(instance, L"BarQWnd", BarQWndProc); }
int RegisterBarIWndClass(HINSTANCE instance) { return RegisterPanelClass(instance, L"BarIWnd", BarIWndProc); }
int RegisterCurveWndClass(HINSTANCE instance) { return RegisterPanelClass(instance, L"CurveWnd", CurveWndProc); }
int RegisterNumbersWndClass(HINSTANCE instance) {
  return RegisterPanelClass(instance, L"NumbersWnd", NumbersWndProc);
}
int RegisterSpeedWndClass(HINSTANCE instance) { return RegisterPanelClass(instance, L"SpeedWnd", SpeedWndProc); }

// The same product-code split as InitDisplayScales: non-negative products repaint both bar
// windows, and the others repaint only the decay window.
void RefreshDisplayWindows() {
  if (gProduct >= 0) {
    Repaint(gBarQWnd);
    Repaint(gBarIWnd);
  } else {
    Repaint(gDecayWnd);
  }
}
