// Least behaviour of what the frame uses of neighbours still being built
// (see frame_pending.h). Every definition is weak, so the owner's own
// definition takes its place as soon as it is linked in.
#include "app/frame_pending.h"

#include <cwchar>

#define PENDING __attribute__((weak))

// ---- Shared state ----
PENDING std::atomic<int> gLoggingState{LOG_STOPPED};
PENDING int gScreenMode = SCREEN_MENU;
PENDING int gMapVisible = 0;
PENDING WCHAR gTempFolder[MAX_PATH] = L"C:\\ProgramData\\Virada\\Temp\\";
PENDING int gSimulatorSelect = 0;
PENDING int gSimulatedInputMode = 0;
PENDING int gRI61SimulatorOn = 0;
PENDING WCHAR gMessageTitle[MESSAGE_TITLE_CHARS];
PENDING WCHAR gMessageText[MESSAGE_TEXT_CHARS];
PENDING HINSTANCE gInstance = nullptr;
PENDING HWND gFrameWnd = nullptr;
PENDING HWND gScreenLogWnd = nullptr;
PENDING int gScreenWidth = 0;
PENDING int gScreenHeight = 0;
PENDING int gWindowWidth = 0;
PENDING int gWindowHeight = 0;
PENDING int gPortraitLayout = 0;
PENDING int gTextLinePitch = 0;
PENDING HFONT gFontPanel = nullptr;
PENDING HFONT gFontPanelBold = nullptr;
PENDING HFONT gFont14Semibold = nullptr;
PENDING HFONT gFont16Regular = nullptr;
PENDING HFONT gFont18Italic = nullptr;
PENDING HFONT gFont18Semibold = nullptr;
PENDING HFONT gFont20Light = nullptr;
PENDING HFONT gFont24Semibold = nullptr;
PENDING HFONT gFont28Semibold = nullptr;
PENDING HFONT gFont48Heavy = nullptr;

PENDING int StopLogging(int) {
  gLoggingState = LOG_STOPPED;
  return 1;
}
PENDING void StartSurveyRun() {}

PENDING int gConnTimeoutMs = 200;
PENDING int gNormalizationDone = 0;
PENDING int gGPSTestMode = 0;
PENDING int gGPSSimulatorOn = 0;
PENDING int gRI384InputMode = 0;

// ---- Displays and map ----
namespace {

int RegisterPlainClass(HINSTANCE instance, const WCHAR* name) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = name;
  return RegisterClassW(&wc) ? 0 : 1;
}

}  // namespace

PENDING int RegisterDecayWndClass(HINSTANCE instance) { return RegisterPlainClass(instance, L"DecayWnd"); }
PENDING int RegisterBarQWndClass(HINSTANCE instance) { return RegisterPlainClass(instance, L"BarQWnd"); }
PENDING int RegisterBarIWndClass(HINSTANCE instance) { return RegisterPlainClass(instance, L"BarIWnd"); }
PENDING int RegisterCurveWndClass(HINSTANCE instance) { return RegisterPlainClass(instance, L"CurveWnd"); }
PENDING int RegisterNumbersWndClass(HINSTANCE instance) { return RegisterPlainClass(instance, L"NumbersWnd"); }
PENDING int RegisterSpeedWndClass(HINSTANCE instance) { return RegisterPlainClass(instance, L"SpeedWnd"); }
PENDING int RegisterMapWndClass(HINSTANCE instance) { return RegisterPlainClass(instance, L"MapWnd"); }
PENDING int RegisterColorBarWndClass(HINSTANCE instance) { return RegisterPlainClass(instance, L"ColorBarWnd"); }
PENDING int RegisterMonitorGPSClass(HINSTANCE instance) { return RegisterPlainClass(instance, L"MonitorGPSWnd"); }
PENDING LRESULT ScreenLogOnCreate(HWND, UINT, WPARAM, LPARAM) { return 0; }

PENDING void InitDisplayScales() {}
PENDING HPEN gPenDarkGrey, gPenWhite, gPenWhite3, gPenWhite6, gPenBlackA, gPenBlackB, gPenBlack8, gPenRed4, gPenRed6,
    gPenRedA, gPenYellow8, gPenCyan2, gPenCyan6, gPenSilver, gPenBlue;
