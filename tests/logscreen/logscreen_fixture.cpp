/*
 * Builds the logging screen under test inside a fresh frame window and settings folder. A test
 * window procedure forwards create, size and paint messages to the screen's own handlers. Tests
 * call CreateLoggingScreen first, then LayOutAndPaint or Repaint, and then query the texts that
 * plat recorded for the screen window; Repaint clears those records before each paint. The
 * settings, fonts and window handles are all globals shared with the application code, which reads
 * them during creation, layout and paint. The file also lists screen-size cases per product and
 * paints screens filled with wide sample values through the instrument and GPS painters, for
 * saving as images.
 */
#include "logscreen_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>

#include "common/app_globals.h"
#include "app/frame.h"
#include "app/logscreen/logscreen.h"
#include "app/logscreen/layout.h"
#include "app/logscreen/neighbours.h"
#include "common/product.h"
#include "datafile/datafile.h"
#include "displays/displays.h"
#include "instruments/ri61/ri61.h"
#include "instruments/ri61/ri61_re2.h"
#include "instruments/ri61/ri61_re2_panel.h"
#include "instruments/ri38_4/ri384.h"
#include "instruments/sentence/cs21.h"
#include "io/gps_fix_projection.h"
#include "io/gps_panel.h"
#include "settings/settings.h"
#include "setting_defaults.h"

