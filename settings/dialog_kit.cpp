/*
 * Helpers shared by the setup dialogs. They place a dialog and keep it in the work area, choose
 * between two layouts by whether they fit, fill and read lists and check boxes, and read number
 * and text fields. A refused entry shows a message and puts the focus back on its field.
 * RunSetupDialogMessage is the common procedure body: it places the dialog, then calls the
 * behaviour's init, and on OK ends the dialog only when apply accepts the entries. Cancel, and the
 * 'C' key where allowed, run the optional cancel before ending. The port helpers work out which
 * COM ports a survey would open and report the first pair that clash.
 */
#include "settings/dialog_kit.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "common/build_switches.h"
#include "common/helpers.h"
#include "common/message_box.h"
#include "common/product.h"
#include "settings/settings.h"
#include "settings/settings_neighbours.h"

namespace {

// Text fields are read into buffers of kTextChars + 1, so a longer entry is cut to its first 64
// characters before any check sees it.
const int kTextChars = 64;  // longest text a field is read with

// A dialog with no owner window falls back to its parent window.
HWND Owner(HWND dialog) {
  HWND owner = GetWindow(dialog, GW_OWNER);
  return owner ? owner : GetParent(dialog);
}

// A limit as the operator reads it: no trailing zeros ("0.01", "20", "-99.99").
void FormatLimit(double value, WCHAR* out, int capacity) {
  char text[48];
  snprintf(text, sizeof text, "%.3f", value);
  // "%.3f" always prints a point, so stripping zeros stops at the point or at a non-zero digit: 20
  // gives "20.000", then "20.", then "20"; -99.99 gives "-99.990", then "-99.99".
  char* end = text + strlen(text) - 1;
  while (*end == '0') *end-- = 0;
  if (*end == '.') *end = 0;
  // A small negative such as -0.0001 prints "-0.000" and would otherwise trim to "-0".
  if (strcmp(text, "-0") == 0) strcpy(text, "0");
  swprintf(out, capacity, L"%hs", text);
}

// Space through tilde, so tabs, line breaks and any non-ASCII character are refused.
bool IsPrintableAscii(WCHAR c) { return c >= 0x20 && c <= 0x7E; }

}  // namespace

void PlaceSetupDialog(HWND dialog, int divisor, int shiftX) {
  RECT box, area;
  GetWindowRect(dialog, &box);
  HWND owner = Owner(dialog);
  if (owner) {
    GetWindowRect(owner, &area);
  } else {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  }
  int width = box.right - box.left;
  int height = box.bottom - box.top;
  // With an owner, the area is the owner's whole window rect rather than the work area.
  int left = area.left + (area.right - area.left - width) / 2 + shiftX;
  // A divisor of 0 or less centres vertically (divisor 2). Example: free height 600 - 200 = 400
  // with divisor 3 puts the top 133 pixels below the area's top.
  int top = area.top + (area.bottom - area.top - height) / (divisor > 0 ? divisor : 2);
  SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Centring over a large or off-screen owner can push the dialog off the screen, so it is pulled
  // back afterwards.
  KeepDialogOnScreen(dialog);
}