PENDING HBRUSH gBrushButtonFace, gBrushLightGrey, gBrushWhite, gBrushBlue, gBrushSilver, gBrushRed, gBrushDarkGrey,
    gBrushYellow;
PENDING void CreateStandardPens() {
  gPenDarkGrey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  gPenWhite = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  gPenWhite3 = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
  gPenWhite6 = CreatePen(PS_SOLID, 6, RGB(255, 255, 255));
  gPenBlackA = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  gPenBlackB = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
  gPenBlack8 = CreatePen(PS_SOLID, 8, RGB(0, 0, 0));
  gPenRed4 = CreatePen(PS_SOLID, 4, RGB(255, 0, 0));
  gPenRed6 = CreatePen(PS_SOLID, 6, RGB(255, 0, 0));
  gPenRedA = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  gPenYellow8 = CreatePen(PS_SOLID, 8, RGB(255, 255, 0));
  gPenCyan2 = CreatePen(PS_SOLID, 2, RGB(0, 255, 255));
  gPenCyan6 = CreatePen(PS_SOLID, 6, RGB(0, 255, 255));
  gPenSilver = CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
  gPenBlue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  gBrushButtonFace = GetSysColorBrush(COLOR_BTNFACE);
  gBrushLightGrey = CreateSolidBrush(RGB(211, 211, 211));
  gBrushWhite = CreateSolidBrush(RGB(255, 255, 255));
  gBrushBlue = CreateSolidBrush(RGB(0, 0, 255));
  gBrushSilver = CreateSolidBrush(RGB(192, 192, 192));
  gBrushRed = CreateSolidBrush(RGB(255, 0, 0));
  gBrushDarkGrey = CreateSolidBrush(RGB(96, 96, 96));
  gBrushYellow = CreateSolidBrush(RGB(255, 255, 0));
}
PENDING void CreatePalettePens() {}
PENDING void CreateMapMarkerPens(int) {}
PENDING void CreateChannelPens(int) {}

// ---- What the settings loader uses of the displays, map and instruments ----
PENDING int gTriggerMode = 0;
PENDING int gSamplesPerStation = 1;
PENDING int gCurve1PlotHeight = 0;
PENDING int gCurve2PlotHeight = 0;
PENDING int gBarHeight = 0;
PENDING int gMapWindowWidth = 0;
PENDING double gProfilePixelsPerUnit1 = 0.0;
PENDING double gProfilePixelsPerUnit2 = 0.0;
PENDING double gBarPixelsPerUnit1 = 0.0;
PENDING double gBarPixelsPerUnit2 = 0.0;
PENDING int gAxisTicksProfile1[16];
PENDING int gAxisTicksProfile2[16];
PENDING int gAxisTicksBar1[16];
PENDING int gAxisTicksBar2[16];
PENDING int gAxisSign[2] = {1, 1};
PENDING void ComputeAxisTicks(int*, int, double, double, double, int* sign) { *sign = 1; }
PENDING int gCursorBandPixels = 0;
PENDING double gSwathBar = 0.5;
PENDING double gSwathEdge1 = 0.0;
PENDING double gSwathEdge2 = 0.0;
PENDING double gSwathEdge1M = 0.0;
PENDING double gSwathEdge2M = 0.0;
PENDING void SetCursorSize() {}
PENDING void SetTrackSwathWidths() {}
PENDING double gCalibOffsets[24];
PENDING double gRI384CarrierOffsets[8];
PENDING int gRunningMeanLength = 10;
PENDING int gRI384CalibLevel = 0;
PENDING void ComputeReadingsPerRecord() {}
PENDING double ConvertFilterFactor(double value, int toCoefficient) {
  if (!toCoefficient) return value <= 3.1 ? 108.0 * value + 18.0 : 128.0 * value - 44.0;
  return value <= 352.8 ? (value - 18.0) / 108.0 : (value + 44.0) / 128.0;
}