namespace {

// The frame owning the current screen; each CreateLoggingScreen destroys it and makes a new one.
// The frames made by FrameClientOn are separate.
HWND gTestFrame;

// Only creation, sizing and painting reach the screen's handlers; every other message gets default
// handling.
LRESULT CALLBACK TestScreenLogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      return ScreenLogOnCreate(hwnd, msg, wParam, lParam);
    case WM_SIZE:
      return ScreenLogOnSize(hwnd, msg, wParam, lParam);
    case WM_PAINT:
      return ScreenLogOnPaint(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// Runs on every screen creation. Once the screen and frame classes exist, RegisterClassW fails for
// them and that result is ignored.
void RegisterClasses() {
  WNDCLASSW screen = {};
  screen.style = CS_HREDRAW | CS_VREDRAW;
  screen.lpfnWndProc = TestScreenLogProc;
  screen.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  screen.lpszClassName = L"TestScreenLogWnd";
  RegisterClassW(&screen);
  WNDCLASSW frame = {};
  frame.lpfnWndProc = DefWindowProcW;
  frame.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  frame.lpszClassName = L"TestFrameWnd";
  RegisterClassW(&frame);
  RegisterDecayWndClass(nullptr);
  RegisterBarQWndClass(nullptr);
  RegisterBarIWndClass(nullptr);
  RegisterCurveWndClass(nullptr);
  RegisterNumbersWndClass(nullptr);
  RegisterSpeedWndClass(nullptr);
  RegisterMapWndClass(nullptr);
  RegisterColorBarWndClass(nullptr);
}

// Only the height and weight vary; the face name is fixed and every other attribute is left at
// zero.
HFONT MakeFont(int height, int weight) {
  return CreateFontW(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
}

// The fonts and text metrics as the frame makes them.
void MakeFontsAndMetrics() {
  // In portrait, a large screen needs a height of at least 1001; in landscape it needs a width
  // over 1024 or a height of at least 901. So 1280x800 gets 16-pixel panel fonts and 1024x768 gets
  // 14-pixel ones.
  const bool large = gPortraitLayout ? gScreenHeight >= 1001 : gScreenWidth > 1024 || gScreenHeight >= 901;
  gFont20Light = MakeFont(20, 200);
  gFont28Semibold = MakeFont(28, 600);
  gFont18Semibold = MakeFont(18, 600);
  gFontPanel = MakeFont(large ? 16 : 14, 400);
  gFontPanelBold = MakeFont(large ? 16 : 14, 700);
  HDC hdc = GetDC(gTestFrame);
  // On small screens the metrics come from the DC's default font rather than the panel font.
  if (large) SelectObject(hdc, gFontPanel);
  TEXTMETRICW metrics;
  GetTextMetricsW(hdc, &metrics);
  ReleaseDC(gTestFrame, hdc);
  gTextHeight = metrics.tmHeight;
  gTextLinePitch = gTextHeight + 2;
  // The line pitch is the text height + 2, except on a portrait RI61-RE2 screen narrower than 640,
  // where it is the text height - 1; of the case sizes, that covers 600x1024.
  if (gProduct == PRODUCT_RI61RE2 && gPortraitLayout && gScreenWidth < 640) gTextLinePitch = gTextHeight - 1;
}

// Each process gets its own folder under the build directory, or under /tmp when that is not set.
// The folder is wiped and recreated, and ZOZOZ_ROOT points the settings code at it.
void UseFreshSettingsFolder() {
  const char* build = getenv("ZOZOZ_BUILD_DIR");
  const std::string root = std::string(build ? build : "/tmp") + "/logscreen_root/" + std::to_string(getpid());
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  setenv("ZOZOZ_ROOT", root.c_str(), 1);
}

// The settings a test may change, back to what the program starts with, so
// that no test sees what an earlier one in the same process left.
void ResetSettingsTestsChange() {
  struct Saved {
    int instrument, nmeaType, slam, component, surveyMode, tilt, coordUnits;
    double scales[4];
  };
  // A static, so it is filled only on the first call. That call comes after RestoreSettingDefaults
  // in the first CreateLoggingScreen, so every later call restores those first values.
  static const Saved start = {gInstrumentEnabled, gNMEAType,    gSLAMPseudoGGA,     gComponent,
                              gSurveyMode,        gTiltEnabled, gCoordDisplayUnits,
                              {gScaleMin1, gScaleMax1, gScaleMin2, gScaleMax2}};
  gScaleMin1 = start.scales[0];
  gScaleMax1 = start.scales[1];
  gScaleMin2 = start.scales[2];
  gScaleMax2 = start.scales[3];
  gInstrumentEnabled = start.instrument;
  gNMEAType = start.nmeaType;
  gSLAMPseudoGGA = start.slam;
  gComponent = start.component;
  gSurveyMode = start.surveyMode;
  gTiltEnabled = start.tilt;
  gCoordDisplayUnits = start.coordUnits;
}

}  // namespace

// The order matters. Settings and defaults come first, then the product and screen globals that
// fonts and layout read, the classes, the frame, fonts and pens, and last the screen, whose
// WM_CREATE builds the displays. The map, GPS and state flags and the settings reset follow
// creation.
void CreateLoggingScreen(const ScreenSetup& setup) {
  UseFreshSettingsFolder();
  RestoreSettingDefaults();
  // Handles of an earlier screen in this process are gone.
  for (HWND& box : gChannelCheckBoxes) box = nullptr;
  for (HWND& box : gChannelCheckBoxes2) box = nullptr;
  gProduct = setup.product;
  gNavEdition = setup.navEdition;
  gScreenWidth = setup.width;
  gScreenHeight = setup.height;
  gPortraitLayout = setup.width < setup.height ? 1 : 0;
  RegisterClasses();
  // The screen of an earlier test goes, with its displays.
  if (gTestFrame) DestroyWindow(gTestFrame);
  gTestFrame = CreateWindowExW(0, L"TestFrameWnd", L"Frame", WS_POPUP | WS_VISIBLE, 0, 0, setup.width, setup.height,
                               nullptr, nullptr, nullptr, nullptr);
  MakeFontsAndMetrics();
  CreateStandardPens();
  CreatePalettePens();
  gScreenLogWnd = CreateWindowExW(0, L"TestScreenLogWnd", L"Log", WS_CHILD, 0, 0, setup.width, setup.height,
                                  gTestFrame, reinterpret_cast<HMENU>(4), nullptr, nullptr);
  // A fatal assertion here returns only from this helper; the calling test goes on with a null
  // screen.
  ASSERT_NE(gScreenLogWnd, nullptr);
  gMapVisible = setup.mapVisible;
  gGPSEnabled = setup.gpsEnabled;
  gLoggingState = LOG_MONITORING;
  ResetSettingsTestsChange();
}

void LayOutAndPaint() {
  LayoutLoggingScreenForRun();
  Repaint();
}

// The window is shown first so that it can paint. The recorded texts are cleared so that queries
// see only this paint, and UpdateWindow paints right away instead of waiting for the message loop.
void Repaint() {
  ShowWindow(gScreenLogWnd, SW_SHOW);
  plat::ForgetAllTexts();
  InvalidateRect(gScreenLogWnd, nullptr, TRUE);
  UpdateWindow(gScreenLogWnd);
}

// Measures on the screen window's DC with the given font. The height is written only when a
// pointer is passed.
int TextWidth(HFONT font, const wchar_t* text, int* height) {
  HDC hdc = GetDC(gScreenLogWnd);
  SelectObject(hdc, font);
  SIZE size = {0, 0};
  GetTextExtentPoint32W(hdc, text, static_cast<int>(wcslen(text)), &size);
  ReleaseDC(gScreenLogWnd, hdc);
  if (height) *height = size.cy;
  return size.cx;
}

std::vector<plat::DrawnText> ScreenTexts() { return plat::GetWindowTexts(gScreenLogWnd); }

bool HasText(const wchar_t* text) {
  for (const plat::DrawnText& t : ScreenTexts())
    if (t.text == text) return true;
  return false;
}

// Returns the first drawn text that matches. When there is none, it records a failure and returns
// a default DrawnText so the test can continue.
plat::DrawnText FindText(const wchar_t* text) {
  for (const plat::DrawnText& t : ScreenTexts())
    if (t.text == text) return t;
  ADD_FAILURE() << "not drawn: \"" << Narrow(text) << "\"";
  return {};
}

// Turns the child's screen rectangle into the screen window's client coordinates while keeping its
// width and height.
RECT ChildRect(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  POINT corner = {r.left, r.top};
  ScreenToClient(gScreenLogWnd, &corner);
  return {corner.x, corner.y, corner.x + (r.right - r.left), corner.y + (r.bottom - r.top)};
}

// True only for BST_CHECKED, so an indeterminate box counts as unchecked.
bool IsChecked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Writes <name>.png under logscreen_png in the build directory or /tmp and returns plat's result.
bool SaveScreenPng(const std::string& name) {
  const char* build = getenv("ZOZOZ_BUILD_DIR");
  const std::string folder = std::string(build ? build : "/tmp") + "/logscreen_png";
  std::filesystem::create_directories(folder);
  return plat::SaveWindowPng(gScreenLogWnd, (folder + "/" + name + ".png").c_str());
}

// Keeps ASCII characters and turns all others into '?', for readable failure messages.
std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// Each product at 1280x800 with the map shown; ScreenCasesOf expands these to other sizes.
std::vector<ScreenCase> AllProducts() {
  return {
      {PRODUCT_MG601, "mg601", 1280, 800, 1},   {PRODUCT_RI61RE2, "ri61re2", 1280, 800, 1},
      {PRODUCT_RI61DI2, "ri61di2", 1280, 800, 1}, {PRODUCT_RA31, "ra31", 1280, 800, 1},
      {PRODUCT_RI38, "ri38", 1280, 800, 1},     {PRODUCT_DI34, "di34", 1280, 800, 1},
      {PRODUCT_RI38VI2, "ri38vi2", 1280, 800, 1}, {PRODUCT_RI384, "ri384", 1280, 800, 1},
      {PRODUCT_CS21, "cs21", 1280, 800, 1},
  };
}

// Seven sizes times map on and off give 14 cases per product, two of them portrait; every other
// field is copied from the product's case.
std::vector<ScreenCase> ScreenCasesOf(const ScreenCase& product) {
  static const SIZE kScreens[] = {{1280, 800}, {1024, 768}, {1024, 600}, {800, 600},
                                  {640, 480},  {600, 1024}, {800, 1280}};
  std::vector<ScreenCase> cases;
  for (const SIZE& s : kScreens)
    for (int map : {1, 0}) {
      ScreenCase c = product;
      c.width = static_cast<int>(s.cx);
      c.height = static_cast<int>(s.cy);
      c.mapVisible = map;
      cases.push_back(c);
    }
  return cases;
}

// For example, "ra31_640x480_nomap".
std::string ScreenCaseName(const ScreenCase& c) {
  return std::string(c.productName) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height) +
         (c.mapVisible ? "_map" : "_nomap");
}

namespace {

// Draws in the GPS panel's style on a button-face background.
void DrawSample(HDC hdc, const RECT& field, const char* text, int bold) {
  DrawGPSPanelText(hdc, &field, text, bold, gBrushButtonFace);
}

// The RA31 family's two lamps lit, by a reading whose dipole (and spacing
// or component) differ from the run's, through the numbers painters.
void LightStatusLamps() {
  gSessionDipoleLetter = 'V';
  gDI34DipoleLetter = 'V';
  gDI34Spacing = 10;
  HDC hdc = GetDC(gNumbersWnd);
  // Only these four products have a painter here; for any other product nothing is drawn.
  switch (gProduct) {
    case PRODUCT_RA31: DrawRA31Numbers(hdc, 0, 'H', 12345, 129.54, 20.0, 0); break;
    case PRODUCT_RI38: DrawRI38Numbers(hdc, 0, 'H', 12345, 20.0, 2); break;
    case PRODUCT_DI34: DrawDI34Numbers(hdc, 0, 'H', 12345, 129.54, 40); break;
    case PRODUCT_RI38VI2: DrawRI38VI2Numbers(hdc, 'H', 1.0, 2.0, 3.0, 4.0); break;
    default: break;
  }
  ReleaseDC(gNumbersWnd, hdc);
}

// A marked RI61-RE2 reading as its handler draws it: the marker, the
// battery and current fields and the numbers, with the alarm boxes of both
// coils lit when the alarm is on.
void DrawRE2MarkedReading() {
  DrawRE2StatusFields('M', 86, 12.5 / gRI61CurrentFactors[0]);  // 12.9 V, 12.5 A
  // The alarm boxes light only for alarm type 1 or above and are cleared after drawing, so later
  // paints do not show them.
  gRE2AlarmLeft = gRE2AlarmRight = gRE2AlarmType >= 1 ? 1 : 0;
  gRE2AlarmValueLeft = 900.0;
  gRE2AlarmValueRight = 100.0;  // far apart: each coil's own box
  HDC hdc = GetDC(gNumbersWnd);
  // gSensorCount 1 is the two-coil setting, drawn with the dual painter.
  if (gSensorCount == 1)
    DrawRI61RE2DualNumbers(hdc, 900.0, 100.0, 800.0, 100.0, 10.0, 90.0);
  else
    DrawRI61RE2Numbers(hdc, 900.0, 100.0, 800.0);
  ReleaseDC(gNumbersWnd, hdc);
  gRE2AlarmLeft = gRE2AlarmRight = 0;
}

// What the GPS handler and, for the RI61 instruments, the reading handler
// and the tilt meter draw into their fields, with wide values (the
// RI61-RE2's through its own painters).
void DrawSampleValues() {
  HDC hdc = GetDC(gScreenLogWnd);
  const RECT* g = gGPSFieldRects;
  // With UTM units, the largest northing and easting values give the widest texts; otherwise wide
  // degree, minute and second strings fill the latitude and longitude fields.
  if (gGPSEnabled == 1 && gCoordDisplayUnits != 0) {
    char northing[GPS_PANEL_TEXT_SIZE], easting[GPS_PANEL_TEXT_SIZE], zone[GPS_PANEL_TEXT_SIZE];
    FormatUTMTexts(gCoordDisplayUnits, 9999999.99, 999999.99, 33, northing, easting, zone, GPS_PANEL_TEXT_SIZE);
    DrawSample(hdc, g[GPS_RECT_NORTHING], northing, 0);
    DrawSample(hdc, g[GPS_RECT_EASTING], easting, 0);
    DrawSample(hdc, g[GPS_RECT_ZONE], zone, 0);
  } else if (gGPSEnabled == 1) {
    DrawSample(hdc, g[GPS_RECT_LONGITUDE], "W123\xB0" "45'12.3456\"", 0);
    DrawSample(hdc, g[GPS_RECT_LATITUDE], "N45\xB0" "12'34.5678\"", 0);
  }
  if (gGPSEnabled == 1) {
    DrawSample(hdc, g[GPS_RECT_POSITIONS], "12345", 0);
    DrawSample(hdc, g[GPS_RECT_SATELLITES], "12", 1);
    DrawSample(hdc, g[GPS_RECT_DOP], "1.2", 1);
    DrawSample(hdc, g[GPS_RECT_PHASE], "DGPS", 0);
    LightGPSLamps(hdc, 1);
  }
  if (gProduct == PRODUCT_RI61DI2) {
    DrawSample(hdc, gStatusFieldRects[STATUS_BATTERY], "12.9 V", 0);
    DrawSample(hdc, gStatusFieldRects[STATUS_CURRENT], "12.5 A", 0);
    DrawSample(hdc, gStatusFieldRects[STATUS_MODE], "D", 0);
  }
  ReleaseDC(gScreenLogWnd, hdc);
  // The RI61-RE2 painters get their own DCs, so this runs after the screen's DC is released.
  if (gProduct == PRODUCT_RI61RE2) DrawRE2MarkedReading();
  LightStatusLamps();
  hdc = GetDC(gScreenLogWnd);
  // Manual DI34 stations add a reading count, a line count and a record hint.
  if (DI34ManualStations()) {
    DrawSample(hdc, gStatusFieldRects[STATUS_CURRENT], "Rdg: 6 of 6", 1);
    DrawSample(hdc, gLineCountRect, "12345", 1);
    DrawSample(hdc, gPauseHintRect, "Push switch RECORD", 1);
  }
  if (gProduct == PRODUCT_RI61DI2 && gTiltEnabled == 1) {
    DrawSample(hdc, gTiltValueRects[0], "-12.34", 1);
    DrawSample(hdc, gTiltValueRects[1], "+5.67", 1);
  }
  ReleaseDC(gScreenLogWnd, hdc);
  // The CS-21's attitude sentence fills its status values beside the
  // indicator (landscape only).
  if (gProduct == PRODUCT_CS21 && gPanelIndent > 0) {
    hdc = GetDC(gScreenLogWnd);
    DrawCS21AttitudeNumbers(hdc, 'A', 12.6, -21.5, -88.8, -88.8);
    ReleaseDC(gScreenLogWnd, hdc);
  }
  // The inversion fields come with each reading's numbers.
  hdc = GetDC(gNumbersWnd);
  if (gProduct == PRODUCT_RI384) DrawRI384Numbers(hdc, 'V', 123.45, 234.56, 345.67, 456.78, -1.23, 2.34, -3.45, 4.56);
  if (gProduct == PRODUCT_CS21) DrawCS21Numbers(hdc, '1', 123.45, 234.56, 345.67, 456.78);
  ReleaseDC(gNumbersWnd, hdc);
}

}  // namespace

namespace {

// The client area the frame window gets on a screen of that size: the
// frame keeps within its size limits and loses its caption.
SIZE FrameClientOn(int screenWidth, int screenHeight) {
  RegisterClasses();
  ComputeFrameGeometry(screenWidth, screenHeight);
  HWND probe = CreateWindowExW(0, L"TestFrameWnd", L"Frame", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                               gWindowWidth, gWindowHeight, nullptr, nullptr, nullptr, nullptr);
  RECT client{};
  GetClientRect(probe, &client);
  DestroyWindow(probe);
  return {client.right, client.bottom};
}

}  // namespace

// Settings go in after creation, which would otherwise reset them. The stand-by state and file,
// line and counter values fill the panels. The sample values are drawn last because the repaint
// would cover them.
void PaintScreenWithSampleValues(const ScreenCase& c) {
  const SIZE client = FrameClientOn(c.width, c.height);
  CreateLoggingScreen({c.product, static_cast<int>(client.cx), static_cast<int>(client.cy), c.mapVisible});
  gCoordDisplayUnits = c.coordUnits;
  gSurveyMode = gTriggerMode = c.surveyMode;
  gInversionPanel = c.inversionPanel;
  gTiltEnabled = c.tiltMeter;
  if (c.product == PRODUCT_RI61RE2) {
    // A two-coil case sets gSensorCount to 1; any other coil count sets it to 0.
    gSensorCount = c.re2Coils == 2 ? 1 : 0;
    gRE2AlarmType = c.re2Alarm;
  }
  gLoggingState = LOG_STANDBY;
  std::strcpy(gDataFileTitle, "LINE0001.R31");
  wcscpy(gLineName, L"LINE0001");
  gCurrentStation = 1234.5;
  gTotalReadingCount = 12345;
  gLineReadingCount = 12345;
  gElapsedHms[0] = 1;
  gElapsedHms[1] = 23;
  gElapsedHms[2] = 45;
  gPositionCount = 12345;
  LayoutLoggingScreenForRun();
  ShowChannelCheckBoxes(1);
  Repaint();
  DrawSampleValues();
}

// Flips map visibility and lays out only the view. Then the channel selectors are shown only when
// the map shows, and the screen is repainted with the sample values drawn again.
void ToggleViewWithSampleValues() {
  gMapVisible = gMapVisible ? 0 : 1;
  RelayoutLoggingScreenView();
  ShowChannelCheckBoxes(gMapVisible);
  Repaint();
  DrawSampleValues();
}
