// The logging screen's keys, popup menus and commands: every button, key and
// menu item comes down to at most one soft button (0-3, the logging states'
// operations) and at most one command code, carried out here.
#pragma once

#include <windows.h>

// Command codes. The map buttons give 113-121, the channel boxes 142 and up,
// the popup-menu items 501-521 the codes of their table.
enum {
  CMD_NEW_LINE = 101,
  CMD_NEW_STATION = 102,
  CMD_COMMENT = 103,
  CMD_NULLING = 104,
  CMD_SCALE_READINGS = 105,
  CMD_SCALE_SPEED_BAR = 106,
  CMD_PROFILE_OPTIONS = 107,
  CMD_HIDE_MENU = 108,
  CMD_TOGGLE_VIEW = 109,
  CMD_MAP_SIZE = 110,
  CMD_MAP_OPTIONS = 111,
  CMD_GPS_WARNING_MASK = 112,
  CMD_MAP_LEFT = 113,
  CMD_MAP_RIGHT = 114,
  CMD_MAP_UP = 115,
  CMD_MAP_DOWN = 116,
  CMD_MAP_ZOOM_IN = 117,
  CMD_MAP_ZOOM_OUT = 118,
  CMD_MAP_FIT_ALL = 119,
  CMD_ENTER_REVIEW = 120,
  CMD_EXIT_REVIEW = 121,
  CMD_AUDIO_OPTIONS = 126,
  CMD_COORDINATE_UNITS = 127,
  CMD_CALIBRATION = 128,
  CMD_REMOVE_CALIBRATION = 129,
  CMD_BACKGROUND_FILES = 130,
  CMD_REMOVE_BACKGROUND = 131,
  CMD_ALARM_SETTINGS = 132,
  CMD_DRIFT_REMINDER = 140,
  CMD_DRIFT_CONTROL = 141,
  CMD_CHANNEL_BOX_FIRST = 142,  // 142-149: channel boxes 0-7
  CMD_CHANNEL_BOX_LAST = 149,
  CMD_LAST = 149,
};

// Control and item ids that give a command.
enum {
  ID_POPUP_ITEM_FIRST = 501,
  ID_POPUP_ITEM_LAST = 521,
  MAP_BUTTON_COMMAND_OFFSET = 357,   // map button id - 357 = 113-121
  CHANNEL_BOX_COMMAND_OFFSET = 338,  // channel box id - 338 = 142 and up
};

// ---- Reduction of one message ----
// What one command or key message of the logging screen asks for.
struct ScreenLogRequest {
  int softButton = -1;  // 0-3, or -1
  int command = 0;      // 101-149, or 0
};

// The command code of a popup-menu item id (501-521), 0 for other ids.
int PopupItemCommand(int itemId);
// Reduces a WM_COMMAND, WM_KEYDOWN or WM_DEADCHAR of the logging screen in
// the current logging state, survey and menu modes; Tab moves the
// highlighted soft button on the way.
ScreenLogRequest ReduceScreenLogMessage(UINT msg, WPARAM wParam, LPARAM lParam);

// The logging screen's rows for WM_COMMAND, WM_KEYDOWN and WM_DEADCHAR, and
// for WM_KEYUP.
LRESULT ScreenLogOnCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScreenLogOnKeyUp(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The soft button Tab highlights (0-3) and Enter presses.
extern int gSoftButtonFocus;
// Makes soft button `index` of the row shown the highlighted one.
void HighlightSoftButton(int index);

// ---- Popup menus ----
// The menu shown last and its submenu. Either non-zero means menu mode,
// which lasts until Nulling, Hide Menu, Audio Options, Calibration or Remove
// Calibration ends it; the handles are only tested, never used again.
extern HMENU gPopupMenu;
extern HMENU gPopupSubMenu;
// The menu resource (490-498) of a product in a logging state.
int PopupMenuResource(int product, int loggingState);
// Soft button 3: shows the product's menu for the state; the chosen item
// arrives later as a command message.
void ShowScreenLogPopupMenu();
bool InPopupMenuMode();
void LeavePopupMenuMode();

// The rows and the default button of a soft-button row shown afresh: its
// first button (File or Go) becomes the highlighted one, so Enter presses
// the button the operator sees highlighted.
void HighlightFirstSoftButton(HWND* row);

// ---- Commands ----
// Runs one command code (101-149); codes without a command do nothing.
void RunScreenLogCommand(int code);
// Soft button 1 in Monitoring: Nulling for the RI61 instruments, Map Size
// for the others.
void RunNullOrMapSizeCommand();
// After a survey run ended: the background files' temporary files go and map
// review ends.
void EndMapReviewAfterStop();

