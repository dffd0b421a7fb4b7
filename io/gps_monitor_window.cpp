/*
 * Builds and runs the GPS monitor window. Its class sends each message through a table to a
 * handler. Creation lays out the four buttons, the line list and the command edit. The handler of
 * WM_GPS_MONITOR_LINE drains the queue that the reader thread fills, so list boxes are only
 * touched on the window's own thread, and trims the list from the front at gGPSMonitorListLimit.
 * Paint and size put the keyboard focus back on the window while the monitor screen is up, so
 * WM_KEYDOWN reaches MonitorGPSOnCommand.
 */
#include "gps_monitor_window.h"

#include "gps_monitor_frame_services.h"
#include "settings/settings.h"

HWND gGPSMonitorButtons[GPS_MONITOR_BUTTONS];
HWND gGPSMonitorList = nullptr;
HWND gGPSMonitorEdit = nullptr;
// With 5000, the add that returns index 5000 deletes entry 0 first, so the list never holds more
// than 5000 lines.
int gGPSMonitorListLimit = 5000;

namespace {

// The reader hands lines over by posting, never by painting the window from
// its own thread, so closing the port cannot wait on a paint that waits on
// the closing thread.
const MessageHandlerEntry gMonitorGPSMessageTable[] = {
    {WM_CREATE, MonitorGPSOnCreate},   {WM_PAINT, MonitorGPSOnPaint}, {WM_COMMAND, MonitorGPSOnCommand},
    {WM_KEYDOWN, MonitorGPSOnCommand}, {WM_SIZE, MonitorGPSOnSize},   {WM_GPS_MONITOR_LINE, MonitorGPSOnLine},
};

const int kButtonWidth = 180;
const int kButtonHeight = 65;

HWND CreateChild(HWND parent, const WCHAR* className, const WCHAR* text, DWORD style, int x, int y, int width,
                 int height, int id) {
  return CreateWindowExW(0, className, text, WS_CHILD | style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), gInstance, nullptr);
}

void CreateButtons(HWND hwnd) {
  // Labels and x offsets pair by index, and each offset is measured from the screen centre. With
  // width 180, Send spans -90..90, Exit starts 4 px after it at 94, and Go/Pause end at -94, 4 px
  // before Send.
  static const WCHAR* const kLabels[GPS_MONITOR_BUTTONS] = {L"&Go", L"&Pause", L"&Send", L"E&xit"};
  // "&Go" and "&Pause" share one place: exactly one of them is shown.
  const int left[GPS_MONITOR_BUTTONS] = {-274, -274, -90, 94};
  HFONT font = gPortraitLayout || gWindowWidth > 1024 ? gFont28Semibold : gFont24Semibold;
  for (int i = 0; i < GPS_MONITOR_BUTTONS; ++i) {
    DWORD style = BS_CENTER | WS_TABSTOP | (i == gGPSMonitorFocus ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    // Go is created hidden and disabled, which matches gGPSMonitorRunning starting at 1 with Pause
    // shown.
    style |= i == GPS_MONITOR_GO ? WS_DISABLED : WS_VISIBLE;
    gGPSMonitorButtons[i] =
        CreateChild(hwnd, L"BUTTON", kLabels[i], style, gScreenWidth / 2 + left[i], gScreenHeight - 80, kButtonWidth,
                    kButtonHeight, GPS_MONITOR_FIRST_BUTTON_ID + i);
    SendMessageW(gGPSMonitorButtons[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
}

}  // namespace

int RegisterMonitorGPSClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = MonitorGPSWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // System-colour brushes are given as the colour index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = L"MonitorGPSWnd";
  return RegisterClassW(&wc) ? 0 : 1;
}

// Linear search: the first entry matching the message wins. WM_COMMAND and WM_KEYDOWN share one
// handler, and any other message goes to DefWindowProcW.
LRESULT CALLBACK MonitorGPSWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  for (const MessageHandlerEntry& entry : gMonitorGPSMessageTable) {
    if (entry.message == message) return entry.handler(hwnd, message, wParam, lParam);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT MonitorGPSOnCreate(HWND hwnd, UINT, WPARAM, LPARAM) {
  CreateButtons(hwnd);
  // The list runs from (10, 10) to 20 px short of the right edge and ends 140 px above the bottom,
  // which leaves room for the hint and edit row at gScreenHeight - 122 and the buttons at
  // gScreenHeight - 80.
  gGPSMonitorList = CreateChild(hwnd, L"Listbox", L"  ", WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL, 10, 10,
                                gScreenWidth - 30, gScreenHeight - 140, GPS_MONITOR_LIST_ID);
  // The edit starts at x 190, to the right of the hint painted at x 10.
  gGPSMonitorEdit = CreateChild(hwnd, L"edit", L"$PASHS,NME,SAT,A,ON", WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 190,
                                gScreenHeight - 122, gScreenWidth - 210, 28, GPS_MONITOR_EDIT_ID);
  // The command goes out of a buffer of this size: the edit holds no more.
  SendMessageW(gGPSMonitorEdit, EM_LIMITTEXT, GPS_COMMAND_CHARS - 1, 0);
  return 0;
}

LRESULT MonitorGPSOnLine(HWND, UINT, WPARAM, LPARAM) {
  WCHAR line[GPS_MONITOR_LINE_CHARS];
  // One message drains every waiting line. The reader posts once per line, so the later messages
  // find the queue empty and only refresh the list.
  while (TakeMonitorLine(line, GPS_MONITOR_LINE_CHARS)) {
    // Lines taken while GPS is off or the list is missing are dropped, not left queued.
    if (gGPSEnabled != 1 || gGPSMonitorList == nullptr) continue;
    LRESULT index = SendMessageW(gGPSMonitorList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    // A failed add neither trims the list nor scrolls it.
    if (index == LB_ERR || index == LB_ERRSPACE) continue;
    if (index >= gGPSMonitorListLimit) {
      SendMessageW(gGPSMonitorList, LB_DELETESTRING, 0, 0);
      // After the front entry is deleted, the new line sits one index lower.
      --index;
    }
    SendMessageW(gGPSMonitorList, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
  }
  // Paints the list now instead of waiting for a later WM_PAINT.
  if (gGPSMonitorList != nullptr) UpdateWindow(gGPSMonitorList);
  return 0;
}

LRESULT MonitorGPSOnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  SetBkMode(dc, TRANSPARENT);
  // The font is selected only when it exists, and the old one is restored only in that case.
  HGDIOBJ oldFont = gFont20Light != nullptr ? SelectObject(dc, gFont20Light) : nullptr;
  static const WCHAR kHint[] = L"Enter Command Text";
  // The length is the array size less the terminator: 18 characters.
  TextOutW(dc, 10, gScreenHeight - 120, kHint, static_cast<int>(sizeof kHint / sizeof kHint[0]) - 1);
  if (oldFont != nullptr) SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
  // A paint while a dialog is up over the monitor must not take the
  // operator's keys away from it.
  if (gScreenMode == SCREEN_GPS_MONITOR && IsWindowEnabled(GetAncestor(hwnd, GA_ROOT))) SetFocus(hwnd);
  return 0;
}

LRESULT MonitorGPSOnSize(HWND hwnd, UINT, WPARAM, LPARAM) {
  // Keeps the keys with the monitor after a resize, but only while its screen is current.
  if (gScreenMode == SCREEN_GPS_MONITOR) SetFocus(hwnd);
  return 0;
}