// A frame wider than a narrow screen would push a dialog centred over it
// past the screen's edge, and a tall dialog over a short frame would run
// under the taskbar: the dialog keeps inside the work area, or where it is
// larger, at its top left, so that its caption stays in reach.
void KeepDialogOnScreen(HWND dialog) {
  RECT box, work;
  GetWindowRect(dialog, &box);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int width = box.right - box.left;
  int height = box.bottom - box.top;
  int left = box.left, top = box.top;
  if (left + width > work.right) left = work.right - width;
  if (top + height > work.bottom) top = work.bottom - height;
  if (left < work.left) left = work.left;
  if (top < work.top) top = work.top;
  // The window is moved only when a clamp changed its position.
  if (left != box.left || top != box.top)
    SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int SetupLayoutWidth() {
  int screen = GetSystemMetrics(SM_CXSCREEN);
  // Caps the screen width at gScreenWidth; a zero or negative metric also gives gScreenWidth.
  return screen > 0 && screen < gScreenWidth ? screen : gScreenWidth;
}

namespace {

// Returns FALSE for every message, leaving all handling to the default; used only for the probe
// window.
INT_PTR CALLBACK MeasuredOnlyProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Whether the layout, made hidden to be measured, fits the work area.
bool LayoutFitsWorkArea(const WCHAR* layout) {
  // Created modeless without an owner, measured, and destroyed again before any comparison. A
  // layout that cannot be created counts as not fitting.
  HWND probe = CreateDialogParamW(gInstance, layout, nullptr, MeasuredOnlyProc, 0);
  if (!probe) return false;
  RECT box, work;
  GetWindowRect(probe, &box);
  DestroyWindow(probe);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return box.right - box.left <= work.right - work.left && box.bottom - box.top <= work.bottom - work.top;
}

}  // namespace

const WCHAR* SetupLayoutThatFits(const std::function<const WCHAR*(int width)>& layoutForWidth) {
  const WCHAR* chosen = layoutForWidth(SetupLayoutWidth());
  const WCHAR* narrow = layoutForWidth(0);
  // The alternative is the narrow layout (width 0), or the widest (INT_MAX) when the chosen one
  // already is the narrow one.
  const WCHAR* other = wcscmp(chosen, narrow) != 0 ? narrow : layoutForWidth(INT_MAX);
  // The chosen layout is kept unless it overflows and the alternative fits. Example: on a
  // 1024-pixel screen the wide layout is chosen; if it is taller than the work area and the narrow
  // one is not, the narrow one is returned.
  if (wcscmp(other, chosen) == 0 || LayoutFitsWorkArea(chosen) || !LayoutFitsWorkArea(other)) return chosen;
  return other;
}

bool HasControl(HWND dialog, int id) { return GetDlgItem(dialog, id) != nullptr; }

void SetLabel(HWND dialog, int id, const WCHAR* text) { SetDlgItemTextW(dialog, id, text); }

void EnableControl(HWND dialog, int id, bool enabled) {
  if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, enabled ? TRUE : FALSE);
}

// Only 1 ticks the box; 0, 2 or any other value clears it.
void SetCheck(HWND dialog, int id, int checked) { CheckDlgButton(dialog, id, checked == 1 ? BST_CHECKED : BST_UNCHECKED); }

// An indeterminate box reads as 0.
int IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0; }

void FillList(HWND dialog, int id, const WCHAR* const* items, int count, int position) {
  if (!HasControl(dialog, id)) return;
  SendDlgItemMessageW(dialog, id, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < count; i++)
    SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
  // A position outside 0 to count - 1 sends -1, which clears the selection.
  SendDlgItemMessageW(dialog, id, CB_SETCURSEL, position >= 0 && position < count ? position : -1, 0);
}

void FillPortList(HWND dialog, int id, int port) {
  static WCHAR names[SETUP_PORT_COUNT][8];
  static const WCHAR* items[SETUP_PORT_COUNT];
  // The names are built once, on the first call, when items[0] is still null. Position 0 is
  // "COM1:".
  if (!items[0]) {
    for (int i = 0; i < SETUP_PORT_COUNT; i++) {
      swprintf(names[i], 8, L"COM%d:", i + 1);
      items[i] = names[i];
    }
  }
  FillList(dialog, id, items, SETUP_PORT_COUNT, port);
}

int ChosenItem(HWND dialog, int id, int keep) {
  if (!HasControl(dialog, id)) return keep;
  LRESULT position = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected.
  return position < 0 ? keep : static_cast<int>(position);
}

void ShowNumber(HWND dialog, int id, const char* format, double value) {
  char text[64];
  WCHAR wide[64];
  // format must consume exactly one double.
  snprintf(text, sizeof text, format, value);
  WidenString(text, wide);
  SetDlgItemTextW(dialog, id, wide);
}

bool ParseNumber(const WCHAR* text, double* value) {
  WCHAR* end = nullptr;
  double v = wcstod(text, &end);
  // Nothing numeric was read, as with empty text or "abc". Only spaces may follow the number: "2.5
  // " passes, "2.5 m" is refused.
  if (end == text) return false;
  while (*end == L' ') end++;
  // "inf" and "nan" are not numbers here, nor hexadecimal text.
  if (*end != 0 || !std::isfinite(v) || wcspbrk(text, L"xX")) return false;
  *value = v;
  return true;
}

