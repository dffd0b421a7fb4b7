// The logging screen's buttons and keys: each command or key message comes
// down to at most one soft button and one command code, by the key table of
// the logging state, map review and menu mode.
#include "app/logscreen/logscreen.h"
#include "app/logscreen/commands.h"
#include "app/logscreen/layout.h"
#include "app/logscreen/neighbours.h"
#include "app/survey_run.h"

int gSoftButtonFocus = 0;

namespace {

constexpr int NO_RESULT = -1;
constexpr int SOFT_BUTTON_LAST = 3;

// Popup-menu item ids 501-521 in order and their command codes.
constexpr int kPopupItemCommands[ID_POPUP_ITEM_LAST - ID_POPUP_ITEM_FIRST + 1] = {
    CMD_NEW_LINE,        CMD_NEW_STATION,        CMD_COMMENT,          CMD_NULLING,        CMD_SCALE_READINGS,
    CMD_SCALE_SPEED_BAR, CMD_PROFILE_OPTIONS,    CMD_HIDE_MENU,        CMD_MAP_SIZE,       CMD_MAP_OPTIONS,
    CMD_TOGGLE_VIEW,     CMD_GPS_WARNING_MASK,   CMD_ALARM_SETTINGS,   CMD_AUDIO_OPTIONS,  CMD_COORDINATE_UNITS,
    CMD_CALIBRATION,     CMD_REMOVE_CALIBRATION, CMD_BACKGROUND_FILES, CMD_REMOVE_BACKGROUND, CMD_DRIFT_CONTROL,
    CMD_DRIFT_REMINDER,
};

// The characters of the zoom keys; the key-down of '+' or '-' arrives as the
// key's own code and is turned into its character first.
enum { KEY_PLUS = 43, KEY_EQUALS = 61, KEY_MINUS = 45, KEY_UNDERSCORE = 95 };

HWND* SoftButtonRow() { return gLoggingState == LOG_MONITORING ? gSoftButtons : gStandByButtons; }

void SetButtonStyle(HWND button, DWORD style) {
  if (button) SendMessageW(button, BM_SETSTYLE, style, TRUE);
}

// The key of the table a key message stands for: the characters of the zoom
// keys, whichever key typed them; 0 for a key-down whose code the table
// would take for a character (Execute, Insert, Sleep).
UINT TableKey(UINT msg, WPARAM wParam) {
  if (msg == WM_DEADCHAR) return static_cast<UINT>(wParam);
  switch (wParam) {
    case VK_OEM_PLUS:
    case VK_ADD:
      return KEY_PLUS;
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
      return KEY_MINUS;
    case KEY_PLUS:
    case KEY_EQUALS:
    case KEY_MINUS:
    case KEY_UNDERSCORE:
      return 0;
    default:
      return static_cast<UINT>(wParam);
  }
}

bool IsDigitOrArrow(UINT key) { return (key >= '0' && key <= '9') || (key >= VK_LEFT && key <= VK_DOWN); }

// A held key repeats its key-down; only a new press may start, pause or end
// recording, so a long press never toggles the recording on and off.
bool IsRepeat(UINT msg, LPARAM lParam) { return msg == WM_KEYDOWN && (lParam & (1L << 30)) != 0; }

// Logging: keys and command messages can only pause (the pause key
// setting says which), but the RI61-RE2's digits and arrows mark soft
// markers instead.
int LoggingKeyResult(UINT msg, UINT key, bool repeat) {
  const bool isKey = msg != WM_COMMAND;
  if (isKey && repeat) return NO_RESULT;
  switch (gPauseKey) {
    case 0:
      if (gProduct == PRODUCT_RI61RE2 && isKey && IsDigitOrArrow(key)) {
        if (gSoftMarkerKey == 1 && gKeyHeld == 0) gKeyHeld = 1;
        return NO_RESULT;
      }
      return 0;
    case 1:
      return isKey && key == VK_RETURN ? 0 : NO_RESULT;
    case 2:
      return isKey && key == VK_SPACE ? 0 : NO_RESULT;
    case 3:
      return isKey && key == 'P' ? 0 : NO_RESULT;
    default:
      return 0;
  }
}

// The key table outside Logging: 0-3 a soft button, 100 and up a command,
// NO_RESULT nothing.
int KeyTableResult(UINT key) {
  const bool review = gMapReviewMode == 1;
  const bool menu = InPopupMenuMode();
  const bool standBy = gLoggingState == LOG_STANDBY;
  const bool monitoring = gLoggingState == LOG_MONITORING;
  switch (key) {
    case VK_RETURN:
      return gSoftButtonFocus;
    case VK_LEFT:
    case 'L':
      return menu ? NO_RESULT : CMD_MAP_LEFT;
    case VK_RIGHT:
    case 'R':
      return menu ? NO_RESULT : CMD_MAP_RIGHT;
    case VK_DOWN:
      return menu ? NO_RESULT : CMD_MAP_DOWN;
    case 'D':
      if (!menu) return CMD_MAP_DOWN;
      return review ? NO_RESULT : CMD_AUDIO_OPTIONS;
    case VK_UP:
    case 'P':
      return CMD_MAP_UP;
    case KEY_PLUS:
    case KEY_EQUALS:
      return review ? CMD_MAP_ZOOM_IN : NO_RESULT;
    case KEY_MINUS:
    case KEY_UNDERSCORE:
      return review ? CMD_MAP_ZOOM_OUT : NO_RESULT;
    case 'E':
      if (review) return CMD_EXIT_REVIEW;
      return standBy ? CMD_NEW_LINE : NO_RESULT;
    case 'F':
      if (review) return CMD_MAP_FIT_ALL;
      return monitoring ? 0 : NO_RESULT;
    case 'X':
      return 2;
    default:
      break;
  }
  if (review) return NO_RESULT;
  switch (key) {
    case 'A': return CMD_SCALE_READINGS;
    case 'B': return CMD_SCALE_SPEED_BAR;
    case 'C': return standBy ? CMD_COMMENT : NO_RESULT;
    case 'G':
    case VK_F2:
      return standBy ? 0 : NO_RESULT;
    case 'I': return CMD_ENTER_REVIEW;
    case 'M':
    case VK_F3:
      return 3;
    case 'N': return standBy ? CMD_NEW_STATION : NO_RESULT;
    case 'O': return CMD_PROFILE_OPTIONS;
    case 'Q': return standBy ? 1 : NO_RESULT;
    case 'S': return CMD_MAP_SIZE;
    case 'T': return CMD_COORDINATE_UNITS;
    case 'U': return CMD_NULLING;
    case 'W': return CMD_GPS_WARNING_MASK;
    case 'Y': return CMD_MAP_OPTIONS;
    default: return NO_RESULT;
  }
}

// A key stands for a soft button only while the operator could press it:
// File, Null or Map Size, Go, QLine and Menu wait, disabled, for the first
// fix, the end of the normalization or a nulling. Exit never waits.
bool SoftButtonPressable(int index) {
  if (index == 2) return true;
  HWND button = SoftButtonRow()[index];
  return button && IsWindowEnabled(button);
}

void MoveSoftButtonHighlight() {
  HWND* row = SoftButtonRow();
  SetButtonStyle(row[gSoftButtonFocus], BS_PUSHBUTTON);
  gSoftButtonFocus = (gSoftButtonFocus + 1) % (SOFT_BUTTON_LAST + 1);
  SetButtonStyle(row[gSoftButtonFocus], BS_DEFPUSHBUTTON);
}

void ReduceKey(UINT msg, WPARAM wParam, LPARAM lParam, ScreenLogRequest* request) {
  const UINT key = TableKey(msg, wParam);
  const bool repeat = IsRepeat(msg, lParam);
  if (gLoggingState == LOG_LOGGING) {
    int result = LoggingKeyResult(msg, key, repeat);
    if (result == 0) request->softButton = 0;
    return;
  }
  if (msg == WM_COMMAND) return;
  if (key == VK_TAB) {
    MoveSoftButtonHighlight();
    return;
  }
  int result = KeyTableResult(key);
  if (result >= 0 && result <= SOFT_BUTTON_LAST) {
    if (repeat) return;
    // A key whose button waits is not lost without a word: the operator
    // hears that it came too early.
    if (SoftButtonPressable(result))
      request->softButton = result;
    else
      MessageBeep(MB_OK);
  } else if (result >= CMD_NEW_LINE && result <= CMD_LAST) {
    request->command = result;
  }
}

}  // namespace

