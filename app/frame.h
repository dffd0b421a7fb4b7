// The application frame: start-up, the frame window with its main menu and
// start screen, and the table-driven window procedures.
#pragma once

#include <windows.h>

#include "app/frame_neighbours.h"

// ---- Start-up ----
// 0 on success, 2 when a window class other than the frame's failed.
int RegisterWindowClasses(HINSTANCE instance);
// 0 on success, 1 when "ScreenLogWnd" failed, 2 when a display class failed.
int RegisterScreenLogClasses(HINSTANCE instance);
// Sizes, creates, shows and updates the frame window; null when none exists.
HWND CreateFrameWindow(HINSTANCE instance, LPWSTR commandLine, int showCommand);

// Outer size and position of the frame on a screen (sets gPortraitLayout,
// gWindowWidth, gWindowHeight, gWindowLeft, gWindowTop).
void ComputeFrameGeometry(int screenWidth, int screenHeight);
extern int gWindowLeft;
extern int gWindowTop;

// The product's window title and start-screen title; null for no product.
const WCHAR* GetProductTitle(int product, int navEdition);

// ---- Message tables ----
// Calls the first row of the table whose message matches, else DefWindowProcW.
LRESULT DispatchMessageTable(const MessageHandlerEntry* table, int rows, HWND hwnd, UINT msg, WPARAM wParam,
                             LPARAM lParam);
LRESULT CALLBACK FrameWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ScreenLogWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT FrameOnCreate(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT FrameOnSize(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT FrameOnDestroy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT FrameOnCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT FrameOnPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Product configuration ----
// Writes the product's defaults over the static values, before the settings
// file is read.
void ApplyProductDefaults();
// The values the product forces whatever the settings file says: no colour
// map in the navigation edition, metres for the MG601. Applied after every
// settings load.
void ApplyProductOverrides();
void InitRecordLetterTable();
extern WCHAR gReadingLetters[12];
extern int gTextHeight;
extern int gInfoColumnWidth;
// 1 when the computer had run more than 20 days when the frame was created
// (2 once the operator has been told).
extern int gUptimeStop;
// True when the tick count says the computer has run more than 20 days.
bool UptimeRequiresStop(DWORD tickCount);

// ---- Main menu ----
enum { MENU_BUTTON_COUNT = 10, MENU_FIRST_ID = 420 };
enum {
  MENU_LOGGING = 0,
  MENU_SURVEY_SETUP,
  MENU_SYSTEM_SETUP,
  MENU_GEOMETRY_SETUP,
  MENU_GPS_PORT_SETUP,
  MENU_GPS_MONITORING,
  MENU_MAP_OPTIONS,
  MENU_PROFILES_OPTIONS,
  MENU_RESET_TO_DEFAULT,
  MENU_EXIT
};
extern HWND gMenuButtons[MENU_BUTTON_COUNT];
extern int gMenuButtonWidth;
extern int gMenuButtonHeight;
extern int gMenuLeft;
extern int gMenuTop;
extern int gCurrentMenuButton;

const WCHAR* GetMenuButtonLabel(int index);

struct MenuLayout {
  RECT buttons[MENU_BUTTON_COUNT];
  int left;
  int top;
  int width;
  int height;
};
// The placement of the ten buttons on a client area of width x height.
void ComputeMenuLayout(int width, int height, int portrait, MenuLayout* layout);
void LayoutMenuButtons();
// The font of the menu buttons for the client size.
HFONT ChooseMenuButtonFont();

// The dialog template a setup command opens for the product and screen
// width; null for a command that opens no dialog.
const WCHAR* GetMenuDialogTemplate(int command, int product, int navEdition, int screenWidth);
// The dialog procedure a setup command runs.
DLGPROC GetMenuDialogProc(int command, int product);

// ---- Start screen ----
void DrawRectOutline(HDC dc, int x1, int y1, int x2, int y2);
// The "Geometry Setup" picture inside the box.
void DrawGeometryPicture(HDC dc, int left, int top, int right, int bottom);
void DrawRA31Pictogram(HDC dc, int x1, int y1, int x2, int y2);
void DrawDI34Pictogram(HDC dc, int x1, int y1, int x2, int y2);
void DrawRI38Pictogram(HDC dc, int x1, int y1, int x2, int y2);
void DrawRI384Pictogram(HDC dc, int x1, int y1, int x2, int y2);
void DrawRI38VI2Pictogram(HDC dc, int x1, int y1, int x2, int y2);
void DrawCS21Pictogram(HDC dc, int x1, int y1, int x2, int y2);