bool ReadNumberField(HWND dialog, const NumberField& field, double shown, double* value) {
  WCHAR text[kTextChars + 1] = {};
  GetDlgItemTextW(dialog, field.id, text, kTextChars + 1);
  char shownText[64];
  WCHAR shownWide[64];
  snprintf(shownText, sizeof shownText, field.format, shown);
  WidenString(shownText, shownWide);
  // Comparing against the shown text keeps a value the display rounds. For example, 0.3333 shown
  // as "0.33" stays 0.3333 when the text is untouched. NAN is never finite, so the text is always
  // parsed.
  if (std::isfinite(shown) && wcscmp(text, shownWide) == 0) {
    *value = shown;
    return true;
  }
  double v = 0.0;
  // The limits are inclusive; nonZero refuses only exactly 0.
  bool ok = ParseNumber(text, &v) && v >= field.min && v <= field.max && !(field.nonZero && v == 0.0);
  if (ok) {
    *value = v;
    return true;
  }
  WCHAR low[24], high[24], message[MESSAGE_TEXT_CHARS];
  FormatLimit(field.min, low, 24);
  FormatLimit(field.max, high, 24);
  // The text names what the field accepts, whatever was typed: a 0 refused
  // inside the range is named; a range on one side of 0 already leaves it out.
  const bool zeroRefused = field.nonZero && field.min <= 0.0 && field.max >= 0.0;
  // Example: limits -99.99 and 20 with nonZero give "... must be a number from -99.99 to 20, not
  // 0."
  swprintf(message, MESSAGE_TEXT_CHARS, L"%ls must be a number from %ls to %ls%ls.", field.name, low, high,
           zeroRefused ? L", not 0" : L"");
  RefuseEntry(dialog, field.id, L"WARNING", message);
  return false;
}

bool ReadNumberFieldIfUsable(HWND dialog, const NumberField& field, double shown, double* value) {
  *value = shown;
  // *value already holds shown, so a greyed field with unusable text keeps it, and the result is
  // true.
  if (IsWindowEnabled(GetDlgItem(dialog, field.id))) return ReadNumberField(dialog, field, shown, value);
  WCHAR text[kTextChars + 1] = {};
  GetDlgItemTextW(dialog, field.id, text, kTextChars + 1);
  double v = 0.0;
  if (ParseNumber(text, &v) && v >= field.min && v <= field.max && !(field.nonZero && v == 0.0)) *value = v;
  return true;
}

bool ReadTextField(HWND dialog, int id, const WCHAR* name, int maxChars, WCHAR* out) {
  WCHAR text[kTextChars + 1] = {};
  GetDlgItemTextW(dialog, id, text, kTextChars + 1);
  int length = static_cast<int>(wcslen(text));
  // Empty text and text longer than maxChars are refused alike.
  bool ok = length >= 1 && length <= maxChars;
  for (int i = 0; ok && i < length; i++) ok = IsPrintableAscii(text[i]);
  if (ok) {
    // out must hold maxChars + 1 characters, for the terminator.
    wcscpy(out, text);
    return true;
  }
  WCHAR message[MESSAGE_TEXT_CHARS];
  swprintf(message, MESSAGE_TEXT_CHARS,
           L"%ls must have 1 to %d characters:\r\nletters, digits, spaces and signs of the keyboard only.", name,
           maxChars);
  RefuseEntry(dialog, id, L"WARNING", message);
  return false;
}

void FocusField(HWND dialog, int id) {
  if (HWND control = GetDlgItem(dialog, id)) {
    SetFocus(control);
    // Selecting 0 to -1 selects the whole text.
    SendMessageW(control, EM_SETSEL, 0, -1);
  }
}

void RefuseEntry(HWND dialog, int id, const WCHAR* title, const WCHAR* text) {
  ShowMessageBox(dialog, L"MESSAGEOK", title, text);
  // The focus moves after the message box closes, so it lands on the field.
  FocusField(dialog, id);
}

