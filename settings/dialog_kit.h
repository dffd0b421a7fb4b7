// What every setup dialog shares: placement over the owner, filling and
// reading lists, showing numbers, and checking what the operator typed.
//
// Entries are checked before anything is stored: a dialog reads all of its
// fields first and only then assigns the settings, so a refused entry leaves
// every setting as it was and the dialog open with the focus on the field.
#pragma once

#include <windows.h>

#include "settings/setup_dialogs.h"

// Places the dialog centred over its owner (the work area when it has none)
// and shiftX pixels to the right, its top edge at 1/divisor of the free
// height below the owner's top, and keeps it wholly in the screen's work
// area.
void PlaceSetupDialog(HWND dialog, int divisor, int shiftX = 0);
// Moves the dialog back into the work area (the screen less the taskbar)
// where it passes an edge.
void KeepDialogOnScreen(HWND dialog);

bool HasControl(HWND dialog, int id);
void SetLabel(HWND dialog, int id, const WCHAR* text);
void EnableControl(HWND dialog, int id, bool enabled);
void SetCheck(HWND dialog, int id, int checked);
int IsChecked(HWND dialog, int id);  // 1 ticked, 0 not

// Empties the list, adds the items in order and selects position (none when
// the position lies outside the items).
void FillList(HWND dialog, int id, const WCHAR* const* items, int count, int position);
// "COM1:" ... "COM99:", the port number minus 1 selected.
void FillPortList(HWND dialog, int id, int port);
enum { SETUP_PORT_COUNT = 99 };
// The position chosen in a list; keep when the list shows no choice (a value
// from the file that is not among its items is kept as it was).
int ChosenItem(HWND dialog, int id, int keep);

// Shows a number formatted with an 8-bit printf format ("%.2f").
void ShowNumber(HWND dialog, int id, const char* format, double value);

// One number field: its label as the message names it, what it accepts and
// the format it is shown in.
struct NumberField {
  int id;
  const WCHAR* name;
  double min;
  double max;
  const char* format;
  bool nonZero;  // 0 itself is refused (a divisor or a step)
};

// Reads a number field. When its text still shows `shown` in the field's
// format (the operator did not change it), the exact value shown is kept
// (pass NAN when no value was shown).
// Otherwise the text must be one number within the field's limits; if not,
// the operator is told which field and what it takes, the field gets the
// focus, and false is returned.
bool ReadNumberField(HWND dialog, const NumberField& field, double shown, double* value);

// A greyed field cannot be corrected: it is stored when it holds a good
// entry and otherwise keeps its setting, without a message. An enabled one
// is read as above.
bool ReadNumberFieldIfUsable(HWND dialog, const NumberField& field, double shown, double* value);

// The whole text of a field as one number; false for empty text, text with
// anything after the number, or a number that is not finite.
bool ParseNumber(const WCHAR* text, double* value);

// Reads a name or comment field: 1 to maxChars characters, each a printable
// ASCII character (what the settings file and the data-file records hold
// byte for byte). Refuses with a message naming the field otherwise.
bool ReadTextField(HWND dialog, int id, const WCHAR* name, int maxChars, WCHAR* out);

// Gives a field the focus with its text selected, ready to type over.
void FocusField(HWND dialog, int id);
// Tells the operator why an entry is refused and gives its field the focus.
void RefuseEntry(HWND dialog, int id, const WCHAR* title, const WCHAR* text);

// Which devices would use which ports; a device that does not use its port
// (disabled, or played by a simulator) has port -1.
struct PortUse {
  int instrumentPort;
  int gpsPort;
  int tiltPort;
};
// The ports the settings in force give, as a survey start opens them.
PortUse PortsInUse(int instrumentEnabled, int instrumentPort, int gpsEnabled, int gpsPort, int tiltEnabled,
                   int tiltPort);
// False when no port serves two devices; otherwise true, with the message a
// survey start shows for it in text.
bool FindPortConflict(const PortUse& use, WCHAR* text, int capacity);
// Refuses the entry of the given list when the ports would clash.
bool RefusePortConflict(HWND dialog, int id, const PortUse& use);

// One setup dialog's behaviour; the shared procedure below runs it.
struct SetupDialogBehaviour {
  int placeDivisor;  // 0: the dialog keeps the place its layout gives
  bool cancelKey;    // a key-down of 'C' on the dialog itself acts as Cancel
  bool savesOnOK;    // OK saves the settings file
  void (*init)(HWND dialog);
  // Reads, checks and stores the entries; false keeps the dialog open.
  bool (*apply)(HWND dialog);
  // A notification from a control (optional).
  void (*change)(HWND dialog, int id, int code);
  // Undoes what the dialog changed while open (optional).
  void (*cancel)(HWND dialog);
};
// Opens a layout modally with its procedure; 1 for OK, 0 otherwise.
INT_PTR RunDialogLayout(HWND owner, const WCHAR* layout, DLGPROC procedure);

// Initialises, places, checks and closes: OK runs apply, saves and ends
// with 1; Cancel, Escape, the close box (and 'C' where allowed) end with 0.
INT_PTR RunSetupDialogMessage(const SetupDialogBehaviour& behaviour, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
