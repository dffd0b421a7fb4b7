// Weak stand-ins for what the logging screen uses of neighbours that are
// still being built (see logscreen_pending.h): their own definitions replace
// these when they are linked.
#include "app/logscreen_pending.h"

#define PENDING __attribute__((weak))

PENDING std::atomic<int> gLoggingState{LOG_STOPPED};
PENDING int gTriggerMode = 0;
PENDING int gMapVisible = 0;
PENDING int gTotalReadingCount = 0;
PENDING int gSamplesPerStation = 1;
PENDING int gElapsedHms[3];

PENDING HINSTANCE gInstance = nullptr;
PENDING HWND gScreenLogWnd = nullptr;
PENDING HWND gCurveWnd1 = nullptr;
PENDING HWND gCurveWnd2 = nullptr;
PENDING HWND gCurveWnd3 = nullptr;
PENDING HWND gDecayWnd = nullptr;
PENDING HWND gBarQWnd = nullptr;
PENDING HWND gBarIWnd = nullptr;
PENDING HWND gNumbersWnd = nullptr;
PENDING HWND gSpeedWnd = nullptr;
PENDING HWND gColorBarWnd = nullptr;
PENDING HWND gSoftButtons[4];
PENDING HWND gStandByButtons[4];
PENDING HWND gChannelCheckBoxes[8];

PENDING int gScreenWidth = 0;
PENDING int gScreenHeight = 0;
PENDING int gPortraitLayout = 0;
PENDING int gTextLinePitch = 0;
PENDING int gTextHeight = 0;
PENDING int gInfoColumnWidth = 140;

PENDING HFONT gFontPanel = nullptr;
PENDING HFONT gFontPanelBold = nullptr;
PENDING HFONT gFont18Semibold = nullptr;
PENDING HFONT gFont20Light = nullptr;
PENDING HFONT gFont28Semibold = nullptr;

PENDING void ApplyProductOverrides() {}
PENDING void InitRecordLetterTable() {}

PENDING int gPanelIndent = 0;
PENDING int gChartWidth = 0;
PENDING int gProfilePlotWidth = 0;
PENDING int gProfileLeft = 0;
PENDING int gProfileTop = 0;
PENDING int gCurveWindowWidth = 0;
PENDING int gCurveWindowHeight = 0;
PENDING int gCurve1PlotHeight = 0;
PENDING int gCurve2PlotHeight = 0;
PENDING int gBarWidth = 0;
PENDING int gBarLevelStep = 0;
PENDING int gBarLeft[8];
PENDING int gBarBaseY = 0;
PENDING int gBarPlotHeight = 0;
PENDING int gBarHeight = 0;
PENDING int gBarPanelWidth = 0;
PENDING int gSpeedBarWidth = 0;
PENDING int gSpeedBarHeight = 0;
PENDING int gNumbersLeftMargin = 10;
PENDING int gNumbersPanelWidth = 0;
PENDING RECT gNumbersPanelRect;
PENDING RECT gNumbersTextRect;
PENDING RECT gNumbersRects[2];
PENDING RECT gRE2ValueRects[6];
PENDING RECT gStationRect;
PENDING RECT gCountRect;
PENDING RECT gElapsedTimeRect;
PENDING RECT gMarkerRect;
PENDING RECT gStatusFieldRects[4];
PENDING RECT gRI384CalibRect;
PENDING RECT gCS21PanelRectA;
PENDING RECT gCS21PanelRectB;
PENDING RECT gCS21StatusRects[4];
PENDING RECT gCS21InversionRects[7];
PENDING RECT gChannelTitleRect;
PENDING RECT gMapSizeRect;
PENDING RECT gChannelIndicatorRects[4];
PENDING RECT gBusyDotRects[5];
PENDING int gMapWindowWidth = 0;
PENDING int gMapWindowHeight = 0;

namespace {

LRESULT CALLBACK PendingDisplayProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int RegisterPendingDisplayClass(HINSTANCE instance, const WCHAR* name) {
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = PendingDisplayProc;
  wc.hInstance = instance;
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = name;
  return RegisterClassW(&wc) ? 0 : 1;
}

}  // namespace

PENDING int RegisterDecayWndClass(HINSTANCE instance) { return RegisterPendingDisplayClass(instance, L"DecayWnd"); }
PENDING int RegisterBarQWndClass(HINSTANCE instance) { return RegisterPendingDisplayClass(instance, L"BarQWnd"); }
PENDING int RegisterBarIWndClass(HINSTANCE instance) { return RegisterPendingDisplayClass(instance, L"BarIWnd"); }
PENDING int RegisterCurveWndClass(HINSTANCE instance) { return RegisterPendingDisplayClass(instance, L"CurveWnd"); }
PENDING int RegisterNumbersWndClass(HINSTANCE instance) {
  return RegisterPendingDisplayClass(instance, L"NumbersWnd");
}
PENDING int RegisterSpeedWndClass(HINSTANCE instance) { return RegisterPendingDisplayClass(instance, L"SpeedWnd"); }
PENDING int gBarLastTop[8];
PENDING double gSpeedPixelsPerUnit = 0.0;
PENDING double gSpeedScaleMin = 0.0;
PENDING void DrawChannelIndicator(HDC) {}
PENDING void DrawMapChannelTitle(HDC) {}

PENDING int RegisterMapWndClass(HINSTANCE instance) { return RegisterPendingDisplayClass(instance, L"MapWnd"); }
PENDING int RegisterColorBarWndClass(HINSTANCE instance) {
  return RegisterPendingDisplayClass(instance, L"ColorBarWnd");
}
PENDING HWND gMapWnd = nullptr;
PENDING HPEN gPalettePens[MAP_PALETTE_ENTRIES];
PENDING HBRUSH gPaletteBrushes[MAP_PALETTE_ENTRIES];
PENDING HPEN gPenDarkGrey = nullptr;
PENDING HBRUSH gBrushButtonFace = nullptr;
PENDING int gLastColorIndex = 49;
PENDING int gTileWidth = 0;
PENDING int gTileHeight = 0;
PENDING int gTileStepX = 0;
PENDING int gTileStepY = 0;

PENDING void CreateStandardPens() {
  gPenDarkGrey = CreatePen(PS_SOLID, 1, RGB(64, 64, 64));
  gBrushButtonFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

// A blue-to-red ramp over the colour indexes.
PENDING void CreatePalettePens() {
  const int last = gLastColorIndex + 1;
  for (int i = 0; i <= last && i < MAP_PALETTE_ENTRIES; ++i) {
    const int red = last > 0 ? 255 * i / last : 0;
    const COLORREF colour = RGB(red, 64, 255 - red);
    gPalettePens[i] = CreatePen(PS_SOLID, 2, colour);
    gPaletteBrushes[i] = CreateSolidBrush(colour);
  }
}

PENDING int gPositionCount = 0;
PENDING int gRI384CalibLevel = 0;
PENDING void InitOpenFileName() {}