PortUse PortsInUse(int instrumentEnabled, int instrumentPort, int gpsEnabled, int gpsPort, int tiltEnabled,
                   int tiltPort) {
  PortUse use{-1, -1, -1};
  // Any enabled value of 1 or more opens the instrument; the GPS needs exactly 1.
  if (instrumentEnabled >= 1 && !gRI61SimulatorOn) use.instrumentPort = instrumentPort;
  if (gpsEnabled == 1 && !gGPSSimulatorOn) use.gpsPort = gpsPort;
  // The tilt meter is opened only beside the instrument.
  if (gProduct == PRODUCT_RI61DI2 && tiltEnabled && instrumentEnabled >= 1) use.tiltPort = tiltPort;
  return use;
}

bool FindPortConflict(const PortUse& use, WCHAR* text, int capacity) {
  const WCHAR* format = nullptr;
  int port = -1;
  // Pairs are checked in a fixed order, and only the first clash is reported. A port of -1 never
  // clashes, since one side of each pair must be 0 or more.
  if (use.instrumentPort >= 0 && use.instrumentPort == use.gpsPort) {
    format = L"Serial Port COM%d Assigned to Instrument and GPS, please change port selection.";
    port = use.gpsPort;
  } else if (use.tiltPort >= 0 && use.tiltPort == use.gpsPort) {
    format = L"Serial Port COM%d Assigned to GPS and Tilt Meter, please change port selection.";
    port = use.gpsPort;
  } else if (use.tiltPort >= 0 && use.tiltPort == use.instrumentPort) {
    format = L"Serial Port COM%d Assigned to Instrument and Tilt Meter, please change port selection.";
    port = use.instrumentPort;
  }
  if (!format) return false;
  // Port indexes start at 0, so index 2 is named COM3.
  swprintf(text, capacity, format, port + 1);
  return true;
}

bool RefusePortConflict(HWND dialog, int id, const PortUse& use) {
  WCHAR text[MESSAGE_TEXT_CHARS];
  // Returns true when it refused, so the caller keeps the dialog open.
  if (!FindPortConflict(use, text, MESSAGE_TEXT_CHARS)) return false;
  RefuseEntry(dialog, id, L"Serial Port Issue", text);
  return true;
}

INT_PTR RunDialogLayout(HWND owner, const WCHAR* layout, DLGPROC procedure) {
  // A failed DialogBoxParamW (-1) reads as 0, the same as Cancel.
  return DialogBoxParamW(gInstance, layout, owner, procedure, 0) == 1 ? 1 : 0;
}

INT_PTR RunSetupDialogMessage(const SetupDialogBehaviour& behaviour, HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      // Placement runs before init, so init sees the dialog at its final place.
      if (behaviour.placeDivisor > 0) PlaceSetupDialog(dialog, behaviour.placeDivisor);
      else KeepDialogOnScreen(dialog);
      HWND focus = GetFocus();
      behaviour.init(dialog);
      // A dialog that put the focus on its field keeps it there.
      HWND chosen = GetFocus();
      // FALSE tells the system not to set the default focus; TRUE lets it focus the first tab
      // stop.
      return chosen != focus && IsChild(dialog, chosen) ? FALSE : TRUE;
    }
    case WM_KEYDOWN:
      // Only 'C' itself: the character code of 'c' is a numeric-pad key.
      if (!behaviour.cancelKey || wParam != 'C') return FALSE;
      if (behaviour.cancel) behaviour.cancel(dialog);
      EndDialog(dialog, 0);
      return TRUE;
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      if (id == IDOK) {
        // A refused entry returns without ending, so the dialog stays open. The settings are saved
        // only after apply accepted.
        if (!behaviour.apply(dialog)) return TRUE;
        if (behaviour.savesOnOK) LoadSaveSettings(SETTINGS_SAVE);
        EndDialog(dialog, 1);
        return TRUE;
      }
      // Windows also sends IDCANCEL for Escape and the close box.
      if (id == IDCANCEL) {
        if (behaviour.cancel) behaviour.cancel(dialog);
        EndDialog(dialog, 0);
        return TRUE;
      }
      // Every other command goes to change with its notification code, and is reported handled
      // even when there is no change.
      if (behaviour.change) behaviour.change(dialog, id, HIWORD(wParam));
      return TRUE;
    }
    default:
      return FALSE;
  }
}