int PopupItemCommand(int itemId) {
  if (itemId < ID_POPUP_ITEM_FIRST || itemId > ID_POPUP_ITEM_LAST) return 0;
  return kPopupItemCommands[itemId - ID_POPUP_ITEM_FIRST];
}

ScreenLogRequest ReduceScreenLogMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  ScreenLogRequest request;
  const bool loggingScreen = gScreenMode == SCREEN_LOGGING;
  if (msg == WM_COMMAND) {
    const int id = LOWORD(wParam);
    if (loggingScreen && PopupItemCommand(id)) request.command = PopupItemCommand(id);
    // The rows share ids 460-463; only a click presses a soft button.
    if (HIWORD(wParam) == 0 && id >= ID_SOFT_BUTTON_FIRST && id <= ID_SOFT_BUTTON_FIRST + SOFT_BUTTON_LAST)
      request.softButton = id - ID_SOFT_BUTTON_FIRST;
    if (id >= ID_MAP_BUTTON_FIRST && id < ID_MAP_BUTTON_FIRST + static_cast<int>(MAP_BUTTON_COUNT))
      request.command = id - MAP_BUTTON_COMMAND_OFFSET;
    if (id >= ID_CHANNEL_BOX_FIRST && id < ID_CHANNEL_BOX_FIRST + static_cast<int>(CHANNEL_BOX_MAX))
      request.command = id - CHANNEL_BOX_COMMAND_OFFSET;
  }
  if (loggingScreen) ReduceKey(msg, wParam, lParam, &request);
  return request;
}

LRESULT ScreenLogOnCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  SetFocus(hwnd);
  const ScreenLogRequest request = ReduceScreenLogMessage(msg, wParam, lParam);
  if (request.softButton >= 0) RunSoftButton(request.softButton);
  if (request.command >= CMD_NEW_LINE && request.command <= CMD_LAST) RunScreenLogCommand(request.command);
  return 0;
}

LRESULT ScreenLogOnKeyUp(HWND, UINT, WPARAM wParam, LPARAM) {
  if (gScreenMode != SCREEN_LOGGING) return 0;
  if (IsDigitOrArrow(static_cast<UINT>(wParam)) && gSoftMarkerKey == 1 && gKeyHeld == 1) gKeyHeld = 0;
  return 0;
}

void HighlightFirstSoftButton(HWND* row) {
  for (int i = 1; i <= SOFT_BUTTON_LAST; ++i) SetButtonStyle(row[i], BS_PUSHBUTTON);
  if (row[0]) SendMessageW(row[0], BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  gSoftButtonFocus = 0;
}
