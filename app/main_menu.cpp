// The main menu: the ten buttons' placement, their keys, and their commands.
#include <algorithm>

#include "app/frame.h"
#include "common/helpers.h"
#include "common/message_box.h"
#include "common/product.h"
#include "settings/settings.h"

HWND gMenuButtons[MENU_BUTTON_COUNT];
int gMenuButtonWidth = 170;
int gMenuButtonHeight = 36;
int gMenuLeft = 0;
int gMenuTop = 30;
int gCurrentMenuButton = 0;

namespace {

const int kMinButtonHeight = 36;
const int kSpacing = 3;
// Below a one-column menu the start screen shows the maker line, the title
// and the version; a client too low for ten buttons of the least height
// above them shares out what they leave, down to buttons that just hold
// their captions.
const int kTitleBlockRoom = 90;
const int kLeastButtonHeight = 24;

// The rectangle's right and bottom edges are x + width and y + height, so buttons a pitch of size
// plus kSpacing apart leave a kSpacing-pixel gap between them.
void SetButtonRect(RECT* rect, int x, int y, int width, int height) { *rect = {x, y, x + width, y + height}; }

int AtLeastMinimum(int height) { return height < kMinButtonHeight ? kMinButtonHeight : height; }

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// The old button must lose the default style before gCurrentMenuButton moves on; otherwise its
// heavy border would stay. TRUE makes each button redraw at once.
void HighlightMenuButton(int next) {
  SendMessageW(gMenuButtons[gCurrentMenuButton], BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  gCurrentMenuButton = next;
  SendMessageW(gMenuButtons[gCurrentMenuButton], BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// The command a key runs; -1 when it runs none. Arrow keys and Tab move the
// highlighted button instead.
int MenuCommandForKey(WPARAM key) {
  // Moves wrap around both ways. With the highlight on button 0, Left gives (0 + 10 - 1) % 10 = 9,
  // the last button, and Right on 9 gives 0.
  switch (key) {
    case VK_TAB:
    case VK_RIGHT:
    case VK_DOWN:
      HighlightMenuButton((gCurrentMenuButton + 1) % MENU_BUTTON_COUNT);
      return -1;
    case VK_LEFT:
    case VK_UP:
      HighlightMenuButton((gCurrentMenuButton + MENU_BUTTON_COUNT - 1) % MENU_BUTTON_COUNT);
      return -1;
    case VK_RETURN:
      return gCurrentMenuButton;
    default:
      break;
  }
  // Each letter is the underlined letter of the label at the same index, in order. A letter key's
  // virtual-key code equals its upper-case character code, so pressing L gives 'L' and runs
  // command 0. The RE2's "Alarms S&etup" keeps E in its slot.
  static const char kMnemonics[MENU_BUTTON_COUNT + 1] = "LSTEGOMPRX";
  for (int i = 0; i < MENU_BUTTON_COUNT; i++) {
    if (key == static_cast<WPARAM>(kMnemonics[i])) return i;
  }
  // Unlike -1, this tells the caller the key was not consumed, so it keeps the command from the
  // message's low word.
  return -2;  // not a menu key
}

// Runs modally; only after the dialog returns is the frame repainted to clear what the dialog
// covered.
void RunSetupDialog(HWND hwnd, int command) {
  // A screen narrower than the frame chooses the narrow layouts, unless they
  // do not fit it and the wide ones do.
  const WCHAR* name = SetupLayoutThatFits(
      [command](int width) { return GetMenuDialogTemplate(command, gProduct, gNavEdition, width); });
  DialogBoxParamW(gInstance, name, hwnd, GetMenuDialogProc(command, gProduct), 0);
  Repaint(hwnd);
  if (command == MENU_MAP_OPTIONS || command == MENU_PROFILES_OPTIONS) SetFocus(hwnd);
}

void ShowGPSMonitor(HWND hwnd) {
  // With GPS input disabled the monitor is shown without a port or reader.
  if (gGPSEnabled == 1 && !StartGPSMonitor()) return;  // the port told its failure
  for (HWND button : gMenuButtons) ShowWindow(button, SW_HIDE);
  gScreenMode = SCREEN_GPS_MONITOR;
  SetFocus(gMonitorGPSWnd);
  ShowWindow(gMonitorGPSWnd, SW_SHOW);
  Repaint(hwnd);
  UpdateWindow(hwnd);
  SetFocus(gMonitorGPSWnd);
}

// Only OK (1) goes on. Cancel, Escape or the close box return 0 and leave the settings alone.
void ResetToDefault(HWND hwnd) {
  if (ShowMessageBox(hwnd, L"MESSAGEOKCANCEL", L"Reset to Default Setting",
                     L"Program settings will be reset to default and the program will close") != 1) {
    return;
  }
  LoadSaveSettings(SETTINGS_RESET);
  DelayMs(100);
  // Sent rather than posted, so the frame handles its close before this returns.
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace

// The index must lie in 0 to MENU_BUTTON_COUNT - 1; it is not checked. For the RI61-RE2 the
// geometry slot becomes the alarms entry. GetMenuDialogProc opens the alarm dialog for that same
// slot.
const WCHAR* GetMenuButtonLabel(int index) {
  static const WCHAR* const kLabels[MENU_BUTTON_COUNT] = {
      L"&Logging",      L"&Survey Setup", L"Sys&tem Setup", L"G&eometry Setup",   L"&GPS Port Setup",
      L"GPS M&onitoring", L"&Map Options", L"&Profiles Options", L"&Reset to Default", L"E&xit"};
  if (index == MENU_GEOMETRY_SETUP && gProduct == PRODUCT_RI61RE2) return L"Alarms S&etup";
  return kLabels[index];
}

// Wide landscape screens get two columns of five. For example, w = 1280 and h = 800 gives width
// 213, left 1280 - 426 - 33 = 821 and height (800 - 172) / 5 = 125. The second column then starts
// at 821 + 216 = 1037.
void ComputeMenuLayout(int w, int h, int portrait, MenuLayout* layout) {
  RECT* b = layout->buttons;
  if (!portrait && w >= 1000) {
    // Two columns of five.
    layout->width = w / 6;
    layout->left = w - 2 * layout->width - 33;
    layout->top = 30;
    layout->height = AtLeastMinimum((h - 172) / 5);
    for (int i = 0; i < MENU_BUTTON_COUNT; i++) {
      int column = i / 5;
      SetButtonRect(&b[i], layout->left + column * (layout->width + kSpacing),
                    layout->top + (i % 5) * (layout->height + kSpacing), layout->width, layout->height);
    }
  } else if (!portrait || h < 110) {
    // One column at the right.
    layout->width = 170;
    layout->left = w - 170 - 30;
    layout->top = 30;
    // Height is capped so the title block still fits below the column. For h = 480, room is (480 -
    // 30 - 27 - 90) / 10 = 33, while AtLeastMinimum gives 36. The buttons are 33 high, below
    // kMinButtonHeight, and never under 24.
    const int room = (h - layout->top - 9 * kSpacing - kTitleBlockRoom) / 10;
    layout->height = std::max(kLeastButtonHeight, std::min(AtLeastMinimum((h - 207) / 10), room));
    for (int i = 0; i < MENU_BUTTON_COUNT; i++) {
      SetButtonRect(&b[i], layout->left, layout->top + i * (layout->height + kSpacing), layout->width,
                    layout->height);
    }
  } else {
    // Three rows below the picture; "&Logging" spans three columns of the last.
    layout->width = (w - 49) / 4;
    layout->left = 20;
    layout->top = static_cast<int>(h * 0.55);
    layout->height = AtLeastMinimum((h - layout->top - 36) / 3);
    int pitchX = layout->width + kSpacing;
    int pitchY = layout->height + kSpacing;
    for (int i = 1; i <= 4; i++) {
      SetButtonRect(&b[i], layout->left + (i - 1) * pitchX, layout->top, layout->width, layout->height);
    }
    for (int i = 5; i <= 8; i++) {
      SetButtonRect(&b[i], layout->left + (i - 5) * pitchX, layout->top + pitchY, layout->width, layout->height);
    }
    SetButtonRect(&b[MENU_EXIT], layout->left, layout->top + 2 * pitchY, layout->width, layout->height);
    // Logging spans three widths plus the two 3-pixel gaps between them. With width 137 that is 3
    // * 137 + 6 = 417, ending flush with the fourth column.
    SetButtonRect(&b[MENU_LOGGING], layout->left + pitchX, layout->top + 2 * pitchY, 3 * layout->width + 6,
                  layout->height);
  }
}

// Must run after the buttons exist; it moves each one and keeps the chosen sizes and origin in the
// globals.
void LayoutMenuButtons() {
  MenuLayout layout;
  ComputeMenuLayout(gScreenWidth, gScreenHeight, gPortraitLayout, &layout);
  gMenuButtonWidth = layout.width;
  gMenuButtonHeight = layout.height;
  gMenuLeft = layout.left;
  gMenuTop = layout.top;
  for (int i = 0; i < MENU_BUTTON_COUNT; i++) {
    const RECT& r = layout.buttons[i];
    MoveWindow(gMenuButtons[i], r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
}

const WCHAR* GetMenuDialogTemplate(int command, int product, int navEdition, int screenWidth) {
  switch (command) {
    case MENU_SURVEY_SETUP: return SurveySetupTemplate(product);
    case MENU_SYSTEM_SETUP: return SystemSetupTemplate(product, navEdition, screenWidth);
    case MENU_GEOMETRY_SETUP: return GeometrySetupTemplate(product, screenWidth);
    case MENU_GPS_PORT_SETUP: return GPSPortSetupTemplate(screenWidth);
    case MENU_MAP_OPTIONS:
      // Screens under 784 wide get the narrow template; navigation editions have their own pair.
      if (navEdition) return screenWidth < 784 ? L"DISPLAYOPTIONS31QLXNARROW" : L"DISPLAYOPTIONS31QLX";
      return screenWidth < 784 ? L"DISPLAYOPTIONS31NARROW" : L"DISPLAYOPTIONS31";
    case MENU_PROFILES_OPTIONS: return DisplaySetupTemplate(product);
    // Logging, GPS monitoring, reset and exit open no dialog here and get null.
    default: return nullptr;
  }
}

DLGPROC GetMenuDialogProc(int command, int product) {
  switch (command) {
    case MENU_SURVEY_SETUP: return SurveySetupDlgProc;
    case MENU_SYSTEM_SETUP: return SystemDlgProc;
    case MENU_GEOMETRY_SETUP: return product == PRODUCT_RI61RE2 ? AlarmRE2DlgProc : ArrayGeometryDlgProc;
    case MENU_GPS_PORT_SETUP: return GPSInputDlgProc;
    case MENU_MAP_OPTIONS: return DisplayOptionsDlgProc;
    case MENU_PROFILES_OPTIONS: return DisplaySetupDlgProc;
    default: return nullptr;
  }
}

// While the logging screen or the GPS monitor is visible, the frame runs no command; it only hands
// focus back to that window.
LRESULT FrameOnCommand(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
  if (IsWindowVisible(gScreenLogWnd)) {
    SetFocus(gScreenLogWnd);
    return 0;
  }
  if (IsWindowVisible(gMonitorGPSWnd)) {
    SetFocus(gMonitorGPSWnd);
    return 0;
  }
  SetFocus(hwnd);
  int command = static_cast<int>(LOWORD(wParam)) - MENU_FIRST_ID;
  // In menu mode wParam is first read as a key. -1 means only the highlight moved. A mnemonic or
  // Enter replaces the command. -2 keeps the command taken from the button ID.
  if (gScreenMode == SCREEN_MENU) {
    int keyCommand = MenuCommandForKey(wParam);
    if (keyCommand == -1) return 0;
    if (keyCommand >= 0) command = keyCommand;
  }
  switch (command) {
    case MENU_LOGGING:
      StartSurveyRun();
      break;
    case MENU_SURVEY_SETUP:
    case MENU_SYSTEM_SETUP:
    case MENU_GEOMETRY_SETUP:
    case MENU_GPS_PORT_SETUP:
    case MENU_MAP_OPTIONS:
    case MENU_PROFILES_OPTIONS:
      RunSetupDialog(hwnd, command);
      break;
    case MENU_GPS_MONITORING:
      ShowGPSMonitor(hwnd);
      break;
    case MENU_RESET_TO_DEFAULT:
      ResetToDefault(hwnd);
      break;
    case MENU_EXIT:
      SendMessageW(hwnd, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
  return 0;
}
