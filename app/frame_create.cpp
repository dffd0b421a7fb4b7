// The frame window's creation: product defaults, the settings, the fonts,
// the main-menu buttons and the two hidden full-size children.
#include <cwchar>

#include "app/frame.h"
#include "common/product.h"
#include "io/utm.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

int gTextHeight = 0;
int gInfoColumnWidth = 140;
int gUptimeStop = 0;

namespace {

enum { SCREEN_LOG_ID = 4, MONITOR_GPS_ID = 780 };

// Twenty days of running, in milliseconds.
const DWORD kUptimeLimitMs = 1728000000u;

// Only height, weight and italic vary; width 0 lets GDI pick a width to match the height.
HFONT MakeFont(int height, int weight, int italic) {
  return CreateFontW(height, 0, 0, 0, weight, italic, 0, 0, 0, 0, 0, 0, 0, L"Microsoft Sans Serif");
}

void CreateFrameFonts(bool largeScreen) {
  int panelHeight = largeScreen ? 16 : 14;
  gFont20Light = MakeFont(20, 200, 0);
  gFont28Semibold = MakeFont(28, 600, 0);
  gFont24Semibold = MakeFont(24, 600, 0);
  gFont48Heavy = MakeFont(48, 800, 0);
  gFontPanel = MakeFont(panelHeight, 400, 0);
  gFont14Semibold = MakeFont(14, 600, 0);
  gFontPanelBold = MakeFont(panelHeight, 700, 0);
  gFont18Semibold = MakeFont(18, 600, 0);
  gFont16Regular = MakeFont(16, 400, 0);
  gFont18Italic = MakeFont(18, 400, 1);
}

// Metrics come from gFontPanel on a large screen, else from the window's default font. Pitch is
// the height plus 2 (16 gives 18), or the height less 1 (15) on an RI61RE2 portrait screen under
// 640 pixels wide.
void MeasureText(HWND hwnd, bool largeScreen) {
  HDC dc = GetDC(hwnd);
  if (largeScreen) SelectObject(dc, gFontPanel);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  ReleaseDC(hwnd, dc);
  gTextHeight = metrics.tmHeight;
  gTextLinePitch = gTextHeight + 2;
  if (gProduct == PRODUCT_RI61RE2 && gPortraitLayout && gScreenWidth < 640) gTextLinePitch = gTextHeight - 1;
}

void CreateMenuButtons(HWND hwnd) {
  gMenuButtonWidth = 170;
  gMenuLeft = gScreenWidth - 170 - 30;
  gMenuTop = 30;
  // Ten buttons with 3-pixel gaps share the client height less 230: a height of 724 gives (724 -
  // 230 - 27) / 10 = 46 pixels, while 562 gives 30 and is raised to the 36-pixel floor.
  gMenuButtonHeight = (gScreenHeight - 230 - 3 * 9) / 10;
  if (gMenuButtonHeight < 36) gMenuButtonHeight = 36;
  for (int i = 0; i < MENU_BUTTON_COUNT; i++) {
    gMenuButtons[i] = CreateWindowExW(0, L"BUTTON", GetMenuButtonLabel(i), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                      gMenuLeft, gMenuTop + i * (gMenuButtonHeight + 3), gMenuButtonWidth,
                                      gMenuButtonHeight, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(MENU_FIRST_ID + i)),
                                      gInstance, nullptr);
  }
  // The first button (Logging) is drawn as the default push button; FALSE skips the redraw.
  SendMessageW(gMenuButtons[0], BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
  HFONT font = ChooseMenuButtonFont();
  for (HWND button : gMenuButtons) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// The child covers the frame's outer size from the client origin and lacks WS_VISIBLE, so it stays
// hidden until shown.
HWND CreateFullSizeChild(HWND hwnd, const WCHAR* className, const WCHAR* title, int id) {
  return CreateWindowExW(0, className, title, WS_CHILD, 0, 0, gWindowWidth, gWindowHeight, hwnd,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), gInstance, nullptr);
}

// The temporary folder and the folder of the product's settings file, one
// level at a time: on a new machine none of them exists yet.
void CreateProgramFolders() {
  CreateDirectoryW(L"C:\\ProgramData", nullptr);
  CreateDirectoryW(L"C:\\ProgramData\\Virada", nullptr);
  // Temporary files go to the user's own temporary folder, out of other
  // users' reach.
  WCHAR userTemp[MAX_PATH];
  const DWORD tempLength = GetTempPathW(MAX_PATH, userTemp);
  // GetTempPathW returns 0 on failure and the needed size when the buffer is too short; in either
  // case gTempFolder keeps the value it had.
  if (tempLength > 0 && tempLength < MAX_PATH) lstrcpynW(gTempFolder, userTemp, MAX_PATH);
  CreateDirectoryW(gTempFolder, nullptr);
  WCHAR settingsFolder[SETTINGS_PATH_CHARS + 1];
  GetSettingsFilePath(settingsFolder);
  // Cutting at the last backslash leaves the folder; a path without one creates nothing.
  WCHAR* lastSeparator = wcsrchr(settingsFolder, L'\\');
  if (lastSeparator) {
    *lastSeparator = 0;
    CreateDirectoryW(settingsFolder, nullptr);
  }
}

}  // namespace

bool UptimeRequiresStop(DWORD tickCount) { return tickCount > kUptimeLimitMs; }

HFONT ChooseMenuButtonFont() {
  // A width above 1100 or a height from 1101 gets the larger font (24 portrait, 28 landscape);
  // smaller screens get 18.
  if (gScreenWidth > 1100 || gScreenHeight >= 1101) return gPortraitLayout ? gFont24Semibold : gFont28Semibold;
  return gFont18Semibold;
}

LRESULT FrameOnCreate(HWND hwnd, UINT, WPARAM, LPARAM) {
  gFrameWnd = hwnd;
  RECT client;
  GetClientRect(hwnd, &client);
  gScreenWidth = client.right;
  gScreenHeight = client.bottom;
  // Portrait counts as large from a client height of 1001; landscape from a width above 1024 or a
  // height of 901, so a 1280 x 724 client is large.
  bool largeScreen = gPortraitLayout ? gScreenHeight >= 1001 : (gScreenWidth > 1024 || gScreenHeight >= 901);

  // Order matters: the folders exist before the settings file is read, the defaults are written
  // before the load and the overrides after it, and the fonts exist before they are measured and
  // given to the buttons.
  CreateProgramFolders();
  ApplyProductDefaults();
  gUptimeStop = UptimeRequiresStop(GetTickCount()) ? 1 : 0;
  LoadSaveSettings(SETTINGS_LOAD);
  ApplyProductOverrides();
  ComputeReadingsPerRecord();
  InitDisplayScales();

  CreateFrameFonts(largeScreen);
  MeasureText(hwnd, largeScreen);
  CreateMenuButtons(hwnd);

  // Without either full-size child the program cannot run: the creation
  // fails, and with it the start (exit code 16).
  gScreenLogWnd = CreateFullSizeChild(hwnd, L"ScreenLogWnd", L"Log", SCREEN_LOG_ID);
  if (!gScreenLogWnd) return -1;
  gMonitorGPSWnd = CreateFullSizeChild(hwnd, L"MonitorGPSWnd", L"Monitor GPS", MONITOR_GPS_ID);
  if (!gMonitorGPSWnd) return -1;
  gMapVisible = gGPSEnabled != 0 ? 1 : 0;
  LayoutMenuButtons();

  CreateStandardPens();
  CreateMapMarkerPens(0);
  CreateChannelPens(0);
  CreatePalettePens();
  InitUTMConstants();
  return 0;
}
